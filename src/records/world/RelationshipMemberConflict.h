#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/ColumnUpdate.h"

class Story;

// A row of tblRelationshipMemberConflict: one conflict of a relationship
// member with its resolution, in the member's conflict order.
class RelationshipMemberConflict final : public ColumnUpdatable<RelationshipMemberConflictRecord>
{
public:
    // -1, 0 or 1 by SortOrder alone.
    int sortRelationshipMemberConflictsBySortOrder(const RelationshipMemberConflict &other) const;

    // The member's live conflicts, in no set order; false when the rows could
    // not be read.
    static bool retainRelationshipMemberConflictsForRelationshipMemberUUIDIntoItems(
        Story &story, const QString &relationshipMemberUUID,
        RecordList<RelationshipMemberConflict> &items);
};
