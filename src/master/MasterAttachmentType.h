#pragma once

#include "master/MasterOrdering.h"
#include "master/MasterRecordBases.h"

// A row of tblMasterAttachmentType: a default type of attachment on the notes board.
class MasterAttachmentType final : public MasterAttachmentTypeRecord
{
public:
    // -1, 0 or +1 as this type's SortOrder is lower than, equal to or higher than
    // other's. Sort lists with MasterOrdering::sortBySortOrder().
    int sortMasterAttachmentTypesBySortOrder(const MasterAttachmentType &other) const
    {
        return MasterOrdering::compareSortOrder(*this, other);
    }
};
