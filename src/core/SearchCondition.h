#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The LIKE condition of every search of a record table. Terms are never pasted
// into the SQL text: each becomes one "? ESCAPE '\'" that the caller binds, in
// order, with likePatternForTerm(), so that "%" and "_" in a term match
// themselves rather than any text.
namespace SearchCondition {

// Appends to query the condition on selectionField for criteria, then
// "AND DeletedFlag = 0" when includeDeletedFlag is set (directly behind the
// condition), then querySuffix.
//
// Blanks in criteria give OR terms, "+" gives AND terms (a criteria with both is
// split at its blanks): 'red car' appends "(Title LIKE ? ESCAPE '\' OR Title
// LIKE ? ESCAPE '\')" and answers {"red", "car"}; 'red+car' joins the same
// with " AND ". Pieces that are empty or blank, as between two adjacent
// blanks, are no terms: bound as "%%" they would match every row.
//
// Answers std::nullopt when the criteria is one term without separators
// ('red' appends "Title LIKE ? ESCAPE '\'"); the caller then binds the
// criteria itself, through likePatternForTerm() as any term.
// A criteria that holds no term at all (empty, or only blanks and separators)
// appends "(0)", which matches no row, and answers an empty list.
//
// Assumes selectionField is a column name written in code, never user input.
std::optional<QStringList> configureSqliteQueryForSearchingWithPrefix(
    QString &query, const QString &criteria, const QString &selectionField,
    bool includeDeletedFlag, const QString &querySuffix);

// The value to bind for a term: trimmed, its "%", "_" and "\" escaped with
// "\", and wrapped in "%", so that it matches anywhere in the column.
QString likePatternForTerm(const QString &term);

} // namespace SearchCondition
