#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/CopyableRecord.h"
#include "records/beatsheets/AdjustedPageNumbers.h"

class MasterBeatSheetSection;
class Story;

// A row of tblBeatSheetSection: one beat of a beat-sheet style, with its page
// range on the style's own page scale. Every beat sheet of the style shares the
// style's sections.
class BeatSheetSection final : public CopyableRecord<BeatSheetSectionRecord>,
                               public AdjustedPageNumbers
{
public:
    // Takes every column of the master section, its key and style included;
    // DeletedFlag keeps its value.
    void copyFromMasterBeatSheetSection(const MasterBeatSheetSection &master);
    // Takes every column of the other section but DeletedFlag, its key included:
    // a caller that wants a row of its own inserts the copy under a new key.
    void copyFromBeatSheetSection(const BeatSheetSection &other);
    // -1, 0 or 1 as this SortOrder is below, equal to or above the other's; lists
    // are sorted with MasterOrdering::sortBySortOrder, which also orders the ties.
    int sortBeatSheetSectionsBySortOrder(const BeatSheetSection &other) const;

    // Retains into items the style's live sections that it does not hold yet, in
    // SortOrder (then key), after those it holds.
    static bool retainBeatSheetSectionsForBeatSheetStyleUUIDIntoItems(
        Story &story, const QString &beatSheetStyleUUID, RecordList<BeatSheetSection> &items);
};
