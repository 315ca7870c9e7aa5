/*
 * Converts between ColorText's floating-point colours and QColor, limiting components on the way
 * in.
 */
#include "QtColor.h"

#include <algorithm>

namespace QtColor {

QColor fromRgba(const ColorText::RgbaColor &color)
{
    // QColor keeps components from 0 to 1 only.
    auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
    // A component of 1.2 becomes 1.0 and one of -0.1 becomes 0.0.
    return QColor::fromRgbF(float(unit(color.red)), float(unit(color.green)),
                            float(unit(color.blue)), float(unit(color.alpha)));
}

ColorText::RgbaColor toRgba(const QColor &color)
{
    // Converted once, whatever colour model the colour was given in.
    const QColor rgb = color.toRgb();
    return {rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
}

QColor fromColorString(const QString &text)
{
    return fromRgba(ColorText::colorFromColorString(text));
}

} // namespace QtColor
