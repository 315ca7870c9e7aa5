#pragma once

#include "reports/TextMeasurer.h"

// Cutting a text that is too tall for the rest of a page into a first part that
// fits and a remainder.
namespace TextSplitting {

// The number of leading UTF-16 units of text that form the first part when it
// must fit height in width; every measurement uses the same font, alignment,
// line spacing and first-line indent.
//
// The first part ends just after one of " ;,:?.!" or just before "(" or a line
// feed, and is the longest such part that fits. A text without such a cut is
// cut at the longest fitting prefix of whole graphemes, at least one grapheme,
// so that a caller that moves on always makes progress. Answers the whole
// length when the text fits, and 0 when height is 0 or less or the text empty.
qsizetype splitLength(const TextMeasurer &measurer, const QString &text, float height,
                      float width, const QFont &font, quint64 alignment,
                      float lineSpacing = 0.0f, float firstLineIndent = 0.0f);

// What continues on the next page after a cut at length: the rest of text
// without its leading line feeds (an opening bracket stays, so it is printed).
QString remainderAfterCut(const QString &text, qsizetype length);

} // namespace TextSplitting
