/*
 * Checks the real Form1 against AnimationModel by feeding both the same ticks and rate-button
 * presses and comparing every observable after each one. FormDriver looks up the controls by
 * object name, records their starting geometries and builds the expected Label1 caption for every
 * interval from 100 to 32700 ms. startState and the exhaustive button rows share one window
 * created in initTestCase, so each row begins where the one before it stopped. randomSequence uses
 * a fresh window and a seeded generator, so a run can be repeated exactly. main strips the -events
 * option before handing the arguments to QTest.
 */
#include "animation_model.h"
#include "animation_window.h"
#include "intervaltimer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QtTest>

#include <cstring>
#include <deque>
#include <random>
#include <vector>

// Events of the random run; -events N on the command line overrides the default.
static int s_events = 100000;

namespace {

enum Event { Tick, Slower, Faster };

// The default case covers Faster and any other value.
const char *eventName(int event)
{
    switch (event) {
    case Tick:
        return "tick";
    case Slower:
        return "slower";
    default:
        return "faster";
    }
}

// Reaches the real window's controls by name and drives its events directly:
// a tick is an emission of Timer1's signal, a press is QAbstractButton::click().
// Nothing here returns to the event loop, so no real tick of Timer1 can slip in
// and no repaint is spent.
class FormDriver
{
public:
    // Large views are recorded before thumbnails, so thumbnail i's geometry sits at frameCount +
    // i. A missing view gets an empty QRect here, so missing() can name it rather than this
    // constructor failing.
    explicit FormDriver(Form1 *form)
        : m_form(form)
    {
        for (int i = 0; i < AnimationModel::frameCount; ++i)
            m_large.push_back(form->findChild<QWidget *>(QStringLiteral("Image1(%1)").arg(i)));
        for (int i = 0; i < AnimationModel::thumbnailCount; ++i)
            m_thumbnails.push_back(form->findChild<QWidget *>(QStringLiteral("Image2(%1)").arg(i)));
        for (QWidget *view : m_large)
            m_geometries.push_back(view ? view->geometry() : QRect());
        for (QWidget *view : m_thumbnails)
            m_geometries.push_back(view ? view->geometry() : QRect());
        m_label1 = form->findChild<QLabel *>(QStringLiteral("Label1"));
        m_slower = form->findChild<QAbstractButton *>(QStringLiteral("Command1"));
        m_faster = form->findChild<QAbstractButton *>(QStringLiteral("Command2"));
        m_timer = form->findChild<IntervalTimer *>(QStringLiteral("Timer1"));
        // 327 captions, one per multiple of 100: 2000 gives "2" and 2500 gives "2.5", with the '.'
        // then swapped for the current locale's separator. expectedCaption returns an empty string
        // for any value outside this table.
        for (int v = 100; v <= 32700; v += 100) {
            QString number = QString::fromStdString(AnimationModel::numberText(qint16(v)));
            number.replace(QLatin1Char('.'), QLocale().decimalPoint());
            m_captions.insert(v, number + QStringLiteral("秒播放一帧图片，请观察动画的效果。"));
        }
    }

    // Empty when every control that the tests need was found.
    QString missing() const
    {
        // Every absent control is listed at once, so a single failure names all of them.
        QStringList names;
        for (int i = 0; i < int(m_large.size()); ++i) {
            if (!m_large[i])
                names << QStringLiteral("Image1(%1)").arg(i);
        }
        for (int i = 0; i < int(m_thumbnails.size()); ++i) {
            if (!m_thumbnails[i])
                names << QStringLiteral("Image2(%1)").arg(i);
        }
        if (!m_label1)
            names << QStringLiteral("Label1");
        if (!m_slower)
            names << QStringLiteral("Command1");
        if (!m_faster)
            names << QStringLiteral("Command2");
        if (!m_timer)
            names << QStringLiteral("Timer1");
        return names.join(QStringLiteral(", "));
    }

    // Needs missing() to be empty, since each pointer is used without a check; emitting timer()
    // runs Form1's tick handler synchronously, as a real expiry would.
    void apply(int event)
    {
        switch (event) {
        case Tick:
            emit m_timer->timer();
            break;
        case Slower:
            m_slower->click();
            break;
        default:
            m_faster->click();
            break;
        }
    }

    int timerInterval() const { return m_timer->interval(); }

    QString expectedCaption(int frameInterval) const { return m_captions.value(frameInterval); }

    // Compares every observable of the window with the model; empty when they agree.
    QString compare(const AnimationModel &model) const
    {
        QStringList faults;
        // isHidden rather than isVisible is used because the shared window in initTestCase is
        // never shown, and isVisible would be false for every view there.
        int visible = -1;
        int visibleCount = 0;
        for (int i = 0; i < AnimationModel::frameCount; ++i) {
            if (!m_large[i]->isHidden()) {
                ++visibleCount;
                visible = i;
            }
        }
        if (visibleCount != 1)
            faults << QStringLiteral("%1 large views visible").arg(visibleCount);
        else if (visible != model.visibleView())
            faults << QStringLiteral("Image1(%1) visible, model has Image1(%2)")
                          .arg(visible)
                          .arg(model.visibleView());

        const qint16 next = m_form->nextFrame();
        if (next != model.nextFrame())
            faults << QStringLiteral("NextFrame %1, model %2").arg(next).arg(model.nextFrame());
        // Checked against the window alone, apart from the model: with Image1(12) visible,
        // NextFrame must have wrapped to 0.
        if (visibleCount == 1 && next != (visible + 1) % AnimationModel::frameCount)
            faults << QStringLiteral("NextFrame %1 is not one ahead of Image1(%2)")
                          .arg(next)
                          .arg(visible);

        const qint16 interval = m_form->frameInterval();
        if (interval != model.frameInterval())
            faults << QStringLiteral("FrameInterval %1, model %2")
                          .arg(interval)
                          .arg(model.frameInterval());
        // Both buttons keep the interval on this grid, so any other value is a fault even when the
        // model agrees.
        if (interval < 100 || interval > 32700 || interval % 100 != 0)
            faults << QStringLiteral("FrameInterval %1 outside 100, 200, ..., 32700").arg(interval);

        const int timer = timerInterval();
        if (timer != interval)
            faults
                << QStringLiteral("Timer1 interval %1, FrameInterval %2").arg(timer).arg(interval);

        const QString caption = m_label1->text();
        // The expected caption follows the model's interval, so a wrong interval in the window
        // shows up both here and in the FrameInterval fault.
        const QString expected = expectedCaption(model.frameInterval());
        if (caption != expected)
            faults << QStringLiteral("Label1 \"%1\", expected \"%2\"").arg(caption, expected);

        for (int i = 0; i < AnimationModel::thumbnailCount; ++i) {
            if (m_thumbnails[i]->isHidden())
                faults << QStringLiteral("Image2(%1) hidden").arg(i);
        }
        // No view moves or changes size.
        for (int i = 0; i < AnimationModel::frameCount; ++i) {
            // Geometries are compared with those recorded at construction, before any event.
            if (m_large[i]->geometry() != m_geometries[i])
                faults << QStringLiteral("Image1(%1) moved").arg(i);
        }
        for (int i = 0; i < AnimationModel::thumbnailCount; ++i) {
            if (m_thumbnails[i]->geometry() != m_geometries[AnimationModel::frameCount + i])
                faults << QStringLiteral("Image2(%1) moved").arg(i);
        }
        return faults.join(QStringLiteral("; "));
    }

private:
    Form1 *m_form;
    std::vector<QWidget *> m_large;
    std::vector<QWidget *> m_thumbnails;
    std::vector<QRect> m_geometries;
    QLabel *m_label1 = nullptr;
    QAbstractButton *m_slower = nullptr;
    QAbstractButton *m_faster = nullptr;
    IntervalTimer *m_timer = nullptr;
    QHash<int, QString> m_captions;
};

} // namespace

class tst_Model : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startState();
    void everyIntervalWithEachButton_data();
    void everyIntervalWithEachButton();
    void randomSequence_data();
    void randomSequence();

private:
    // Shared by startState and every everyIntervalWithEachButton row; Qt runs the slots in
    // declaration order, so startState sees the window straight after construction.
    Form1 *m_form = nullptr;
    FormDriver *m_driver = nullptr;
    AnimationModel m_model;
};

void tst_Model::initTestCase()
{
    // This window is never shown; compare relies on isHidden so that this works.
    m_form = new Form1;
    m_driver = new FormDriver(m_form);
    QVERIFY2(m_driver->missing().isEmpty(), qPrintable(m_driver->missing()));
    // startState then checks that the fresh window matches this loaded model.
    m_model.load();
}

void tst_Model::cleanupTestCase()
{
    delete m_driver;
    delete m_form;
}

void tst_Model::startState()
{
    const QString faults = m_driver->compare(m_model);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
    QCOMPARE(m_model.visibleView(), 0);
    QCOMPARE(m_model.nextFrame(), qint16(1));
    QCOMPARE(m_model.frameInterval(), qint16(2000));
}

// Every value that FrameInterval can hold, pressed with each rate button. The
// expected result is written out here; the model and the other observables are
// checked as well.
void tst_Model::everyIntervalWithEachButton_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("expected");

    // 327 values with two rows each. At the ends, slower at 32700 stays 32700 because 32800 does
    // not fit in 16 bits, and faster at 100 stays 100 because 0 becomes 100.
    for (int v = 100; v <= 32700; v += 100) {
        QTest::addRow("slower at %d", v) << v << int(Slower) << (v == 32700 ? 32700 : v + 100);
        QTest::addRow("faster at %d", v) << v << int(Faster) << (v == 100 ? 100 : v - 100);
    }
}

void tst_Model::everyIntervalWithEachButton()
{
    QFETCH(int, start);
    QFETCH(int, button);
    QFETCH(int, expected);

    // Walk the shared window to the start value; the rows come in ascending
    // order, so this takes a press or two.
    while (m_model.frameInterval() != start) {
        const int step = m_model.frameInterval() < start ? Slower : Faster;
        m_driver->apply(step);
        step == Slower ? m_model.slower() : m_model.faster();
        const QString faults = m_driver->compare(m_model);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
    }
    // A tick in between, so that the press meets a cycle away from its start.
    m_driver->apply(Tick);
    m_model.tick();

    const int viewBefore = m_model.visibleView();
    const qint16 nextBefore = m_model.nextFrame();
    m_driver->apply(button);
    button == Slower ? m_model.slower() : m_model.faster();

    // The expected value from the row is compared with the window directly, so the check does not
    // rest on the model alone.
    QCOMPARE(int(m_form->frameInterval()), expected);
    QCOMPARE(m_driver->timerInterval(), expected);
    QCOMPARE(m_form->findChild<QLabel *>(QStringLiteral("Label1"))->text(),
        m_driver->expectedCaption(expected));
    QCOMPARE(m_model.visibleView(), viewBefore);
    QCOMPARE(m_model.nextFrame(), nextBefore);
    const QString faults = m_driver->compare(m_model);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

void tst_Model::randomSequence_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("events");
    QTest::addRow("seed 20261212, %d events", s_events) << quint32(20261212) << s_events;
}

// A long random run of ticks and presses of the two rate buttons against the
// model. The mix of slower and faster presses changes every 2048 events, so the
// run climbs to the 32,700 ceiling and falls to the 100 floor again and again.
void tst_Model::randomSequence()
{
    QFETCH(quint32, seed);
    QFETCH(int, events);

    // A separate shown window, so this run starts from the loaded state whatever the shared
    // window's rows left behind.
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    FormDriver driver(&form);
    QVERIFY2(driver.missing().isEmpty(), qPrintable(driver.missing()));
    AnimationModel model;
    model.load();

    std::mt19937 random(seed);
    // Percent of presses that are slower, per block of events.
    static const unsigned slowerShare[] = { 50, 90, 50, 10, 70, 30, 95, 5 };
    unsigned share = slowerShare[0];
    std::deque<int> recent;
    int ceilingPresses = 0;
    int floorPresses = 0;
    bool shown[AnimationModel::frameCount] = {};

    for (int n = 1; n <= events; ++n) {
        // The share moves on every 2048 events: n = 2048 selects 90, n = 4096 selects 50, and at n
        // = 16384 the table wraps back to 50.
        if (n % 2048 == 0)
            share = slowerShare[(n / 2048) % std::size(slowerShare)];
        int event = Tick;
        // On average one event in three is a tick; the rest are presses, slower with probability
        // share percent.
        if (random() % 3 != 0)
            event = random() % 100 < share ? Slower : Faster;

        // Counted before the press from the model's interval, so these count presses made while
        // already at the ceiling or the floor.
        if (event == Slower && model.frameInterval() == 32700)
            ++ceilingPresses;
        if (event == Faster && model.frameInterval() == 100)
            ++floorPresses;

        driver.apply(event);
        switch (event) {
        case Tick:
            model.tick();
            // After a tick the model has exactly one visible view, so visibleView is a valid index
            // here.
            shown[model.visibleView()] = true;
            break;
        case Slower:
            model.slower();
            break;
        default:
            model.faster();
            break;
        }

        recent.push_back(event);
        // Keeps the last 12 events, the current one included, for the failure message.
        if (recent.size() > 12)
            recent.pop_front();

        const QString faults = driver.compare(model);
        if (!faults.isEmpty()) {
            QStringList last;
            for (int e : recent)
                last << QLatin1String(eventName(e));
            // QFAIL returns from the test, so the first disagreement ends the run with its event
            // number and history.
            QFAIL(qPrintable(QStringLiteral("event %1 (%2), last events [%3]: %4")
                                 .arg(n)
                                 .arg(QLatin1String(eventName(event)), last.join(u' '), faults)));
        }
    }

    // The run must have reached both ends of the range and every view.
    if (events >= 100000) {
        QVERIFY(ceilingPresses > 0);
        QVERIFY(floorPresses > 0);
        for (bool s : shown)
            QVERIFY(s);
    }
    qDebug("%d events: %d presses of slower at 32700, %d presses of faster at 100", events,
        ceilingPresses, floorPresses);
}

int main(int argc, char *argv[])
{
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        // The option and its value are removed so QTest never sees them; atoi gives 0 for text
        // that is not a number, and the random run then has no events.
        if (std::strcmp(argv[i], "-events") == 0 && i + 1 < argc) {
            s_events = std::atoi(argv[++i]);
            continue;
        }
        args.push_back(argv[i]);
    }
    int count = int(args.size());
    // The terminating null pointer follows the argv convention and is not included in count.
    args.push_back(nullptr);

    // QApplication takes count by reference and may remove the options it handles, so qExec
    // receives only what is left.
    QApplication app(count, args.data());
    QTEST_SET_MAIN_SOURCE_PATH
    tst_Model test;
    return QTest::qExec(&test, count, args.data());
}

#include "tst_model.moc"
