/*
 * Copies relationship types from the master list into a project, compares them by SortOrder, and
 * lets RecordQueries find taken titles, entries in use and the highest SortOrder.
 */
#include "RelationshipType.h"

#include "master/MasterRelationshipType.h"
#include "core/RecordQueries.h"
#include "core/Story.h"

void RelationshipType::copyFromMasterRelationshiptype(const MasterRelationshipType &master)
{
    copySameNamedColumns(master);
}

int RelationshipType::sortRelationshipTypesBySortOrder(const RelationshipType &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool RelationshipType::relationshipTypeExists(Story &story, const QString &title)
{
    // A live "Family" is found for "family" too.
    return RecordQueries::titleExists<RelationshipType>(story, title, Qt::CaseInsensitive);
}

bool RelationshipType::relationshipTypeIsInUse(Story &story, const QString &uuid)
{
    // Checks the relationships' own type column; the roles of their members are a separate list
    // with its own check.
    return RecordQueries::isReferenced(story, RelationshipRecord::staticTableInfo(),
                                       {RelationshipRecord::RelationshipTypeUUIDColumn}, uuid);
}

qint64 RelationshipType::maxRelationshipTypeSortOrder(Story &story)
{
    return RecordQueries::maxSortOrder<RelationshipType>(story);
}
