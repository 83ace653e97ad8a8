#include "pictureview.h"

#include "framepictures.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QtEndian>

namespace {

// Frame picture n, decoded. The built-in pictures are 24-bit bottom-up BMP
// files of one fixed layout, whose rows convert directly several times faster
// than the general BMP reader reads them; any other file goes to the reader.
QImage decodePicture(int picture)
{
    const QString path = FramePictures::path(picture);
    const QByteArray file = QResource(path).uncompressedData();
    constexpr int headerSize = 54;
    constexpr int width = FramePictures::width;
    constexpr int height = FramePictures::height;
    constexpr int stride = (width * 3 + 3) & ~3;
    const auto *bytes = reinterpret_cast<const uchar *>(file.constData());
    const auto u16 = [bytes](int offset) {
        return qFromLittleEndian<quint16>(bytes + offset);
    };
    const auto u32 = [bytes](int offset) {
        return qFromLittleEndian<quint32>(bytes + offset);
    };
    const bool known = file.size() == headerSize + qsizetype(stride) * height
        && file.startsWith("BM") && u32(10) == headerSize && u32(14) == 40 && u32(18) == width
        && u32(22) == height && u16(26) == 1 && u16(28) == 24 && u32(30) == 0;
    if (!known)
        return QImage(path);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up, each pixel as blue, green, red.
        const uchar *in = bytes + headerSize + qsizetype(height - 1 - y) * stride;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x, in += 3)
            out[x] = qRgb(in[2], in[1], in[0]);
    }
    return image;
}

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
    // The line and the picture cover every pixel: nothing beneath needs painting.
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
    return !m_pixmap.isNull() && m_pixmap.size() == pixmapSize()
        && m_pixmap.devicePixelRatio() == devicePixelRatioF();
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
            if (QPixmapCache::find(key, &view->m_pixmap))
                continue;
            if (decoded.isNull())
                decoded = decodePicture(picture);
            view->m_pixmap = QPixmap::fromImage(
                decoded.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            view->m_pixmap.setDevicePixelRatio(ratio);
            QPixmapCache::insert(key, view->m_pixmap);
        }
    }
}

void PictureView::paintEvent(QPaintEvent *)
{
    // Scales only for a view that was never prepared, or that has moved to a
    // screen of another pixel ratio.
    const QPixmap picture = pixmap();

    // The line's colour under the whole view, then the picture inside the
    // line: at any pixel ratio every pixel is painted, and painting a plain
    // box costs less than stroking QFrame's.
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::WindowText));
    painter.drawPixmap(QRectF(contentsRect()), picture, QRectF(picture.rect()));
}
