#include "ColorText.h"

#include "core/NumberHelpers.h"

#include <QStringList>

#include <cmath>

namespace ColorText {

namespace {

double componentOfPart(const QStringList &parts, qsizetype index, double missing)
{
    if (index >= parts.size())
        return missing;
    // Read as a 32-bit float, then divided in double precision.
    const float value = static_cast<float>(NumberHelpers::leadingDoubleValue(parts[index]));
    return static_cast<double>(value) / 255.0;
}

// Truncates toward zero; a component too large for the integer (or not a number,
// from an out-of-range text) is held at the integer's limit instead of overflowing.
long long truncatedComponent(double component)
{
    const double value = component * 255.0;
    if (std::isnan(value))
        return 0;
    constexpr double limit = 9.0e18;
    if (value >= limit)
        return static_cast<long long>(limit);
    if (value <= -limit)
        return static_cast<long long>(-limit);
    return static_cast<long long>(value);
}

} // namespace

RgbaColor colorFromColorString(const QString &text)
{
    if (text.isEmpty())
        return RgbaColor();
    const QStringList parts = text.split(u'|');
    return RgbaColor{componentOfPart(parts, 0, 0.0), componentOfPart(parts, 1, 0.0),
                     componentOfPart(parts, 2, 0.0), componentOfPart(parts, 3, 1.0)};
}

QString stringFromColor(const RgbaColor &color)
{
    return QString::asprintf("%lld|%lld|%lld|%lld", truncatedComponent(color.red),
                             truncatedComponent(color.green), truncatedComponent(color.blue),
                             truncatedComponent(color.alpha));
}

} // namespace ColorText
