// The cost of one tick of the frame cycle: the handler plus the repaint that it
// causes. Builds the window, shows it, then raises Timer1's tick directly and
// delivers the posted repaint at once, so each tick is measured whole.
//
// Usage: bench_tick [CYCLES]
// Prints the wall time per tick and what each tick repaints. Run under
// `valgrind --tool=callgrind --toggle-collect='ticksOf*'` to count instructions;
// ticksOfFirstCycle() and ticksOfLaterCycles() separate what the first pass
// over the thirteen frames costs from the steady state.

#include "animation_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

// Counts paint events and painted pixels.
class PaintCounter : public QObject
{
public:
    int events = 0;
    qint64 pixels = 0;
    QString widgets;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++events;
            const QRegion region = static_cast<QPaintEvent *>(event)->region();
            for (const QRect &r : region)
                pixels += qint64(r.width()) * r.height();
            if (!widgets.contains(watched->objectName()))
                widgets += (widgets.isEmpty() ? QString() : QStringLiteral(" "))
                    + (watched->objectName().isEmpty()
                            ? QString::fromLatin1(watched->metaObject()->className())
                            : watched->objectName());
        }
        return false;
    }
};

void tick(QObject *timer)
{
    QMetaObject::invokeMethod(timer, "timer", Qt::DirectConnection);
    QCoreApplication::sendPostedEvents();
}

Q_NEVER_INLINE void ticksOfFirstCycle(QObject *timer)
{
    for (int i = 0; i < 13; ++i)
        tick(timer);
}

Q_NEVER_INLINE void ticksOfLaterCycles(QObject *timer, int cycles)
{
    for (int i = 0; i < 13 * cycles; ++i)
        tick(timer);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int cycles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    Form1 window;
    window.show();
    QObject *timer = window.findChild<QObject *>(QStringLiteral("Timer1"));
    if (!timer) {
        std::fprintf(stderr, "bench_tick: the window lacks Timer1\n");
        return 1;
    }
    // Let the window map, paint and finish what it does after its first
    // paint; no tick is due for two seconds.
    QElapsedTimer settle;
    settle.start();
    while (
        !(window.windowHandle() && window.windowHandle()->isExposed()) && settle.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    settle.restart();
    while (settle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    ticksOfFirstCycle(timer);
    QCoreApplication::processEvents();

    PaintCounter counter;
    app.installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    ticksOfLaterCycles(timer, cycles);
    const qint64 ns = clock.nsecsElapsed();
    app.removeEventFilter(&counter);
    QCoreApplication::processEvents();

    const int ticks = 13 * cycles;
    std::printf("ticks=%d wall_us_per_tick=%.1f paint_events_per_tick=%.2f "
                "painted_pixels_per_tick=%lld painted=%s\n",
        ticks, ns / 1e3 / ticks, double(counter.events) / ticks, counter.pixels / ticks,
        qPrintable(counter.widgets));
    return 0;
}
