#include "ReportColors.h"

#include "core/ColorText.h"
#include "platform/TextDrawing.h"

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

QColor onPageColor(const QString &colorText)
{
    // The contrast asked of large text: a colour a writer chose stays unless
    // it is hard to read (yellow, gold), and then keeps its hue.
    constexpr double kLeastContrast = 3.0;
    return TextDrawing::legibleOn(textColor(colorText), Qt::white, kLeastContrast);
}

} // namespace ReportColors
