#include "RelationshipMemberType.h"

#include "master/MasterRelationshipMemberType.h"
#include "records/RecordQueries.h"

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

void RelationshipMemberType::retainRelationshipMemberTypesForEntityTypeIntoItems(
    Story &story, qint64 entityType, RecordList<RelationshipMemberType> &items)
{
    RecordQueries::retainWhere(story, items, QStringLiteral("EntityType"), entityType);
}

bool RelationshipMemberType::relationshipMemberTypeExists(Story &story, const QString &title)
{
    return RecordQueries::titleExists(story, staticTableInfo(), title, Qt::CaseInsensitive);
}

bool RelationshipMemberType::relationshipMemberTypeIsInUse(Story &story, const QString &uuid)
{
    return RecordQueries::isReferenced(story, RelationshipMemberRecord::staticTableInfo(),
                                       {RelationshipMemberRecord::RelationshipMemberTypeUUIDColumn},
                                       uuid);
}

qint64 RelationshipMemberType::maxRelationshipMemberTypeSortOrder(Story &story)
{
    return RecordQueries::maxSortOrder(story, staticTableInfo());
}
