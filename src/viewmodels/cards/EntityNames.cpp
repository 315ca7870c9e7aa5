#include "EntityNames.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

namespace EntityNames {

namespace {

template <class T>
QString titleOf(Story &story, const QString &uuid)
{
    const auto record = records<T>(story).getForUUID(uuid);
    return record ? record->title() : QString();
}

} // namespace

QString nameOfEntity(Story &story, qint64 entityType, const QString &entityUUID)
{
    switch (entityType) {
    case 1: {
        const auto character = records<Character>(story).getForUUID(entityUUID);
        return character ? character->characterName() : QString();
    }
    case 2:
        return titleOf<SceneLocation>(story, entityUUID);
    case 3:
        return titleOf<Thing>(story, entityUUID);
    case 4:
        return titleOf<Relationship>(story, entityUUID);
    default:
        return QString();
    }
}

} // namespace EntityNames
