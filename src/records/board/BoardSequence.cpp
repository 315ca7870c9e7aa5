/*
 * Loads, orders, deletes and fills the sequences of a board, and tells which story elements occur
 * in a sequence's scene cards. Membership runs from the sequence through its link rows to a card's
 * board entity, and from there by EntityUUID to the scene card. Deleting a sequence and adding a
 * card each write several rows in one transaction and keep the card's OnBoardFlag in step with its
 * links: 1 on the board, 2 in the holding area, 3 inside a sequence. Characters, things and
 * locations are looked up with one SQL count, set-ups and pay-offs by testing the links one at a
 * time.
 */
#include "BoardSequence.h"

#include "core/SqliteQueryFunctions.h"
#include "core/Story.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardEntityPayoff.h"
#include "records/board/BoardEntitySetup.h"
#include "records/board/BoardPlacement.h"


namespace {

// Whether a scene card of the sequence has a live row of a member table
// (tblSceneCardCharacter, tblSceneCardThing) naming the object in column.
bool sceneCardMemberIsInSequence(Story &story, const QString &memberTable, const QString &column,
                                 const QString &objectUUID, const QString &boardSequenceUUID)
{
    if (!story.connection() || objectUUID.isEmpty())
        return false;
    // Table and column names cannot be bound as SQL parameters, so they are put into the text and
    // must be fixed names from the callers here. The two UUIDs are bound, and their list must
    // follow the order of the question marks: sequence first, then object.
    const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM tblBoardSequenceBoardSceneCard AS link "
                       "JOIN tblBoardEntity AS card "
                       "ON card.BoardEntityUUID = link.SceneCardBoardEntityUUID "
                       "JOIN %1 AS member ON member.SceneCardUUID = card.EntityUUID "
                       "WHERE link.BoardSequenceUUID = ? AND link.DeletedFlag = 0 "
                       "AND member.%2 = ? AND member.DeletedFlag = 0")
            .arg(memberTable, column);
    // An object listed by three cards of the sequence counts 3, so the test is for more than zero,
    // not for one.
    return SqliteQueryFunctions::integerScalarFromQuery(sql, {boardSequenceUUID, objectUUID},
                                                        *story.connection())
           > 0;
}

// Whether the board entity of one of the sequence's scene cards answers yes.
template <class Test>
bool anySceneCardEntityOfSequence(Story &story, const QString &boardSequenceUUID, Test test)
{
    RecordList<BoardSequenceBoardSceneCard> links;
    BoardSequenceBoardSceneCard::retainBoardSequenceBoardSceneCardsForBoardSequenceUUIDIntoItems(
        story, boardSequenceUUID, links);
    // The search stops at the first link that passes, and a sequence without links answers no. The
    // test receives the UUID of the card's board entity, not that of its scene card.
    const bool found =
        std::any_of(links.begin(), links.end(),
                    [&test](const std::shared_ptr<BoardSequenceBoardSceneCard> &link) {
                        return test(link->sceneCardBoardEntityUUID());
                    });
    // The answer is already held in found, so the links can be released before returning.
    records<BoardSequenceBoardSceneCard>(story).release(links, false);
    return found;
}

} // namespace

void BoardSequence::copyBoardSequence(const BoardSequence &other)
{
    copySameNamedColumns(other);
}

int BoardSequence::sortBoardSequencesByNormalLayoutBoardPosition(const BoardSequence &other) const
{
    return BoardPlacement::compareNormalPosition(*this, other);
}

int BoardSequence::sortBoardSequencesByStoryGroupsBoardPosition(const BoardSequence &other) const
{
    return BoardPlacement::compareStoryGroupsPosition(*this, other);
}

void BoardSequence::sortByNormalLayoutBoardPosition(RecordList<BoardSequence> &items)
{
    BoardPlacement::sortByNormalPosition(items);
}

void BoardSequence::sortByStoryGroupsBoardPosition(Story &story, RecordList<BoardSequence> &items)
{
    BoardPlacement::sortByStoryGroupsPosition(story, items);
}

bool BoardSequence::retainBoardSequencesForBoardUUIDIntoItems(Story &story,
                                                              const QString &boardUUID,
                                                              RecordList<BoardSequence> &items)
{
    return RecordQueries::retainLiveWhere(story, items, {BoardSequence::Col::BoardUUID}, {boardUUID});
}

bool BoardSequence::retainOnBoardBoardSequencesForBoardUUIDIntoItems(
    Story &story, const QString &boardUUID, RecordList<BoardSequence> &items)
{
    // Columns and values pair up by position, so both lists must keep the same order and length:
    // BoardUUID with boardUUID, OnBoardFlag with 1.
    return RecordQueries::retainLiveWhere(story, items, {BoardSequence::Col::BoardUUID, BoardSequence::Col::OnBoardFlag}, {boardUUID, 1});
}

bool BoardSequence::retainOffBoardBoardSequencesForBoardUUIDIntoItems(
    Story &story, const QString &boardUUID, RecordList<BoardSequence> &items)
{
    // The flag 2 selects the holding area, the counterpart of the 1 in the on-board query.
    return RecordQueries::retainLiveWhere(story, items, {BoardSequence::Col::BoardUUID, BoardSequence::Col::OnBoardFlag}, {boardUUID, 2});
}

bool BoardSequence::retainBoardSequencesForBeatBoardSectionUUIDIntoItems(
    Story &story, const QString &beatBoardSectionUUID, RecordList<BoardSequence> &items)
{
    return RecordQueries::retainLiveWhere(story, items, {BoardSequence::Col::BeatBoardSectionUUID}, {beatBoardSectionUUID});
}

bool BoardSequence::deleteBoardSequenceUUID(Story &story, const QString &uuid,
                                            qint64 scenesAction, Board *board,
                                            const QString &deleteGroupUUID,
                                            ChangeContext &context)
{
    return runInOneTransaction(story, context, [&] {
        auto sequences = records<BoardSequence>(story);
        Retained<BoardSequence> sequence = sequences.retainForUUID(uuid);
        // A sequence that is not found counts as deleted, so its remaining links are still cleared
        // and the call can succeed. The null test must stay first, as it guards the call behind
        // it.
        const bool sequenceDeleted =
            !sequence || sequence->deleteFromDatabaseWithGroupUUID(deleteGroupUUID, context);
        // Released before the result is checked, so that the failing path gives the sequence back
        // too.
        sequences.release(sequence, true);
        if (!sequenceDeleted)
            return false;

        auto entities = records<BoardEntity>(story);
        RecordList<BoardSequenceBoardSceneCard> links;
        bool written = BoardSequenceBoardSceneCard::
            retainBoardSequenceBoardSceneCardsForBoardSequenceUUIDIntoItems(story, uuid, links);
        if (!written)
            return false;
        // The one value is used twice below: it is stored in each card and chooses the board list
        // the card joins, so the two cannot disagree.
        const qint64 flag = scenesAction == 1 ? 1 : 2;
        for (const std::shared_ptr<BoardSequenceBoardSceneCard> &link : links) {
            Retained<BoardEntity> card = entities.retainForUUID(link->sceneCardBoardEntityUUID());
            if (card) {
                card->setOnBoardFlag(flag);
                written = card->save(context);
                if (written && board) {
                    // Fetches the card by its UUID into the board's list, so a loaded board shows
                    // it without a full reload. A failure here clears written and so cancels the
                    // whole deletion, although the card itself was saved.
                    written = entities.retainFromQuery(
                        flag == 1 ? board->boardEntities : board->blotboxEntities,
                        RecordAccessor<BoardEntity>::uuidQuery(), {card->uuid()});
                }
            }
            // When the card is missing, written is still true from the step before, so its link is
            // deleted all the same. After a failed card step the link is left alone.
            written = written && link->deleteFromDatabaseWithGroupUUID(deleteGroupUUID, context);
            // Leaves the loop instead of returning, so the links are still released below.
            if (!written)
                break;
        }
        records<BoardSequenceBoardSceneCard>(story).release(links, true);
        // False makes runInOneTransaction skip the commit. A sequence without links skips the loop
        // and returns the true left by the link query.
        return written;
    });
}

std::shared_ptr<BoardSequenceBoardSceneCard>
BoardSequence::addBoardEntityToSequence(Story &story, const QString &boardSequenceUUID,
                                        BoardEntity &card, ChangeContext &context)
{
    // Created outside the edit so that it outlives the transaction and can be handed to the
    // caller.
    auto link = std::make_shared<BoardSequenceBoardSceneCard>();
    // A rollback restores database rows but not this card object in memory, so the old flag is
    // kept to be put back on failure.
    const qint64 previousFlag = card.onBoardFlag();
    const bool added = runInOneTransaction(story, context, [&] {
        const qint64 sortOrder =
            BoardSequenceBoardSceneCard::nextSortOrderInSequence(story, boardSequenceUUID);
        // Valid orders start at 1, so the -1 of a failed read ends the edit before anything is
        // written. With live links at 1, 2 and 5 the new card gets 6.
        if (sortOrder < 1)
            return false;
        link->setBoardSequenceUUID(boardSequenceUUID);
        link->setSceneCardBoardEntityUUID(card.uuid());
        link->setSortOrder(sortOrder);
        if (!link->insertIntoDatabase(story, true, context))
            return false;
        // The flag changes only after the link is inserted. The value 3 takes the card out of both
        // the on-board state 1 and the holding-area state 2.
        card.setOnBoardFlag(3);
        return card.save(context);
    });
    if (added)
        return link;
    // Also reached when no transaction could be started; the flag then still has its old value and
    // this changes nothing.
    card.setOnBoardFlag(previousFlag);
    return nullptr;
}

bool BoardSequence::characterIsInSequence(Story &story, const QString &characterUUID,
                                          const QString &boardSequenceUUID)
{
    return sceneCardMemberIsInSequence(story, QStringLiteral("tblSceneCardCharacter"),
                                       QStringLiteral("CharacterUUID"), characterUUID,
                                       boardSequenceUUID);
}

bool BoardSequence::thingIsInSequence(Story &story, const QString &thingUUID,
                                      const QString &boardSequenceUUID)
{
    return sceneCardMemberIsInSequence(story, QStringLiteral("tblSceneCardThing"),
                                       QStringLiteral("ThingUUID"), thingUUID, boardSequenceUUID);
}

bool BoardSequence::sceneLocationIsInSequence(Story &story, const QString &sceneLocationUUID,
                                              const QString &boardSequenceUUID)
{
    if (!story.connection() || sceneLocationUUID.isEmpty())
        return false;
    // A scene card names its location in a column of its own, so the query joins tblSceneCard
    // directly instead of a member table.
    return SqliteQueryFunctions::integerScalarFromQuery(
               QStringLiteral("SELECT COUNT(*) FROM tblBoardSequenceBoardSceneCard AS link "
                              "JOIN tblBoardEntity AS card "
                              "ON card.BoardEntityUUID = link.SceneCardBoardEntityUUID "
                              "JOIN tblSceneCard AS scene ON scene.SceneCardUUID = card.EntityUUID "
                              "WHERE link.BoardSequenceUUID = ? AND link.DeletedFlag = 0 "
                              "AND scene.SceneLocationUUID = ?"),
               {boardSequenceUUID, sceneLocationUUID}, *story.connection())
           > 0;
}

bool BoardSequence::setupIsInSequence(Story &story, const QString &setupUUID,
                                      const QString &boardSequenceUUID)
{
    // Set-ups are linked to the board entity, so the UUID from the link is passed on as it is and
    // no scene card has to be looked up.
    return anySceneCardEntityOfSequence(story, boardSequenceUUID, [&](const QString &entityUUID) {
        return BoardEntitySetup::setupIsLinkedToBoardEntity(story, setupUUID, entityUUID);
    });
}

bool BoardSequence::payoffIsInSequence(Story &story, const QString &payoffUUID,
                                       const QString &boardSequenceUUID)
{
    // Works as for set-ups, with one link test per card until the first yes.
    return anySceneCardEntityOfSequence(story, boardSequenceUUID, [&](const QString &entityUUID) {
        return BoardEntityPayoff::payoffIsLinkedToBoardEntity(story, payoffUUID, entityUUID);
    });
}
