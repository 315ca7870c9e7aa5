#pragma once

#include "core/RecordAccessor.h"

#include <QString>

#include <algorithm>

// Orderings of master list records.
//
// The named comparators of the record classes answer -1, 0 or +1 as their
// list defines it, and some lists never answer 0. Such an answer is no strict
// weak ordering, so lists are never sorted with it: the sorts here order by the
// same key and break ties by the record's key, so equal sort orders or titles
// always come out in one order.
namespace MasterOrdering {

// -1, 0 or +1 as a's SortOrder is lower than, equal to or higher than b's.
template <class T>
int compareSortOrder(const T &a, const T &b)
{
    return a.sortOrder() < b.sortOrder() ? -1 : (a.sortOrder() > b.sortOrder() ? 1 : 0);
}

// -1 when a's SortOrder is the lower, +1 otherwise: equal orders answer +1 too.
template <class T>
int compareSortOrderNeverSame(const T &a, const T &b)
{
    return a.sortOrder() < b.sortOrder() ? -1 : 1;
}

// -1, 0 or +1 for two titles compared ignoring letter case, by Unicode case
// folding and not by the user's language.
inline int compareTitles(const QString &a, const QString &b)
{
    const int order = QString::compare(a, b, Qt::CaseInsensitive);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Sorts a retained list or a plain vector of shared records.
template <class List, class Less>
void sortRecords(List &list, Less less)
{
    if constexpr (requires { list.sort(less); })
        list.sort(less);
    else
        std::sort(list.begin(), list.end(), less);
}

// Ascending SortOrder, ties by key.
template <class List>
void sortBySortOrder(List &list)
{
    sortRecords(list, [](const auto &a, const auto &b) {
        if (a->sortOrder() != b->sortOrder())
            return a->sortOrder() < b->sortOrder();
        return a->uuid() < b->uuid();
    });
}

// Ascending title ignoring letter case, ties by key.
template <class List>
void sortByTitle(List &list)
{
    sortRecords(list, [](const auto &a, const auto &b) {
        const int order = compareTitles(a->title(), b->title());
        if (order != 0)
            return order < 0;
        return a->uuid() < b->uuid();
    });
}

} // namespace MasterOrdering
