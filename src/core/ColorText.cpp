#include "ColorText.h"

#include "core/NumberHelpers.h"

#include <QStringTokenizer>

#include <cmath>

namespace ColorText {

namespace {

double componentOfPart(QStringView part)
{
    // Read as a 32-bit float, then divided in double precision.
    const float value = static_cast<float>(NumberHelpers::leadingDoubleValue(part));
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
    // Missing components read as 0, a missing alpha as 1.
    double components[4] = {0.0, 0.0, 0.0, 1.0};
    int index = 0;
    for (const QStringView part : QStringView(text).tokenize(u'|')) {
        if (index == 4)
            break;
        components[index++] = componentOfPart(part);
    }
    return RgbaColor{components[0], components[1], components[2], components[3]};
}

QString stringFromColor(const RgbaColor &color)
{
    return QString::asprintf("%lld|%lld|%lld|%lld", truncatedComponent(color.red),
                             truncatedComponent(color.green), truncatedComponent(color.blue),
                             truncatedComponent(color.alpha));
}

} // namespace ColorText
