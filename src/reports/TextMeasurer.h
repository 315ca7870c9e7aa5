#pragma once

#include <QFont>
#include <QString>

// Alignment codes of report text: 0 left with word wrapping; 1 right and 2
// centred, both on one line cut with an ellipsis at the tail. Any other code
// wraps at word boundaries and aligns left.
namespace ReportAlignment {
constexpr quint64 Left = 0;
constexpr quint64 Right = 1;
constexpr quint64 Center = 2;
// Whether the code keeps its text on one line.
inline bool isSingleLine(quint64 code) { return code == Right || code == Center; }
} // namespace ReportAlignment

// How report text is measured before anything is drawn. Lengths in points.
// The layout code asks only this, so tests lay reports out with a fake whose
// heights do not depend on installed fonts.
class TextMeasurer
{
public:
    virtual ~TextMeasurer() = default;

    // Height of text laid out in a box of width, lines from its top. An empty
    // text measures 0. lineSpacing and firstLineIndent apply only when greater
    // than 0.
    virtual float heightForText(const QString &text, float width, const QFont &font,
                                quint64 alignment, float lineSpacing = 0.0f,
                                float firstLineIndent = 0.0f) const = 0;
};
