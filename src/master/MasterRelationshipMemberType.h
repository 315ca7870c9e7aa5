#pragma once

#include "master/MasterOrdering.h"
#include "master/MasterRecordBases.h"

// A row of tblMasterRelationshipMemberType: a default member type of the
// characters, scene locations or things (EntityType 1, 2, 3) in relationships.
class MasterRelationshipMemberType final : public MasterRelationshipMemberTypeRecord
{
public:
    // -1, 0 or +1 as this type's SortOrder is lower than, equal to or higher than
    // other's. Sort lists with MasterOrdering::sortBySortOrder().
    int sortMasterRelationshipMemberTypesBySortOrder(
        const MasterRelationshipMemberType &other) const
    {
        return MasterOrdering::compareSortOrder(*this, other);
    }
};
