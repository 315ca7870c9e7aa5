#pragma once

#include "master/MasterOrdering.h"
#include "master/MasterRecordBases.h"

// A row of tblMasterEntityNoteType: a default note type of one entity type.
class MasterEntityNoteType final : public MasterEntityNoteTypeRecord
{
public:
    // -1, 0 or +1 as this type's SortOrder is lower than, equal to or higher than
    // other's. Sort lists with MasterOrdering::sortBySortOrder().
    int sortMasterEntityNotesTypesBySortOrder(const MasterEntityNoteType &other) const
    {
        return MasterOrdering::compareSortOrder(*this, other);
    }
};
