#pragma once

#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

// The order in which reports print records. A list's records are copied into
// a plain vector (the list keeps the counts) and sorted stably with a strict
// weak ordering made from a three-way comparator: records the comparator
// calls equal keep their keys' order.
namespace ReportOrdering {

template <class List, class Less>
std::vector<typename List::value_type> sorted(const List &list, Less less)
{
    std::vector<typename List::value_type> ordered(list.begin(), list.end());
    std::stable_sort(ordered.begin(), ordered.end(), [&less](const auto &a, const auto &b) {
        if (less(*a, *b))
            return true;
        if (less(*b, *a))
            return false;
        return a->uuid() < b->uuid();
    });
    return ordered;
}

// By SortOrder, ties by key.
template <class List>
std::vector<typename List::value_type> bySortOrder(const List &list)
{
    return sorted(list, [](const auto &a, const auto &b) { return a.sortOrder() < b.sortOrder(); });
}

} // namespace ReportOrdering
