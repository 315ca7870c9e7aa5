#pragma once

#include "master/MasterOrdering.h"
#include "master/MasterRecordBases.h"

// A row of tblMasterBeatSheetSection: one beat of a master beat-sheet style.
class MasterBeatSheetSection final : public MasterBeatSheetSectionRecord
{
public:
    // -1 when this section's SortOrder is the lower, +1 otherwise: equal orders answer
    // +1 either way. Sort lists with MasterOrdering::sortBySortOrder().
    int sortMasterBeatSheetSectionsBySortOrder(const MasterBeatSheetSection &other) const
    {
        return MasterOrdering::compareSortOrderNeverSame(*this, other);
    }
};
