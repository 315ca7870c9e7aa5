/*
 * Answers text heights from a cache keyed by all the inputs of a measure, and runs the text layout
 * just for those not met before.
 */
#include "QtTextMeasurer.h"

#include "reports/ReportTextLayout.h"

size_t qHash(const QtTextMeasurer::Measure &measure, size_t seed)
{
    // Hashes the same six fields that equality compares, so equal measures find the same entry.
    return qHashMulti(seed, measure.text, measure.font, measure.width, measure.alignment,
                      measure.lineSpacing, measure.firstLineIndent);
}

float QtTextMeasurer::heightForText(const QString &text, float width, const QFont &font,
                                    quint64 alignment, float lineSpacing,
                                    float firstLineIndent) const
{
    // Empty text has no height and takes no cache entry.
    if (text.isEmpty())
        return 0.0f;
    const Measure measure{text, font, width, alignment, lineSpacing, firstLineIndent};
    if (const auto known = m_heights.constFind(measure); known != m_heights.constEnd())
        return *known;
    const float height = ReportTextLayout(text, width, font, alignment, lineSpacing,
                                          firstLineIndent, ReportAlignment::isSingleLine(alignment))
                             .height();
    m_heights.insert(measure, height);
    return height;
}
