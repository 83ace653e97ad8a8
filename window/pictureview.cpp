#include "pictureview.h"

#include "framepictures.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QtEndian>

#include <algorithm>
#include <cstring>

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

QPixmap toPixmap(const QImage &image, qreal ratio)
{
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// Where each picture's band starts, by the band's cache key.
QHash<QString, int> &bandTops()
{
    static QHash<QString, int> tops;
    return tops;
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
    const QPixmap &whole = m_picture == 1 ? m_pixmap : m_stillLife;
    return !whole.isNull() && whole.size() == pixmapSize()
        && whole.devicePixelRatio() == devicePixelRatioF();
}

QPixmap PictureView::pixmap() const
{
    if (!hasPixmap())
        preparePixmaps({ const_cast<PictureView *>(this) });
    return m_pixmap;
}

void PictureView::preparePixmaps(const QList<PictureView *> &views)
{
    // Picture 1 stays decoded while the others are compared with it; each of
    // the others is decoded only while its own views are prepared.
    QImage firstPicture;
    QImage decoded;
    const auto scaled = [&](int picture, QSize size) {
        QImage &image = picture == 1 ? firstPicture : decoded;
        if (image.isNull())
            image = decodePicture(picture);
        return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    for (int picture = 1; picture <= FramePictures::count; ++picture) {
        decoded = QImage();
        for (PictureView *view : views) {
            if (view->m_picture != picture || view->hasPixmap())
                continue;
            const qreal ratio = view->devicePixelRatioF();
            const QSize size = view->pixmapSize();

            QPixmap stillLife;
            const QString stillLifeKey = cacheKey(1, size, ratio);
            if (!QPixmapCache::find(stillLifeKey, &stillLife)) {
                stillLife = toPixmap(scaled(1, size), ratio);
                QPixmapCache::insert(stillLifeKey, stillLife);
            }
            if (picture == 1) {
                view->m_pixmap = stillLife;
                continue;
            }

            const QString key = cacheKey(picture, size, ratio);
            if (!QPixmapCache::find(key, &view->m_pixmap) || !bandTops().contains(key)) {
                const QImage whole = scaled(picture, size);
                const QImage base = stillLife.toImage().convertToFormat(whole.format());
                int top = whole.height();
                int bottom = -1;
                const qsizetype rowBytes = qsizetype(whole.width()) * whole.depth() / 8;
                for (int y = 0; y < whole.height(); ++y) {
                    if (memcmp(whole.constScanLine(y), base.constScanLine(y), rowBytes) != 0) {
                        top = std::min(top, y);
                        bottom = y;
                    }
                }
                if (bottom < top)
                    top = bottom = 0;
                view->m_pixmap
                    = toPixmap(whole.copy(0, top, whole.width(), bottom - top + 1), ratio);
                bandTops().insert(key, top);
                QPixmapCache::insert(key, view->m_pixmap);
            }
            view->m_bandTop = bandTops().value(key);
            view->m_stillLife = stillLife;
        }
    }
}

void PictureView::paintEvent(QPaintEvent *)
{
    // Scales only for a view that was never prepared, or that has moved to a
    // screen of another pixel ratio.
    const QPixmap picture = pixmap();

    QPainter painter(this);
    const QPointF origin = contentsRect().topLeft();
    if (m_stillLife.isNull()) {
        painter.drawPixmap(origin, picture);
    } else {
        // The rows above and below the band come from picture 1; each pixel
        // is still copied once.
        const qreal ratio = m_stillLife.devicePixelRatio();
        const int width = m_stillLife.width();
        const int bandBottom = m_bandTop + picture.height();
        if (m_bandTop > 0)
            painter.drawPixmap(origin, m_stillLife, QRectF(0, 0, width, m_bandTop));
        painter.drawPixmap(origin + QPointF(0, m_bandTop / ratio), picture);
        if (bandBottom < m_stillLife.height()) {
            painter.drawPixmap(origin + QPointF(0, bandBottom / ratio), m_stillLife,
                QRectF(0, bandBottom, width, m_stillLife.height() - bandBottom));
        }
    }

    // The single-line border as four filled strips: QFrame strokes it as a
    // path, which took half of the cost of a frame change.
    const QColor line = palette().color(QPalette::WindowText);
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), line);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), line);
    painter.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), line);
    painter.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), line);
}
