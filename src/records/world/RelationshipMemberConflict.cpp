#include "RelationshipMemberConflict.h"

#include "master/MasterOrdering.h"
#include "records/RecordQueries.h"

int RelationshipMemberConflict::sortRelationshipMemberConflictsBySortOrder(
    const RelationshipMemberConflict &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

void RelationshipMemberConflict::
    retainRelationshipMemberConflictsForRelationshipMemberUUIDIntoItems(
        Story &story, const QString &relationshipMemberUUID,
        RecordList<RelationshipMemberConflict> &items)
{
    RecordQueries::retainWhere(story, items, QStringLiteral("RelationshipMemberUUID"),
                               relationshipMemberUUID);
}
