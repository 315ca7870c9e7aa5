/*
 * Reads an ordered list of scene placements, either those of one board or those linked to one
 * sequence, and keeps their uuids and card headings in two lists that share an index. A load wipes
 * everything first and then remembers the board key or the sequence key; a later reload looks at
 * which of them is set to choose the query. The remembered key outlives a failed read, so a reload
 * can succeed once the records can be read again.
 */
#include "viewmodels/fullviews/SceneSiblings.h"

#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardSequence.h"
#include "records/picklists/SequenceType.h"
#include "records/scenes/SceneCard.h"

namespace {

QString scenesFrom(const QString &title)
{
    return localizedString(QStringLiteral("SCENESFROM")) + QLatin1Char(' ') + title;
}

} // namespace

// Empties both keys as well, so reload() answers false until the next load. read() and
// readSequence() therefore reset only the lists they refill and leave the keys alone.
void SceneSiblings::clear()
{
    m_entities = RecordList<BoardEntity>();
    m_links = RecordList<BoardSequenceBoardSceneCard>();
    m_uuids.clear();
    m_headings.clear();
    m_boardUUID.clear();
    m_sequenceUUID.clear();
    m_title.clear();
    m_fillColor.clear();
    m_textColor.clear();
}

bool SceneSiblings::load(const QString &boardEntityUUID, qint64 storyFileType)
{
    clear();
    const Retained<BoardEntity> entity =
        records<BoardEntity>(m_project).retainForUUID(boardEntityUUID);
    if (!entity)
        return false;
    return loadBoard(entity->boardUUID(), storyFileType);
}

bool SceneSiblings::loadBoard(const QString &boardUUID, qint64 storyFileType)
{
    clear();
    if (boardUUID.isEmpty())
        return false;
    m_boardUUID = boardUUID;
    readBoardTitle();
    return read(storyFileType);
}

void SceneSiblings::readBoardTitle()
{
    const std::shared_ptr<Board> board = records<Board>(m_project).getForUUID(m_boardUUID);
    // A board that is not found does not fail the read: the title is then the localized text and a
    // trailing space.
    m_title = scenesFrom(board ? board->title() : QString());
}

bool SceneSiblings::loadSequence(const QString &boardSequenceUUID)
{
    clear();
    if (boardSequenceUUID.isEmpty())
        return false;
    m_sequenceUUID = boardSequenceUUID;
    return readSequence();
}

bool SceneSiblings::reload(qint64 storyFileType)
{
    // At most one of the two keys is set, because each load clears both before it stores its own.
    if (!m_sequenceUUID.isEmpty())
        return readSequence();
    if (m_boardUUID.isEmpty())
        return false;
    readBoardTitle();
    return read(storyFileType);
}

bool SceneSiblings::read(qint64 storyFileType)
{
    RecordList<BoardEntity> entities;
    m_uuids.clear();
    m_headings.clear();
    if (!BoardEntity::retainOnBoardEntitiesOfTypeForBoardUUIDIntoItems(
            m_project, BoardEntity::kSceneCardType, m_boardUUID, entities)) {
        // The uuids and headings are already empty here; the retained records must go too, or the
        // former scenes would stay held after a failed read.
        m_entities = RecordList<BoardEntity>();
        return false;
    }
    if (storyFileType == 1)
        BoardEntity::sortByNormalLayoutBoardPosition(m_project, entities);
    else
        BoardEntity::sortByStoryGroupsLayoutBoardPosition(m_project, entities);
    for (const std::shared_ptr<BoardEntity> &entity : entities) {
        const std::shared_ptr<SceneCard> card =
            records<SceneCard>(m_project).getForUUID(entity->entityUUID());
        m_uuids << entity->uuid();
        // A placement whose card is not found still takes a place, with an empty heading, so that
        // one index means the same scene in both lists.
        m_headings << (card ? card->sceneHeading() : QString());
    }
    m_entities = std::move(entities);
    return true;
}

bool SceneSiblings::readSequence()
{
    // Emptied before the first early return, so a failure leaves no scenes or links behind. The
    // title and colours are not reset: when a reload finds the sequence gone, they keep their last
    // values.
    m_links = RecordList<BoardSequenceBoardSceneCard>();
    m_uuids.clear();
    m_headings.clear();
    const Retained<BoardSequence> sequence =
        records<BoardSequence>(m_project).retainForUUID(m_sequenceUUID);
    if (!sequence)
        return false;
    m_title = scenesFrom(sequence->title());
    const QString typeUUID = sequence->sequenceTypeUUID();
    const auto type = typeUUID.isEmpty() ? nullptr
                                         : records<SequenceType>(m_project).getForUUID(typeUUID);
    m_fillColor = type ? type->fillColor() : QString();
    m_textColor = type ? type->textColor() : QString();
    RecordList<BoardSequenceBoardSceneCard> links;
    if (!BoardSequenceBoardSceneCard::retainBoardSequenceBoardSceneCardsForBoardSequenceUUIDIntoItems(
            m_project, m_sequenceUUID, links))
        return false;
    BoardSequenceBoardSceneCard::sortBySortOrder(links);
    for (const std::shared_ptr<BoardSequenceBoardSceneCard> &link : links) {
        const QString entityUUID = link->sceneCardBoardEntityUUID();
        const std::shared_ptr<BoardEntity> entity =
            records<BoardEntity>(m_project).getForUUID(entityUUID);
        const std::shared_ptr<SceneCard> card =
            entity ? records<SceneCard>(m_project).getForUUID(entity->entityUUID()) : nullptr;
        // The key is added even when its placement is not found. With three links of which the
        // second names a missing placement, there are still three uuids and three headings, the
        // second heading empty, and linkUUIDs() stays parallel to them.
        m_uuids << entityUUID;
        m_headings << (card ? card->sceneHeading() : QString());
    }
    m_links = std::move(links);
    return true;
}

QStringList SceneSiblings::uuids() const
{
    return m_uuids;
}

QStringList SceneSiblings::linkUUIDs() const
{
    QStringList uuids;
    for (const std::shared_ptr<BoardSequenceBoardSceneCard> &link : m_links)
        uuids << link->uuid();
    return uuids;
}

QString SceneSiblings::heading(int index) const
{
    return index >= 0 && index < m_headings.size() ? m_headings[index] : QString();
}
