#pragma once

#include "core/RecordAccessor.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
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

// The same for a retained list, which sorts in place only: each record's key
// and list position are computed once, the position breaking ties. A list in
// order but for its last record (one just added) only moves that record to
// its place, after the records of equal key: the order the full sort gives.
template <class T, class KeyFunction>
void stableSortByKey(RecordList<T> &items, KeyFunction key)
{
    using Key = decltype(key(items.front()));
    std::vector<Key> keys;
    keys.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        keys.push_back(key(items[i]));
    if (keys.empty())
        return;
    const auto last = keys.end() - 1;
    if (std::is_sorted(keys.begin(), last)) {
        items.move(keys.size() - 1, size_t(std::upper_bound(keys.begin(), last, *last) - keys.begin()));
        return;
    }
    std::unordered_map<const T *, std::pair<Key, size_t>> keyed;
    keyed.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        keyed.try_emplace(items[i].get(), std::move(keys[i]), i);
    items.sort([&keyed](const std::shared_ptr<T> &a, const std::shared_ptr<T> &b) {
        return keyed.at(a.get()) < keyed.at(b.get());
    });
}

} // namespace BoardOrdering
