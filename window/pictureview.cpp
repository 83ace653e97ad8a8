#include "pictureview.h"

#include "framepictures.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>

namespace {

// Frame picture n stretched to size device pixels, shared through the
// pixmap cache.
QPixmap scaledPicture(int picture, QSize size, qreal ratio)
{
    const QString key = QStringLiteral("zindrel-frame-%1-%2x%3@%4")
                            .arg(picture)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;

    QImage image(FramePictures::path(picture));
    image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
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
    updatePixmap();
}

void PictureView::updatePixmap()
{
    const qreal ratio = devicePixelRatioF();
    const QSize size = (QSizeF(contentsRect().size()) * ratio).toSize();
    if (m_pixmap.size() != size || m_pixmap.devicePixelRatio() != ratio)
        m_pixmap = scaledPicture(m_picture, size, ratio);
}

void PictureView::paintEvent(QPaintEvent *)
{
    // Rescales only when the view has moved to a screen of another pixel ratio.
    updatePixmap();

    QPainter painter(this);
    painter.drawPixmap(contentsRect().topLeft(), m_pixmap);
    drawFrame(&painter);
}
