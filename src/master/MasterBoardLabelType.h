#pragma once

#include "master/MasterOrdering.h"
#include "master/MasterRecordBases.h"

// A row of tblMasterBoardLabelType: a default type of board label.
class MasterBoardLabelType final : public MasterBoardLabelTypeRecord
{
public:
    // -1, 0 or +1 as this type's SortOrder is lower than, equal to or higher than
    // other's. Sort lists with MasterOrdering::sortBySortOrder().
    int sortMasterBoardLabelTypesBySortOrder(const MasterBoardLabelType &other) const
    {
        return MasterOrdering::compareSortOrder(*this, other);
    }
};
