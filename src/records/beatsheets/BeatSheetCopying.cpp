/*
 * Duplicates or soft-deletes a beat sheet together with the rows that hang from it, each inside
 * one transaction opened by the static BeatSheet methods at the end. BeatSheetCopy copies beats
 * and their cards first, because the boards are then re-pointed through the card map this fills.
 * BeatSheetDeletion walks from the beat sheet down through beats and boards and marks the rows
 * with one delete group. Both read rows through LiveRows, which tells a failed read from an empty
 * result and gives the records back on early returns. Helpers report failure upwards as false or
 * an empty UUID, and the transaction is then not committed.
 */
#include "BeatSheet.h"

#include "core/EntityType.h"
#include "core/ChangeTransaction.h"
#include "core/Story.h"
#include "core/TextHelpers.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/RecordDeletion.h"
#include "core/RecordQueries.h"
#include "records/annotations/EntityTracking.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatSheetRows.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardEntityPayoff.h"
#include "records/board/BoardEntitySetup.h"
#include "records/board/BoardFilterEntity.h"
#include "records/board/BoardLabel.h"
#include "records/board/BoardSequence.h"
#include "records/board/BoardSequenceBoardSceneCard.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"

#include <QHash>

// Copying and deleting a beat sheet as a whole.

namespace {

using namespace BeatSheetRows;

// Board entities own tracking entries under this entity type.
constexpr qint64 kBoardEntityTrackingType = entityCode(EntityType::BoardEntity);

// The live rows of T whose column holds value, retained into a list that gives
// them back (without deleting) when it goes.
template <class T>
class LiveRows
{
public:
    // Rows whose column equals value; ok() must be checked before the items are used, since a
    // failed read can leave the list short.
    LiveRows(Story &story, ColumnOf<T> column, const QString &value)
        : m_ok(RecordQueries::retainWhere(story, m_items, column, value))
    {
    }
    // For a query of the caller's own, which has to select the key column of T; values fill its
    // placeholders in order.
    LiveRows(Story &story, const QString &query, const SqlValues &values)
        : m_ok(records<T>(story).retainFromQuery(m_items, query, values))
    {
    }

    // Whether the rows were read to their end.
    bool ok() const { return m_ok; }
    // Not const, so that a deletion can call release(true) on the list once its rows are deleted.
    RecordList<T> &items() { return m_items; }

private:
    // Must stay declared before m_ok: members are initialised in declaration order, and the
    // initialiser of m_ok fills this list.
    RecordList<T> m_items;
    bool m_ok;
};

const QString kSceneCardEntitiesQuery = QStringLiteral(
    "SELECT BoardEntityUUID FROM tblBoardEntity WHERE BoardUUID = ? AND EntityType = 7 "
    "AND DeletedFlag = 0 ORDER BY rowid");
// The counterpart of the query above: a live entity with a type comes back from exactly one of the
// two. An entity whose EntityType is NULL matches neither, as SQL comparisons with NULL are not
// true.
const QString kOtherEntitiesQuery = QStringLiteral(
    "SELECT BoardEntityUUID FROM tblBoardEntity WHERE BoardUUID = ? AND EntityType <> 7 "
    "AND DeletedFlag = 0 ORDER BY rowid");

// The live beat sheet with that key, retained, or empty (logged).
Retained<BeatSheet> liveBeatSheet(Story &story, const QString &uuid, const char *action)
{
    Retained<BeatSheet> beatSheet = records<BeatSheet>(story).retainForUUID(uuid);
    if (!beatSheet)
        logLine("Error: %s",
                qPrintable(QStringLiteral("no beat sheet %1 to %2").arg(uuid, QLatin1String(action))));
    return beatSheet;
}

// Writes the copy of one source beat sheet. The source is only read and must stay retained by the
// caller while run() works. An instance serves one run, since m_copiedCards is not cleared.
class BeatSheetCopy
{
public:
    BeatSheetCopy(Story &story, const BeatSheet &source, bool blankBoards, ChangeContext &context)
        : m_story(story), m_source(source), m_blankBoards(blankBoards), m_context(context)
    {
    }

    QString run()
    {
        // A plain local record that is never configured: the copy needs the source's columns, not
        // its sections or scaled pages.
        BeatSheet copy;
        copy.setStoryUUID(m_source.storyUUID());
        copy.setBeatSheetStyleUUID(m_source.beatSheetStyleUUID());
        copy.setPageCount(m_source.pageCount());
        copy.setDescription(m_source.description());
        copy.setTitle(QStringLiteral("%1 %2").arg(m_source.title(),
                                                   localizedString(QStringLiteral("COPY"))));
        // The order counts: the beats need the key of the inserted copy, and copyBoard() needs the
        // card map that copyBeats() fills. If the insert fails, no beats are copied.
        if (!copy.insertIntoDatabase(m_story, true, m_context) || !copyBeats(copy.uuid()))
            return {};
        LiveRows<Board> boards(m_story, Board::Col::EntityUUID, m_source.uuid());
        if (!boards.ok())
            return {};
        for (const std::shared_ptr<Board> &board : boards.items())
            if (!copyBoard(*board, copy.uuid()))
                return {};
        return copy.uuid();
    }

private:
    // Copies the source's beats under the new beat sheet and notes each copied card in
    // m_copiedCards. A beat without a live card is copied alone. False at the first failed read or
    // write.
    bool copyBeats(const QString &copyUUID)
    {
        RecordList<Beat> beats;
        if (!Beat::retainBeatsForBeatSheetUUIDIntoItems(m_story, m_source.uuid(), beats))
            return false;
        bool copied = true;
        for (const std::shared_ptr<Beat> &beat : beats) {
            // The section key is taken over unchanged, because the copy has the same style and so
            // the same sections.
            const std::shared_ptr<Beat> newBeat =
                insertBeat(m_story, copyUUID, beat->beatSheetSectionUUID(), beat->description(),
                           beat->comments(), m_context);
            if (!newBeat) {
                copied = false;
                break;
            }
            LiveRows<SceneCard> cards(m_story, SceneCard::Col::BeatUUID, beat->uuid());
            if (!cards.ok())
                return false;
            if (cards.items().empty())
                continue;
            // One card per beat is copied, the first in the list. Further cards of the beat do not
            // enter the map, so copyBoard() treats them like cards bound to no beat.
            const SceneCard &card = *cards.items().front();
            const std::shared_ptr<SceneCard> newCard =
                insertSceneCardCopy(m_story, card, newBeat->uuid(), m_context);
            if (!newCard) {
                copied = false;
                break;
            }
            m_copiedCards.insert(card.uuid(), newCard->uuid());
        }
        return copied;
    }

    // The board with its scene-card entities (beat cards re-pointed at their
    // copies; the story's other cards only onto full copies) and, on full
    // copies, its other entities. Sequences are not copied, so an entity that
    // stood in one goes to the holding area, and links between entities point
    // at the copies on the new board, never back at the source board.
    bool copyBoard(const Board &board, const QString &copyUUID)
    {
        const std::shared_ptr<Board> newBoard = insertBoardCopy(m_story, board, copyUUID, m_context);
        if (!newBoard)
            return false;
        // The copies are collected first and inserted at the end, because a link may point to an
        // entity that is read later. If A links to B and B comes second, B's new key is known only
        // after both have passed through addCopy.
        std::vector<std::shared_ptr<BoardEntity>> copies;     // new rows, not cache members
        QHash<QString, QString> copiedEntities;
        const auto addCopy = [&](const BoardEntity &entity, const QString &entityUUID) {
            std::shared_ptr<BoardEntity> copy = newBoardEntityCopy(entity, newBoard->uuid());
            // The key is assigned here rather than at the insert, so that copiedEntities can map
            // the source entity to it before a row is written.
            copy->setUUID(TextHelpers::stringWithUUID());
            copy->setEntityUUID(entityUUID);
            if (copy->onBoardFlag() == kInSequence)
                copy->setOnBoardFlag(kInHoldingArea);
            copiedEntities.insert(entity.uuid(), copy->uuid());
            copies.push_back(copy);
        };
        {
            // The inner scope gives the source entities back before the other entities are read;
            // the copies do not depend on it.
            LiveRows<BoardEntity> cards(m_story, kSceneCardEntitiesQuery, SqlValues{board.uuid()});
            if (!cards.ok())
                return false;
            for (const std::shared_ptr<BoardEntity> &entity : cards.items()) {
                // value() gives an empty string for a card that was not copied. Such a card keeps
                // its own key on a full copy, so both boards then show the same scene card; with
                // blank boards it is left out.
                const QString copiedCard = m_copiedCards.value(entity->entityUUID());
                if (!copiedCard.isEmpty())
                    addCopy(*entity, copiedCard);
                else if (!m_blankBoards)
                    addCopy(*entity, entity->entityUUID());
            }
        }
        if (!m_blankBoards) {
            LiveRows<BoardEntity> others(m_story, kOtherEntitiesQuery, SqlValues{board.uuid()});
            if (!others.ok())
                return false;
            for (const std::shared_ptr<BoardEntity> &entity : others.items())
                addCopy(*entity, entity->entityUUID());
        }
        for (const std::shared_ptr<BoardEntity> &copy : copies) {
            // A link to an entity that was not copied finds no entry and becomes empty. This can
            // happen with blank boards, where a beat card may have been linked to a card left
            // behind.
            if (!copy->sceneCardBoardEntityUUID().isEmpty())
                copy->setSceneCardBoardEntityUUID(
                    copiedEntities.value(copy->sceneCardBoardEntityUUID()));
            if (!copy->insertIntoDatabase(m_story, false, m_context))
                return false;
        }
        return true;
    }

    Story &m_story;
    const BeatSheet &m_source;
    bool m_blankBoards;
    ChangeContext &m_context;
    // Source scene-card UUID to the UUID of its copy.
    QHash<QString, QString> m_copiedCards;
};

// One deletion cascade under one delete group.
class BeatSheetDeletion
{
public:
    BeatSheetDeletion(Story &story, const QString &deleteGroupUUID, ChangeContext &context)
        : m_story(story), m_context(context), m_group(deleteGroupUUID)
    {
    }

    bool run(BeatSheet &beatSheet)
    {
        if (!beatSheet.deleteFromDatabaseWithGroupUUID(m_group, m_context))
            return false;
        {
            LiveRows<Beat> beats(m_story, Beat::Col::BeatSheetUUID, beatSheet.uuid());
            if (!beats.ok())
                return false;
            for (const std::shared_ptr<Beat> &beat : beats.items())
                if (!deleteBeat(*beat))
                    return false;
            // Reached only when all beats in the list were deleted; true tells the list that its
            // records are gone. On the early returns above, LiveRows gives them back as not
            // deleted.
            beats.items().release(true);
        }
        LiveRows<Board> boards(m_story, Board::Col::EntityUUID, beatSheet.uuid());
        if (!boards.ok())
            return false;
        for (const std::shared_ptr<Board> &board : boards.items())
            if (!deleteBoard(*board))
                return false;
        boards.items().release(true);
        return true;
    }

private:
    // Supplies the story, delete group and context of this cascade, so that link rows end up in
    // the same group as their owners.
    template <class T>
    bool deleteWhere(ColumnOf<T> column, const QString &value)
    {
        return RecordDeletion::deleteWhere<T>(m_story, column, value, m_group, m_context);
    }

    // The beat, the scene cards bound to it and their links to characters,
    // things and relationships.
    bool deleteBeat(Beat &beat)
    {
        if (!beat.deleteFromDatabaseWithGroupUUID(m_group, m_context))
            return false;
        // Takes all live cards bound to the beat, whereas copying carries over only the first.
        LiveRows<SceneCard> cards(m_story, SceneCard::Col::BeatUUID, beat.uuid());
        if (!cards.ok())
            return false;
        for (const std::shared_ptr<SceneCard> &card : cards.items()) {
            // The links are found by the card's key, and the chain stops at the first call that
            // fails.
            if (!card->deleteFromDatabaseWithGroupUUID(m_group, m_context)
                || !deleteWhere<SceneCardCharacter>(SceneCardCharacter::Col::SceneCardUUID, card->uuid())
                || !deleteWhere<SceneCardThing>(SceneCardThing::Col::SceneCardUUID, card->uuid())
                || !deleteWhere<SceneCardRelationship>(SceneCardRelationship::Col::SceneCardUUID, card->uuid()))
                return false;
        }
        cards.items().release(true);
        return true;
    }

    // The board and everything on it: its entities (scene cards first) with
    // their tracking entries and set-up and pay-off links, its sequences with
    // their scene links, its labels and its filter rows.
    bool deleteBoard(Board &board)
    {
        if (!board.deleteFromDatabaseWithGroupUUID(m_group, m_context))
            return false;
        // Each query's list is released before the next query is read. A scene card bound to no
        // beat loses its place on this board, but its own row is not touched.
        for (const QString *query : {&kSceneCardEntitiesQuery, &kOtherEntitiesQuery}) {
            LiveRows<BoardEntity> entities(m_story, *query, SqlValues{board.uuid()});
            if (!entities.ok())
                return false;
            for (const std::shared_ptr<BoardEntity> &entity : entities.items())
                if (!deleteBoardEntity(*entity))
                    return false;
            entities.items().release(true);
        }
        {
            LiveRows<BoardSequence> sequences(m_story, BoardSequence::Col::BoardUUID, board.uuid());
            if (!sequences.ok())
                return false;
            for (const std::shared_ptr<BoardSequence> &sequence : sequences.items()) {
                if (!sequence->deleteFromDatabaseWithGroupUUID(m_group, m_context)
                    || !deleteWhere<BoardSequenceBoardSceneCard>(BoardSequenceBoardSceneCard::Col::BoardSequenceUUID,
                                                                 sequence->uuid()))
                    return false;
            }
            // Done only after each sequence and its scene links were deleted; the inner scope then
            // ends before labels and filter rows are handled.
            sequences.items().release(true);
        }
        return deleteWhere<BoardLabel>(BoardLabel::Col::BoardUUID, board.uuid())
               && deleteWhere<BoardFilterEntity>(BoardFilterEntity::Col::BoardUUID, board.uuid());
    }

    // Deletes the entity's row and the rows that refer to it, not the record it shows. Both setup
    // and payoff links are matched by BoardEntityUUID, so only links owned by this entity go.
    bool deleteBoardEntity(BoardEntity &entity)
    {
        return entity.deleteFromDatabaseWithGroupUUID(m_group, m_context)
               && RecordDeletion::deleteFromQuery<EntityTracking>(
                   m_story,
                   QStringLiteral("SELECT EntityTrackingUUID FROM tblEntityTracking WHERE "
                                  "EntityUUID = ? AND EntityType = ? AND DeletedFlag = 0"),
                   {entity.uuid(), kBoardEntityTrackingType}, m_group, m_context)
               && deleteWhere<BoardEntitySetup>(BoardEntitySetup::Col::BoardEntityUUID, entity.uuid())
               && deleteWhere<BoardEntityPayoff>(BoardEntityPayoff::Col::BoardEntityUUID, entity.uuid());
    }

    Story &m_story;
    ChangeContext &m_context;
    // Held by value, unlike the story and context, so it does not depend on the lifetime of the
    // caller's string.
    QString m_group;
};

} // namespace

QString BeatSheet::copyBeatSheetFromBeatSheet(Story &story, const QString &beatSheetUUID,
                                              bool startingWithBlankBoards, ChangeContext &context)
{
    if (!story.connection())
        return {};
    ChangeTransaction transaction(*story.connection(), context);
    if (!transaction.isActive())
        return {};
    // Read inside the transaction and declared after it, so the source is given back before the
    // transaction object is destroyed.
    const Retained<BeatSheet> source = liveBeatSheet(story, beatSheetUUID, "copy");
    if (!source)
        return {};
    QString copy = BeatSheetCopy(story, *source, startingWithBlankBoards, context).run();
    if (copy.isEmpty() || !transaction.commit())
        return {};
    return copy;
}

bool BeatSheet::deleteBeatSheetUUID(Story &story, const QString &beatSheetUUID,
                                    ChangeContext &context)
{
    // A fresh UUID makes this deletion a group of its own, separate from other deletions.
    return deleteBeatSheetUUIDDeleteGroupUUID(story, beatSheetUUID, TextHelpers::stringWithUUID(),
                                              context);
}

bool BeatSheet::deleteBeatSheetUUIDDeleteGroupUUID(Story &story, const QString &beatSheetUUID,
                                                   const QString &deleteGroupUUID,
                                                   ChangeContext &context)
{
    if (!story.connection())
        return false;
    ChangeTransaction transaction(*story.connection(), context);
    if (!transaction.isActive())
        return false;
    Retained<BeatSheet> beatSheet = liveBeatSheet(story, beatSheetUUID, "delete");
    if (!beatSheet)
        return false;
    const bool deleted = BeatSheetDeletion(story, deleteGroupUUID, context).run(*beatSheet);
    // Passes on the outcome of the cascade: true drops the record as deleted, false gives it back
    // as still live.
    beatSheet.release(deleted);
    // The commit is attempted only after a complete cascade, and a failed commit also returns
    // false.
    return deleted && transaction.commit();
}
