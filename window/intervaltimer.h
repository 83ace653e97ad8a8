#ifndef INTERVALTIMER_H
#define INTERVALTIMER_H

#include <QBasicTimer>
#include <QObject>

// A periodic timer that is idle while its interval is 0. Unlike QTimer, which
// fires on every pass of the event loop when started with 0, it raises no
// tick until it is given an interval; giving it one (re)starts it.
class IntervalTimer : public QObject
{
    Q_OBJECT

public:
    explicit IntervalTimer(QObject *parent = nullptr);

    int interval() const { return m_interval; }
    void setInterval(int ms);

signals:
    void timer();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    int m_interval = 0;
    QBasicTimer m_basicTimer;
};

#endif // INTERVALTIMER_H
