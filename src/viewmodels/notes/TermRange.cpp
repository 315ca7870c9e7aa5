/*
 * Finds the first case-insensitive match of a term and returns its start with the term's own
 * length.
 */
#include "viewmodels/notes/TermRange.h"

std::optional<std::pair<qsizetype, qsizetype>> termRange(const QString &text, const QString &term)
{
    if (term.isEmpty())
        return std::nullopt;
    const qsizetype start = text.indexOf(term, 0, Qt::CaseInsensitive);
    if (start < 0)
        return std::nullopt;
    return std::pair{start, term.size()};
}
