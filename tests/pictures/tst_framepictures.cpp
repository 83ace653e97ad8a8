#include "framepictures.h"

#include <QFile>
#include <QImage>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <functional>

namespace {

constexpr int Width = FramePictures::width;
constexpr int Height = FramePictures::height;
constexpr int HeaderSize = 54;
constexpr int RowSize = 592;
constexpr int FileSize = HeaderSize + Height * RowSize;

// The area that may change between pictures: rows 28 to 134, columns 10 to 177.
const QRect MovingArea(QPoint(10, 28), QPoint(177, 134));

// The order in which the large views show the pictures.
constexpr std::array<int, 13> Cycle = { 1, 2, 3, 4, 5, 6, 5, 7, 5, 6, 5, 7, 5 };

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A frame picture read straight from its bytes, so that the layout of the
// file is what is tested, not a decoder.
class Picture
{
public:
    explicit Picture(int n)
        : m_bytes(readAll(FramePictures::path(n)))
    { }

    const QByteArray &bytes() const { return m_bytes; }
    bool isValid() const { return m_bytes.size() == FileSize; }

    // Pixel at column x, row y counted from the top as seen.
    QRgb pixel(int x, int y) const
    {
        const int offset = HeaderSize + (Height - 1 - y) * RowSize + 3 * x;
        const auto *p = reinterpret_cast<const uchar *>(m_bytes.constData()) + offset;
        return qRgb(p[2], p[1], p[0]);
    }

    // The smallest rectangle inside `area` that holds every pixel for which
    // `match` is true; null if there is none.
    QRect extent(const std::function<bool(QRgb)> &match, const QRect &area = MovingArea) const
    {
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (match(pixel(x, y)))
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }

private:
    QByteArray m_bytes;
};

const Picture &picture(int n)
{
    static const std::array<Picture, FramePictures::count> pictures = {
        Picture(1),
        Picture(2),
        Picture(3),
        Picture(4),
        Picture(5),
        Picture(6),
        Picture(7),
    };
    return pictures.at(n - 1);
}

// Pixels of picture b that differ from picture a, as the rectangle that holds
// them all; null if the two are identical.
QRect difference(int a, int b, const QRect &area = QRect(0, 0, Width, Height))
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (picture(a).pixel(x, y) != picture(b).pixel(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

bool isDark(QRgb c)
{
    return qRed(c) < 128 && qGreen(c) < 128 && qBlue(c) < 128;
}

bool isYellow(QRgb c)
{
    return qRed(c) == 255 && qGreen(c) == 255 && qBlue(c) == 0;
}

bool isBeakOrange(QRgb c)
{
    return qRed(c) == 255 && (qGreen(c) == 206 || qGreen(c) == 214) && qBlue(c) == 0;
}

bool isOnLevel(int v)
{
    const int level = v / 8;
    return v == level * 8 + level / 4;
}

QByteArray pictureHeader()
{
    QByteArray header;
    auto put = [&header](auto value) {
        char bytes[sizeof(value)];
        qToLittleEndian(value, bytes);
        header.append(bytes, sizeof(value));
    };
    header.append("BM", 2);
    put(quint32(154566));
    put(quint16(0));
    put(quint16(0));
    put(quint32(54));
    put(quint32(40));
    put(qint32(197));
    put(qint32(261));
    put(quint16(1));
    put(quint16(24));
    put(quint32(0));
    put(quint32(154512));
    put(qint32(3780));
    put(qint32(3780));
    put(quint32(0));
    put(quint32(0));
    return header;
}

} // namespace

class tst_FramePictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // The file format, for every picture.
    void header_data() { addFrameRows(); }
    void header();
    void rowPadding_data() { addFrameRows(); }
    void rowPadding();
    void decodesUpright_data() { addFrameRows(); }
    void decodesUpright();
    void whiteMargin_data() { addFrameRows(); }
    void whiteMargin();
    void channelLevels_data() { addFrameRows(); }
    void channelLevels();

    // What the pictures share and how they differ.
    void changesOnlyInMovingArea_data();
    void changesOnlyInMovingArea();
    void crackIsTheOnlyChange();
    void chickPosesShareShellAndHead();
    void everyTickChangesThePicture();

    // Positions that show the drawing is in place.
    void egg();
    void openingShell();
    void chick_data();
    void chick();

private:
    static void addFrameRows();
};

void tst_FramePictures::initTestCase()
{
    for (int n = 1; n <= FramePictures::count; ++n)
        QVERIFY2(picture(n).isValid(), qPrintable(FramePictures::path(n)));
}

void tst_FramePictures::addFrameRows()
{
    QTest::addColumn<int>("n");
    for (int n = 1; n <= FramePictures::count; ++n)
        QTest::addRow("frame %d", n) << n;
}

void tst_FramePictures::header()
{
    QFETCH(int, n);
    const QByteArray &bytes = picture(n).bytes();
    QCOMPARE(bytes.size(), 154566);
    QCOMPARE(bytes.left(HeaderSize), pictureHeader());
}

void tst_FramePictures::rowPadding()
{
    QFETCH(int, n);
    const QByteArray &bytes = picture(n).bytes();
    for (int row = 0; row < Height; ++row) {
        const int pad = HeaderSize + row * RowSize + RowSize - 1;
        if (bytes.at(pad) != 0)
            QFAIL(qPrintable(QStringLiteral("stored row %1 has a non-zero pad byte").arg(row)));
    }
}

void tst_FramePictures::decodesUpright()
{
    QFETCH(int, n);
    const QImage image(FramePictures::path(n));
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(Width, Height));
    QCOMPARE(image.depth(), 32);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            if ((image.pixel(x, y) & 0xffffff) != (picture(n).pixel(x, y) & 0xffffff))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 decodes differently").arg(x).arg(y)));
        }
    }
    // Upright: the pink egg cup stands in the lower half.
    const QRect cup = picture(n).extent(
        [](QRgb c) { return qRed(c) == 255 && qGreen(c) < 170 && qBlue(c) > 200; },
        QRect(0, 0, Width, Height));
    QVERIFY(cup.top() >= 131);
    QVERIFY(cup.bottom() <= 236);
}

void tst_FramePictures::whiteMargin()
{
    QFETCH(int, n);
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const bool margin = y < 3 || x < 3 || y >= Height - 2 || x >= Width - 2;
            if (margin && picture(n).pixel(x, y) != white)
                QFAIL(qPrintable(QStringLiteral("margin pixel %1,%2 is not white").arg(x).arg(y)));
        }
    }
    // The ground begins right inside the margin.
    QVERIFY(picture(n).pixel(3, 3) != white);
    QVERIFY(picture(n).pixel(Width - 3, Height - 3) != white);
}

void tst_FramePictures::channelLevels()
{
    QFETCH(int, n);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const QRgb c = picture(n).pixel(x, y);
            if (!isOnLevel(qRed(c)) || !isOnLevel(qGreen(c)) || !isOnLevel(qBlue(c)))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is off the 32 levels").arg(x).arg(y)));
        }
    }
    // The ground is a checkerboard of two creams.
    QCOMPARE(picture(n).pixel(6, 6), qRgb(255, 255, 214));
    QCOMPARE(picture(n).pixel(7, 6), qRgb(255, 255, 206));
    QCOMPARE(picture(n).pixel(6, 7), qRgb(255, 255, 206));
    QCOMPARE(picture(n).pixel(7, 7), qRgb(255, 255, 214));
}

void tst_FramePictures::changesOnlyInMovingArea_data()
{
    QTest::addColumn<int>("n");
    for (int n = 2; n <= FramePictures::count; ++n)
        QTest::addRow("frame 1 and %d", n) << n;
}

// Any difference between two pictures is a difference of one of them from
// picture 1, so comparing each with picture 1 covers every pair.
void tst_FramePictures::changesOnlyInMovingArea()
{
    QFETCH(int, n);
    const QRect changed = difference(1, n);
    QVERIFY(!changed.isNull());
    QVERIFY2(MovingArea.contains(changed),
        qPrintable(QStringLiteral("changes reach columns %1 to %2, rows %3 to %4")
                       .arg(changed.left())
                       .arg(changed.right())
                       .arg(changed.top())
                       .arg(changed.bottom())));
}

void tst_FramePictures::crackIsTheOnlyChange()
{
    // Picture 2 adds the left half of the crack, picture 3 its right half:
    // black on the white egg, so each change only darkens.
    const QRect firstCrack = difference(1, 2);
    QVERIFY(QRect(QPoint(44, 111), QPoint(108, 135)).contains(firstCrack));
    const QRect secondCrack = difference(2, 3);
    QVERIFY(QRect(QPoint(100, 111), QPoint(165, 135)).contains(secondCrack));
    for (const auto &[from, to] : { std::pair(1, 2), std::pair(2, 3) }) {
        const QRect changed = difference(from, to);
        for (int y = changed.top(); y <= changed.bottom(); ++y) {
            for (int x = changed.left(); x <= changed.right(); ++x) {
                const QRgb before = picture(from).pixel(x, y);
                const QRgb after = picture(to).pixel(x, y);
                QVERIFY(qGray(after) <= qGray(before));
            }
        }
    }
    // A real crack, not a speck: it spans its half of the egg.
    QVERIFY(firstCrack.width() > 50);
    QVERIFY(secondCrack.width() > 50);
}

void tst_FramePictures::chickPosesShareShellAndHead()
{
    // Pictures 5 and 6: the same hair and head top.
    QVERIFY(difference(5, 6, QRect(QPoint(0, 0), QPoint(Width - 1, 78))).isNull());
    // Picture 7 only differs in the hair above the head.
    QVERIFY(difference(5, 7, QRect(QPoint(0, 50), QPoint(Width - 1, 78))).isNull());
    for (int n : { 6, 7 }) {
        // The cap's outside, left of the wings.
        QVERIFY(difference(5, n, QRect(QPoint(0, 0), QPoint(37, Height - 1))).isNull());
        // The lower shell, below the wings.
        QVERIFY(difference(5, n, QRect(QPoint(0, 118), QPoint(Width - 1, Height - 1))).isNull());
    }
}

void tst_FramePictures::everyTickChangesThePicture()
{
    for (int i = 0; i < int(Cycle.size()); ++i) {
        const int shown = Cycle.at(i);
        const int next = Cycle.at((i + 1) % Cycle.size());
        QVERIFY2(picture(shown).bytes() != picture(next).bytes(),
            qPrintable(QStringLiteral("view %1 and the next show the same").arg(i)));
    }
}

void tst_FramePictures::egg()
{
    const QRgb white = qRgb(255, 255, 255);
    for (int n : { 1, 2, 3 }) {
        // Nothing above the egg; its outline's top at row 59.
        QCOMPARE(picture(n).extent(isDark).top(), 59);
        QVERIFY(picture(n).extent(isYellow).isNull());
    }
    const QRect shell = picture(1).extent([white](QRgb c) { return c == white; });
    QCOMPARE(shell.left(), 46);
    QCOMPARE(shell.right(), 162);
}

void tst_FramePictures::openingShell()
{
    // The cap lifted by 9 pixels.
    QCOMPARE(picture(4).extent(isDark).top(), 50);
    // The chick shows in the gap, a band across the egg from the cap's
    // broken edge down to the lower shell's.
    const QRect gap = picture(4).extent(isYellow);
    QVERIFY(gap.left() <= 52 && gap.right() >= 157);
    QVERIFY2(gap.top() >= 98 && gap.top() <= 101 && gap.bottom() >= 129 && gap.bottom() <= 132,
        qPrintable(QStringLiteral("yellow from row %1 to %2").arg(gap.top()).arg(gap.bottom())));
    // A zigzag, not a slab: unbroken across the egg, each column much
    // shorter than the band, its top and bottom rising and falling.
    int lowestTop = 0;
    int highestBottom = Height;
    for (int x = 55; x <= 155; ++x) {
        const QRect column = picture(4).extent(isYellow, QRect(x, 28, 1, 107));
        QVERIFY2(!column.isNull(), qPrintable(QStringLiteral("no yellow in column %1").arg(x)));
        QVERIFY(column.height() <= gap.height() * 2 / 3);
        lowestTop = std::max(lowestTop, column.top());
        highestBottom = std::min(highestBottom, column.bottom());
    }
    QVERIFY(lowestTop - gap.top() >= 10);
    QVERIFY(gap.bottom() - highestBottom >= 10);
    // The tip of the beak peeps out in the middle.
    const QRect tip = picture(4).extent(isBeakOrange);
    QVERIFY(!tip.isNull());
    QVERIFY(QRect(QPoint(97, 114), QPoint(117, 117)).contains(tip));
    QVERIFY(tip.width() >= 12);
}

void tst_FramePictures::chick_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("yellowLeft");
    QTest::addColumn<int>("yellowRight");
    QTest::addColumn<int>("lowestBeakRow");
    QTest::addColumn<int>("eyeLeft");
    QTest::newRow("frame 5, wings up") << 5 << 41 << 174 << 104 << 75;
    QTest::newRow("frame 6, wings down") << 6 << 43 << 169 << 112 << 74;
    QTest::newRow("frame 7, wings low") << 7 << 46 << 169 << 109 << 77;
}

void tst_FramePictures::chick()
{
    QFETCH(int, n);
    QFETCH(int, yellowLeft);
    QFETCH(int, yellowRight);
    QFETCH(int, lowestBeakRow);
    QFETCH(int, eyeLeft);
    const Picture &p = picture(n);

    // The hair reaches row 28; the head's outline tops it at row 49.
    QCOMPARE(p.extent(isDark).top(), 28);
    const QRect yellow = p.extent(isYellow);
    QCOMPARE(yellow.top(), 52);
    QVERIFY(isDark(p.pixel(106, 49)));

    // The wings set how far the yellow reaches.
    QCOMPARE(yellow.left(), yellowLeft);
    QCOMPARE(yellow.right(), yellowRight);

    // The beak, down the middle of the face: shut in 5, open in 6 and 7
    // with the black mouth between its halves.
    int beakTop = 96;
    while (beakTop < 120 && isYellow(p.pixel(105, beakTop)))
        ++beakTop;
    int beakBottom = beakTop;
    while (beakBottom < 120 && !isYellow(p.pixel(105, beakBottom + 1)))
        ++beakBottom;
    QCOMPARE(beakTop, n == 5 ? 99 : 98);
    QCOMPARE(beakBottom, lowestBeakRow);
    QVERIFY(!p.extent(isBeakOrange, QRect(QPoint(90, 96), QPoint(120, 113))).isNull());
    QCOMPARE(isDark(p.pixel(105, 105)), n != 5);

    // The left eye, which moves with the face.
    const QRect eye = p.extent(isDark, QRect(QPoint(68, 78), QPoint(90, 96)));
    QCOMPARE(eye.left(), eyeLeft);
    QCOMPARE(eye.top(), 82);
    QCOMPARE(eye.bottom(), 95);
}

QTEST_GUILESS_MAIN(tst_FramePictures)
#include "tst_framepictures.moc"
