#include "BeatSheet.h"

#include "core/ChangeTransaction.h"
#include "core/Story.h"
#include "core/TextHelpers.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/RecordDeletion.h"
#include "records/RecordQueries.h"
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
constexpr qint64 kBoardEntityTrackingType = 10;

// The live rows of T whose column holds value, retained into a list that gives
// them back (without deleting) when it goes.
template <class T>
class LiveRows
{
public:
    LiveRows(Story &story, const char *column, const QString &value) : m_story(story)
    {
        RecordQueries::retainWhere(story, m_items, QString::fromLatin1(column), value);
    }
    LiveRows(Story &story, const QString &query, const SqlValues &values) : m_story(story)
    {
        records<T>(story).retainFromQuery(m_items, query, values);
    }
    ~LiveRows() { records<T>(m_story).release(m_items, false); }
    LiveRows(const LiveRows &) = delete;
    LiveRows &operator=(const LiveRows &) = delete;

    const RecordList<T> &items() const { return m_items; }

private:
    Story &m_story;
    RecordList<T> m_items;
};

const QString kSceneCardEntitiesQuery = QStringLiteral(
    "SELECT BoardEntityUUID FROM tblBoardEntity WHERE BoardUUID = ? AND EntityType = 7 "
    "AND DeletedFlag = 0 ORDER BY rowid");
const QString kOtherEntitiesQuery = QStringLiteral(
    "SELECT BoardEntityUUID FROM tblBoardEntity WHERE BoardUUID = ? AND EntityType <> 7 "
    "AND DeletedFlag = 0 ORDER BY rowid");

// The live beat sheet with that key, retained, or nullptr (logged).
std::shared_ptr<BeatSheet> liveBeatSheet(Story &story, const QString &uuid, const char *action)
{
    std::shared_ptr<BeatSheet> beatSheet = records<BeatSheet>(story).retainForUUID(uuid);
    if (!beatSheet)
        logLine("Error: %s",
                qPrintable(QStringLiteral("no beat sheet %1 to %2").arg(uuid, QLatin1String(action))));
    return beatSheet;
}

class BeatSheetCopy
{
public:
    BeatSheetCopy(Story &story, const BeatSheet &source, bool blankBoards, ChangeContext &context)
        : m_story(story), m_source(source), m_blankBoards(blankBoards), m_context(context)
    {
    }

    QString run()
    {
        BeatSheet copy;
        copy.setStoryUUID(m_source.storyUUID());
        copy.setBeatSheetStyleUUID(m_source.beatSheetStyleUUID());
        copy.setPageCount(m_source.pageCount());
        copy.setDescription(m_source.description());
        copy.setTitle(QStringLiteral("%1 %2").arg(m_source.title(),
                                                   localizedString(QStringLiteral("COPY"))));
        if (!copy.insertIntoDatabase(m_story, true, m_context) || !copyBeats(copy.uuid()))
            return {};
        LiveRows<Board> boards(m_story, "EntityUUID", m_source.uuid());
        for (const std::shared_ptr<Board> &board : boards.items())
            if (!copyBoard(*board, copy.uuid()))
                return {};
        return copy.uuid();
    }

private:
    bool copyBeats(const QString &copyUUID)
    {
        RecordList<Beat> beats;
        Beat::retainBeatsForBeatSheetUUIDIntoItems(m_story, m_source.uuid(), beats);
        bool copied = true;
        for (const std::shared_ptr<Beat> &beat : beats) {
            const std::shared_ptr<Beat> newBeat =
                insertBeat(m_story, copyUUID, beat->beatSheetSectionUUID(), beat->description(),
                           beat->comments(), m_context);
            if (!newBeat) {
                copied = false;
                break;
            }
            LiveRows<SceneCard> cards(m_story, "BeatUUID", beat->uuid());
            if (cards.items().empty())
                continue;
            const SceneCard &card = *cards.items().front();
            const std::shared_ptr<SceneCard> newCard =
                insertSceneCardCopy(m_story, card, newBeat->uuid(), m_context);
            if (!newCard) {
                copied = false;
                break;
            }
            m_copiedCards.insert(card.uuid(), newCard->uuid());
        }
        records<Beat>(m_story).release(beats, false);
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
        RecordList<BoardEntity> copies;
        QHash<QString, QString> copiedEntities;
        const auto addCopy = [&](const BoardEntity &entity, const QString &entityUUID) {
            std::shared_ptr<BoardEntity> copy = newBoardEntityCopy(entity, newBoard->uuid());
            copy->setUUID(TextHelpers::stringWithUUID());
            copy->setEntityUUID(entityUUID);
            if (copy->onBoardFlag() == kInSequence)
                copy->setOnBoardFlag(kInHoldingArea);
            copiedEntities.insert(entity.uuid(), copy->uuid());
            copies.push_back(copy);
        };
        {
            LiveRows<BoardEntity> cards(m_story, kSceneCardEntitiesQuery, SqlValues{board.uuid()});
            for (const std::shared_ptr<BoardEntity> &entity : cards.items()) {
                const QString copiedCard = m_copiedCards.value(entity->entityUUID());
                if (!copiedCard.isEmpty())
                    addCopy(*entity, copiedCard);
                else if (!m_blankBoards)
                    addCopy(*entity, entity->entityUUID());
            }
        }
        if (!m_blankBoards) {
            LiveRows<BoardEntity> others(m_story, kOtherEntitiesQuery, SqlValues{board.uuid()});
            for (const std::shared_ptr<BoardEntity> &entity : others.items())
                addCopy(*entity, entity->entityUUID());
        }
        for (const std::shared_ptr<BoardEntity> &copy : copies) {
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
            LiveRows<Beat> beats(m_story, "BeatSheetUUID", beatSheet.uuid());
            for (const std::shared_ptr<Beat> &beat : beats.items())
                if (!deleteBeat(*beat))
                    return false;
            records<Beat>(m_story).release(beats.items(), true);
        }
        LiveRows<Board> boards(m_story, "EntityUUID", beatSheet.uuid());
        for (const std::shared_ptr<Board> &board : boards.items())
            if (!deleteBoard(*board))
                return false;
        records<Board>(m_story).release(boards.items(), true);
        return true;
    }

private:
    template <class T>
    bool deleteWhere(const char *column, const QString &value)
    {
        return RecordDeletion::deleteWhere<T>(m_story, QString::fromLatin1(column), value, m_group,
                                              m_context);
    }

    // The beat, the scene cards bound to it and their links to characters,
    // things and relationships.
    bool deleteBeat(Beat &beat)
    {
        if (!beat.deleteFromDatabaseWithGroupUUID(m_group, m_context))
            return false;
        LiveRows<SceneCard> cards(m_story, "BeatUUID", beat.uuid());
        for (const std::shared_ptr<SceneCard> &card : cards.items()) {
            if (!card->deleteFromDatabaseWithGroupUUID(m_group, m_context)
                || !deleteWhere<SceneCardCharacter>("SceneCardUUID", card->uuid())
                || !deleteWhere<SceneCardThing>("SceneCardUUID", card->uuid())
                || !deleteWhere<SceneCardRelationship>("SceneCardUUID", card->uuid()))
                return false;
        }
        records<SceneCard>(m_story).release(cards.items(), true);
        return true;
    }

    // The board and everything on it: its entities (scene cards first) with
    // their tracking entries and set-up and pay-off links, its sequences with
    // their scene links, its labels and its filter rows.
    bool deleteBoard(Board &board)
    {
        if (!board.deleteFromDatabaseWithGroupUUID(m_group, m_context))
            return false;
        for (const QString *query : {&kSceneCardEntitiesQuery, &kOtherEntitiesQuery}) {
            LiveRows<BoardEntity> entities(m_story, *query, SqlValues{board.uuid()});
            for (const std::shared_ptr<BoardEntity> &entity : entities.items())
                if (!deleteBoardEntity(*entity))
                    return false;
            records<BoardEntity>(m_story).release(entities.items(), true);
        }
        {
            LiveRows<BoardSequence> sequences(m_story, "BoardUUID", board.uuid());
            for (const std::shared_ptr<BoardSequence> &sequence : sequences.items()) {
                if (!sequence->deleteFromDatabaseWithGroupUUID(m_group, m_context)
                    || !deleteWhere<BoardSequenceBoardSceneCard>("BoardSequenceUUID",
                                                                 sequence->uuid()))
                    return false;
            }
            records<BoardSequence>(m_story).release(sequences.items(), true);
        }
        return deleteWhere<BoardLabel>("BoardUUID", board.uuid())
               && deleteWhere<BoardFilterEntity>("BoardUUID", board.uuid());
    }

    bool deleteBoardEntity(BoardEntity &entity)
    {
        return entity.deleteFromDatabaseWithGroupUUID(m_group, m_context)
               && RecordDeletion::deleteFromQuery<EntityTracking>(
                   m_story,
                   QStringLiteral("SELECT EntityTrackingUUID FROM tblEntityTracking WHERE "
                                  "EntityUUID = ? AND EntityType = ? AND DeletedFlag = 0"),
                   {entity.uuid(), kBoardEntityTrackingType}, m_group, m_context)
               && deleteWhere<BoardEntitySetup>("BoardEntityUUID", entity.uuid())
               && deleteWhere<BoardEntityPayoff>("BoardEntityUUID", entity.uuid());
    }

    Story &m_story;
    ChangeContext &m_context;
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
    const std::shared_ptr<BeatSheet> source = liveBeatSheet(story, beatSheetUUID, "copy");
    if (!source)
        return {};
    QString copy = BeatSheetCopy(story, *source, startingWithBlankBoards, context).run();
    records<BeatSheet>(story).release(source, false);
    if (copy.isEmpty() || !transaction.commit())
        return {};
    return copy;
}

bool BeatSheet::deleteBeatSheetUUID(Story &story, const QString &beatSheetUUID,
                                    ChangeContext &context)
{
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
    const std::shared_ptr<BeatSheet> beatSheet = liveBeatSheet(story, beatSheetUUID, "delete");
    if (!beatSheet)
        return false;
    const bool deleted = BeatSheetDeletion(story, deleteGroupUUID, context).run(*beatSheet);
    records<BeatSheet>(story).release(beatSheet, true);
    return deleted && transaction.commit();
}
