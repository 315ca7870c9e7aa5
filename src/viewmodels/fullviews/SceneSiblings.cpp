#include "viewmodels/fullviews/SceneSiblings.h"

#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/scenes/SceneCard.h"

bool SceneSiblings::load(const QString &boardEntityUUID, qint64 storyFileType)
{
    m_entities = RecordList<BoardEntity>();
    m_headings.clear();
    m_boardUUID.clear();
    m_title.clear();
    const Retained<BoardEntity> entity =
        records<BoardEntity>(m_project).retainForUUID(boardEntityUUID);
    if (!entity)
        return false;
    m_boardUUID = entity->boardUUID();
    const std::shared_ptr<Board> board = records<Board>(m_project).getForUUID(m_boardUUID);
    m_title = localizedString(QStringLiteral("SCENESFROM")) + QLatin1Char(' ')
              + (board ? board->title() : QString());
    return read(storyFileType);
}

bool SceneSiblings::reload(qint64 storyFileType)
{
    return !m_boardUUID.isEmpty() && read(storyFileType);
}

bool SceneSiblings::read(qint64 storyFileType)
{
    RecordList<BoardEntity> entities;
    m_headings.clear();
    if (!BoardEntity::retainOnBoardEntitiesOfTypeForBoardUUIDIntoItems(
            m_project, BoardEntity::kSceneCardType, m_boardUUID, entities)) {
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
        m_headings << (card ? card->sceneHeading() : QString());
    }
    m_entities = std::move(entities);
    return true;
}

QStringList SceneSiblings::uuids() const
{
    QStringList keys;
    for (const std::shared_ptr<BoardEntity> &entity : m_entities)
        keys << entity->uuid();
    return keys;
}

QString SceneSiblings::heading(int index) const
{
    return index >= 0 && index < m_headings.size() ? m_headings[index] : QString();
}
