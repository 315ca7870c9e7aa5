/*
 * Turns a row position into setting text and back: row 1 of 3 is stored as "0.333333".
 */
#include "ScrollFraction.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace ScrollFraction {

double ofRows(int first, int count)
{
    if (count <= 0)
        return 0.0;
    return double(float(first) / float(count));
}

QString text(double fraction)
{
    return QString::asprintf("%f", fraction);   // printf formats in the C locale
}

double parse(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // The parser accepts "nan", which clamp would let through; infinities are clamped to an end.
    if (!ok || std::isnan(value))
        return 0.0;
    return std::clamp(value, 0.0, 1.0);
}

} // namespace ScrollFraction
