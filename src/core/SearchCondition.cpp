/*
 * Turns a search criteria into terms, writes the SQL tests for them, and supplies the function
 * that SQLite calls for each test. registerComparison must have run on a connection before a query
 * built here is prepared on it, since SQLite looks up function names while preparing. The SQL
 * function and C++ callers share containsIgnoringCase, so both agree on what matches.
 */
#include "SearchCondition.h"

#include <sqlite3.h>

namespace SearchCondition {

namespace {

QStringList termsSplitAt(const QString &criteria, QChar separator)
{
    QStringList terms;
    for (const QString &piece : criteria.split(separator)) {
        const QString term = piece.trimmed();
        if (!term.isEmpty())
            terms.append(term);
    }
    return terms;
}

void appendFilterAndSuffix(QString &query, bool includeDeletedFlag, const QString &querySuffix)
{
    // No blank in front: a ")" precedes it, and the statement still parses.
    if (includeDeletedFlag)
        query += QStringLiteral("AND DeletedFlag = 0");
    query += querySuffix;
}

bool isPhrase(const QString &criteria)
{
    // The size test keeps a lone quote, which both begins and ends the text, from counting as a
    // phrase.
    return criteria.size() >= 2 && criteria.startsWith(u'"') && criteria.endsWith(u'"');
}

QStringView textOf(sqlite3_value *value)
{
    // text16 first, then its length in bytes, as SQLite asks.
    const auto *text = static_cast<const char16_t *>(sqlite3_value_text16(value));
    const qsizetype length = sqlite3_value_bytes16(value) / qsizetype(sizeof(char16_t));
    return text ? QStringView(text, length) : QStringView();
}

// QMContainsIgnoringCase(text, term): 1 when text holds term, 0 when not, NULL
// when either is NULL (as LIKE answers).
void containsFunction(sqlite3_context *context, int, sqlite3_value **values)
{
    if (sqlite3_value_type(values[0]) == SQLITE_NULL
        || sqlite3_value_type(values[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QStringView text = textOf(values[0]);
    const QStringView term = textOf(values[1]);
    sqlite3_result_int(context, containsIgnoringCase(text, term) ? 1 : 0);
}

} // namespace

bool registerComparison(sqlite3 *connection)
{
    // SQLite enforces the two arguments given here, so containsFunction can read values[0] and
    // values[1] without looking at the count.
    return sqlite3_create_function_v2(connection, kContainsFunction, 2,
                                      SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, &containsFunction, nullptr, nullptr, nullptr)
           == SQLITE_OK;
}

bool containsIgnoringCase(QStringView text, QStringView term)
{
    return text.contains(term, Qt::CaseInsensitive);
}

Terms criteriaTerms(const QString &criteria)
{
    Terms result;
    if (isPhrase(criteria)) {
        QString phrase = criteria;
        phrase.remove(u'"');
        phrase = phrase.trimmed();
        if (!phrase.isEmpty())
            result.terms.append(phrase);
        // Set even for a phrase of one word: the caller then binds the returned term, not the
        // criteria, which still has its quotes.
        result.separated = true;
        return result;
    }
    // Blanks are tested before plus signs, so "red+blue car" gives "red+blue" and "car", and
    // either may match.
    if (criteria.contains(u' ')) {
        result.terms = termsSplitAt(criteria, u' ');
        result.separated = true;
        return result;
    }
    if (criteria.contains(u'+')) {
        result.terms = termsSplitAt(criteria, u'+');
        result.join = Terms::Join::All;
        result.separated = true;
        return result;
    }
    const QString term = criteria.trimmed();
    if (!term.isEmpty())
        result.terms.append(term);
    return result;
}

std::optional<QStringList> configureSqliteQueryForSearchingWithPrefix(
    QString &query, const QString &criteria, const QString &selectionField,
    bool includeDeletedFlag, const QString &querySuffix)
{
    const QString test = QStringLiteral("%1(%2, ?)")
                             .arg(QLatin1String(kContainsFunction), selectionField);
    const Terms split = criteriaTerms(criteria);
    if (!split.separated && !split.terms.isEmpty()) {
        query += test;
        appendFilterAndSuffix(query, includeDeletedFlag, querySuffix);
        return std::nullopt;
    }

    if (split.terms.isEmpty()) {
        query += QStringLiteral("(0)");
    } else {
        QStringList conditions;
        // One test for each term, so that the nth "?" takes the nth term of the answer.
        for (qsizetype i = 0; i < split.terms.size(); ++i)
            conditions.append(test);
        // Without the brackets AND would bind tighter than OR, and the DeletedFlag filter would
        // apply to the last term alone: a deleted row holding the first term would be found.
        query += u'(' + conditions.join(split.join == Terms::Join::All ? QStringLiteral(" AND ")
                                                                       : QStringLiteral(" OR "))
                 + u')';
    }
    appendFilterAndSuffix(query, includeDeletedFlag, querySuffix);
    return split.terms;
}

QString valueForTerm(const QString &term)
{
    return term.trimmed();
}

} // namespace SearchCondition
