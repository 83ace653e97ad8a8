// Runs the real program under Xvfb and drives it like a user: looks at its
// window, presses its buttons with the mouse and the keyboard, and closes it.
// ZINDREL_LAUNCHER, where not empty, is a command that runs the program, such
// as Wine for Zindrel.exe; run alone, it prepares itself.

#include "formlayout.h"
#include "xconnection.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A control's place in the client area, in pixels, from the window's layout.
QRect placeOf(const QByteArray &name)
{
    for (const FormLayout::Control &control : FormLayout::controls) {
        if (name == control.name)
            return FormLayout::toPixels(control.place);
    }
    qFatal("no control %s in the layout", name.constData());
}

const QSize clientArea = FormLayout::toPixels(FormLayout::clientArea).size();
const QRect label1 = placeOf("Label1");
const QRect largeView = placeOf("Image1(0)");
const QRect command2 = placeOf("Command2");
const QRect command3 = placeOf("Command3");
const QRgb label1Background = qRgb(255, 255, 192);

QRect thumbnail(int index)
{
    return placeOf("Image2(" + QByteArray::number(index) + ')');
}

// Which of the seven frame pictures each thumbnail shows.
constexpr int thumbnailPicture[12] = { 1, 2, 3, 4, 5, 6, 5, 7, 5, 6, 5, 7 };

int countPixels(const QImage &image, const QRect &rect, QRgb colour)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += image.pixel(x, y) == colour;
    }
    return count;
}

// Label1 inside its single-line border at `rect`: its light yellow covers most
// of the inside and none of the border.
bool label1At(const QImage &image, const QRect &rect)
{
    const QRect inside = rect.adjusted(1, 1, -1, -1);
    const int yellowInside = countPixels(image, inside, label1Background);
    return yellowInside * 2 > inside.width() * inside.height()
        && countPixels(image, rect, label1Background) == yellowInside;
}

} // namespace

class tst_E2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void opensWithTitleAndClientArea();
    void showsWindowIcon();
    void showsRateLabelAndThumbnails();
    void keysPressFocusedButton();
    void clickOnFasterChangesLabel();
    void clickOnQuitEndsAtOnce();
    void closingByWindowManagerEnds();
    void ignoresCommandLine_data();
    void ignoresCommandLine();

private:
    bool startProgram(const QStringList &arguments = {});
    bool waitForFirstPaint();
    bool findClientArea(const QImage &window);
    // The client area.
    QImage grab() { return m_x.grab(m_window).copy(QRect(m_clientOffset, clientArea)); }
    bool label1Shown(const QImage &shot) const;
    bool xdotool(const QStringList &arguments);
    bool click(const QRect &button, int times = 1);

    QProcess m_xvfb;
    QProcess m_program;
    QProcessEnvironment m_environment;
    QString m_xdotool;
    QStringList m_launcher;
    // Where the client area lies in the X window: at 0, 0 unless the program
    // draws its own frame, as Wine does.
    QPoint m_clientOffset;
    QTemporaryDir m_runtimeDir;
    XConnection m_x;
    XConnection::Window m_window = 0;
};

void tst_E2E::initTestCase()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    m_xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    QVERIFY2(!xvfb.isEmpty() && !m_xdotool.isEmpty(), "needs Xvfb and xdotool: run tools/deps.sh");

    // Xvfb picks a free display itself and writes its number to stdout, so
    // that tests running side by side don't collide.
    m_xvfb.setProgram(xvfb);
    m_xvfb.setArguments(
        { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
            QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-dpi"),
            QStringLiteral("96"), QStringLiteral("-nolisten"), QStringLiteral("tcp") });
    const QString log
        = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("xvfb.log"));
    m_xvfb.setStandardErrorFile(log);
    m_xvfb.start();
    QVERIFY2(m_xvfb.waitForStarted(), qPrintable(m_xvfb.errorString()));
    QDeadlineTimer deadline(10000);
    while (!m_xvfb.canReadLine() && m_xvfb.waitForReadyRead(int(deadline.remainingTime()))) { }
    const QByteArray display = ':' + m_xvfb.readLine().trimmed();
    QVERIFY2(
        display.size() > 1, qPrintable(QStringLiteral("Xvfb reported no display: see ") + log));
    QVERIFY2(m_x.open(display), display.constData());

    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir.path());
    for (const char *name : { "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
             "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING" })
        m_environment.remove(QString::fromLatin1(name));

    m_launcher = QProcess::splitCommand(QStringLiteral(ZINDREL_LAUNCHER));
    if (m_launcher.isEmpty()) {
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    } else {
        QProcess launcher;
        launcher.setProcessEnvironment(m_environment);
        launcher.setProcessChannelMode(QProcess::ForwardedChannels);
        launcher.start(m_launcher.first(), m_launcher.mid(1));
        QVERIFY2(launcher.waitForFinished(120000) && launcher.exitStatus() == QProcess::NormalExit
                && launcher.exitCode() == 0,
            qPrintable(QStringLiteral("the launcher failed: ") + m_launcher.join(u' ')));
    }
}

void tst_E2E::cleanupTestCase()
{
    m_x.close();
    m_xvfb.terminate();
    m_xvfb.waitForFinished();
}

void tst_E2E::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
    const QByteArray standardError = m_program.readAllStandardError();
    if (QTest::currentTestFailed() && !standardError.isEmpty())
        qWarning().noquote() << "the program's standard error:\n" + standardError;
    m_window = 0;
    m_clientOffset = {};
}

// Starts the program and waits until its window is on screen.
bool tst_E2E::startProgram(const QStringList &arguments)
{
    if (m_launcher.isEmpty()) {
        m_program.setProgram(QStringLiteral(ZINDREL_PROGRAM));
        m_program.setArguments(arguments);
    } else {
        m_program.setProgram(m_launcher.first());
        m_program.setArguments(m_launcher.mid(1) << QStringLiteral(ZINDREL_PROGRAM) << arguments);
    }
    m_program.setProcessEnvironment(m_environment);
    // Standard error is kept for the tests to read.
    m_program.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    m_program.start();
    if (!m_program.waitForStarted()) {
        qWarning() << "cannot start" << m_program.program() << m_program.errorString();
        return false;
    }
    const qint64 pid = m_program.processId();
    if (!QTest::qWaitFor([&] { return (m_window = m_x.viewableWindowOf(pid)) != 0; }, 10000)) {
        qWarning("the program mapped no window");
        return false;
    }
    return true;
}

// The window's first paint shows Label1 on its light yellow, which tells
// where the client area lies.
bool tst_E2E::waitForFirstPaint()
{
    if (QTest::qWaitFor([&] { return findClientArea(m_x.grab(m_window)); }, 5000))
        return true;
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .absoluteFilePath(QStringLiteral("e2e-window.png"));
    m_x.grab(m_window).save(path);
    qWarning().noquote() << "Label1 never appeared in light yellow; the window:" << path;
    return false;
}

bool tst_E2E::findClientArea(const QImage &window)
{
    const QSize frame = window.size() - clientArea;
    for (int y = 0; y <= frame.height(); ++y) {
        for (int x = 0; x <= frame.width(); ++x) {
            if (label1At(window, label1.translated(x, y))) {
                m_clientOffset = QPoint(x, y);
                return true;
            }
        }
    }
    return false;
}

bool tst_E2E::label1Shown(const QImage &shot) const
{
    if (shot.size() != clientArea)
        return false;
    // The label's text and border cover part of it; most of it is background.
    return countPixels(shot, label1, label1Background) * 2 > label1.width() * label1.height();
}

bool tst_E2E::xdotool(const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(m_xdotool, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// Clicks the middle of a button, 30 ms between the clicks.
bool tst_E2E::click(const QRect &button, int times)
{
    const QPoint at = button.center() + m_clientOffset;
    return xdotool({ QStringLiteral("mousemove"), QStringLiteral("--window"),
        QString::number(m_window), QString::number(at.x()), QString::number(at.y()),
        QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times),
        QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("1") });
}

void tst_E2E::opensWithTitleAndClientArea()
{
    QVERIFY(startProgram());
    QCOMPARE(m_x.netWmName(m_window), QStringLiteral("Zindrel"));
    QCOMPARE(m_x.wmName(m_window), QStringLiteral("Zindrel"));
    QVERIFY(waitForFirstPaint());
    if (m_launcher.isEmpty()) {
        // No window manager runs, so the window is the client area itself.
        QCOMPARE(m_x.size(m_window), clientArea);
        QCOMPARE(m_clientOffset, QPoint(0, 0));
    } else {
        // The frame is drawn around the client area: as wide at the left,
        // the right and the bottom, with the title bar at the top.
        const QSize size = m_x.size(m_window);
        const int border = m_clientOffset.x();
        QCOMPARE(size.width() - clientArea.width() - border, border);
        QCOMPARE(size.height() - clientArea.height() - m_clientOffset.y(), border);
        QVERIFY(m_clientOffset.y() > border);
    }
}

void tst_E2E::showsWindowIcon()
{
    QVERIFY(startProgram());
    QImage expected(QStringLiteral(ZINDREL_ICON_PNG));
    QVERIFY(!expected.isNull());
    expected = expected.convertToFormat(QImage::Format_ARGB32);
    QImage icon = m_x.netWmIcon(m_window, expected.size());
    QVERIFY2(!icon.isNull(), "no icon picture of 32 x 32 in _NET_WM_ICON");
    // Fully transparent pixels may carry any colour.
    for (QImage *image : { &expected, &icon }) {
        for (int y = 0; y < image->height(); ++y) {
            for (int x = 0; x < image->width(); ++x) {
                if (qAlpha(image->pixel(x, y)) == 0)
                    image->setPixel(x, y, 0);
            }
        }
    }
    QCOMPARE(icon, expected);
}

void tst_E2E::showsRateLabelAndThumbnails()
{
    QVERIFY(startProgram());
    QVERIFY(waitForFirstPaint());
    const QImage shot = grab();

    // Each thumbnail shows a picture: more than one colour inside its border.
    const QRgb background = shot.pixel(2, 2);
    QImage thumbnails[12];
    for (int i = 0; i < 12; ++i) {
        thumbnails[i] = shot.copy(thumbnail(i));
        const QRect inside = thumbnail(i).adjusted(2, 2, -2, -2);
        const int area = inside.width() * inside.height();
        const QRgb first = shot.pixel(inside.topLeft());
        const QByteArray message = "thumbnail " + QByteArray::number(i) + " shows no picture";
        QVERIFY2(countPixels(shot, inside, first) < area, message.constData());
        QVERIFY2(countPixels(shot, inside, background) < area / 2, message.constData());
    }

    // Thumbnails of the same frame picture look the same; the others differ.
    for (int i = 0; i < 12; ++i) {
        for (int j = i + 1; j < 12; ++j) {
            const bool samePicture = thumbnailPicture[i] == thumbnailPicture[j];
            QVERIFY2((thumbnails[i] == thumbnails[j]) == samePicture,
                qPrintable(QStringLiteral("thumbnails %1 and %2 should %3")
                               .arg(i)
                               .arg(j)
                               .arg(samePicture ? QStringLiteral("look the same")
                                                : QStringLiteral("differ"))));
        }
    }
}

// The keyboard presses the focused button, and only that one.
void tst_E2E::keysPressFocusedButton()
{
    QVERIFY(startProgram());
    QVERIFY(waitForFirstPaint());
    const QImage before = grab().copy(label1);
    const auto keys = [this](const QStringList &names) {
        return xdotool(QStringList(QStringLiteral("key")) + names);
    };
    // The label comes to show `expected` and keeps it: a second click would
    // change it again.
    const auto labelBecomes = [&](const QImage &expected) {
        if (!QTest::qWaitFor([&] { return grab().copy(label1) == expected; }, 2000))
            return false;
        QTest::qWait(300);
        return grab().copy(label1) == expected;
    };

    // The focus rests on "放 慢"; give the window the keyboard as a window
    // manager would, then press Space.
    QVERIFY(xdotool(
        { QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(m_window) }));
    QVERIFY(keys({ QStringLiteral("space") }));
    QVERIFY2(QTest::qWaitFor([&] { return grab().copy(label1) != before; }, 2000),
        "Label1 did not change");
    QVERIFY(label1Shown(grab()));
    const QImage slower = grab().copy(label1);

    // Return on "加 快" after Tab: back to two seconds per frame.
    QVERIFY(keys({ QStringLiteral("Tab"), QStringLiteral("Return") }));
    QVERIFY2(labelBecomes(before), "Return did not press 加 快 once");

    // Keypad Enter on "放 慢" after Shift+Tab: slower again.
    QVERIFY(keys({ QStringLiteral("shift+Tab"), QStringLiteral("KP_Enter") }));
    QVERIFY2(labelBecomes(slower), "Enter did not press 放 慢 once");
}

void tst_E2E::clickOnFasterChangesLabel()
{
    QVERIFY(startProgram());
    QVERIFY(waitForFirstPaint());
    const QImage before = grab().copy(label1);

    QVERIFY(click(command2));

    QVERIFY2(QTest::qWaitFor([&] { return grab().copy(label1) != before; }, 2000),
        "Label1 did not change");
    QVERIFY(label1Shown(grab()));
}

void tst_E2E::clickOnQuitEndsAtOnce()
{
    QVERIFY(startProgram());
    QVERIFY(waitForFirstPaint());

    QVERIFY(click(command3));
    QVERIFY2(m_program.waitForFinished(1000), "still running a second after the click");
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);
}

// Closed in the middle of a run at 100 ms per frame, the program ends with
// status 0 and prints nothing of its own on standard error.
void tst_E2E::closingByWindowManagerEnds()
{
    QVERIFY(startProgram());
    QVERIFY(waitForFirstPaint());
    const QImage before = grab().copy(label1);
    // Nineteen presses of 加 快 take 2000 ms down to the 100 ms floor.
    QVERIFY(click(command2, 19));
    QVERIFY2(QTest::qWaitFor([&] { return grab().copy(label1) != before; }, 2000),
        "Label1 did not change");
    QTest::qWait(1500);
    QVERIFY2(m_program.state() == QProcess::Running, "the program ended before it was closed");

    // A window manager sends WM_DELETE_WINDOW to windows that take part in
    // the protocol and kills the others' connection.
    QVERIFY(m_x.acceptsDeleteWindow(m_window));
    QVERIFY(m_x.sendDeleteWindow(m_window));

    QVERIFY2(m_program.waitForFinished(5000), "still running after WM_DELETE_WINDOW");
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);

    // Qt's platform plugins may log lines of their own, among them the
    // windows one about a call that Wine lacks; any other line comes from
    // the program.
    static const QRegularExpression qtLine(
        QStringLiteral("^(qt\\.qpa\\.|QStandardPaths: |Warning: Ignoring XDG_SESSION_TYPE"
                       "|EnableNonClientDpiScaling\\(\\) failed .*\\(Call not implemented\\.\\))"));
    QStringList unexpected;
    const QStringList lines
        = QString::fromLocal8Bit(m_program.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (!qtLine.match(line.trimmed()).hasMatch())
            unexpected << line;
    }
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'\n')));
}

void tst_E2E::ignoresCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Qt's own options. The Windows style is the default neither on X11
    // (Fusion) nor on Windows (the Vista style), and looks unlike both.
    QTest::newRow("-reverse") << QStringList { QStringLiteral("-reverse") };
    QTest::newRow("-style windows")
        << QStringList { QStringLiteral("-style"), QStringLiteral("windows") };
    QTest::newRow("-qwindowtitle")
        << QStringList { QStringLiteral("-qwindowtitle"), QStringLiteral("Foo") };
    QTest::newRow("-qwindowgeometry")
        << QStringList { QStringLiteral("-qwindowgeometry"), QStringLiteral("300x200+50+50") };
    QTest::newRow("anything else")
        << QStringList { QStringLiteral("--help"), QStringLiteral("frames.bmp") };
}

// Arguments change nothing: the window looks as it does without them. The
// large view is left out of the comparison, since a tick may have come.
void tst_E2E::ignoresCommandLine()
{
    QFETCH(QStringList, arguments);
    // A button under the pointer would light up in one shot and not the other.
    QVERIFY(
        xdotool({ QStringLiteral("mousemove"), QStringLiteral("1000"), QStringLiteral("700") }));
    const auto shownWith = [this](const QStringList &args) {
        if (!startProgram(args) || !waitForFirstPaint())
            return QImage();
        QImage shot = grab();
        QPainter(&shot).fillRect(largeView, Qt::black);
        return shot;
    };
    const QImage plain = shownWith({});
    QVERIFY(!plain.isNull());
    // The client area, with the frame where the program draws its own.
    const QSize plainSize = m_x.size(m_window);
    cleanup();

    const QImage shot = shownWith(arguments);
    QVERIFY(!shot.isNull());
    QCOMPARE(m_x.netWmName(m_window), QStringLiteral("Zindrel"));
    QCOMPARE(m_x.size(m_window), plainSize);
    if (shot != plain) {
        const QString path = QDir(QCoreApplication::applicationDirPath())
                                 .absoluteFilePath(QStringLiteral("e2e-arguments.png"));
        shot.save(path);
        QFAIL(qPrintable(QStringLiteral("the window looks different with the arguments: ") + path));
    }
}

QTEST_GUILESS_MAIN(tst_E2E)
#include "tst_e2e.moc"
