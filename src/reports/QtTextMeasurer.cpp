#include "QtTextMeasurer.h"

#include "reports/ReportTextLayout.h"

float QtTextMeasurer::heightForText(const QString &text, float width, const QFont &font,
                                    quint64 alignment, float lineSpacing,
                                    float firstLineIndent) const
{
    return ReportTextLayout(text, width, font, alignment, lineSpacing, firstLineIndent,
                            ReportAlignment::isSingleLine(alignment))
        .height();
}
