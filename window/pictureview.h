#ifndef PICTUREVIEW_H
#define PICTUREVIEW_H

#include <QFrame>
#include <QList>
#include <QPixmap>

// Shows one frame picture stretched to fill the view, inside a single-line
// border. The picture is scaled once for the view's size and the screen's
// pixel ratio; views that show the same picture at the same size share one
// scaled copy, so painting only copies pixels. The pictures differ from
// frame picture 1 only in a band of rows around the egg, so a view keeps
// just that band and paints the other rows from picture 1's copy.
class PictureView : public QFrame
{
    Q_OBJECT

public:
    PictureView(int picture, const QRect &geometry, QWidget *parent = nullptr);

    int picture() const { return m_picture; }
    // The scaled rows that the view keeps of its own picture: all of them for
    // frame picture 1, else those that differ from picture 1. Scaled now if
    // they have not been yet.
    QPixmap pixmap() const;

    // Scales the pictures of those views that lack theirs, decoding each
    // picture at most once.
    static void preparePixmaps(const QList<PictureView *> &views);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize pixmapSize() const;
    bool hasPixmap() const;

    int m_picture;
    mutable QPixmap m_pixmap;
    // Frame picture 1 at the view's size, for the rows outside m_pixmap; null
    // for picture 1 itself.
    mutable QPixmap m_stillLife;
    // Row, in device pixels, of the picture at which m_pixmap starts.
    mutable int m_bandTop = 0;
};

#endif // PICTUREVIEW_H
