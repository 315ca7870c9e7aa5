/*
 * Decides from a board's flags and filter rows whether a card, label or sequence is shown.
 * showsObject sorts out what the object is and where it lies, then hands a card to showsEntity,
 * which asks the flag of the card's own kind and the filter rows naming it before it reads linked
 * rows from the project. A set-up or pay-off is then judged by its linked objects, a scene card by
 * its location and five link tables. A failed read counts as no match, so it can leave a card
 * hidden but does not stop the other tests.
 */
#include "viewmodels/boards/BoardVisibility.h"

#include "core/RecordQueries.h"
#include "core/Story.h"
#include "records/annotations/AnnotationSearch.h"
#include "records/board/Board.h"
#include "records/board/BoardEntityPayoff.h"
#include "records/board/BoardEntitySetup.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"
#include "records/setups/PayoffEntity.h"
#include "records/setups/SetupEntity.h"

namespace BoardVisibility {

namespace {

// A filter row's entity type is the code of an annotation owner's kind.
using enum AnnotationSearch::EntityType;

// Whether a filter row names uuid; of one kind, or of any kind (kind 0).
bool filterNames(const Board &board, qint64 kind, const QString &uuid)
{
    // An unset location, colour code or link arrives here as an empty UUID, which must not match a
    // filter row whose own UUID is empty.
    if (uuid.isEmpty())
        return false;
    for (const auto &filter : board.boardFilterEntities) {
        if ((kind == 0 || filter->entityType() == kind) && filter->entityUUID() == uuid)
            return true;
    }
    return false;
}

// Only the value 1 counts as on; 0 and every other value leave the kind to the filter rows.
bool flagOn(const Board &board, qint64 kind)
{
    return board.showFlagForEntityType(kind) == 1;
}

// A row selects the entity itself: a colour-code row one of its scene card's
// colour codes, a row of another kind its object.
bool filterSelects(Story &project, const Board &board, const BoardEntity &entity)
{
    for (const auto &filter : board.boardFilterEntities) {
        // Scene card rows are passed over because their UUID is a colour code's, not a scene's;
        // they are compared with the six colour codes below.
        if (filter->entityType() != SceneCardEntity && filter->entityUUID() == entity.entityUUID()
            && !entity.entityUUID().isEmpty())
            return true;
    }
    if (entity.entityType() != SceneCardEntity)
        return false;
    const auto scene = records<SceneCard>(project).getForUUID(entity.entityUUID());
    if (!scene)
        return false;
    // One match among the six is enough, and unset codes drop out in filterNames.
    for (const QString &colour : {scene->colorCode1UUID(), scene->colorCode2UUID(),
                                  scene->colorCode3UUID(), scene->colorCode4UUID(),
                                  scene->colorCode5UUID(), scene->colorCode6UUID()}) {
        if (filterNames(board, SceneCardEntity, colour))
            return true;
    }
    return false;
}

// The objects linked to a set-up or a pay-off (SetupEntity, PayoffEntity).
template <class Link>
bool linkedObjectsShow(const Board &board, const RecordList<Link> &links)
{
    // A flag counts only with a link of its kind. With just the thing flag on, a set-up linked to
    // one character fails here and can still pass below, if a filter row names that character.
    for (qint64 kind : {CharacterEntity, SceneLocationEntity, ThingEntity, RelationshipEntity}) {
        if (!flagOn(board, kind))
            continue;
        for (const auto &link : links) {
            if (link->entityType() == kind)
                return true;
        }
    }
    // Kind 0 lets a row of any type name the linked object, whereas membersShow asks for a row of
    // the member's own kind.
    for (const auto &link : links) {
        if (filterNames(board, 0, link->entityUUID()))
            return true;
    }
    return false;
}

// A scene card's members of one kind: any, with the kind's flag on, or one
// named by a filter row of that kind.
template <class Member>
bool membersShow(Story &project, const Board &board, qint64 kind, const QString &ownerUUID,
                 ColumnOf<Member> ownerColumn, QString (Member::*memberUUID)() const)
{
    RecordList<Member> members;
    if (!RecordQueries::retainLiveWhere(project, members, {ownerColumn}, {ownerUUID}))
        return false;
    if (!members.empty() && flagOn(board, kind))
        return true;
    for (const auto &member : members) {
        // The getter comes in as a pointer to member, such as characterUUID for
        // SceneCardCharacter, so one template serves all five link tables.
        if (filterNames(board, kind, ((*member).*memberUUID)()))
            return true;
    }
    return false;
}

// The first test that succeeds ends the search, so later link tables are not read. Characters,
// things and relationships are looked up by the scene's UUID, set-ups and pay-offs by this card's
// own UUID: two cards of one scene can therefore differ in the last two.
bool sceneCardShows(Story &project, const Board &board, const BoardEntity &entity)
{
    const QString sceneUUID = entity.entityUUID();
    // A scene that is not found skips the location test only; the link rows are still looked up by
    // its UUID.
    if (const auto scene = records<SceneCard>(project).getForUUID(sceneUUID)) {
        const QString location = scene->sceneLocationUUID();
        if (!location.isEmpty()
            && (flagOn(board, SceneLocationEntity)
                || filterNames(board, SceneLocationEntity, location)))
            return true;
    }
    return membersShow<SceneCardCharacter>(project, board, CharacterEntity, sceneUUID,
                                           SceneCardCharacter::Col::SceneCardUUID,
                                           &SceneCardCharacter::characterUUID)
           || membersShow<SceneCardThing>(project, board, ThingEntity, sceneUUID,
                                          SceneCardThing::Col::SceneCardUUID,
                                          &SceneCardThing::thingUUID)
           || membersShow<SceneCardRelationship>(project, board, RelationshipEntity, sceneUUID,
                                                 SceneCardRelationship::Col::SceneCardUUID,
                                                 &SceneCardRelationship::relationshipUUID)
           || membersShow<BoardEntitySetup>(project, board, SetupEntityType,
                                            entity.boardEntityUUID(),
                                            BoardEntitySetup::Col::BoardEntityUUID,
                                            &BoardEntitySetup::setupUUID)
           || membersShow<BoardEntityPayoff>(project, board, PayoffEntityType,
                                             entity.boardEntityUUID(),
                                             BoardEntityPayoff::Col::BoardEntityUUID,
                                             &BoardEntityPayoff::payoffUUID);
}

} // namespace

bool showsEntity(Story &project, const Board &board, const BoardEntity &entity,
                 bool storyGroupBoard)
{
    const qint64 kind = entity.entityType();
    if (flagOn(board, kind))
        return true;
    // This return comes before the scene is read, so colour codes and linked objects have no say
    // on a story-group board.
    if (storyGroupBoard)
        return filterNames(board, 0, entity.entityUUID());
    if (filterSelects(project, board, entity))
        return true;
    switch (kind) {
    case SetupEntityType: {
        RecordList<SetupEntity> links;
        return SetupEntity::retainSetupEntitiesForSetupUUIDIntoItems(project, entity.entityUUID(),
                                                                     links)
               && linkedObjectsShow(board, links);
    }
    case PayoffEntityType: {
        RecordList<PayoffEntity> links;
        return PayoffEntity::retainPayoffEntitiesForPayoffUUIDIntoItems(project,
                                                                        entity.entityUUID(), links)
               && linkedObjectsShow(board, links);
    }
    case SceneCardEntity:
        return sceneCardShows(project, board, entity);
    default:
        return false;
    }
}

bool showsLabel(const Board &board)
{
    return board.showLabelsFlag() == 1;
}

bool showsSequence(const Board &board, const BoardSequence &sequence)
{
    return board.showSceneCardsFlag() == 1 && sequence.onBoardFlag() == 1;
}

bool showsObject(Story &project, const Board &board, const BoardObject &object,
                 bool storyGroupBoard, bool holdingArea, bool ignoreFiltering)
{
    if (BoardObjects::label(object))
        return showsLabel(board);
    // ignoreFiltering is not asked for a sequence: outside the holding area it still needs the
    // scene cards' flag.
    if (const auto sequence = BoardObjects::sequence(object))
        return holdingArea ? sequence->onBoardFlag() == 2 : showsSequence(board, *sequence);
    // What is neither a label nor a sequence is taken to be a card and used without a null test,
    // so the object must hold one.
    const auto entity = BoardObjects::entity(object);
    if (holdingArea)
        return entity->onBoardFlag() == 2;
    // This stands before ignoreFiltering, so switching the filter off does not bring a held card
    // (flag 2) onto the board.
    if (entity->onBoardFlag() != 1)
        return false;
    return ignoreFiltering || showsEntity(project, board, *entity, storyGroupBoard);
}

} // namespace BoardVisibility
