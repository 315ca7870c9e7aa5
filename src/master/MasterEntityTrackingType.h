#pragma once

#include "master/MasterOrdering.h"
#include "master/MasterRecordBases.h"

// A row of tblMasterEntityTrackingType: a default tracking type of one entity type.
class MasterEntityTrackingType final : public MasterEntityTrackingTypeRecord
{
public:
    // -1, 0 or +1 as this type's SortOrder is lower than, equal to or higher than
    // other's. Sort lists with MasterOrdering::sortBySortOrder().
    int sortMasterEntityTrackingTypesBySortOrder(const MasterEntityTrackingType &other) const
    {
        return MasterOrdering::compareSortOrder(*this, other);
    }
};
