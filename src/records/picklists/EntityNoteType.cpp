/*
 * Provides a project's note types for entities: copying from the master list, ordering, and
 * queries. An entity type narrows the listing, the title check and the search for the last entry;
 * the usage check goes by key and the highest SortOrder covers the whole table.
 */
#include "EntityNoteType.h"

#include "master/MasterEntityNoteType.h"
#include "core/RecordQueries.h"
#include "core/Story.h"

void EntityNoteType::copyFromMasterEntityNoteType(const MasterEntityNoteType &master)
{
    copySameNamedColumns(master);
}

int EntityNoteType::sortEntityNoteTypesBySortOrder(const EntityNoteType &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool EntityNoteType::retainEntityNoteTypesForEntityTypeIntoItems(Story &story, qint64 entityType,
                                                                 RecordList<EntityNoteType> &items)
{
    // What lands in items is retained on the caller's behalf and needs a release later.
    return RecordQueries::retainWhere(story, items, Col::EntityType, entityType);
}

bool EntityNoteType::entityEntityNoteTypeExistsForEntityType(Story &story, const QString &title,
                                                             qint64 entityType)
{
    // "Idea" clashes with "idea" under the same entity type, but not under another.
    return RecordQueries::titleExistsForEntityType<EntityNoteType>(
        story, title, Qt::CaseInsensitive, entityType);
}

bool EntityNoteType::entityNoteTypeIsInUse(Story &story, const QString &uuid)
{
    return RecordQueries::isReferenced(story, EntityNoteRecord::staticTableInfo(),
                                       {EntityNoteRecord::EntityNoteTypeUUIDColumn}, uuid);
}

qint64 EntityNoteType::maxEntityNoteTypeSortOrder(Story &story)
{
    return RecordQueries::maxSortOrder<EntityNoteType>(story);
}

std::shared_ptr<EntityNoteType>
EntityNoteType::getLastEntityNoteTypeForEntityType(Story &story, qint64 entityType)
{
    // If type 1 has SortOrders 2 and 5 and type 2 has 8, asking for type 1 gives the entry at 5,
    // although the table's maximum is 8.
    return RecordQueries::recordAtSortOrderEndForEntityType<EntityNoteType>(
        story, RecordQueries::End::Last, entityType);
}
