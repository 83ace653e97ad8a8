// The floors that the program's start-up, memory and CPU are measured against:
// an empty top-level window of the program's client size; with
// FLOOR_WITH_LABEL, the same window holding one label with the rate text,
// which makes Qt load a CJK font; with FLOOR_ANIMATED, the same window with one
// view of the large view's size that shows two prepared pictures by turns
// every 100 ms, the least that Qt Widgets can do to animate it.

#include <QApplication>
#include <QWidget>
#ifdef FLOOR_WITH_LABEL
#include <QLabel>
#endif
#ifdef FLOOR_ANIMATED
#include <QBasicTimer>
#include <QPainter>
#include <QPixmap>
#include <QTimerEvent>

class FlipView : public QWidget
{
public:
    explicit FlipView(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(368, 8, 241, 281);
        m_pictures[0] = QPixmap(size());
        m_pictures[0].fill(Qt::darkYellow);
        m_pictures[1] = QPixmap(size());
        m_pictures[1].fill(Qt::darkCyan);
        m_timer.start(100, Qt::PreciseTimer, this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_pictures[m_shown]);
    }

    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() != m_timer.timerId())
            return QWidget::timerEvent(event);
        m_shown = 1 - m_shown;
        update();
    }

private:
    QPixmap m_pictures[2];
    int m_shown = 0;
    QBasicTimer m_timer;
};
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Zindrel floor"));
    window.resize(622, 365);
#ifdef FLOOR_WITH_LABEL
    // The program lays its controls out for a 12-pixel font.
    QFont font = window.font();
    font.setPixelSize(12);
    window.setFont(font);
    QLabel label(QStringLiteral("2秒播放一帧图片，请观察动画的效果。"), &window);
    label.setGeometry(368, 296, 241, 17);
    label.setAlignment(Qt::AlignCenter);
#endif
#ifdef FLOOR_ANIMATED
    FlipView view(&window);
#endif
    window.show();
    return app.exec();
}
