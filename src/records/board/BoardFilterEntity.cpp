/*
 * Decides which cards a filtered board shows, and replaces that filter from a set of choices. A
 * card is tested against its kind's show flag first, then against the colour filter, and a scene
 * card also through its characters, things and relationships. The tests read the filter rows from
 * board.boardFilterEntities, so that list must be loaded beforehand. applyBoardFilter rewrites the
 * stored rows, the flags and that list together, and reloads the list when the transaction fails.
 */
#include "BoardFilterEntity.h"

#include "core/Story.h"
#include "records/RecordDeletion.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"
#include "records/world/RelationshipMember.h"

#include <QSet>

namespace {

// The two kinds whose scene card rows go through sceneCardMembersPass; the values are the
// EntityType codes of the filter rows.
enum Kind : qint64 { CharacterKind = 1, ThingKind = 3 };

// The UUIDs of the board's filter entities of one kind, or of every kind.
QSet<QString> filteredUUIDs(const Board &board, std::optional<qint64> entityType)
{
    QSet<QString> uuids;
    for (const auto &filter : board.boardFilterEntities) {
        if (!entityType || filter->entityType() == *entityType)
            uuids.insert(filter->entityUUID());
    }
    return uuids;
}

// Whether the scene card's live member rows (characters or things) pass: any
// row at all when the kind's flag is 1, else a row naming a kept object.
template <class Member>
bool sceneCardMembersPass(Story &story, const Board &board, const QString &sceneCardUUID,
                          qint64 kind, QString (Member::*memberUUID)() const)
{
    RecordList<Member> members;
    RecordQueries::retainLiveWhere(story, members, {Member::Col::SceneCardUUID}, {sceneCardUUID});
    bool passes = false;
    // The flag alone is not enough: a scene card without live rows of this kind goes to the else
    // branch, finds nothing to compare and does not pass.
    if (!members.empty() && board.showFlagForEntityType(kind) == 1) {
        passes = true;
    } else {
        const QSet<QString> kept = filteredUUIDs(board, kind);
        for (const auto &member : members) {
            if (kept.contains(((*member).*memberUUID)())) {
                passes = true;
                break;
            }
        }
    }
    // The loop breaks rather than returns, so that the retained rows are released on every path.
    records<Member>(story).release(members, false);
    return passes;
}

bool relationshipsPass(Story &story, const Board &board, const QString &sceneCardUUID)
{
    RecordList<SceneCardRelationship> links;
    RecordQueries::retainLiveWhere(story, links, {SceneCardRelationship::Col::SceneCardUUID}, {sceneCardUUID});
    bool passes = !links.empty() && board.showRelationshipsFlag() == 1;
    // Keys of every kind are taken, because a relationship member is compared by its key alone,
    // whatever kind of object it is.
    const QSet<QString> kept = filteredUUIDs(board, std::nullopt);
    // Testing passes in the loop condition skips loading members when the flag has already decided
    // or an earlier relationship matched. Each round releases its own members before the next
    // begins.
    for (size_t i = 0; !passes && i < links.size(); ++i) {
        RecordList<RelationshipMember> members;
        RecordQueries::retainLiveWhere(story, members, {RelationshipMember::Col::RelationshipUUID}, {links[i]->relationshipUUID()});
        for (const auto &member : members) {
            if (kept.contains(member->entityUUID())) {
                passes = true;
                break;
            }
        }
        records<RelationshipMember>(story).release(members, false);
    }
    records<SceneCardRelationship>(story).release(links, false);
    return passes;
}

bool colourOrObjectMatches(Story &story, const Board &board, const BoardEntity &entity)
{
    const QSet<QString> colours = filteredUUIDs(board, BoardFilterEntity::kColorCodeType);
    if (colours.isEmpty())
        return false;
    if (colours.contains(entity.entityUUID()))
        return true;
    const auto scene = records<SceneCard>(story).getForUUID(entity.entityUUID());
    // The colour codes are read from the scene card, so a card whose object is not found as one
    // has none to compare.
    if (!scene)
        return false;
    for (const QString &colour : {scene->colorCode1UUID(), scene->colorCode2UUID(),
                                  scene->colorCode3UUID(), scene->colorCode4UUID(),
                                  scene->colorCode5UUID(), scene->colorCode6UUID()}) {
        if (!colour.isEmpty() && colours.contains(colour))
            return true;
    }
    return false;
}

} // namespace

bool BoardFilterEntity::retainBoardFilterEntitiesForBoardUUIDIntoItems(
    Story &story, const QString &boardUUID, RecordList<BoardFilterEntity> &items)
{
    return RecordQueries::retainLiveWhere(story, items, {BoardFilterEntity::Col::BoardUUID}, {boardUUID});
}

bool BoardFilterEntity::showsBoardEntity(Story &story, const Board &board,
                                         const BoardEntity &entity)
{
    // With the flag at 1 the answer needs no query; passesFilter does not look at the card's own
    // kind flag.
    return board.showFlagForEntityType(entity.entityType()) == 1
           || passesFilter(story, board, entity);
}

bool BoardFilterEntity::passesFilter(Story &story, const Board &board, const BoardEntity &entity)
{
    if (colourOrObjectMatches(story, board, entity))
        return true;
    if (entity.entityType() != BoardEntity::kSceneCardType)
        return false;
    const QString sceneCardUUID = entity.entityUUID();
    // One passing test is enough, and the later ones then load nothing. With the characters flag
    // at 1, a scene card with one live character row is shown even if no thing or relationship is
    // kept.
    return sceneCardMembersPass<SceneCardCharacter>(story, board, sceneCardUUID, CharacterKind,
                                                    &SceneCardCharacter::characterUUID)
           || sceneCardMembersPass<SceneCardThing>(story, board, sceneCardUUID, ThingKind,
                                                   &SceneCardThing::thingUUID)
           || relationshipsPass(story, board, sceneCardUUID);
}

bool BoardFilterEntity::applyBoardFilter(Story &story, Board &board,
                                         const std::map<qint64, BoardFilterChoice> &choices,
                                         bool showLabels, const QString &deleteGroupUUID,
                                         ChangeContext &context)
{
    const bool applied = runInOneTransaction(story, context, [&] {
        // The old rows must go before the new ones are inserted: the deletion selects by board key
        // and would take the new rows too.
        if (!RecordDeletion::deleteWhere<BoardFilterEntity>(story, BoardFilterEntity::Col::BoardUUID,
                                                            board.uuid(), deleteGroupUUID, context))
            return false;
        // The list is emptied as well, since the loop below appends the new rows to it.
        records<BoardFilterEntity>(story).release(board.boardFilterEntities, true);
        board.boardFilterEntities.clear();
        // If choices holds only kind 1, with two checked objects and everyObjectChecked false,
        // kind 1 gets flag 0 and two rows, while kinds 2 to 7 get flag 1 and no rows. A kind with
        // nothing checked gets flag 0 and no rows.
        for (qint64 kind = 1; kind <= kColorCodeType; ++kind) {
            const auto choice = choices.find(kind);
            const bool everyObject = choice == choices.end() || choice->second.everyObjectChecked;
            board.setShowFlagForEntityType(kind, everyObject ? 1 : 0);
            if (everyObject)
                continue;
            for (const QString &uuid : choice->second.checkedUUIDs) {
                auto filter = std::make_shared<BoardFilterEntity>();
                filter->setBoardUUID(board.uuid());
                filter->setEntityType(kind);
                filter->setEntityUUID(uuid);
                // The row is written first and joins the board's list only if that worked; a
                // failure of either step abandons the whole change.
                if (!filter->insertIntoDatabase(story, true, context)
                    || !records<BoardFilterEntity>(story).addToCache(filter,
                                                                     board.boardFilterEntities))
                    return false;
            }
        }
        board.setShowLabelsFlag(showLabels ? 1 : 0);
        // Saved last, once every kind flag and the labels flag are set, and inside the
        // transaction, so flags and rows are stored together or not at all.
        return board.save(context);
    });
    // After a failure the list may be empty or hold rows that were never committed, so it is
    // dropped and read again from the database.
    if (!applied) {
        records<BoardFilterEntity>(story).release(board.boardFilterEntities, true);
        board.boardFilterEntities.clear();
        BoardFilterEntity::retainBoardFilterEntitiesForBoardUUIDIntoItems(story, board.uuid(),
                                                                          board.boardFilterEntities);
    }
    return applied;
}
