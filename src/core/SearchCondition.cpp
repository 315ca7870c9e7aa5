#include "SearchCondition.h"

namespace SearchCondition {

namespace {

QStringList termsSplitAt(const QString &criteria, QChar separator)
{
    QStringList terms;
    for (const QString &piece : criteria.split(separator)) {
        if (!piece.trimmed().isEmpty())
            terms.append(piece);
    }
    return terms;
}

void appendFilterAndSuffix(QString &query, bool includeDeletedFlag, const QString &querySuffix)
{
    // No blank in front: a ")" or "?" precedes it, and the statement still parses.
    if (includeDeletedFlag)
        query += QStringLiteral("AND DeletedFlag = 0");
    query += querySuffix;
}

} // namespace

std::optional<QStringList> configureSqliteQueryForSearchingWithPrefix(
    QString &query, const QString &criteria, const QString &selectionField,
    bool includeDeletedFlag, const QString &querySuffix)
{
    const QString likeTerm = selectionField + QStringLiteral(" LIKE ? ESCAPE '\\'");
    const bool byBlanks = criteria.contains(u' ');
    const bool byPlus = !byBlanks && criteria.contains(u'+');
    if (!byBlanks && !byPlus && !criteria.trimmed().isEmpty()) {
        query += likeTerm;
        appendFilterAndSuffix(query, includeDeletedFlag, querySuffix);
        return std::nullopt;
    }

    QStringList terms;
    if (byBlanks || byPlus)
        terms = termsSplitAt(criteria, byBlanks ? u' ' : u'+');
    if (terms.isEmpty()) {
        query += QStringLiteral("(0)");
    } else {
        QStringList conditions;
        for (qsizetype i = 0; i < terms.size(); ++i)
            conditions.append(likeTerm);
        query += u'(' + conditions.join(byBlanks ? QStringLiteral(" OR ")
                                                 : QStringLiteral(" AND ")) + u')';
    }
    appendFilterAndSuffix(query, includeDeletedFlag, querySuffix);
    return terms;
}

QString likePatternForTerm(const QString &term)
{
    QString escaped;
    for (const QChar c : term.trimmed()) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

} // namespace SearchCondition
