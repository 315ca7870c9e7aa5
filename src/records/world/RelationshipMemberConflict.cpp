/*
 * Hands ordering to MasterOrdering and reading to RecordQueries. The read passes no order column,
 * so a caller that needs the member's conflict order sorts the list afterwards with the
 * comparator.
 */
#include "RelationshipMemberConflict.h"

#include "master/MasterOrdering.h"
#include "core/RecordQueries.h"
#include "core/Story.h"

int RelationshipMemberConflict::sortRelationshipMemberConflictsBySortOrder(
    const RelationshipMemberConflict &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool RelationshipMemberConflict::
    retainRelationshipMemberConflictsForRelationshipMemberUUIDIntoItems(
        Story &story, const QString &relationshipMemberUUID,
        RecordList<RelationshipMemberConflict> &items)
{
    return RecordQueries::retainWhere<RelationshipMemberConflict>(
        story, items, Col::RelationshipMemberUUID, relationshipMemberUUID);
}
