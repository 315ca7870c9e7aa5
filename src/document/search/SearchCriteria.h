#pragma once

#include <QString>
#include <QStringList>

// What Replace All does with the criteria: it replaces the very terms the
// search matched (SearchCondition::criteriaTerms), found by the same case
// rule, so that a text found is a text replaced.
namespace SearchCriteria {

// The texts to replace for a criteria, in order.
QStringList replacementItems(const QString &criteria);

// text with every occurrence of item, found without regard to letter case,
// replaced by replacement as typed: scanning left to right and going on past
// each insertion, so each occurrence is replaced once and the inserted text is
// not searched again. An empty item, or one not in text, leaves text as it is.
QString replaceIgnoringCase(const QString &text, const QString &item, const QString &replacement);

// text with each item in turn replaced as above.
QString replacedText(const QString &text, const QStringList &items, const QString &replacement);

} // namespace SearchCriteria
