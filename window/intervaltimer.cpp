#include "intervaltimer.h"

#include <QTimerEvent>

IntervalTimer::IntervalTimer(QObject *parent)
    : QObject(parent)
{ }

// An interval of 0 (or less) stops the timer; any other value starts it
// afresh with that period, also when it is already running.
void IntervalTimer::setInterval(int ms)
{
    m_interval = ms;
    if (ms > 0)
        m_basicTimer.start(ms, Qt::PreciseTimer, this);
    else
        m_basicTimer.stop();
}

void IntervalTimer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_basicTimer.timerId())
        emit timer();
    else
        QObject::timerEvent(event);
}
