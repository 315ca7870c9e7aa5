#pragma once

#include "master/MasterOrdering.h"
#include "master/MasterRecordBases.h"

// A row of tblMasterCharacterType: a default character type.
class MasterCharacterType final : public MasterCharacterTypeRecord
{
public:
    // -1, 0 or +1 as this type's SortOrder is lower than, equal to or higher than
    // other's. Sort lists with MasterOrdering::sortBySortOrder().
    int sortMasterCharacterTypesBySortOrder(const MasterCharacterType &other) const
    {
        return MasterOrdering::compareSortOrder(*this, other);
    }
};
