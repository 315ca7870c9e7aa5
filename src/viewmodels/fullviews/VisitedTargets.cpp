/*
 * Decides whether a visited-stack entry can still be gone back to, by its full-view type. A scene
 * card's entry holds a board entity's UUID and is checked here, card and scene both; the other
 * kinds are asked of a FullViewRecords built for that one question.
 */
#include "viewmodels/fullviews/VisitedTargets.h"

#include "core/RecordQueries.h"
#include "core/Story.h"
#include "records/board/BoardEntity.h"
#include "records/scenes/SceneCard.h"
#include "viewmodels/fullviews/FullViewRecords.h"

namespace VisitedTargets {

namespace {

bool scenePlacementExists(Story &project, const QString &boardEntityUUID)
{
    if (boardEntityUUID.isEmpty())
        return false;
    using C = BoardEntity::Col;
    const std::shared_ptr<BoardEntity> entity =
        records<BoardEntity>(project).getForUUID(boardEntityUUID);
    if (!entity || entity->entityType() != BoardEntity::kSceneCardType)
        return false;
    // The entity in hand is not proof enough: the row is queried for being live, and so is the
    // scene it points to through entityUUID.
    const std::optional<bool> placed =
        RecordQueries::liveRowExists<BoardEntity>(project, {C::Key}, {boardEntityUUID});
    const std::optional<bool> scene = RecordQueries::liveRowExists<SceneCard>(
        project, {SceneCard::Col::Key}, {entity->entityUUID()});
    // A query that gave no answer counts as gone.
    return placed.value_or(false) && scene.value_or(false);
}

} // namespace

bool exists(const VisitedItem &item, Story &project, Story &shownStory)
{
    if (item.objectType == int(FullViewKind::SceneCard))
        return scenePlacementExists(project, item.objectUUID);
    const std::unique_ptr<FullViewRecords> records =
        recordsOfKind(FullViewKind(item.objectType), project, shownStory);
    return records && records->exists(item.objectUUID);
}

} // namespace VisitedTargets
