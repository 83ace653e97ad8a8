#include "pictureview.h"

#include "framepictures.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>

namespace {

QString cacheKey(int picture, QSize size, qreal ratio)
{
    return QStringLiteral("zindrel-frame-%1-%2x%3@%4")
        .arg(picture)
        .arg(size.width())
        .arg(size.height())
        .arg(ratio);
}

} // namespace

PictureView::PictureView(int picture, const QRect &geometry, QWidget *parent)
    : QFrame(parent)
    , m_picture(picture)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // The picture and the border cover every pixel: nothing beneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(geometry);
}

// Size in device pixels of the picture inside the border.
QSize PictureView::pixmapSize() const
{
    return (QSizeF(contentsRect().size()) * devicePixelRatioF()).toSize();
}

bool PictureView::hasPixmap() const
{
    return m_pixmap.size() == pixmapSize() && m_pixmap.devicePixelRatio() == devicePixelRatioF();
}

QPixmap PictureView::pixmap() const
{
    if (!hasPixmap())
        preparePixmaps({ const_cast<PictureView *>(this) });
    return m_pixmap;
}

void PictureView::preparePixmaps(const QList<PictureView *> &views)
{
    for (int picture = 1; picture <= FramePictures::count; ++picture) {
        QImage decoded;
        for (PictureView *view : views) {
            if (view->m_picture != picture || view->hasPixmap())
                continue;
            const qreal ratio = view->devicePixelRatioF();
            const QSize size = view->pixmapSize();
            const QString key = cacheKey(picture, size, ratio);
            if (!QPixmapCache::find(key, &view->m_pixmap)) {
                if (decoded.isNull())
                    decoded.load(FramePictures::path(picture));
                view->m_pixmap = QPixmap::fromImage(
                    decoded.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
                view->m_pixmap.setDevicePixelRatio(ratio);
                QPixmapCache::insert(key, view->m_pixmap);
            }
        }
    }
}

void PictureView::paintEvent(QPaintEvent *)
{
    // Scales only for a view that was never prepared, or that has moved to a
    // screen of another pixel ratio.
    const QPixmap picture = pixmap();

    QPainter painter(this);
    painter.drawPixmap(contentsRect().topLeft(), picture);
    drawFrame(&painter);
}
