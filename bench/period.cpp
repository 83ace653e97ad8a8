// Measures the frame period that the window keeps: builds the window, sets the
// rate with its own buttons, and timestamps every tick of Timer1.
//
// Usage: bench_period INTERVAL_MS TICKS
// Prints: interval_ms=... ticks=... median_err_ms=... p99_err_ms=... max_err_ms=... mean_ms=...

#include "animation_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Records the nanoseconds elapsed since its construction at each tick, and ends the event loop
// once it holds ticks + 1 stamps, which give ticks periods.
class TickRecorder : public QObject
{
    Q_OBJECT

public:
    TickRecorder(int ticks, QObject *parent = nullptr)
        : QObject(parent)
        , m_ticks(ticks)
    {
        // Room for the ticks + 1 stamps plus one spare, so no push_back reallocates between two
        // ticks.
        m_stamps.reserve(ticks + 2);
        m_clock.start();
    }

    const std::vector<qint64> &stamps() const { return m_stamps; }

public slots:
    void onTick()
    {
        m_stamps.push_back(m_clock.nsecsElapsed());
        // The first tick after the rate change ends a shortened wait; periods
        // count from it.
        if (static_cast<int>(m_stamps.size()) > m_ticks)
            QCoreApplication::quit();
    }

private:
    int m_ticks;
    QElapsedTimer m_clock;
    std::vector<qint64> m_stamps;
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int interval = argc > 1 ? std::atoi(argv[1]) : 100;
    const int ticks = argc > 2 ? std::atoi(argv[2]) : 200;
    // The rate moves by the buttons in 100 ms steps down to a 100 ms floor (nineteen presses take
    // 2000 ms to 100 ms), so only such intervals can be reached by the loops below.
    if (interval < 100 || interval % 100 != 0 || ticks < 1) {
        std::fprintf(
            stderr, "usage: bench_period INTERVAL_MS TICKS (interval a multiple of 100)\n");
        return 2;
    }

    Form1 window;
    window.show();

    auto *slower = window.findChild<QAbstractButton *>(QStringLiteral("Command1"));
    auto *faster = window.findChild<QAbstractButton *>(QStringLiteral("Command2"));
    QObject *timer = window.findChild<QObject *>(QStringLiteral("Timer1"));
    if (!slower || !faster || !timer) {
        std::fprintf(stderr, "bench_period: the window lacks Command1, Command2 or Timer1\n");
        return 1;
    }
    // From 2000 ms, asking for 500 takes fifteen presses of Command2, and the second loop then
    // does nothing.
    while (window.frameInterval() > interval)
        faster->click();
    while (window.frameInterval() < interval)
        slower->click();

    TickRecorder recorder(ticks);
    // Timer1 is found only as a QObject, so its timer() signal is connected by name. The rate is
    // set before this, so every stamp follows the change.
    QObject::connect(timer, SIGNAL(timer()), &recorder, SLOT(onTick()));
    app.exec();

    const std::vector<qint64> &stamps = recorder.stamps();
    std::vector<double> errors;
    double sum = 0;
    // Each period is the gap between two stamps: 200 ticks give 201 stamps and n = 200 periods,
    // and n is at least 1.
    for (size_t i = 1; i < stamps.size(); ++i) {
        const double period = (stamps[i] - stamps[i - 1]) / 1e6;
        sum += period;
        errors.push_back(std::fabs(period - interval));
    }
    std::sort(errors.begin(), errors.end());
    const size_t n = errors.size();
    // With n = 4, the median is the mean of errors[1] and errors[2].
    const double median = n % 2 ? errors[n / 2] : (errors[n / 2 - 1] + errors[n / 2]) / 2;
    // With n = 200 this reads index 197, the 198th smallest error; with n = 1 it reads index 0.
    const double p99 = errors[static_cast<size_t>(std::ceil(0.99 * n)) - 1];
    std::printf("interval_ms=%d ticks=%zu median_err_ms=%.3f p99_err_ms=%.3f max_err_ms=%.3f "
                "mean_ms=%.3f\n",
        interval, n, median, p99, errors.back(), sum / n);
    return 0;
}

#include "period.moc"
