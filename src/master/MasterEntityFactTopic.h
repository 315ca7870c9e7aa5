#pragma once

#include "master/MasterOrdering.h"
#include "master/MasterRecordBases.h"

// A row of tblMasterEntityFactTopic: a default fact topic of one entity type.
class MasterEntityFactTopic final : public MasterEntityFactTopicRecord
{
public:
    // -1, 0 or +1 as this topic's SortOrder is lower than, equal to or higher than
    // other's. Sort lists with MasterOrdering::sortBySortOrder().
    int sortMasterEntityFactTopicsBySortOrder(const MasterEntityFactTopic &other) const
    {
        return MasterOrdering::compareSortOrder(*this, other);
    }
};
