/*
 * Checks the window icon file byte by byte and then against two decoders. initTestCase loads the
 * file into m_bytes, and every later test reads it through the private helpers. Those helpers turn
 * a pixel position into the offset of its palette index, its mask bit or a palette entry. layout
 * checks the icon directory and the image header. colourTable, mask, segments and lines check what
 * the pixels hold. decodes and pngMatchesIcon compare the same raw data with what QImage reads
 * from the icon and from the PNG.
 */
#include "framepictures.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QtEndian>

namespace {

// Offsets follow from one another: 22 + 40 = 62 for the colour table, 62 + 1024 = 1086 for the
// indices, 1086 + 1024 = 2110 for the mask.
constexpr int Size = 32;
constexpr int ImageOffset = 22;
constexpr int TableOffset = ImageOffset + 40;
constexpr int IndexOffset = TableOffset + 256 * 4;
// The mask has one bit a pixel, so each of its 32 rows takes 4 bytes, and the file ends at 2110 +
// 128 = 2238.
constexpr int MaskOffset = IndexOffset + Size * Size;

// Returns an empty array when the file cannot be opened, so initTestCase fails on the size check
// rather than on a read.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

class tst_WindowIcon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layout();
    void colourTable();
    void mask();
    void segments_data();
    void segments();
    void lines();
    void decodes();
    void pngMatchesIcon();

private:
    // Callers pass only offsets below 2238; initTestCase checks that size first.
    quint8 byteAt(int offset) const { return quint8(m_bytes.at(offset)); }
    // Rows are stored bottom-up; y counts from the top.
    int index(int x, int y) const { return byteAt(IndexOffset + (Size - 1 - y) * Size + x); }
    // Rows are bottom-up here as well, and the leftmost pixel of each byte sits in its high bit.
    // For example, (10, 0) reads byte 2110 + 31 * 4 + 1 = 2235 under bit 0x80 >> 2 = 0x20.
    bool masked(int x, int y) const
    {
        return byteAt(MaskOffset + (Size - 1 - y) * 4 + x / 8) & (0x80 >> (x % 8));
    }
    // Table entries are stored blue, green, red, then a reserved byte, so red is at + 2. qRgb
    // gives the result full alpha.
    QRgb tableColour(int i) const
    {
        const int at = TableOffset + 4 * i;
        return qRgb(byteAt(at + 2), byteAt(at + 1), byteAt(at));
    }

    // Filled once by initTestCase; every other test reads it without checking its size again.
    QByteArray m_bytes;
};

void tst_WindowIcon::initTestCase()
{
    m_bytes = readAll(FramePictures::iconPath());
    // 2238 is the size that MaskOffset + 128 and ImageOffset + 2216 both give, so the offset
    // constants and the file agree.
    QCOMPARE(m_bytes.size(), 2238);
}

void tst_WindowIcon::layout()
{
    const auto *data = reinterpret_cast<const uchar *>(m_bytes.constData());
    // Directory: an icon with one image.
    QCOMPARE(qFromLittleEndian<quint16>(data), quint16(0));
    QCOMPARE(qFromLittleEndian<quint16>(data + 2), quint16(1));
    QCOMPARE(qFromLittleEndian<quint16>(data + 4), quint16(1));
    // Its entry: 32 x 32, colour count 0, 1 plane, 8 bits, 2,216 bytes at 22.
    QCOMPARE(m_bytes.mid(6, 4), QByteArray("\x20\x20\x00\x00", 4));
    QCOMPARE(qFromLittleEndian<quint16>(data + 10), quint16(1));
    QCOMPARE(qFromLittleEndian<quint16>(data + 12), quint16(8));
    QCOMPARE(qFromLittleEndian<quint32>(data + 14), quint32(2216));
    QCOMPARE(qFromLittleEndian<quint32>(data + 18), quint32(ImageOffset));
    // The one image runs to the end of the file, with nothing after it.
    QCOMPARE(ImageOffset + 2216, m_bytes.size());
    // The image: 40-byte header, height doubled for the mask, 8 bits a pixel.
    const uchar *image = data + ImageOffset;
    QCOMPARE(qFromLittleEndian<quint32>(image), quint32(40));
    QCOMPARE(qFromLittleEndian<qint32>(image + 4), qint32(Size));
    // The header's height counts the colour rows and the mask rows together, hence twice Size.
    QCOMPARE(qFromLittleEndian<qint32>(image + 8), qint32(2 * Size));
    QCOMPARE(qFromLittleEndian<quint16>(image + 12), quint16(1));
    QCOMPARE(qFromLittleEndian<quint16>(image + 14), quint16(8));
    // A compression field of 0 means uncompressed rows, which the fixed offsets above rely on.
    QCOMPARE(qFromLittleEndian<quint32>(image + 16), quint32(0));
    QCOMPARE(MaskOffset + Size * 4, m_bytes.size());
}

void tst_WindowIcon::colourTable()
{
    const QList<QRgb> used = { qRgb(0, 0, 0), qRgb(255, 0, 255), qRgb(248, 248, 0), qRgb(248, 0, 0),
        qRgb(0, 248, 0), qRgb(0, 0, 255), qRgb(255, 170, 0) };
    QSet<int> indices;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x)
            indices.insert(index(x, y));
    }
    // Exactly seven distinct indices appear across the 1024 pixels, as many as the listed colours.
    QCOMPARE(indices.size(), used.size());
    for (int i = 0; i < 256; ++i) {
        // The fourth byte of every entry is zero, used or not.
        QCOMPARE(byteAt(TableOffset + 4 * i + 3), quint8(0));
        if (indices.contains(i))
            QVERIFY2(used.contains(tableColour(i)), qPrintable(QString::number(i)));
        else
            QCOMPARE(tableColour(i), qRgb(0, 0, 0));
    }
    // Entry 0 is black, which mask() relies on for masked pixels.
    QCOMPARE(tableColour(0), qRgb(0, 0, 0));
}

void tst_WindowIcon::mask()
{
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // Each transparent pixel keeps index 0, so its colour bits are black.
            if (masked(x, y))
                QCOMPARE(index(x, y), 0);
        }
    }
    // The ball fills all but the last column and row.
    for (int i = 0; i < Size; ++i) {
        // Column 31 and row 31 are fully transparent, which is why lines() stops at 30.
        QVERIFY(masked(Size - 1, i));
        QVERIFY(masked(i, Size - 1));
    }
    QVERIFY(masked(0, 0));
    QVERIFY(masked(30, 30));
    // The four ends of the middle lines are opaque, unlike the corners of the last column and row.
    QVERIFY(!masked(0, 15) && !masked(30, 15) && !masked(15, 0) && !masked(15, 30));
}

void tst_WindowIcon::segments_data()
{
    // Points near the middle, the outline and the lines of each segment.
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("upper leftmost")
        << QList<QPoint> { { 3, 10 }, { 5, 5 }, { 1, 13 } } << false << qRgb(255, 0, 255);
    QTest::newRow("upper left of centre")
        << QList<QPoint> { { 11, 5 }, { 8, 13 }, { 13, 2 } } << false << qRgb(248, 248, 0);
    QTest::newRow("upper right of centre")
        << QList<QPoint> { { 19, 5 }, { 22, 13 }, { 17, 2 } } << false << qRgb(248, 0, 0);
    QTest::newRow("upper rightmost")
        << QList<QPoint> { { 27, 10 }, { 29, 13 }, { 23, 4 } } << false << qRgb(0, 0, 0);
    QTest::newRow("lower leftmost")
        << QList<QPoint> { { 3, 20 }, { 1, 17 }, { 7, 26 } } << false << qRgb(0, 248, 0);
    QTest::newRow("lower left of centre")
        << QList<QPoint> { { 11, 25 }, { 8, 17 }, { 13, 28 } } << false << qRgb(0, 0, 255);
    // The one segment whose points are all transparent; its indices still give black.
    QTest::newRow("lower right of centre")
        << QList<QPoint> { { 19, 25 }, { 17, 17 }, { 22, 20 } } << true << qRgb(0, 0, 0);
    QTest::newRow("lower rightmost")
        << QList<QPoint> { { 27, 20 }, { 29, 17 }, { 22, 27 } } << false << qRgb(255, 170, 0);
}

void tst_WindowIcon::segments()
{
    QFETCH(QList<QPoint>, points);
    QFETCH(bool, transparent);
    QFETCH(QRgb, colour);
    for (const QPoint &pt : points) {
        QCOMPARE(masked(pt.x(), pt.y()), transparent);
        // Checked even for transparent points, so masked pixels must also hold an index for the
        // stated colour.
        QCOMPARE(tableColour(index(pt.x(), pt.y())), colour);
    }
}

void tst_WindowIcon::lines()
{
    // The horizontal line through the middle and the straight one down the
    // centre are black and opaque from edge to edge.
    for (int i = 0; i <= 30; ++i) {
        // Runs only to 30, because row and column 31 are masked.
        QVERIFY(!masked(i, 15) && index(i, 15) == 0);
        QVERIFY(!masked(15, i) && index(15, i) == 0);
    }
    // Each bowed line crosses the middle row halfway between the centre and
    // the outline, and runs near the centre line at the top and bottom.
    QVERIFY(!masked(6, 16) && index(6, 16) == 0);
    QVERIFY(!masked(24, 16) && index(24, 16) == 0);
    // The left bowed line is one pixel wide at row 16, because its neighbours 5 and 7 are not
    // black. On the right, 23 is black but masked, because the transparent segment reaches it.
    QVERIFY(index(5, 16) != 0 && index(7, 16) != 0 && index(23, 16) == 0 && index(25, 16) != 0);
    QVERIFY(masked(23, 16)); // the transparent segment runs up to the right line
}

void tst_WindowIcon::decodes()
{
    const QImage image(FramePictures::iconPath());
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(Size, Size));
    QVERIFY(image.hasAlphaChannel());
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // QImage must give alpha 0 exactly where the mask bit is set.
            QCOMPARE(qAlpha(pixel) == 0, masked(x, y));
            if (!masked(x, y))
                QCOMPARE(pixel & 0xffffff, tableColour(index(x, y)) & 0xffffff);
        }
    }
}

void tst_WindowIcon::pngMatchesIcon()
{
    const QImage png(QStringLiteral(ZINDREL_RESOURCES_DIR "/zindrel.png"));
    QVERIFY(!png.isNull());
    QCOMPARE(png.size(), QSize(Size, Size));
    QVERIFY(png.hasAlphaChannel());
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const QRgb pixel = png.pixel(x, y);
            // The PNG must be fully opaque or fully transparent, with no partial alpha.
            QCOMPARE(qAlpha(pixel), masked(x, y) ? 0 : 255);
            if (!masked(x, y))
                QCOMPARE(pixel, tableColour(index(x, y)));
        }
    }
}

QTEST_GUILESS_MAIN(tst_WindowIcon)
#include "tst_windowicon.moc"
