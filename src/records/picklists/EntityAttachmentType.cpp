#include "EntityAttachmentType.h"

#include "master/MasterEntityAttachmentType.h"
#include "records/RecordQueries.h"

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

void EntityAttachmentType::retainEntityAttachmentTypesForEntityTypeIntoItems(
    Story &story, qint64 entityType, RecordList<EntityAttachmentType> &items)
{
    RecordQueries::retainWhere(story, items, QStringLiteral("EntityType"), entityType);
}

bool EntityAttachmentType::entityAttachmentTypeTitleExistsForEntityType(Story &story,
                                                                        const QString &title,
                                                                        qint64 entityType)
{
    return RecordQueries::titleExists(story, staticTableInfo(), title, Qt::CaseInsensitive,
                                      entityType);
}

bool EntityAttachmentType::entityAttachmentTypeIsInUse(Story &story, const QString &uuid)
{
    return RecordQueries::isReferenced(story, EntityAttachmentRecord::staticTableInfo(),
                                       {EntityAttachmentRecord::EntityAttachmentTypeUUIDColumn},
                                       uuid);
}

qint64 EntityAttachmentType::maxEntityAttachmentTypeSortOrder(Story &story)
{
    return RecordQueries::maxSortOrder(story, staticTableInfo());
}

std::shared_ptr<EntityAttachmentType>
EntityAttachmentType::getLastEntityAttachmentTypeForEntityType(Story &story, qint64 entityType)
{
    return RecordQueries::recordAtSortOrderEnd<EntityAttachmentType>(
        story, RecordQueries::End::Last, entityType);
}
