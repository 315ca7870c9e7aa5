#pragma once

#include "master/MasterOrdering.h"
#include "master/MasterRecordBases.h"

// A row of tblMasterNoteType: a default type of general note.
class MasterNoteType final : public MasterNoteTypeRecord
{
public:
    // -1, 0 or +1 as this type's SortOrder is lower than, equal to or higher than
    // other's. Sort lists with MasterOrdering::sortBySortOrder().
    int sortMasterNoteTypesBySortOrder(const MasterNoteType &other) const
    {
        return MasterOrdering::compareSortOrder(*this, other);
    }
};
