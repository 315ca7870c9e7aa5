#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// Sorting of board objects. The named comparators answer -1 or 1 as the board
// defines it, and give no consistent answer for fully tied objects or for a
// NaN position; such answers are no strict weak ordering, so lists are sorted
// by keys instead: the same order wherever the comparators are consistent,
// fully tied objects kept in their list order, NaN positions after all others.
namespace BoardOrdering {

// A position as a sort key: numbers in their order, NaN after every number.
using PositionKey = std::pair<bool, float>;

inline PositionKey positionKey(float value)
{
    return std::isnan(value) ? PositionKey{true, 0.0f} : PositionKey{false, value};
}

// The comparators' answer for one differing value: 1 when a is the greater,
// -1 otherwise (so a NaN on either side answers -1).
inline int greaterAnswer(float a, float b)
{
    return a > b ? 1 : -1;
}

// Sorts items stably by key(item), computed once per item.
template <class Item, class KeyFunction>
void stableSortByKey(std::vector<Item> &items, KeyFunction key)
{
    using Key = decltype(key(items.front()));
    std::vector<std::pair<Key, size_t>> keyed;
    keyed.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        keyed.emplace_back(key(items[i]), i);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (const auto &entry : keyed)
        sorted.push_back(std::move(items[entry.second]));
    items = std::move(sorted);
}

} // namespace BoardOrdering
