#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

struct sqlite3;

// The text condition of every search of a record table. Terms are never pasted
// into the SQL text: each becomes one "QMContainsIgnoringCase(column, ?)" that
// the caller binds, in order, with valueForTerm(). The function is our own,
// registered on every connection: it tells whether the column holds the term
// as a substring, comparing with QString's case folding, so that "É" finds "é"
// (SQLite's LIKE folds A to Z only) and "%" and "_" are plain characters.
namespace SearchCondition {

// The name of the comparison function in SQL.
inline constexpr const char *kContainsFunction = "QMContainsIgnoringCase";

// Registers the comparison function on a connection; false when SQLite refused.
bool registerComparison(sqlite3 *connection);

// The one case rule of searching and replacing: whether text holds term, each
// letter compared by its case folding. An empty term is in every text.
bool containsIgnoringCase(QStringView text, QStringView term);

// The terms of a criteria, as every search binds them and as Replace All
// replaces them: a criteria that begins and ends with a double quote is one
// phrase, with every double quote removed; otherwise one holding a blank gives
// its blank-separated words, of which any may match; otherwise one holding "+"
// gives its "+"-separated parts, all of which must match; otherwise it is one
// term. Each term is trimmed of white space; empty pieces (between two
// blanks, say) are no terms, since an empty term would match every row.
struct Terms {
    enum class Join { Any, All };
    QStringList terms;
    Join join = Join::Any;
    bool separated = false;     // split at blanks or "+" signs
};
Terms criteriaTerms(const QString &criteria);

// Appends to query the condition on selectionField for criteria, then
// "AND DeletedFlag = 0" when includeDeletedFlag is set (directly behind the
// condition), then querySuffix.
//
// 'red car' appends "(QMContainsIgnoringCase(Title, ?) OR
// QMContainsIgnoringCase(Title, ?))" and answers {"red", "car"}; 'red+car'
// joins the same with " AND "; '"red car"' appends one test and answers
// {"red car"}.
//
// Answers std::nullopt when the criteria is one term without separators
// ('red' appends "QMContainsIgnoringCase(Title, ?)"); the caller then binds
// the criteria itself, through valueForTerm() as any term.
// A criteria that holds no term at all (empty, only blanks and separators, or
// "" quotes) appends "(0)", which matches no row, and answers an empty list.
//
// Assumes selectionField is a column name written in code, never user input.
std::optional<QStringList> configureSqliteQueryForSearchingWithPrefix(
    QString &query, const QString &criteria, const QString &selectionField,
    bool includeDeletedFlag, const QString &querySuffix);

// The value to bind for a term: the term trimmed of white space.
QString valueForTerm(const QString &term);

} // namespace SearchCondition
