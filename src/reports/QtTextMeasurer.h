#pragma once

#include "reports/TextMeasurer.h"

#include <QHash>

// Measures report text with Qt's text layout at 72 dots per inch, exactly as
// the renderer lays it out when it draws. A report measures the same texts
// again and again (a block's one-line height, its labels, a text measured
// whole and then placed whole), so each measure is kept for the measurer's
// life: a repeated one lays nothing out. Fonts are not expected to change
// while a measurer lives.
class QtTextMeasurer final : public TextMeasurer
{
public:
    float heightForText(const QString &text, float width, const QFont &font, quint64 alignment,
                        float lineSpacing = 0.0f, float firstLineIndent = 0.0f) const override;

    struct Measure {
        QString text;
        QFont font;
        float width;
        quint64 alignment;
        float lineSpacing;
        float firstLineIndent;
        bool operator==(const Measure &other) const = default;
    };

private:
    mutable QHash<Measure, float> m_heights;
};

size_t qHash(const QtTextMeasurer::Measure &measure, size_t seed = 0);
