#ifndef PICTUREVIEW_H
#define PICTUREVIEW_H

#include <QFrame>
#include <QPixmap>

// Shows one frame picture stretched to fill the view, inside a single-line
// border. The picture is scaled once for the view's size and the screen's
// pixel ratio; views that show the same picture at the same size share one
// scaled copy, so painting only copies pixels.
class PictureView : public QFrame
{
    Q_OBJECT

public:
    PictureView(int picture, const QRect &geometry, QWidget *parent = nullptr);

    int picture() const { return m_picture; }
    QPixmap pixmap() const { return m_pixmap; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updatePixmap();

    int m_picture;
    QPixmap m_pixmap;
};

#endif // PICTUREVIEW_H
