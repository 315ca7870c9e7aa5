#pragma once

#include "master/MasterOrdering.h"
#include "master/MasterRecordBases.h"

// A row of tblMasterEntityAttachmentType: a default attachment type of one entity type.
class MasterEntityAttachmentType final : public MasterEntityAttachmentTypeRecord
{
public:
    // -1, 0 or +1 as this type's SortOrder is lower than, equal to or higher than
    // other's. Sort lists with MasterOrdering::sortBySortOrder().
    int sortMasterEntityAttachmentTypesOnSortOrder(const MasterEntityAttachmentType &other) const
    {
        return MasterOrdering::compareSortOrder(*this, other);
    }
};
