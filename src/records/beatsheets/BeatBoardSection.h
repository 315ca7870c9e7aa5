#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/CopyableRecord.h"
#include "records/beatsheets/AdjustedPageNumbers.h"

class MasterBeatBoardSection;
class Story;

// A row of tblBeatBoardSection: one column of the board of a beat-sheet style.
// It lies in the band of one act (ActUUID), covers a page range on the style's
// page scale and names the section whose beat begins in it, or none for a
// column that continues a longer beat.
class BeatBoardSection final : public CopyableRecord<BeatBoardSectionRecord>,
                               public AdjustedPageNumbers
{
public:
    // Takes every column of the master board section, its key, style, act and
    // starting section included; DeletedFlag keeps its value.
    void copyFromMasterBeatBoardSection(const MasterBeatBoardSection &master);
    // Takes every column of the other board section but DeletedFlag, its key,
    // act and starting section included: a caller that wants a row of its own
    // inserts the copy under a new key and points the starting section itself.
    void copyFromBeatBoardSection(const BeatBoardSection &other);
    // -1, 0 or 1 as this SortOrder is below, equal to or above the other's, the
    // act playing no part; lists are sorted with MasterOrdering::sortBySortOrder.
    int sortBeatBoardSectionsBySortOrder(const BeatBoardSection &other) const;

    // Retains into items the style's live board sections that it does not hold
    // yet, in SortOrder (then key), after those it holds.
    static bool retainBeatBoardSectionsForBeatSheetStyleUUIDIntoItems(
        Story &story, const QString &beatSheetStyleUUID, RecordList<BeatBoardSection> &items);
};
