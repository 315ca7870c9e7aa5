#pragma once

#include "master/MasterOrdering.h"
#include "master/MasterRecordBases.h"

// A row of tblMasterColorCode: a default scene colour code.
class MasterColorCode final : public MasterColorCodeRecord
{
public:
    // -1, 0 or +1 as this colour code's SortOrder is lower than, equal to or higher than
    // other's. Sort lists with MasterOrdering::sortBySortOrder().
    int sortMasterColorCodesBySortOrder(const MasterColorCode &other) const
    {
        return MasterOrdering::compareSortOrder(*this, other);
    }
};
