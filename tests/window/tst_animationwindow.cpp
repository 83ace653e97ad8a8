/*
 * Drives a Form1 through its timer signal, its three buttons, keys and mouse clicks, and checks
 * its visible and accessible state afterwards. Snapshot records everything a click or tick could
 * change, so each test can tell what moved. A tick shows large view k mod 13 and advances
 * nextFrame. Command1 and Command2 change the rate by 100 between 100 and 32,700, and Command3
 * ends the event loop. Tests that need focus or painting show the window and wait for it first;
 * the others work on a form that was never shown.
 */
#include "animation_window.h"
#include "formtest.h"
#include "framepictures.h"
#include "pictureview.h"

#include <QAccessible>

#include <QApplication>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace FormTest;

// The window's behaviour: start-up state, frame cycle, rate control, focus and quit.
class tst_AnimationWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startUpState();
    void firstAppearance();
    void cycle_data();
    void cycle();
    void tickRepaintsOnlyTheLargeView();
    void cycleFromAnyVisibility_data();
    void cycleFromAnyVisibility();
    void rateControl_data();
    void rateControl();
    void slowestRate();
    void pressesKeepInvariant();
    void focusAndTabOrder();
    void keyPressesFocusedButton_data();
    void keyPressesFocusedButton();
    void screenReaderSees();
    void clickingLabelsAndViewsChangesNothing_data();
    void clickingLabelsAndViewsChangesNothing();
    void quitHandlesNoFurtherEvent_data();
    void quitHandlesNoFurtherEvent();
};

namespace {

QPushButton *button(const Form1 &form, int n)
{
    // Command1 makes the rate slower, Command2 faster, and Command3 quits, as the tests below use
    // them.
    return control<QPushButton>(form, QStringLiteral("Command%1").arg(n));
}

// What a click or a tick could change, to compare before and after.
struct Snapshot
{
    qint16 nextFrame;
    qint16 frameInterval;
    int interval;
    QString caption;
    QList<int> shownLargeViews;
    // A count, not a list, because the tests only check that no thumbnail was hidden or shown.
    int hiddenThumbnails;

    explicit Snapshot(const Form1 &form)
        : nextFrame(form.nextFrame())
        , frameInterval(form.frameInterval())
        , interval(timer1(form)->interval())
        , caption(label1Text(form))
        , shownLargeViews(FormTest::shownLargeViews(form))
        , hiddenThumbnails(0)
    {
        for (int i = 0; i <= 11; ++i)
            hiddenThumbnails += image2(form, i)->isHidden();
    }

    bool operator==(const Snapshot &other) const
    {
        return nextFrame == other.nextFrame && frameInterval == other.frameInterval
            && interval == other.interval && caption == other.caption
            && shownLargeViews == other.shownLargeViews
            && hiddenThumbnails == other.hiddenThumbnails;
    }
};

// The timer's interval and the caption agree with the rate.
void verifyRate(const Form1 &form, int expected)
{
    QCOMPARE(form.frameInterval(), expected);
    QCOMPARE(timer1(form)->interval(), expected);
    // The caption is compared with rateText of the same value, so any locale-dependent formatting
    // in rateText counts here too.
    QCOMPARE(label1Text(form), rateText(qint16(expected)));
}

} // namespace

void tst_AnimationWindow::initTestCase()
{
    // Pins the default locale so that captions built with it format numbers the same on every
    // machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// A new window is in its start-up state before it is shown.
void tst_AnimationWindow::startUpState()
{
    const Form1 form;
    // isHidden is used through shownLargeViews because a window that was never shown has no
    // visible widgets.
    QCOMPARE(shownLargeViews(form), QList<int>({ 0 }));
    for (int i = 0; i <= 11; ++i)
        QVERIFY(!image2(form, i)->isHidden());
    QCOMPARE(form.nextFrame(), 1);
    verifyRate(form, 2000);
    QCOMPARE(label1Text(form), QStringLiteral("2秒播放一帧图片，请观察动画的效果。"));
}

void tst_AnimationWindow::firstAppearance()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (int i = 0; i <= 12; ++i)
        QCOMPARE(image1(form, i)->isVisible(), i == 0);
    for (int i = 0; i <= 11; ++i)
        QVERIFY(image2(form, i)->isVisible());

    const QImage shot = form.grab().toImage();
    const QRect label = control(form, QStringLiteral("Label1"))->geometry();
    // Two pixels in from Label1's corner lies its background, which must be painted in this
    // colour.
    QCOMPARE(shot.pixelColor(label.topLeft() + QPoint(2, 2)), QColor(255, 255, 192));
}

void tst_AnimationWindow::cycle_data()
{
    QTest::addColumn<int>("ticks");
    // These counts cover one tick, the last view (12), the wrap to view 0 at 13, and a second wrap
    // at 26 and 27.
    for (int ticks : { 1, 2, 11, 12, 13, 14, 25, 26, 27 })
        QTest::addRow("%d", ticks) << ticks;
}

// The k-th tick shows view k mod 13 and leaves NextFrame at (k + 1) mod 13;
// it touches nothing else.
void tst_AnimationWindow::cycle()
{
    QFETCH(int, ticks);
    const Form1 form;
    const Snapshot start(form);
    for (int k = 0; k < ticks; ++k)
        tick(form);
    QCOMPARE(shownLargeViews(form), QList<int>({ ticks % 13 }));
    // For example, 14 ticks show view 1 and leave nextFrame at 2.
    QCOMPARE(form.nextFrame(), (ticks + 1) % 13);
    Snapshot after(form);
    // Only these two fields may change with a tick, so they are copied back before comparing all
    // the rest.
    after.nextFrame = start.nextFrame;
    after.shownLargeViews = start.shownLargeViews;
    QVERIFY(after == start);
    // After a whole number of cycles, even the view and nextFrame are back at their start values.
    if (ticks % 13 == 0)
        QVERIFY(Snapshot(form) == start);
}

namespace {

// Records which widgets of a window paint.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget *window)
    {
        // Only widgets that exist now are watched; a child created later would not be recorded.
        window->installEventFilter(this);
        for (QWidget *child : window->findChildren<QWidget *>())
            child->installEventFilter(this);
    }
    QStringList painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted << watched->objectName();
        // Never consumes the event, so painting goes on as usual.
        return false;
    }
};

} // namespace

// The frames replace each other without repainting the rest of the window.
void tst_AnimationWindow::tickRepaintsOnlyTheLargeView()
{
    Form1 form;
    // Gives the form a name so that its own repaint would show up in the list.
    form.setObjectName(QStringLiteral("Form1"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
    const auto scaledPictures = [&form] {
        QList<qint64> keys;
        // Cache keys change if a view's pixmap is replaced, which is how rescaling would show.
        for (const PictureView *view : form.findChildren<PictureView *>())
            keys << view->pixmap().cacheKey();
        return keys;
    };
    const QList<qint64> before = scaledPictures();
    PaintRecorder recorder(&form);
    for (int k = 1; k <= 13; ++k) {
        tick(form);
        // Waits until the update is delivered, then requires exactly one paint: the newly shown
        // view.
        QTRY_VERIFY(!recorder.painted.isEmpty());
        QCOMPARE(recorder.painted, QStringList(QStringLiteral("Image1(%1)").arg(k % 13)));
        recorder.painted.clear();
    }
    // Nothing was scaled again.
    QCOMPARE(scaledPictures(), before);
}

void tst_AnimationWindow::cycleFromAnyVisibility_data()
{
    QTest::addColumn<int>("ticksBefore");
    QTest::addColumn<QList<int>>("shown");
    QList<int> all;
    for (int i = 0; i <= 12; ++i)
        all << i;
    QTest::newRow("all shown") << 0 << all;
    QTest::newRow("none shown") << 5 << QList<int>();
    QTest::newRow("only the next") << 3 << QList<int>({ 4 });
    QTest::newRow("the first and last") << 11 << QList<int>({ 0, 12 });
    // After 11 ticks nextFrame is 12, so the tick shows 12 and nextFrame wraps to 0.
    QTest::newRow("wrapping from 12") << 11 << QList<int>({ 7 });
    QTest::newRow("all but the next")
        << 12 << QList<int>({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 });
}

// Whatever large views are shown, a tick leaves exactly the one at NextFrame.
void tst_AnimationWindow::cycleFromAnyVisibility()
{
    QFETCH(int, ticksBefore);
    QFETCH(QList<int>, shown);
    const Form1 form;
    for (int k = 0; k < ticksBefore; ++k)
        tick(form);
    for (int i = 0; i <= 12; ++i)
        image1(form, i)->setHidden(!shown.contains(i));
    const int next = form.nextFrame();
    tick(form);
    QCOMPARE(shownLargeViews(form), QList<int>({ next }));
    QCOMPARE(form.nextFrame(), (next + 1) % 13);
}

void tst_AnimationWindow::rateControl_data()
{
    // Presses from the start: '+' slower, '-' faster.
    QTest::addColumn<QString>("presses");
    QTest::addColumn<int>("expected");
    const auto times = [](int n, char16_t press) {
        return QString(n, QChar(press));
    };
    QTest::newRow("slower") << times(1, u'+') << 2100;
    QTest::newRow("faster") << times(1, u'-') << 1900;
    QTest::newRow("slower, faster") << QStringLiteral("+-") << 2000;
    // The rate starts at 2000 and moves 100 per press: 18 faster presses reach 200, and the 19th
    // reaches the floor of 100.
    QTest::newRow("down to 200") << times(18, u'-') << 200;
    QTest::newRow("down to the floor") << times(19, u'-') << 100;
    QTest::newRow("faster at the floor") << times(20, u'-') << 100;
    QTest::newRow("many faster at the floor") << times(40, u'-') << 100;
    QTest::newRow("slower from the floor") << times(19, u'-') + u'+' << 200;
    // 307 slower presses give 2000 + 30,700 = 32,700. One more step, 32,800, would not fit in a
    // qint16.
    QTest::newRow("up to the slowest") << times(307, u'+') << 32700;
    QTest::newRow("slower at the slowest") << times(308, u'+') << 32700;
    // Presses past the ceiling are lost, so one faster press after 310 slower ones gives 32,600.
    QTest::newRow("faster after the slowest") << times(310, u'+') + u'-' << 32600;
}

void tst_AnimationWindow::rateControl()
{
    QFETCH(QString, presses);
    QFETCH(int, expected);
    const Form1 form;
    for (QChar press : presses)
        button(form, press == u'+' ? 1 : 2)->click();
    verifyRate(form, expected);
    // Rate presses never move the frame cycle.
    QCOMPARE(form.nextFrame(), 1);
    QCOMPARE(shownLargeViews(form), QList<int>({ 0 }));
}

// At 32,700 a slower press changes nothing, and the program goes on.
void tst_AnimationWindow::slowestRate()
{
    const Form1 form;
    for (int i = 0; i < 307; ++i)
        button(form, 1)->click();
    verifyRate(form, 32700);
    QCOMPARE(label1Text(form), QStringLiteral("32.7秒播放一帧图片，请观察动画的效果。"));
    const Snapshot slowest(form);
    button(form, 1)->click();
    QVERIFY(Snapshot(form) == slowest);
    tick(form);
    // The tick still works after the refused press; view 1 follows view 0.
    QCOMPARE(shownLargeViews(form), QList<int>({ 1 }));
    button(form, 2)->click();
    verifyRate(form, 32600);
}

// Random presses between ticks: the rate stays a multiple of 100 from 100 to
// 32,700 that the timer and the caption agree with, and the presses never
// change which view the next tick shows.
void tst_AnimationWindow::pressesKeepInvariant()
{
    const Form1 form;
    // A fixed seed makes the 3000 steps the same on every run.
    QRandomGenerator random(20261212);
    int ticks = 0;
    for (int step = 0; step < 3000; ++step) {
        // Values 2 and 3 both press Command1, so slower presses come twice as often as faster ones
        // and the rate reaches the ceiling.
        switch (random.bounded(4)) {
        case 0:
            tick(form);
            ++ticks;
            QCOMPARE(shownLargeViews(form), QList<int>({ ticks % 13 }));
            break;
        case 1:
            button(form, 2)->click();
            break;
        default:
            button(form, 1)->click();
            break;
        }
        const int rate = form.frameInterval();
        QVERIFY(rate % 100 == 0 && rate >= 100 && rate <= 32700);
        QCOMPARE(timer1(form)->interval(), rate);
        QCOMPARE(label1Text(form), rateText(qint16(rate)));
        QCOMPARE(form.nextFrame(), (ticks + 1) % 13);
    }
}

void tst_AnimationWindow::focusAndTabOrder()
{
    Form1 form;
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Command1 starts with the focus.
    QCOMPARE(QApplication::focusWidget(), button(form, 1));

    // Tab goes 1 → 2 → 3 and wraps back to 1.
    for (int n : { 2, 3, 1, 2 }) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button(form, n));
    }
    // Backtab from Command2 goes to 1, then wraps to 3.
    for (int n : { 1, 3 }) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), button(form, n));
    }

    // Space presses the focused button; a click presses a button and focuses it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button(form, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    verifyRate(form, 2100);
    QTest::mouseClick(button(form, 2), Qt::LeftButton);
    verifyRate(form, 2000);
    QCOMPARE(QApplication::focusWidget(), button(form, 2));
}

void tst_AnimationWindow::keyPressesFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("focused");
    const std::pair<const char *, Qt::Key> keys[]
        = { { "Space", Qt::Key_Space }, { "Return", Qt::Key_Return }, { "Enter", Qt::Key_Enter } };
    for (const auto &[name, key] : keys) {
        for (int n = 1; n <= 3; ++n)
            QTest::addRow("%s on Command%d", name, n) << int(key) << n;
    }
}

// Space, Return and keypad Enter press the focused button and no other: down
// while the key is held, one click on its release however long it is held.
// The quit button's click ends the event loop.
void tst_AnimationWindow::keyPressesFocusedButton()
{
    QFETCH(int, key);
    QFETCH(int, focused);
    const auto pressed = Qt::Key(key);
    const Qt::KeyboardModifiers modifiers
        = pressed == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    Form1 form;
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QPushButton *target = button(form, focused);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    QList<QSharedPointer<QSignalSpy>> clicks;
    for (int n = 1; n <= 3; ++n)
        clicks << QSharedPointer<QSignalSpy>::create(button(form, n), &QPushButton::clicked);

    // Through the window, as the platform delivers keys.
    QWindow *window = form.windowHandle();
    QTest::keyPress(window, pressed, modifiers);
    QVERIFY(target->isDown());
    for (int repeat = 0; repeat < 3; ++repeat) {
        for (QEvent::Type type : { QEvent::KeyRelease, QEvent::KeyPress }) {
            // Auto-repeat pairs sent straight to the button, which must stay down and not click.
            QKeyEvent held(type, pressed, modifiers, QString(), true);
            QApplication::sendEvent(target, &held);
        }
    }
    QVERIFY(target->isDown());
    QCOMPARE(clicks.at(focused - 1)->count(), 0);
    // Command3's click ends the event loop, so the release has to arrive inside exec.
    if (focused == 3) {
        // Posted with a zero delay, so the release is sent only once exec below is running.
        QTimer::singleShot(0, window, [=] { QTest::keyRelease(window, pressed, modifiers); });
        QTimer stuck;
        // If the quit never ends the loop, exit(1) after 5 s turns a hang into a failure of the
        // comparison below.
        connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        stuck.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
    } else {
        QTest::keyRelease(window, pressed, modifiers);
        // Command1 and Command2 act at once on release: 2000 + 100 or 2000 − 100.
        verifyRate(form, focused == 1 ? 2100 : 1900);
    }
    for (int n = 1; n <= 3; ++n) {
        QCOMPARE(clicks.at(n - 1)->count(), n == focused ? 1 : 0);
        // No button is the default, so Return and Enter reach only the focused one.
        QVERIFY(!button(form, n)->isDefault());
    }
    QVERIFY(!target->isDown());
}

namespace {

QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(object);
    // Aborts the run if the widget has no accessible interface, rather than dereferencing null.
    if (!interface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return interface;
}

// Names of the images that a screen reader finds showing in the window.
QStringList showingImages(const Form1 &form)
{
    QAccessibleInterface *window = accessible(const_cast<Form1 *>(&form));
    QStringList names;
    for (int i = 0; i < window->childCount(); ++i) {
        const QAccessibleInterface *child = window->child(i);
        // Collected in the window's child order, which the expected lists below follow.
        if (child->role() == QAccessible::Graphic && !child->state().invisible)
            names << child->text(QAccessible::Name);
    }
    return names;
}

} // namespace

// What a screen reader finds: a window by its title, the buttons and labels
// by their captions, the rate line as the status line, and 25 images named
// after the frame and what it shows, of which Image1(0) and the thumbnails
// show.
void tst_AnimationWindow::screenReaderSees()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(accessible(&form)->role(), QAccessible::Window);
    QCOMPARE(accessible(&form)->text(QAccessible::Name), QStringLiteral("Zindrel"));
    for (int n = 1; n <= 3; ++n) {
        QAccessibleInterface *command = accessible(button(form, n));
        QCOMPARE(command->role(), QAccessible::Button);
        QCOMPARE(command->text(QAccessible::Name), button(form, n)->text());
    }
    QAccessibleInterface *rateLine = accessible(control(form, QStringLiteral("Label1")));
    QCOMPARE(rateLine->role(), QAccessible::StatusBar);
    QCOMPARE(rateLine->text(QAccessible::Name), label1Text(form));
    for (const char *name : { "Label2", "Label3" }) {
        auto *label = control<QLabel>(form, QString::fromLatin1(name));
        QCOMPARE(accessible(label)->role(), QAccessible::StaticText);
        QCOMPARE(accessible(label)->text(QAccessible::Name), label->text());
    }

    QStringList names;
    // The large views, then the thumbnails.
    for (int count : { 13, 12 }) {
        for (int i = 0; i < count; ++i) {
            auto *view
                = qobject_cast<PictureView *>(count == 13 ? image1(form, i) : image2(form, i));
            QAccessibleInterface *image = accessible(view);
            QCOMPARE(image->role(), QAccessible::Graphic);
            const QString name = image->text(QAccessible::Name);
            // i + 1 because frames are counted from 1 in the names while views are counted from 0.
            QVERIFY2(name.contains(QStringLiteral("第%1帧").arg(i + 1))
                    && name.endsWith(FramePictures::description(view->picture())),
                qPrintable(name));
            QCOMPARE(name.startsWith(QStringLiteral("动画")), count == 13);
            // The invisible state must follow each widget's real visibility.
            QCOMPARE(image->state().invisible, !view->isVisible());
            names << name;
        }
    }
    // No two views share a name.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 25);

    // Expected order: the one shown large view, then the twelve thumbnails.
    QStringList atStart = names.mid(13);
    atStart.prepend(names.at(0));
    QCOMPARE(showingImages(form), atStart);
    for (int k = 1; k <= 13; ++k) {
        tick(form);
        QStringList shown = names.mid(13);
        shown.prepend(names.at(k % 13));
        QCOMPARE(showingImages(form), shown);
    }

    // The status line reads the new rate after a press.
    button(form, 2)->click();
    // The same interface, read again after the click, must report the new caption.
    QCOMPARE(rateLine->text(QAccessible::Name), rateText(1900));
}

void tst_AnimationWindow::clickingLabelsAndViewsChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name :
        { "Label1", "Label2", "Label3", "Image1(0)", "Image2(0)", "Image2(11)" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_AnimationWindow::clickingLabelsAndViewsChangesNothing()
{
    QFETCH(QString, name);
    Form1 form;
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const Snapshot before(form);
    QWidget *target = control(form, name);
    QTest::mouseClick(target, Qt::LeftButton);
    // A double click after a single click, then a right click, together cover the usual mouse
    // events on a control.
    QTest::mouseDClick(target, Qt::LeftButton);
    QTest::mouseClick(target, Qt::RightButton);
    QVERIFY(Snapshot(form) == before);
    // None of the clicks moves the focus away from Command1.
    QCOMPARE(QApplication::focusWidget(), button(form, 1));
}

void tst_AnimationWindow::quitHandlesNoFurtherEvent_data()
{
    QTest::addColumn<QString>("pending");
    QTest::newRow("tick due") << QStringLiteral("tick due");
    QTest::newRow("tick queued") << QStringLiteral("tick queued");
    QTest::newRow("click queued") << QStringLiteral("click queued");
}

// The quit button ends the event loop with status 0, and nothing that is
// already waiting runs after it.
void tst_AnimationWindow::quitHandlesNoFurtherEvent()
{
    QFETCH(QString, pending);
    Form1 form;
    const Snapshot before(form);
    QPushButton *quit = button(form, 3);
    // Posted before the pending event, so the quit click is handled first once exec starts.
    QMetaObject::invokeMethod(quit, &QPushButton::click, Qt::QueuedConnection);
    if (pending == u"tick due") {
        timer1(form)->setInterval(1);
        // A 1 ms interval and a 20 ms sleep make a timer tick overdue by the time exec starts.
        QTest::qSleep(20);
    } else if (pending == u"tick queued") {
        // Queued after the quit click, so it waits behind it in the event queue.
        QMetaObject::invokeMethod(timer1(form), &IntervalTimer::timer, Qt::QueuedConnection);
    } else {
        QMetaObject::invokeMethod(button(form, 1), &QPushButton::click, Qt::QueuedConnection);
    }
    QCOMPARE(QCoreApplication::exec(), 0);

    Snapshot after(form);
    // Only the "tick due" case changes the interval, so it is copied back before comparing.
    after.interval = before.interval;
    QVERIFY(after == before);
    // Later events reach no handler either.
    tick(form);
    button(form, 2)->click();
    // Direct signals and clicks after the loop has ended must change neither the frame nor the
    // caption.
    QVERIFY(Snapshot(form).nextFrame == before.nextFrame);
    QVERIFY(Snapshot(form).caption == before.caption);
}

QTEST_MAIN(tst_AnimationWindow)
#include "tst_animationwindow.moc"
