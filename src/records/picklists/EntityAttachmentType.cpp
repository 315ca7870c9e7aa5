/*
 * Handles the attachment types of a project, which are grouped by entity type but share one table.
 * Listing, the title check and the last entry stay within one entity type, whereas the usage check
 * and the highest SortOrder look across the whole table. The work itself is done by the
 * RecordQueries templates.
 */
#include "EntityAttachmentType.h"

#include "master/MasterEntityAttachmentType.h"
#include "core/RecordQueries.h"
#include "core/Story.h"

void EntityAttachmentType::copyFromMasterEntityAttachmentType(
    const MasterEntityAttachmentType &master)
{
    copySameNamedColumns(master);
}

int EntityAttachmentType::sortEntityAttachmentTypesBySortOrder(
    const EntityAttachmentType &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool EntityAttachmentType::retainEntityAttachmentTypesForEntityTypeIntoItems(
    Story &story, qint64 entityType, RecordList<EntityAttachmentType> &items)
{
    // The entries left in items stay retained for the caller, who has to release them.
    return RecordQueries::retainWhere(story, items, Col::EntityType, entityType);
}

bool EntityAttachmentType::entityAttachmentTypeTitleExistsForEntityType(Story &story,
                                                                        const QString &title,
                                                                        qint64 entityType)
{
    // The same title may stand under two entity types: "Photo" under type 1 is not found when type
    // 2 is asked for.
    return RecordQueries::titleExistsForEntityType<EntityAttachmentType>(
        story, title, Qt::CaseInsensitive, entityType);
}

bool EntityAttachmentType::entityAttachmentTypeIsInUse(Story &story, const QString &uuid)
{
    return RecordQueries::isReferenced(story, EntityAttachmentRecord::staticTableInfo(),
                                       {EntityAttachmentRecord::EntityAttachmentTypeUUIDColumn},
                                       uuid);
}

qint64 EntityAttachmentType::maxEntityAttachmentTypeSortOrder(Story &story)
{
    // With entries at 4 for type 1 and 9 for type 2, this gives 9 for both.
    return RecordQueries::maxSortOrder<EntityAttachmentType>(story);
}

std::shared_ptr<EntityAttachmentType>
EntityAttachmentType::getLastEntityAttachmentTypeForEntityType(Story &story, qint64 entityType)
{
    // Looks within the entity type, so its SortOrder can lie below the maximum over the table.
    return RecordQueries::recordAtSortOrderEndForEntityType<EntityAttachmentType>(
        story, RecordQueries::End::Last, entityType);
}
