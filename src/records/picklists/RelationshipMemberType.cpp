/*
 * Maintains the member roles of a project's relationships. The entity type narrows the listing
 * alone: the title check, the usage check and the highest SortOrder run over the entries of all
 * entity types.
 */
#include "RelationshipMemberType.h"

#include "master/MasterRelationshipMemberType.h"
#include "core/RecordQueries.h"
#include "core/Story.h"

void RelationshipMemberType::copyFromMasterRelationshipMemberType(
    const MasterRelationshipMemberType &master)
{
    copySameNamedColumns(master);
}

int RelationshipMemberType::sortRelationshipMemberTypesBySortOrder(
    const RelationshipMemberType &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool RelationshipMemberType::retainRelationshipMemberTypesForEntityTypeIntoItems(
    Story &story, qint64 entityType, RecordList<RelationshipMemberType> &items)
{
    // The caller has to release the entries retained into items.
    return RecordQueries::retainWhere(story, items, Col::EntityType, entityType);
}

bool RelationshipMemberType::relationshipMemberTypeExists(Story &story, const QString &title)
{
    // No entity type is passed, so a "Mentor" listed for type 1 also makes "mentor" exist when an
    // entry for type 2 is planned.
    return RecordQueries::titleExists<RelationshipMemberType>(story, title, Qt::CaseInsensitive);
}

bool RelationshipMemberType::relationshipMemberTypeIsInUse(Story &story, const QString &uuid)
{
    // The key is looked for in the members' rows, not in the relationships themselves.
    return RecordQueries::isReferenced(story, RelationshipMemberRecord::staticTableInfo(),
                                       {RelationshipMemberRecord::RelationshipMemberTypeUUIDColumn},
                                       uuid);
}

qint64 RelationshipMemberType::maxRelationshipMemberTypeSortOrder(Story &story)
{
    return RecordQueries::maxSortOrder<RelationshipMemberType>(story);
}
