/*
 * Exercises IntervalTimer through its interval property and its timer signal, counted by a
 * QSignalSpy: an interval of zero keeps it silent, a positive interval makes it tick again and
 * again, and each setInterval call replaces the previous period at once.
 */
#include "intervaltimer.h"

#include <QSignalSpy>
#include <QTest>

class tst_IntervalTimer : public QObject
{
    Q_OBJECT

private slots:
    void idleWhenBuilt();
    void ticksWhileIntervalIsSet();
    void zeroStops();
    void newIntervalTakesEffectWhileRunning();
};

void tst_IntervalTimer::idleWhenBuilt()
{
    IntervalTimer timer;
    QSignalSpy ticks(&timer, &IntervalTimer::timer);
    QCOMPARE(timer.interval(), 0);
    QTest::qWait(100);
    QCOMPARE(ticks.count(), 0);
}

void tst_IntervalTimer::ticksWhileIntervalIsSet()
{
    IntervalTimer timer;
    QSignalSpy ticks(&timer, &IntervalTimer::timer);
    timer.setInterval(10);
    QCOMPARE(timer.interval(), 10);
    // Three ticks show the timer repeats rather than firing once; QTRY_VERIFY keeps the event loop
    // running until this holds or its timeout passes.
    QTRY_VERIFY(ticks.count() >= 3);
}

void tst_IntervalTimer::zeroStops()
{
    IntervalTimer timer;
    QSignalSpy ticks(&timer, &IntervalTimer::timer);
    timer.setInterval(5);
    QVERIFY(ticks.wait());
    timer.setInterval(0);
    QCOMPARE(timer.interval(), 0);
    // Ticks that arrived before the stop are dropped so only later ones count.
    ticks.clear();
    QTest::qWait(100);
    QCOMPARE(ticks.count(), 0);
}

void tst_IntervalTimer::newIntervalTakesEffectWhileRunning()
{
    IntervalTimer timer;
    QSignalSpy ticks(&timer, &IntervalTimer::timer);
    timer.setInterval(60000);
    // Replacing the one-minute period by 10 ms must bring a tick within a second, so the new
    // period applies without waiting for the old one to run out.
    timer.setInterval(10);
    QVERIFY(ticks.wait(1000));
    // Back to one minute: no tick in the next 100 ms shows the 10 ms period is gone.
    timer.setInterval(60000);
    ticks.clear();
    QTest::qWait(100);
    QCOMPARE(ticks.count(), 0);
}

QTEST_GUILESS_MAIN(tst_IntervalTimer)
#include "tst_intervaltimer.moc"
