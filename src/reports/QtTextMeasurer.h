#pragma once

#include "reports/TextMeasurer.h"

// Measures report text with Qt's text layout at 72 dots per inch, exactly as
// the renderer lays it out when it draws.
class QtTextMeasurer final : public TextMeasurer
{
public:
    float heightForText(const QString &text, float width, const QFont &font, quint64 alignment,
                        float lineSpacing = 0.0f, float firstLineIndent = 0.0f) const override;
};
