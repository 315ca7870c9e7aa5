#pragma once

#include <QString>

#include <optional>
#include <utility>

// What a shown search hit selects: one piece of the search window's criteria,
// found in the text of the field that holds the hit.
namespace SearchTextSelection {

// The piece of the criteria to select. A quoted phrase ("red door") gives its
// first word, criteria with blanks their first word, criteria joined by "+"
// their first part, anything else the criteria without double quotes. Empty
// pieces (two blanks in a row, a leading "+") are passed over; empty when the
// criteria hold no piece at all.
QString textToSelect(const QString &criteria);

// The start and length of the first occurrence of text in fieldText,
// ignoring case. The text is looked for in fieldText as it stands, never in an
// upper-cased copy, so the range is right also where changing the case would
// change a text's length ("ß" upper-cases to "SS"). std::nullopt for an empty
// text and for a field that does not hold it (edited since the search).
std::optional<std::pair<qsizetype, qsizetype>> range(const QString &fieldText,
                                                     const QString &text);

// The annotation list of a full view whose record holds a hit's text (the
// hit's sub object), by the hit's field code.
enum class Annotation { None, Fact, Tracking, Note, Attachment };
// None for the codes of the object's own fields and for those of its board
// cards, which the board shows.
Annotation annotationOfField(int searchField);

} // namespace SearchTextSelection
