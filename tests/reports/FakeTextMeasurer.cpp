/*
 * Computes text heights by counting characters, so that tests can predict positions without real
 * font metrics. heightForText turns the lines found by lineCount into points.
 */
#include "FakeTextMeasurer.h"

#include <QStringList>

#include <cmath>

int FakeTextMeasurer::lineCount(const QString &text, float width, const QFont &font)
{
    // At least 1: with a capacity of 0 the loop that breaks long words would never end.
    const int capacity = std::max(1, int(std::floor(width / charWidth(font))));
    int lines = 0;
    for (const QString &paragraph : text.split(u'\n')) {
        int length = 0;                 // of the current line
        int paragraphLines = 1;
        for (const QString &word : paragraph.split(u' ')) {
            // The extra 1 is the space before a word on a line already begun.
            const int needed = length == 0 ? int(word.size()) : length + 1 + int(word.size());
            if (needed <= capacity) {
                length = needed;
                continue;
            }
            int rest = int(word.size());
            if (length > 0)
                ++paragraphLines;
            // With a capacity of 65, a word of 180 leaves 115, then 50: two extra lines.
            while (rest > capacity) {
                ++paragraphLines;
                rest -= capacity;
            }
            length = rest;
        }
        lines += paragraphLines;
    }
    return lines;
}

float FakeTextMeasurer::heightForText(const QString &text, float width, const QFont &font,
                                      quint64 alignment, float lineSpacing,
                                      float firstLineIndent) const
{
    if (text.isEmpty())
        return 0.0f;
    if (ReportAlignment::isSingleLine(alignment))
        return lineHeight(font);
    const int lines = lineCount(text, width, font);
    const float spacing = lineSpacing > 0.0f ? lineSpacing : 0.0f;
    // Spacing lies between lines, so a single line gets none.
    return float(lines) * lineHeight(font) + float(lines - 1) * spacing;
}
