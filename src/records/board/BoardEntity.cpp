/*
 * Copies, orders, looks up and deletes the cards of boards. The lookups fill a caller's list with
 * live records, and differ in whether they ask for a place on the board: flag 1 for the canvas, 2
 * for the blotbox, or no flag for cards wherever they stand. Ordering comes in two forms, a
 * pairwise comparison that finds sections through the card's owner and a list sort that is given
 * the story. Deletion takes a card's tracking entries with it in one transaction.
 */
#include "BoardEntity.h"

#include "core/Story.h"
#include "records/RecordDeletion.h"
#include "records/annotations/EntityTracking.h"
#include "records/board/BoardOrdering.h"
#include "records/board/BoardPlacement.h"

#include <tuple>

namespace {

// Kind rank at one spot on a beat-sheet board: other kinds by type, scene
// cards last.
qint64 normalKindRank(const BoardEntity &entity)
{
    // The rank holds as long as the other type codes stay below 1000: a card of type 5 ranks 5 and
    // comes before a scene card at the same spot.
    return entity.entityType() == BoardEntity::kSceneCardType ? 1000 : entity.entityType();
}

} // namespace

// Takes over the source's identity as well, so a caller that wants a separate card must set a new
// UUID afterwards, as the board copying does. A field added to the record has to be added here
// too, or copies lose it.
void BoardEntity::copyBoardEntity(const BoardEntity &other)
{
    setBoardEntityUUID(other.boardEntityUUID());
    setBoardUUID(other.boardUUID());
    setEntityType(other.entityType());
    setEntityUUID(other.entityUUID());
    setBeatBoardSectionUUID(other.beatBoardSectionUUID());
    setPageNumber(other.pageNumber());
    setOnBoardFlag(other.onBoardFlag());
    setPercentageLeft(other.percentageLeft());
    setPercentageTop(other.percentageTop());
    setWidth(other.width());
    setHeight(other.height());
    setDescription(other.description());
    // Still names the source's scene card. When a whole board is copied, EntityCopies::insertAll
    // redirects it to the copy.
    setSceneCardBoardEntityUUID(other.sceneCardBoardEntityUUID());
}

// Answers 1 when this card comes after the other and -1 when it comes before, by section, then
// left, then top, then kind. Section orders 2 and 5 answer -1 whatever the positions are.
int BoardEntity::sortBoardEntitiesByNormalLayoutBoardPosition(const BoardEntity &other) const
{
    // Without an owner both sections count as 0, so the position decides. The other card's section
    // is looked up through this card's owner too.
    const qint64 mine =
        owner() ? BoardPlacement::sectionSortOrder(*owner(), beatBoardSectionUUID()) : 0;
    const qint64 theirs =
        owner() ? BoardPlacement::sectionSortOrder(*owner(), other.beatBoardSectionUUID()) : 0;
    if (mine != theirs)
        return mine > theirs ? 1 : -1;
    if (percentageLeft() != other.percentageLeft())
        return BoardOrdering::greaterAnswer(percentageLeft(), other.percentageLeft());
    // Counts only for cards with exactly the same left value.
    if (percentageTop() != other.percentageTop())
        return BoardOrdering::greaterAnswer(percentageTop(), other.percentageTop());
    const bool sceneCard = entityType() == kSceneCardType;
    const bool otherSceneCard = other.entityType() == kSceneCardType;
    // Scene cards go behind other kinds whatever their type code, so this has to be settled before
    // the codes are compared.
    if (sceneCard != otherSceneCard)
        return sceneCard ? 1 : -1;
    return entityType() >= other.entityType() ? 1 : -1;
}

int BoardEntity::sortBoardEntitiesByStoryGroupsLayoutBoardPosition(const BoardEntity &other) const
{
    return BoardPlacement::compareStoryGroupsPosition(*this, other);
}

void BoardEntity::sortByNormalLayoutBoardPosition(Story &story, RecordList<BoardEntity> &items)
{
    // Tuples compare from left to right, so a later key matters only when the earlier ones are
    // equal. Two cards in the same section and at the same spot, one of type 3 and one a scene
    // card, are told apart by 3 against 1000.
    BoardOrdering::stableSortByKey(items, [&story](const std::shared_ptr<BoardEntity> &entity) {
        return std::make_tuple(BoardPlacement::sectionSortOrder(story, entity->beatBoardSectionUUID()),
                               BoardOrdering::positionKey(entity->percentageLeft()),
                               BoardOrdering::positionKey(entity->percentageTop()),
                               normalKindRank(*entity));
    });
}

void BoardEntity::sortByStoryGroupsLayoutBoardPosition(Story &story,
                                                       RecordList<BoardEntity> &items)
{
    BoardPlacement::sortByStoryGroupsPosition(story, items);
}

bool BoardEntity::retainOnBoardBoardEntitiesForBoardUUIDIntoItems(Story &story,
                                                                  const QString &boardUUID,
                                                                  RecordList<BoardEntity> &items)
{
    // Columns and values are matched by position, so both lists must keep the same order and
    // length.
    return RecordQueries::retainLiveWhere(story, items, {BoardEntity::Col::BoardUUID, BoardEntity::Col::OnBoardFlag}, {boardUUID, 1});
}

bool BoardEntity::retainOffBoardBoardEntitiesForBoardUUIDIntoItems(Story &story,
                                                                   const QString &boardUUID,
                                                                   RecordList<BoardEntity> &items)
{
    return RecordQueries::retainLiveWhere(story, items, {BoardEntity::Col::BoardUUID, BoardEntity::Col::OnBoardFlag}, {boardUUID, 2});
}

bool BoardEntity::retainBoardEntitiesOfTypeForBoardUUIDIntoItems(Story &story, qint64 entityType,
                                                                 const QString &boardUUID,
                                                                 RecordList<BoardEntity> &items)
{
    // Without the on-board flag this also returns blotbox cards and cards inside sequences; the
    // variant below narrows it to the canvas.
    return RecordQueries::retainLiveWhere(story, items, {BoardEntity::Col::EntityType, BoardEntity::Col::BoardUUID}, {entityType, boardUUID});
}

bool BoardEntity::retainOnBoardEntitiesOfTypeForBoardUUIDIntoItems(Story &story, qint64 entityType,
                                                                   const QString &boardUUID,
                                                                   RecordList<BoardEntity> &items)
{
    return RecordQueries::retainLiveWhere(story, items, {BoardEntity::Col::EntityType, BoardEntity::Col::BoardUUID, BoardEntity::Col::OnBoardFlag}, {entityType, boardUUID, 1});
}

bool BoardEntity::retainNonSceneCardBoardEntitiesForBoardUUIDIntoItems(
    Story &story, const QString &boardUUID, RecordList<BoardEntity> &items)
{
    using C = BoardEntity::Col;
    // Written as its own query because it needs an inequality, while the other lookups match
    // columns for equal values. The condition on the deleted flag therefore has to be spelled out,
    // and the two question marks take the board UUID and the scene card type in that order.
    return records<BoardEntity>(story).retainFromQuery(
        items,
        RecordQueries::queryText<BoardEntity>("SELECT %1 FROM %t WHERE %2 = ? AND %3 <> ? AND %4 = 0",
                                              C::Key, C::BoardUUID, C::EntityType, C::DeletedFlag),
        {boardUUID, kSceneCardType});
}

bool BoardEntity::retainBoardEntitiesForEntityUUIDIntoItems(Story &story,
                                                            const QString &entityUUID,
                                                            RecordList<BoardEntity> &items)
{
    // Not limited to one board, so an entity placed on several boards yields its cards from each
    // of them.
    return RecordQueries::retainLiveWhere(story, items, {BoardEntity::Col::EntityUUID}, {entityUUID});
}

bool BoardEntity::retainBoardEntitiesForSceneCardBoardEntityUUIDIntoItems(
    Story &story, const QString &sceneCardBoardEntityUUID, RecordList<BoardEntity> &items)
{
    // Finds the cards attached to the given scene card, by the same reference that copying
    // redirects.
    return RecordQueries::retainLiveWhere(story, items, {BoardEntity::Col::SceneCardBoardEntityUUID}, {sceneCardBoardEntityUUID});
}

bool BoardEntity::retainOnBoardEntitiesForBoardEntityUUIDIntoItems(Story &story,
                                                                   const QString &boardUUID,
                                                                   const QString &entityUUID,
                                                                   RecordList<BoardEntity> &items)
{
    return RecordQueries::retainLiveWhere(story, items, {BoardEntity::Col::BoardUUID, BoardEntity::Col::EntityUUID, BoardEntity::Col::OnBoardFlag}, {boardUUID, entityUUID, 1});
}

bool BoardEntity::retainBoardEntitiesForBeatBoardSectionUUIDIntoItems(
    Story &story, const QString &beatBoardSectionUUID, RecordList<BoardEntity> &items)
{
    return RecordQueries::retainLiveWhere(story, items, {BoardEntity::Col::BeatBoardSectionUUID}, {beatBoardSectionUUID});
}

std::shared_ptr<BoardEntity> BoardEntity::getBoardEntityForEntityUUIDOnBoardUUID(
    Story &story, const QString &entityUUID, const QString &boardUUID)
{
    RecordList<BoardEntity> items;
    RecordQueries::retainLiveWhere(story, items, {BoardEntity::Col::EntityUUID, BoardEntity::Col::BoardUUID}, {entityUUID, boardUUID});
    // Takes the first match if there are several and null if there is none. The result of the
    // query is not passed on, so null can also follow a failed read.
    std::shared_ptr<BoardEntity> found = items.empty() ? nullptr : items.front();
    // The list is released before returning; found holds its own shared reference, so the card
    // outlives it.
    records<BoardEntity>(story).release(items, false);
    return found;
}

// Tracking entries and card share the delete group UUID and one transaction, so a failure in
// either step is reported as a failure of the whole.
bool BoardEntity::deleteBoardEntityUUID(Story &story, const QString &uuid,
                                        const QString &deleteGroupUUID, ChangeContext &context)
{
    return runInOneTransaction(story, context, [&] {
        if (!RecordDeletion::deleteWhere<EntityTracking>(story, EntityTracking::Col::EntityUUID, uuid,
                                                         deleteGroupUUID, context))
            return false;
        auto accessor = records<BoardEntity>(story);
        Retained<BoardEntity> entity = accessor.retainForUUID(uuid);
        // A card that cannot be found counts as success, so the deletion of its tracking entries
        // stands and repeating the call does no harm.
        if (!entity)
            return true;
        // The result is kept until after the release, so the retained card is given back on
        // failure too.
        const bool deleted = entity->deleteFromDatabaseWithGroupUUID(deleteGroupUUID, context);
        accessor.release(entity, true);
        return deleted;
    });
}
