#pragma once

#include "master/MasterOrdering.h"
#include "master/MasterRecordBases.h"

// A row of tblMasterBeatSheetStyle: a named page plan with its sections and
// board sections.
class MasterBeatSheetStyle final : public MasterBeatSheetStyleRecord
{
public:
    // -1, 0 or +1 by title ignoring letter case. Sort lists with
    // MasterOrdering::sortByTitle().
    int sortMasterBeatSheetStylesByTitle(const MasterBeatSheetStyle &other) const
    {
        return MasterOrdering::compareTitles(title(), other.title());
    }
};
