#pragma once

#include "master/MasterOrdering.h"
#include "master/MasterRecordBases.h"

// A row of tblMasterRelationshipType: a default relationship type.
class MasterRelationshipType final : public MasterRelationshipTypeRecord
{
public:
    // -1, 0 or +1 as this type's SortOrder is lower than, equal to or higher than
    // other's. Sort lists with MasterOrdering::sortBySortOrder().
    int sortMasterRelationshipTypesBySortOrder(const MasterRelationshipType &other) const
    {
        return MasterOrdering::compareSortOrder(*this, other);
    }
};
