#ifndef ANIMATION_WINDOW_H
#define ANIMATION_WINDOW_H

#include "ratetext.h"

#include <QWidget>

#include <array>

class IntervalTimer;
class PictureView;
class QLabel;
class QPushButton;

// The program's one window: thirteen stacked large frame views that a timer
// steps through, twelve thumbnails of the frames, the rate label and the
// slower, faster and quit buttons. The constructor builds every control from
// the built-in layout and then runs Load, so a new window is in its start-up
// state before it is first shown.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);

    // Index (0 to 12) of the large view that the next tick shows.
    qint16 nextFrame() const { return m_nextFrame; }
    // Milliseconds per frame.
    qint16 frameInterval() const { return m_frameInterval; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void timer1Timer();
    void command1Click();
    void command2Click();
    void command3Click();

private:
    void buildControls();
    void form1Load();
    PictureView *image1(qint16 index) const;
    void endProgram();
    void prepareAllPictures();
    void followDesktopPalette();

    qint16 m_nextFrame = 0;
    qint16 m_frameInterval = 0;

    std::array<PictureView *, 13> m_image1 {};
    QLabel *m_label1 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
    QPushButton *m_command3 = nullptr;
    IntervalTimer *m_timer1 = nullptr;
    qreal m_preparedRatio = 0;
};

#endif // ANIMATION_WINDOW_H
