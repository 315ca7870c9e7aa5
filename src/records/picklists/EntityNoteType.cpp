#include "EntityNoteType.h"

#include "master/MasterEntityNoteType.h"
#include "records/RecordQueries.h"

void EntityNoteType::copyFromMasterEntityNoteType(const MasterEntityNoteType &master)
{
    copySameNamedColumns(master);
}

int EntityNoteType::sortEntityNoteTypesBySortOrder(const EntityNoteType &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

void EntityNoteType::retainEntityNoteTypesForEntityTypeIntoItems(Story &story, qint64 entityType,
                                                                 RecordList<EntityNoteType> &items)
{
    RecordQueries::retainWhere(story, items, QStringLiteral("EntityType"), entityType);
}

bool EntityNoteType::entityEntityNoteTypeExistsForEntityType(Story &story, const QString &title,
                                                             qint64 entityType)
{
    return RecordQueries::titleExists(story, staticTableInfo(), title, Qt::CaseInsensitive,
                                      entityType);
}

bool EntityNoteType::entityNoteTypeIsInUse(Story &story, const QString &uuid)
{
    return RecordQueries::isReferenced(story, EntityNoteRecord::staticTableInfo(),
                                       {EntityNoteRecord::EntityNoteTypeUUIDColumn}, uuid);
}

qint64 EntityNoteType::maxEntityNoteTypeSortOrder(Story &story)
{
    return RecordQueries::maxSortOrder(story, staticTableInfo());
}

std::shared_ptr<EntityNoteType>
EntityNoteType::getLastEntityNoteTypeForEntityType(Story &story, qint64 entityType)
{
    return RecordQueries::recordAtSortOrderEnd<EntityNoteType>(story, RecordQueries::End::Last,
                                                               entityType);
}
