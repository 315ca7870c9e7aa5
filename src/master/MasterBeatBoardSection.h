#pragma once

#include "master/MasterOrdering.h"
#include "master/MasterRecordBases.h"

// A row of tblMasterBeatBoardSection: one column of the board of a master
// beat-sheet style, in the band of one master act.
class MasterBeatBoardSection final : public MasterBeatBoardSectionRecord
{
public:
    // -1 when this board section's SortOrder is the lower, +1 otherwise: equal orders answer
    // +1 either way. Sort lists with MasterOrdering::sortBySortOrder().
    int sortMasterBeatBoardSectionsBySortOrder(const MasterBeatBoardSection &other) const
    {
        return MasterOrdering::compareSortOrderNeverSame(*this, other);
    }
};
