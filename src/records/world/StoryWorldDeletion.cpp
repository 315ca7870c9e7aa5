// The deletions of characters, scene locations, things and relationships:
// each soft-deletes the object and every live row that names it, under one
// delete group and in one transaction, so one restore of the group brings
// all of it back and a failure part way leaves the file and texts unchanged.

#include "records/RecordDeletion.h"
#include "core/RecordQueries.h"
#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "records/board/BoardEntity.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"
#include "records/setups/PayoffEntity.h"
#include "records/setups/SetupEntity.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/RelationshipMember.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "records/world/WorldQueries.h"

#include <functional>

namespace {

enum class Membership { AsEntity, AsRelationship };

// Deletes the live rows of R that name the entity.
template <class R>
bool deleteByEntity(Story &story, const QString &uuid, const QString &deleteGroupUUID,
                    ChangeContext &context)
{
    return RecordDeletion::deleteWhere<R>(story, R::Col::EntityUUID, uuid, deleteGroupUUID,
                                          context);
}

// Runs the cascade of one story-world object of T: the object, its notes,
// attachment links, facts, tracking entries, board entities, its memberships
// (as an entity; a relationship's members come last), set-up and pay-off
// links, then sceneStep (the object's place in scenes).
template <class T>
bool deleteStoryWorldObject(Story &story, const QString &uuid, const QString &deleteGroupUUID,
                            ChangeContext &context, Membership membership,
                            const std::function<bool(WorldQueries::SavedRecords &)> &sceneStep)
{
    return WorldQueries::deleteWithDependants<T>(
        story, uuid, deleteGroupUUID, context, [&](WorldQueries::SavedRecords &saved) {
            return deleteByEntity<EntityNote>(story, uuid, deleteGroupUUID, context)
                   && deleteByEntity<EntityAttachment>(story, uuid, deleteGroupUUID, context)
                   && deleteByEntity<EntityFact>(story, uuid, deleteGroupUUID, context)
                   && deleteByEntity<EntityTracking>(story, uuid, deleteGroupUUID, context)
                   && deleteByEntity<BoardEntity>(story, uuid, deleteGroupUUID, context)
                   && (membership != Membership::AsEntity
                       || deleteByEntity<RelationshipMember>(story, uuid, deleteGroupUUID,
                                                             context))
                   && deleteByEntity<SetupEntity>(story, uuid, deleteGroupUUID, context)
                   && deleteByEntity<PayoffEntity>(story, uuid, deleteGroupUUID, context)
                   && sceneStep(saved)
                   && (membership != Membership::AsRelationship
                       || RecordDeletion::deleteWhere<RelationshipMember>(
                           story, RelationshipMember::Col::RelationshipUUID, uuid,
                           deleteGroupUUID, context));
        });
}

} // namespace

bool Character::deleteCharacter(Story &story, const QString &characterUUID,
                                const QString &deleteGroupUUID, ChangeContext &context)
{
    return deleteStoryWorldObject<Character>(
        story, characterUUID, deleteGroupUUID, context, Membership::AsEntity,
        [&](WorldQueries::SavedRecords &) {
            return RecordDeletion::deleteWhere<SceneCardCharacter>(
                story, SceneCardCharacter::Col::CharacterUUID, characterUUID, deleteGroupUUID,
                context);
        });
}

bool Thing::deleteThing(Story &story, const QString &thingUUID, const QString &deleteGroupUUID,
                        ChangeContext &context)
{
    return deleteStoryWorldObject<Thing>(story, thingUUID, deleteGroupUUID, context,
                                         Membership::AsEntity, [&](WorldQueries::SavedRecords &) {
                                             return RecordDeletion::deleteWhere<SceneCardThing>(
                                                 story, SceneCardThing::Col::ThingUUID, thingUUID,
                                                 deleteGroupUUID, context);
                                         });
}

bool Relationship::deleteRelationship(Story &story, const QString &relationshipUUID,
                                      const QString &deleteGroupUUID, ChangeContext &context)
{
    return deleteStoryWorldObject<Relationship>(
        story, relationshipUUID, deleteGroupUUID, context, Membership::AsRelationship,
        [&](WorldQueries::SavedRecords &) {
            return RecordDeletion::deleteWhere<SceneCardRelationship>(
                story, SceneCardRelationship::Col::RelationshipUUID, relationshipUUID,
                deleteGroupUUID, context);
        });
}

bool SceneLocation::deleteSceneLocation(Story &story, const QString &sceneLocationUUID,
                                        const QString &deleteGroupUUID, ChangeContext &context)
{
    // The scene cards stay: each loses its location by a save, an update record
    // in the same undo text, so that undoing the deletion gives it back.
    return deleteStoryWorldObject<SceneLocation>(
        story, sceneLocationUUID, deleteGroupUUID, context, Membership::AsEntity,
        [&](WorldQueries::SavedRecords &saved) {
            return WorldQueries::changeAndSaveWhere<SceneCard>(
                story, SceneCard::Col::SceneLocationUUID, sceneLocationUUID,
                [](SceneCard &card) { card.setSceneLocationUUID(QString()); }, context, saved);
        });
}
