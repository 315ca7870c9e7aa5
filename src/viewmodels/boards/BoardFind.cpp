/*
 * Finds a term with one case-insensitive search; "Bob" in "see bob" gives start 4 and length 3.
 */
#include "viewmodels/boards/BoardFind.h"

namespace BoardFind {

std::optional<TextRange> findTerm(const QString &text, const QString &term)
{
    if (term.isEmpty())
        return std::nullopt;
    const qsizetype at = text.indexOf(term, 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    return TextRange{at, term.size()};
}

} // namespace BoardFind
