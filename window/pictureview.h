#ifndef PICTUREVIEW_H
#define PICTUREVIEW_H

#include <QFrame>
#include <QList>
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
    // The picture as painted; scaled now if it has not been yet.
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
};

#endif // PICTUREVIEW_H
