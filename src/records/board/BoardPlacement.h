#pragma once

#include <QString>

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

} // namespace BoardPlacement
