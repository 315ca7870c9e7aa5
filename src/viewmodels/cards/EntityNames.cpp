/*
 * Looks up a story-world record by entity type and key, and reads its name or description without
 * the caller knowing its class. Lookup picks the class from the type number, while the readers go
 * by the record's actual class, so they also work on a record already at hand.
 */
#include "EntityNames.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

namespace EntityNames {

namespace {

// The table number of entity type 1 to 4; -1 for another.
int tableOfEntityType(qint64 entityType)
{
    switch (entityType) {
    case 1: return Character::kTableNumber;
    case 2: return SceneLocation::kTableNumber;
    case 3: return Thing::kTableNumber;
    case 4: return Relationship::kTableNumber;
    // No valid table number, which isOfEntityType tests for before comparing.
    default: return -1;
    }
}

} // namespace

RecordPointer recordOfEntity(Story &story, qint64 entityType, const QString &entityUUID)
{
    switch (entityType) {
    case 1: return records<Character>(story).getForUUID(entityUUID);
    case 2: return records<SceneLocation>(story).getForUUID(entityUUID);
    case 3: return records<Thing>(story).getForUUID(entityUUID);
    case 4: return records<Relationship>(story).getForUUID(entityUUID);
    default: return nullptr;
    }
}

QString nameOfEntity(Story &story, qint64 entityType, const QString &entityUUID)
{
    // The temporary pointer holds the record until nameOf has returned, and the name is handed
    // back by value.
    return nameOf(recordOfEntity(story, entityType, entityUUID).get());
}

QString nameOf(const BaseDatabaseObject *record)
{
    // Characters are handled first because their name comes from characterName() rather than
    // title(); a null record fails this cast and goes on to readAs.
    if (const auto *character = dynamic_cast<const Character *>(record))
        return character->characterName();
    return readAs<SceneLocation, Thing, Relationship>(record,
                                                      [](const auto &object) { return object.title(); });
}

QString descriptionOf(const BaseDatabaseObject *record)
{
    return readAs<Character, SceneLocation, Thing, Relationship>(
        record, [](const auto &object) { return object.description(); });
}

bool isOfEntityType(const BaseDatabaseObject *record, qint64 entityType)
{
    const int table = tableOfEntityType(entityType);
    // The null test must stay first, as the last operand dereferences the record.
    return record && table >= 0 && record->tableInfo().number() == table;
}

} // namespace EntityNames
