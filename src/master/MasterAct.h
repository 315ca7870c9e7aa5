#pragma once

#include "master/MasterOrdering.h"
#include "master/MasterRecordBases.h"

// A row of tblMasterAct: one of the default acts that every new project copies.
class MasterAct final : public MasterActRecord
{
public:
    // -1 when this act's SortOrder is the lower, +1 otherwise: equal orders answer
    // +1 either way. Sort lists with MasterOrdering::sortBySortOrder().
    int sortMasterActsBySortOrder(const MasterAct &other) const
    {
        return MasterOrdering::compareSortOrderNeverSame(*this, other);
    }
};
