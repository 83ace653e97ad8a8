// Draws the seven frame pictures and the window icon of Zindrel and writes
// them as the files that resources/ holds:
//
//   zindrel-draw <output folder>
//
// writes frames/frame1.bmp ... frames/frame7.bmp, zindrel.ico, zindrel.png and
// qt-version.txt (the Qt version that drew them: antialiasing may differ
// between versions). Everything is drawn from paths and shapes, so the output
// is the same on every machine with the same Qt.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <QtMath>

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int Width = 197;
constexpr int Height = 261;

// Pre-dither colours: values half-way between two of the 32 levels come out
// as a fine checkerboard of both.
const QColor Cream(255, 255, 210);
const QColor RimPink(255, 210, 210);
const QColor Pink(255, 158, 210);
const QColor Blue(158, 210, 255);
const QColor HotPink(255, 0, 156);
const QColor Yellow(255, 255, 0);
const QColor Beak(255, 210, 0);

// The part of the picture that changes between frames: rows 28 to 134,
// columns 10 to 177.
const QRect MovingArea(10, 28, 168, 107);

const qreal OutlineWidth = 2.2;

QPen outlinePen(qreal width = OutlineWidth)
{
    return QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void fillAndOutline(
    QPainter &p, const QPainterPath &path, const QColor &fill, qreal width = OutlineWidth)
{
    p.setPen(outlinePen(width));
    p.setBrush(fill);
    p.drawPath(path);
}

void strokePath(QPainter &p, const QPainterPath &path, qreal width = OutlineWidth)
{
    p.setPen(outlinePen(width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF &pt : points) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    return path;
}

// --- The egg -------------------------------------------------------------

// Outline of the egg: top at y = 60, white from x = 46 to 163.
QPainterPath eggPath()
{
    constexpr int Steps = 180;
    constexpr qreal CentreX = 104.5;
    constexpr qreal CentreY = 127;
    constexpr qreal HalfHeight = 67;
    constexpr qreal Narrowing = 0.12; // the top is narrower than the bottom
    constexpr qreal HalfWidth = 60.2;

    std::array<QPointF, Steps> unit;
    qreal widest = 0;
    for (int i = 0; i < Steps; ++i) {
        const qreal t = 2 * M_PI * i / Steps;
        const qreal x = std::sin(t) * (1 - Narrowing * std::cos(t));
        unit[i] = QPointF(x, -std::cos(t));
        widest = std::max(widest, std::abs(x));
    }
    QPainterPath path;
    for (int i = 0; i < Steps; ++i) {
        const QPointF pt(
            CentreX + unit[i].x() / widest * HalfWidth, CentreY + unit[i].y() * HalfHeight);
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// The zigzag crack across the egg, left half then right half.
const std::array<QPointF, 8> CrackLeft = { QPointF(42, 122), QPointF(54, 115), QPointF(62, 129),
    QPointF(71, 115), QPointF(80, 131), QPointF(89, 117), QPointF(97, 121.5), QPointF(105, 120) };
const std::array<QPointF, 8> CrackRight
    = { QPointF(105, 120), QPointF(113, 121.5), QPointF(121, 116), QPointF(130, 131),
          QPointF(139, 115), QPointF(148, 130), QPointF(156, 117), QPointF(167, 123) };

QPainterPath crackLine(bool whole)
{
    QPainterPath path(CrackLeft.front());
    for (const QPointF &pt : CrackLeft)
        path.lineTo(pt);
    if (whole) {
        for (const QPointF &pt : CrackRight)
            path.lineTo(pt);
    }
    return path;
}

// The region above (or below) a jagged line that runs across the picture.
QPainterPath sideOf(const QPainterPath &line, bool above)
{
    QPainterPath region = line;
    const QPointF end = line.currentPosition();
    const QPointF start = line.pointAtPercent(0);
    const qreal edge = above ? -100 : Height + 100;
    region.lineTo(Width + 100, end.y());
    region.lineTo(Width + 100, edge);
    region.lineTo(-100, edge);
    region.lineTo(-100, start.y());
    region.closeSubpath();
    return region;
}

// The upper edge of the lower shell once the shell opens: the crack, with
// its two deepest teeth chipped off at the bottom.
QPainterPath openedCrack()
{
    return polyline({ QPointF(-100, 122), QPointF(42, 122), QPointF(54, 115), QPointF(62, 129),
        QPointF(71, 115), QPointF(78.5, 134.6), QPointF(81.5, 134.6), QPointF(89, 117),
        QPointF(97, 121.5), QPointF(105, 120), QPointF(113, 121.5), QPointF(121, 116),
        QPointF(128.5, 134.6), QPointF(131.5, 134.6), QPointF(139, 115), QPointF(148, 130),
        QPointF(156, 117), QPointF(167, 123), QPointF(Width + 100, 123) });
}

// How far the cap rises when the shell opens.
constexpr qreal CapLift = 9;

// The broken lower edge of the lifted cap, as it shows once lifted: deeper
// teeth than the crack, so that the chick shows in a zigzag band between
// the cap and the lower shell.
QPainterPath liftedCapEdge()
{
    return polyline({ QPointF(-100, 104), QPointF(43, 104), QPointF(50, 98.5), QPointF(61, 111),
        QPointF(70, 93.5), QPointF(79, 113), QPointF(90, 97), QPointF(96, 104), QPointF(99, 102.5),
        QPointF(106, 108.5), QPointF(118, 96.5), QPointF(131, 112.5), QPointF(139, 93.5),
        QPointF(147, 110.5), QPointF(157, 98.5), QPointF(166, 106), QPointF(Width + 100, 106) });
}

// Draws a piece of eggshell: the part of the egg inside `keep`, with the
// outline of the egg where it is the egg's and a jagged edge elsewhere.
void drawShellPiece(QPainter &p, const QPainterPath &keep, const QPainterPath &edge,
    const QPointF &offset = QPointF())
{
    const QPainterPath egg = eggPath();
    const QPainterPath piece = egg.intersected(keep).translated(offset);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(piece);
    p.save();
    p.setClipPath(keep.translated(offset), Qt::IntersectClip);
    strokePath(p, egg.translated(offset));
    p.restore();
    p.save();
    p.setClipPath(egg.translated(offset), Qt::IntersectClip);
    strokePath(p, edge.translated(offset));
    p.restore();
}

void drawWholeEgg(QPainter &p)
{
    fillAndOutline(p, eggPath(), Qt::white);
}

// --- The chick -----------------------------------------------------------

enum class Pose { WingsUp, WingsDown, WingsLow };

const QPointF ChickCentre(106, 112);
constexpr qreal ChickRadiusX = 54;
constexpr qreal ChickRadiusY = 62;

QPainterPath chickBody()
{
    QPainterPath path;
    path.addEllipse(ChickCentre, ChickRadiusX, ChickRadiusY);
    return path;
}

// One wing: attached to the body between `root1` (upper) and `root2`
// (lower), reaching out to `tip`; the outer edge is scalloped into
// feathers. `side` is -1 for the left wing, +1 for the right one.
void drawWing(QPainter &p, QPointF root1, QPointF tip, QPointF root2, int side)
{
    QPainterPath wing(root1);
    const QPointF bulge = (root1 + tip) / 2 + QPointF(0, -7);
    wing.quadTo(bulge, tip);
    constexpr int Feathers = 3;
    QPointF from = tip;
    std::array<QPointF, Feathers> dips;
    for (int i = 1; i <= Feathers; ++i) {
        const QPointF to = tip + (root2 - tip) * (qreal(i) / Feathers);
        const QPointF mid = (from + to) / 2;
        const QPointF dir = to - from;
        const QPointF normal = QPointF(dir.y(), -dir.x()) * side;
        const qreal len = std::hypot(normal.x(), normal.y());
        wing.quadTo(mid + normal / len * 5.5, to);
        dips[i - 1] = to;
        from = to;
    }
    wing.closeSubpath();
    fillAndOutline(p, wing, Yellow);
    // Short feather strokes running in from the dips of the scallops.
    for (int i = 0; i < Feathers - 1; ++i) {
        const QPointF dip = dips[i];
        const QPointF inward = (root1 + root2) / 2 - dip;
        const qreal len = std::hypot(inward.x(), inward.y());
        strokePath(p, polyline({ dip, dip + inward / len * 6 }), 1.6);
    }
}

void drawWings(QPainter &p, Pose pose)
{
    switch (pose) {
    case Pose::WingsUp:
        drawWing(p, QPointF(62, 96), QPointF(39.5, 81.2), QPointF(60, 106), -1);
        drawWing(p, QPointF(150, 96), QPointF(176.5, 81.2), QPointF(152, 106), +1);
        break;
    case Pose::WingsDown:
        drawWing(p, QPointF(62, 87.2), QPointF(40.5, 104), QPointF(63, 109), -1);
        drawWing(p, QPointF(150, 89.2), QPointF(172.5, 106), QPointF(149, 111), +1);
        break;
    case Pose::WingsLow:
        drawWing(p, QPointF(62, 90), QPointF(43.5, 111), QPointF(64, 113), -1);
        drawWing(p, QPointF(150, 90), QPointF(172.5, 112), QPointF(148, 114), +1);
        break;
    }
}

void drawHair(QPainter &p, Pose pose)
{
    const std::array<qreal, 3> roots = { 99, 106, 113 };
    for (int i = 0; i < 3; ++i) {
        const qreal x = roots[i];
        const qreal rootY = 51.5 + (i == 1 ? 0 : 0.8);
        const qreal top = i == 1 ? 29.1 : 33;
        QPainterPath hair(QPointF(x, rootY));
        if (pose == Pose::WingsLow) {
            // Standing straight up, fanning out a little.
            hair.cubicTo(QPointF(x - 1, 44), QPointF(x + 1, 38), QPointF(x + (i - 1) * 2.5, top));
        } else {
            // Curling over to the right.
            hair.cubicTo(QPointF(x - 3, 42), QPointF(x - 1, top), QPointF(x + 6, top));
            hair.quadTo(QPointF(x + 10.5, top + 1), QPointF(x + 8.5, top + 5));
        }
        strokePath(p, hair);
    }
}

void drawFace(QPainter &p, Pose pose)
{
    const qreal shift = pose == Pose::WingsUp ? 0 : pose == Pose::WingsDown ? -1 : 1.5;
    p.save();
    p.translate(shift, 0);

    for (qreal eyeLeft : { 75.0, 128.0 }) {
        // The eye, with a small glint.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(eyeLeft, 82, 9, 14));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(eyeLeft + 4.6, 84.6, 2.6, 3.2));
        // The stroke under the eye and the drop hanging from it.
        const qreal dropX = eyeLeft + (eyeLeft < 100 ? 3 : 6);
        QPainterPath drop(QPointF(dropX, 98));
        drop.cubicTo(QPointF(dropX - 3.4, 102.5), QPointF(dropX - 1.8, 105), QPointF(dropX, 105));
        drop.cubicTo(QPointF(dropX + 1.8, 105), QPointF(dropX + 3.4, 102.5), QPointF(dropX, 98));
        fillAndOutline(p, drop, Qt::white, 1.3);
        strokePath(p, polyline({ QPointF(eyeLeft - 2, 98), QPointF(eyeLeft + 11, 98) }), 1.8);
    }

    QPainterPath upper;
    QPainterPath lower;
    switch (pose) {
    case Pose::WingsUp:
        // Shut: one flat bar.
        upper.addRoundedRect(QRectF(94.8, 99.8, 20.4, 4.4), 2.2, 2.2);
        fillAndOutline(p, upper, Beak, 1.6);
        break;
    case Pose::WingsDown:
    case Pose::WingsLow: {
        // Open: an upper and a lower half around the black mouth.
        const bool wide = pose == Pose::WingsDown;
        const qreal left = 94.8;
        const qreal right = wide ? 117.2 : 116.2;
        const qreal mid = (left + right) / 2;
        const qreal bottom = wide ? 112.2 : 109.2;
        QPainterPath mouth;
        mouth.addEllipse(QRectF(left + 2, 100, right - left - 4, bottom - 101.2));
        fillAndOutline(p, mouth, Qt::black, 1.4);
        upper.moveTo(left, 101.5);
        upper.quadTo(QPointF(mid, 95.9), QPointF(right, 101.5));
        upper.quadTo(QPointF(mid, 106.6), QPointF(left, 101.5));
        fillAndOutline(p, upper, Beak, 1.3);
        const qreal inset = wide ? 3.5 : 5;
        const qreal lowerTop = bottom - (wide ? 5.2 : 3.6);
        lower.moveTo(left + inset, lowerTop);
        lower.quadTo(QPointF(mid, lowerTop - 1.2), QPointF(right - inset, lowerTop));
        lower.quadTo(QPointF(mid, 2 * bottom - lowerTop - 0.6), QPointF(left + inset, lowerTop));
        fillAndOutline(p, lower, Beak, 1.3);
        break;
    }
    }
    p.restore();
}

// The lower half of the shell once the chick is out: the egg below a more
// broken edge than the crack.
QPainterPath brokenEdge()
{
    return polyline({ QPointF(-100, 120), QPointF(42, 120), QPointF(50, 111), QPointF(59, 121),
        QPointF(68, 109), QPointF(79, 120), QPointF(90, 108.5), QPointF(104, 124),
        QPointF(118, 109), QPointF(129, 120), QPointF(140, 109), QPointF(150, 121),
        QPointF(158, 111), QPointF(170, 118), QPointF(Width + 100, 118) });
}

// The cap once the chick is out: standing on its broken edge at the upper
// left, its curved outside to the left and its blue inside showing.
void drawFallenCap(QPainter &p)
{
    QPainterPath outside(QPointF(73, 31));
    outside.cubicTo(QPointF(30, 30), QPointF(12, 60), QPointF(12, 80));
    outside.cubicTo(QPointF(12, 103), QPointF(32, 127), QPointF(72, 127));
    // The jagged edge, from the bottom back up to the top.
    const std::array<QPointF, 9> jag
        = { QPointF(67, 121), QPointF(73, 113), QPointF(66, 104), QPointF(73, 95), QPointF(67, 87),
              QPointF(74, 79), QPointF(66, 68), QPointF(74, 57), QPointF(67, 44) };
    for (const QPointF &pt : jag)
        outside.lineTo(pt);
    outside.closeSubpath();
    fillAndOutline(p, outside, Qt::white);

    QPainterPath inside(QPointF(73, 35));
    inside.cubicTo(QPointF(52, 36), QPointF(40, 47), QPointF(40, 58));
    inside.cubicTo(QPointF(40, 70), QPointF(55, 79), QPointF(73.5, 79));
    inside.lineTo(QPointF(66, 68));
    inside.lineTo(QPointF(74, 57));
    inside.lineTo(QPointF(67, 44));
    inside.closeSubpath();
    fillAndOutline(p, inside, Blue, 1.8);
}

// --- The moving part of each frame ---------------------------------------

void drawMovingPart(QPainter &p, int frame)
{
    switch (frame) {
    case 1:
        drawWholeEgg(p);
        break;
    case 2:
    case 3:
        drawWholeEgg(p);
        p.save();
        p.setClipPath(eggPath(), Qt::IntersectClip);
        strokePath(p, crackLine(frame == 3));
        p.restore();
        break;
    case 4: {
        // The chick fills the shell; the lower shell breaks along the crack
        // and the cap lifts off with a broken edge of its own.
        fillAndOutline(p, eggPath(), Yellow);
        const QPainterPath lowerEdge = openedCrack();
        drawShellPiece(p, sideOf(lowerEdge, false), lowerEdge);
        const QPainterPath capEdge = liftedCapEdge().translated(0, CapLift);
        drawShellPiece(p, sideOf(capEdge, true), capEdge, QPointF(0, -CapLift));
        QPainterPath tip;
        tip.addRoundedRect(QRectF(97.6, 114.5, 19.8, 3), 1.5, 1.5);
        fillAndOutline(p, tip, Beak, 1);
        break;
    }
    default: {
        const Pose pose = frame == 5 ? Pose::WingsUp
            : frame == 6             ? Pose::WingsDown
                                     : Pose::WingsLow;
        drawFallenCap(p);
        drawHair(p, pose);
        fillAndOutline(p, chickBody(), Yellow);
        const QPainterPath edge = brokenEdge();
        drawShellPiece(p, sideOf(edge, false), edge);
        drawWings(p, pose);
        drawFace(p, pose);
        break;
    }
    }
}

// --- The still life ------------------------------------------------------

QPainterPath rimBand()
{
    // Upper edge: the front of the opening; lower edge: the lip below it.
    const QRectF upper(40.3, 132 - 18, 125.4, 36);
    const QRectF lower(40.3, 146 - 18, 125.4, 36);
    QPainterPath path;
    path.arcMoveTo(upper, 180);
    path.arcTo(upper, 180, 180);
    path.lineTo(165.7, 146);
    path.arcTo(lower, 0, -180);
    path.closeSubpath();
    return path;
}

QPainterPath cupBody()
{
    QPainterPath path(QPointF(41, 144));
    path.cubicTo(QPointF(38, 175), QPointF(70, 194), QPointF(96, 199));
    path.lineTo(96, 210);
    path.cubicTo(QPointF(90, 216), QPointF(78, 220), QPointF(77, 229));
    path.cubicTo(QPointF(80, 237), QPointF(136, 237), QPointF(139, 229));
    path.cubicTo(QPointF(138, 220), QPointF(118, 216), QPointF(110, 210));
    path.lineTo(110, 199);
    path.cubicTo(QPointF(136, 194), QPointF(168, 175), QPointF(165, 144));
    path.closeSubpath();
    return path;
}

// Hand-lettered "Good egg" across the bowl, baseline at y = 181.
QPainterPath lettering()
{
    QPainterPath path;
    const qreal base = 181;
    const qreal xTop = 173.5;
    const qreal bowlWidth = 7;
    qreal x = 59.5;
    auto bowl = [&](qreal left) {
        path.addEllipse(QRectF(left, xTop, bowlWidth, base - xTop));
    };
    // G
    const QRectF g(x, 169, 11.5, base - 169);
    path.arcMoveTo(g, 50);
    path.arcTo(g, 50, 270);
    path.lineTo(x + 11.5, 176);
    path.lineTo(x + 6.5, 176);
    x += 13.5;
    bowl(x); // o
    x += 10;
    bowl(x); // o
    x += 10;
    bowl(x); // d
    path.moveTo(x + bowlWidth, 169);
    path.lineTo(x + bowlWidth, base);
    path.quadTo(QPointF(x + bowlWidth + 0.5, base + 0.5), QPointF(x + bowlWidth + 2, base - 0.5));
    x += 14;
    // e
    path.moveTo(x + 0.5, 177.2);
    path.lineTo(x + bowlWidth, 177.2);
    path.arcTo(QRectF(x, xTop, bowlWidth, base - xTop), 10, 290);
    x += 10;
    for (int i = 0; i < 2; ++i) { // g g
        bowl(x);
        path.moveTo(x + bowlWidth, xTop);
        path.lineTo(x + bowlWidth, 183.5);
        path.quadTo(QPointF(x + bowlWidth - 0.5, 187), QPointF(x + 1, 185));
        x += 10;
    }
    // A slight slant, as written by hand.
    QTransform slant;
    slant.translate(0, base);
    slant.shear(-0.12, 0);
    slant.translate(0, -base);
    return slant.map(path);
}

QPainterPath heart()
{
    QPainterPath path(QPointF(145, 172));
    path.cubicTo(QPointF(145, 169), QPointF(140, 168.5), QPointF(140, 172.5));
    path.cubicTo(QPointF(140, 175), QPointF(143, 176.5), QPointF(145, 178.5));
    path.cubicTo(QPointF(147, 176.5), QPointF(150, 175), QPointF(150, 172.5));
    path.cubicTo(QPointF(150, 168.5), QPointF(145, 169), QPointF(145, 172));
    path.closeSubpath();
    return path;
}

void drawCup(QPainter &p)
{
    fillAndOutline(p, cupBody(), Pink);
    // A soft line where the stem meets the foot.
    strokePath(p, polyline({ QPointF(96, 210), QPointF(110, 210) }), 1.6);
    fillAndOutline(p, rimBand(), RimPink);
    strokePath(p, lettering(), 1.7);
    fillAndOutline(p, heart(), HotPink, 1.4);
}

void drawSpoon(QPainter &p)
{
    QPainterPath handle(QPointF(64, 219));
    handle.cubicTo(QPointF(95, 221), QPointF(130, 223), QPointF(150, 221));
    handle.cubicTo(QPointF(156, 220), QPointF(159, 219), QPointF(162, 219));
    handle.quadTo(QPointF(165, 219.5), QPointF(164.6, 224));
    handle.quadTo(QPointF(164.2, 229.5), QPointF(160, 229));
    handle.cubicTo(QPointF(150, 229), QPointF(140, 228.5), QPointF(128, 228.5));
    handle.cubicTo(QPointF(105, 228.5), QPointF(85, 229), QPointF(64, 228));
    handle.closeSubpath();
    fillAndOutline(p, handle, Blue);

    QPainterPath bowl;
    bowl.addEllipse(QPointF(47, 213.5), 24.5, 18.5);
    QTransform tilt;
    tilt.translate(47, 213.5);
    tilt.rotate(-12);
    tilt.translate(-47, -213.5);
    bowl = tilt.map(bowl);
    fillAndOutline(p, bowl, Blue);

    // Highlights and the curve of the bowl's inner edge.
    QPainterPath shine(QPointF(31, 214));
    shine.cubicTo(QPointF(30, 204), QPointF(38, 199), QPointF(47, 198.5));
    shine.cubicTo(QPointF(41, 202), QPointF(36, 207), QPointF(35, 215));
    shine.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(shine);
    p.drawEllipse(QPointF(37, 222), 2.2, 2.2);
    QPainterPath inner(QPointF(52, 228.5));
    inner.cubicTo(QPointF(62, 226), QPointF(68, 218), QPointF(66, 207));
    strokePath(p, inner, 1.6);
}

// --- Output --------------------------------------------------------------

// The 32 levels a 5-bit channel spreads to: v * 8 + v / 4.
int level(int v)
{
    return v * 8 + v / 4;
}

// Brings every channel to the 32 levels with a 2 x 2 ordered dither, so that
// colours between two levels come out as a fine pattern of both.
QImage quantised(const QImage &source)
{
    static const int Bayer[2][2] = { { 0, 2 }, { 3, 1 } };
    QImage image = source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int b = Bayer[y & 1][x & 1];
            auto channel = [b](int v) {
                int i = 0;
                while (i < 31 && level(i + 1) <= v)
                    ++i;
                if (i == 31 || level(i) == v)
                    return level(i);
                const int step = level(i + 1) - level(i);
                return 8 * (v - level(i)) > (2 * b + 1) * step ? level(i + 1) : level(i);
            };
            const QRgb c = line[x];
            line[x] = qRgb(channel(qRed(c)), channel(qGreen(c)), channel(qBlue(c)));
        }
    }
    return image;
}

QImage drawFrame(int frame)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Cream);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // The egg below the changing area, the same in every frame; the
        // frame redraws whatever shows of it above.
        drawWholeEgg(p);
        p.save();
        p.setClipRect(MovingArea);
        p.fillRect(MovingArea, Cream);
        drawMovingPart(p, frame);
        p.restore();
        drawCup(p);
        drawSpoon(p);
    }
    image = quantised(image);
    // The white margin: three rows and columns at the top and left, two at
    // the bottom and right.
    {
        QPainter p(&image);
        p.fillRect(0, 0, Width, 3, Qt::white);
        p.fillRect(0, 0, 3, Height, Qt::white);
        p.fillRect(0, Height - 2, Width, 2, Qt::white);
        p.fillRect(Width - 2, 0, 2, Height, Qt::white);
    }
    return image;
}

template<typename T> void put(QByteArray &out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// A 24-bit bottom-up BMP with a BITMAPINFOHEADER at 96 dots per inch.
QByteArray bmpBytes(const QImage &image)
{
    const int rowBytes = (image.width() * 3 + 3) & ~3;
    const quint32 pixelBytes = quint32(rowBytes * image.height());
    QByteArray out;
    out.append("BM", 2);
    put<quint32>(out, 54 + pixelBytes);
    put<quint16>(out, 0);
    put<quint16>(out, 0);
    put<quint32>(out, 54);
    put<quint32>(out, 40);
    put<qint32>(out, image.width());
    put<qint32>(out, image.height());
    put<quint16>(out, 1);
    put<quint16>(out, 24);
    put<quint32>(out, 0);
    put<quint32>(out, pixelBytes);
    put<qint32>(out, 3780);
    put<qint32>(out, 3780);
    put<quint32>(out, 0);
    put<quint32>(out, 0);
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QByteArray row(rowBytes, '\0');
        for (int x = 0; x < image.width(); ++x) {
            row[3 * x] = char(qBlue(line[x]));
            row[3 * x + 1] = char(qGreen(line[x]));
            row[3 * x + 2] = char(qRed(line[x]));
        }
        out.append(row);
    }
    return out;
}

// --- The icon ------------------------------------------------------------

constexpr int IconSize = 32;

// Colour table of the icon: entry 0 black, also under transparent pixels.
const std::array<QRgb, 7> IconColours = {
    qRgb(0, 0, 0),
    qRgb(255, 0, 255),
    qRgb(248, 248, 0),
    qRgb(248, 0, 0),
    qRgb(0, 248, 0),
    qRgb(0, 0, 255),
    qRgb(255, 170, 0),
};
constexpr int Transparent = -1;

// The ball of eight segments as colour-table indices, Transparent outside
// it and in the lower segment right of the centre. The black lines are
// drawn without antialiasing, then each segment is flood-filled.
std::array<std::array<int, IconSize>, IconSize> iconIndices()
{
    const QRgb outside = qRgb(1, 2, 3);
    const QRgb inside = qRgb(4, 5, 6);
    QImage image(IconSize, IconSize, QImage::Format_RGB32);
    image.fill(outside);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(inside));
        p.drawEllipse(QRect(0, 0, 30, 30));
        p.drawLine(15, 0, 15, 30);
        p.drawLine(0, 15, 30, 15);
    }
    // The two bowed lines, set pixel by pixel so that they mirror each
    // other and themselves top to bottom. Where the line steps sideways by
    // more than a pixel, the row nearer the pole carries the step.
    for (const int side : { -1, 1 }) {
        std::array<int, 31> xs {};
        for (int y = 0; y <= 30; ++y) {
            const qreal dy = (y - 15) / 15.0;
            xs[y] = 15 + side * qRound(9 * std::sqrt(1 - dy * dy));
            image.setPixel(xs[y], y, qRgb(0, 0, 0));
        }
        for (int y = 0; y < 30; ++y) {
            const bool upper = y < 15;
            const int row = upper ? y : y + 1;
            const int from = xs[row];
            const int to = xs[upper ? y + 1 : y];
            const int step = to > from ? 1 : -1;
            for (int x = from; x != to; x += step)
                image.setPixel(x, row, qRgb(0, 0, 0));
        }
    }

    std::array<std::array<int, IconSize>, IconSize> indices {};
    for (auto &row : indices)
        row.fill(Transparent);
    for (int y = 0; y < IconSize; ++y) {
        for (int x = 0; x < IconSize; ++x) {
            if (image.pixel(x, y) != outside)
                indices[y][x] = 0; // lines, and any pixel no segment reaches
        }
    }
    // One point inside each segment, left to right, upper half then lower.
    struct Segment
    {
        QPoint seed;
        int index;
    };
    const std::array<Segment, 8> segments = { {
        { { 3, 9 }, 1 },
        { { 11, 9 }, 2 },
        { { 19, 9 }, 3 },
        { { 27, 9 }, 0 },
        { { 3, 21 }, 4 },
        { { 11, 21 }, 5 },
        { { 19, 21 }, Transparent },
        { { 27, 21 }, 6 },
    } };
    for (const Segment &segment : segments) {
        std::vector<QPoint> todo = { segment.seed };
        while (!todo.empty()) {
            const QPoint pt = todo.back();
            todo.pop_back();
            if (pt.x() < 0 || pt.y() < 0 || pt.x() >= IconSize || pt.y() >= IconSize
                || image.pixel(pt) != inside)
                continue;
            image.setPixel(pt, outside);
            indices[pt.y()][pt.x()] = segment.index;
            todo.insert(todo.end(),
                { pt + QPoint(1, 0), pt - QPoint(1, 0), pt + QPoint(0, 1), pt - QPoint(0, 1) });
        }
    }
    return indices;
}

// One ICO file with a single 32 x 32, 8-bit image and its 1-bit mask.
QByteArray icoBytes()
{
    const auto indices = iconIndices();
    constexpr quint32 ImageBytes = 40 + 256 * 4 + IconSize * IconSize + IconSize * 4;
    QByteArray out;
    put<quint16>(out, 0); // reserved
    put<quint16>(out, 1); // icon
    put<quint16>(out, 1); // one image
    out.append(char(IconSize));
    out.append(char(IconSize));
    out.append(char(0)); // colour count: 256
    out.append(char(0));
    put<quint16>(out, 1);
    put<quint16>(out, 8);
    put<quint32>(out, ImageBytes);
    put<quint32>(out, 22);

    put<quint32>(out, 40);
    put<qint32>(out, IconSize);
    put<qint32>(out, 2 * IconSize); // colour and mask
    put<quint16>(out, 1);
    put<quint16>(out, 8);
    put<quint32>(out, 0);
    put<quint32>(out, IconSize * IconSize + IconSize * 4);
    put<qint32>(out, 0);
    put<qint32>(out, 0);
    put<quint32>(out, 0);
    put<quint32>(out, 0);
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < int(IconColours.size()) ? IconColours[i] : qRgb(0, 0, 0);
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }
    for (int y = IconSize - 1; y >= 0; --y) {
        for (int x = 0; x < IconSize; ++x)
            out.append(char(std::max(indices[y][x], 0)));
    }
    for (int y = IconSize - 1; y >= 0; --y) {
        quint32 bits = 0;
        for (int x = 0; x < IconSize; ++x) {
            if (indices[y][x] == Transparent)
                bits |= 0x80000000u >> x;
        }
        // Leftmost pixel in the highest bit of the first byte.
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(char((bits >> shift) & 0xff));
    }
    return out;
}

QImage iconImage()
{
    const auto indices = iconIndices();
    QImage image(IconSize, IconSize, QImage::Format_ARGB32);
    for (int y = 0; y < IconSize; ++y) {
        for (int x = 0; x < IconSize; ++x) {
            const int index = indices[y][x];
            image.setPixel(x, y, index == Transparent ? qRgba(0, 0, 0, 0) : IconColours[index]);
        }
    }
    return image;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "zindrel-draw: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: zindrel-draw <output folder>\n");
        return 2;
    }
    const QDir out(args.at(1));
    if (!out.mkpath(QStringLiteral("frames"))) {
        std::fprintf(stderr, "zindrel-draw: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    for (int frame = 1; frame <= 7; ++frame) {
        const QString name = QStringLiteral("frames/frame%1.bmp").arg(frame);
        if (!writeFile(out.filePath(name), bmpBytes(drawFrame(frame))))
            return 1;
    }
    if (!writeFile(out.filePath(QStringLiteral("zindrel.ico")), icoBytes()))
        return 1;
    if (!iconImage().save(out.filePath(QStringLiteral("zindrel.png")), "PNG")) {
        std::fprintf(stderr, "zindrel-draw: cannot write zindrel.png\n");
        return 1;
    }
    return writeFile(out.filePath(QStringLiteral("qt-version.txt")), QByteArray(qVersion()) + '\n')
        ? 0
        : 1;
}
