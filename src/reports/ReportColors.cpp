#include "ReportColors.h"

#include "core/ColorText.h"

namespace ReportColors {

QColor fillColor(const QString &colorText)
{
    const ColorText::RgbaColor c = ColorText::colorFromColorString(colorText);
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha));
}

QColor textColor(const QString &colorText)
{
    if (colorText.trimmed().isEmpty())
        return Qt::black;
    return fillColor(colorText);
}

} // namespace ReportColors
