/*
 * Decides whether the desktop palette keeps the layout's fixed colours legible, and offers a light
 * fallback. isReadable turns each colour into relative luminance through linear and luminance,
 * compares pairs with contrast, and rejects the palette when any pair in the active or inactive
 * group falls below its threshold.
 */
#include "readablepalette.h"

#include "formlayout.h"

#include <QtMath>

namespace ReadablePalette {

namespace {

qreal linear(qreal channel)
{
    // Undoes sRGB gamma on a 0 to 1 channel; below 0.04045 the curve is a straight line.
    return channel <= 0.04045 ? channel / 12.92 : qPow((channel + 0.055) / 1.055, 2.4);
}

qreal luminance(const QColor &color)
{
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF())
        + 0.0722 * linear(color.blueF());
}

// From 1 to 21.
qreal contrast(const QColor &a, const QColor &b)
{
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    // White against black gives (1 + 0.05) / (0 + 0.05) = 21.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

} // namespace

bool isReadable(const QPalette &palette)
{
    // The pictures' ground is pale cream inside a white margin; white is the
    // lighter of the two.
    const QColor pictureGround(Qt::white);
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        const QColor window = palette.color(group, QPalette::Window);
        const QColor text = palette.color(group, QPalette::WindowText);
        if (contrast(text, QColor(FormLayout::rateLineBackground)) < 4.5
            || contrast(QColor(FormLayout::creditColor), window) < 4.5
            || contrast(QColor(FormLayout::headingColor), window) < 3 || contrast(text, window) < 3
            || contrast(text, pictureGround) < 3)
            return false;
    }
    return true;
}

QPalette light()
{
    return QPalette(QColor(240, 240, 240));
}

} // namespace ReadablePalette
