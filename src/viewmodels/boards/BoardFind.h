#pragma once

#include <QString>

#include <optional>

// Finding a search term in a card's text, to select it there.
namespace BoardFind {

struct TextRange {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const TextRange &) const = default;
};

// The first occurrence of term in text, letter case ignored, as a range of
// text itself: the match is made on the original text (case folding per
// character), never on upper-cased copies, whose lengths differ where a
// letter upper-cases to two ("ß" to "SS"). None for an empty term or one the
// text does not hold.
std::optional<TextRange> findTerm(const QString &text, const QString &term);

} // namespace BoardFind
