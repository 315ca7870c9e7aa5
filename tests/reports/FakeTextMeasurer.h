#pragma once

#include "reports/TextMeasurer.h"

// A measurer whose heights follow from the text alone: every character is
// 0.6 × the font's point size wide and every line is the point size + 2 tall.
// Lines wrap greedily at spaces (a word longer than a line is broken), and a
// line feed starts a new line. Codes 1 and 2 measure one line.
class FakeTextMeasurer final : public TextMeasurer
{
public:
    float heightForText(const QString &text, float width, const QFont &font, quint64 alignment,
                        float lineSpacing = 0.0f, float firstLineIndent = 0.0f) const override;

    static float charWidth(const QFont &font) { return float(font.pointSizeF()) * 0.6f; }
    static float lineHeight(const QFont &font) { return float(font.pointSizeF()) + 2.0f; }
    // How many lines text takes in width.
    static int lineCount(const QString &text, float width, const QFont &font);
};
