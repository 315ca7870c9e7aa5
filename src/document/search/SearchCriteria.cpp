#include "SearchCriteria.h"

#include "core/SearchCondition.h"

#include <QStringMatcher>

namespace SearchCriteria {

QStringList replacementItems(const QString &criteria)
{
    return SearchCondition::criteriaTerms(criteria).terms;
}

QString replaceIgnoringCase(const QString &text, const QString &item, const QString &replacement)
{
    if (item.isEmpty())
        return text;
    QString result;
    qsizetype from = 0;
    // Case folding maps each letter to one letter, so a match is as long as
    // item. The matcher skips ahead by its table, as QString::replace does.
    const QStringMatcher matcher(item, Qt::CaseInsensitive);
    for (qsizetype at = matcher.indexIn(text, 0); at >= 0; at = matcher.indexIn(text, from)) {
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        from = at + item.size();
    }
    if (from == 0)
        return text;
    result += QStringView(text).mid(from);
    return result;
}

QString replacedText(const QString &text, const QStringList &items, const QString &replacement)
{
    QString result = text;
    for (const QString &item : items)
        result = replaceIgnoringCase(result, item, replacement);
    return result;
}

} // namespace SearchCriteria
