#pragma once

#include "core/RecordAccessor.h"
#include "records/board/BoardOrdering.h"

#include <QString>

#include <tuple>
#include <utility>

class RecordOwner;
class Story;

// What a board object's place is measured against, as sort orders.
namespace BoardPlacement {

// SortOrder of the beat board section named by a beat-sheet board object's
// BeatBoardSectionUUID; 0 for none or a missing one.
qint64 sectionSortOrder(RecordOwner &owner, const QString &sectionUUID);

// SortOrders of the story group and of the member story named by a
// story-group board object's BeatBoardSectionUUID; 0 for those not found.
std::pair<qint64, qint64> groupAndStorySortOrders(Story &story, const QString &storyUUID);

// The same through a record's owner, which may be missing (0, 0).
std::pair<qint64, qint64> groupAndStorySortOrders(RecordOwner *owner, const QString &storyUUID);

// The position orders that cards, sequences and labels share (T has
// PercentageLeft, PercentageTop and BeatBoardSectionUUID).
//
// Beat-sheet board: the smaller top first, then the smaller left; a full tie
// answers that a comes later. -1 or 1, never 0.
template <class T>
int compareNormalPosition(const T &a, const T &b)
{
    if (a.percentageTop() != b.percentageTop())
        return BoardOrdering::greaterAnswer(a.percentageTop(), b.percentageTop());
    return a.percentageLeft() < b.percentageLeft() ? -1 : 1;
}

// Story-group board: story group, member story, top, then left, each smaller
// first; a full tie answers that a comes later.
template <class T>
int compareStoryGroupsPosition(const T &a, const T &b)
{
    const auto mine = groupAndStorySortOrders(a.owner(), a.beatBoardSectionUUID());
    const auto theirs = groupAndStorySortOrders(a.owner(), b.beatBoardSectionUUID());
    if (mine.first != theirs.first)
        return mine.first > theirs.first ? 1 : -1;
    if (mine.second != theirs.second)
        return mine.second > theirs.second ? 1 : -1;
    if (a.percentageTop() != b.percentageTop())
        return BoardOrdering::greaterAnswer(a.percentageTop(), b.percentageTop());
    return a.percentageLeft() >= b.percentageLeft() ? 1 : -1;
}

// The same orders for sorting lists (full ties keep their list order).
template <class T>
void sortByNormalPosition(RecordList<T> &items)
{
    BoardOrdering::stableSortByKey(items, [](const std::shared_ptr<T> &item) {
        return std::make_tuple(BoardOrdering::positionKey(item->percentageTop()),
                               BoardOrdering::positionKey(item->percentageLeft()));
    });
}

template <class T>
void sortByStoryGroupsPosition(Story &story, RecordList<T> &items)
{
    BoardOrdering::stableSortByKey(items, [&story](const std::shared_ptr<T> &item) {
        const auto orders = groupAndStorySortOrders(story, item->beatBoardSectionUUID());
        return std::make_tuple(orders.first, orders.second,
                               BoardOrdering::positionKey(item->percentageTop()),
                               BoardOrdering::positionKey(item->percentageLeft()));
    });
}

} // namespace BoardPlacement
