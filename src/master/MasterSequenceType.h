#pragma once

#include "master/MasterOrdering.h"
#include "master/MasterRecordBases.h"

// A row of tblMasterSequenceType: a default type of board sequence.
class MasterSequenceType final : public MasterSequenceTypeRecord
{
public:
    // -1, 0 or +1 as this type's SortOrder is lower than, equal to or higher than
    // other's. Sort lists with MasterOrdering::sortBySortOrder().
    int sortMasterSequenceTypesBySortOrder(const MasterSequenceType &other) const
    {
        return MasterOrdering::compareSortOrder(*this, other);
    }
};
