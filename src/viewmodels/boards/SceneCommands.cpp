/*
 * Works out board places as fractions of a board, or of a story's column and row, and writes a new
 * scene together with its board cards. addScene inserts the scene first, then goes through the
 * loaded boards and picks one place rule for each: topLeft for boards not on show, and for the
 * shown one the neighbour's place, the list's place or middleOfCanvas. The writes share one edit,
 * so a failed insert or save ends the whole step and the caller gets an empty Added. Story file
 * type 1 selects the board's own sections; other types are measured against the story-group
 * layout.
 */
#include "SceneCommands.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/scenes/SceneCard.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "viewmodels/common/EditStep.h"
#include "viewmodels/boards/BoardViewCentre.h"
#include "viewmodels/boards/CurrentBoards.h"

#include <cmath>

namespace SceneCommands {

namespace {

constexpr qint64 kCardWidth = 250;
constexpr qint64 kCardHeight = 175;
constexpr qint64 kHoldingAreaHeight = 32;
constexpr double kCorner = 4;           // board points from the top-left corner
// A fraction, not board points: on a board 2000 wide it shifts a card 10 to the right.
constexpr float kNextToStep = 0.005f;

// part / whole, or 0 when that is no finite number (an empty column or board).
float fraction(double part, double whole)
{
    // The comparison is false for zero, a negative size and NaN alike, so none of them is divided
    // by: 4 of 250 gives 0.016, 4 of 0 gives 0.
    const double value = whole > 0 ? part / whole : 0;
    return std::isfinite(value) ? float(value) : 0.0f;
}

// row points into the board's storyGroupsData, so a Column must not be kept past a change to that
// vector. Either pointer may be null; test both.
struct Column {
    const Story_Data *story = nullptr;
    const StoryGroup_Data *row = nullptr;
};

// The member story's column and its group's row in the board's layout.
Column columnOf(const Board &board, const QString &storyUUID)
{
    // Stories and row data are parallel lists matched by index; stopping at the shorter one keeps
    // a row without data from being read.
    for (std::size_t i = 0; i < board.storyGroupStories.size() && i < board.storyGroupsData.size();
         ++i) {
        for (const std::shared_ptr<Story> &story : board.storyGroupStories[i]) {
            if (story->storyUUID() == storyUUID)
                return {board.storyGroupStoryDataForStoryUUID(storyUUID), &board.storyGroupsData[i]};
        }
    }
    return {};
}

QString firstMemberStory(const Board &board)
{
    // Rows may hold no story, so the first one that does counts; an empty key means that none
    // does.
    for (const auto &stories : board.storyGroupStories) {
        if (!stories.empty())
            return stories.front()->storyUUID();
    }
    return QString();
}

void placeAt(BoardEntity &entity, const Place &place)
{
    entity.setBeatBoardSectionUUID(place.sectionUUID);
    entity.setPageNumber(place.page);
    entity.setPercentageLeft(place.left);
    entity.setPercentageTop(place.top);
}

Place placeOf(const BoardEntity &entity)
{
    return {entity.beatBoardSectionUUID(), entity.pageNumber(), float(entity.percentageLeft()),
            float(entity.percentageTop())};
}

} // namespace

Place topLeft(const Board &board, const Board &layout, qint64 storyFileType)
{
    if (storyFileType == 1) {
        const QString section = board.beatBoardSections.empty()
                                    ? QString()
                                    : board.beatBoardSections.front()->beatBoardSectionUUID();
        return {section, 1, fraction(kCorner, double(board.boardWidth())),
                fraction(kCorner, double(board.boardHeight()))};
    }
    // From here on only layout is read, so a card for another board is measured in the layout
    // board's first column.
    const QString story = firstMemberStory(layout);
    const Column column = columnOf(layout, story);
    // Without layout data the place keeps the story's key but falls back to the very corner, 0 and
    // 0.
    if (!column.story || !column.row)
        return {story, 0, 0, 0};
    return {story, 0, fraction(kCorner, double(column.story->right - column.story->left)),
            fraction(kCorner, double(column.row->normalLayoutBottom - column.row->normalLayoutTop))};
}

Place middleOfCanvas(const Board &board, qint64 storyFileType, const QRectF &visible,
                     const BoardViewCentre::TitlesAt &titlesAt, QRectF *shownView)
{
    const bool storyGroupBoard = storyFileType != 1;
    const BoardViewCentre::Spot spot = BoardViewCentre::freeSpotAndView(
        board, storyGroupBoard, titlesAt, visible,
        QSizeF(BoardViewCentre::kNewObjectWidth, BoardViewCentre::kNewSequenceHeight));
    if (shownView)
        *shownView = spot.view;
    const QPointF point = spot.corner;
    const BoardViewCentre::Place place = BoardViewCentre::canvasPlace(board, point, storyGroupBoard);
    if (storyGroupBoard && !place.beatBoardSectionUUID)
        return topLeft(board, board, storyFileType);   // no column under the point
    // Only a single story's board can get here without a section; missing parts become an empty
    // key, page 0 and fraction 0.
    return {place.beatBoardSectionUUID.value_or(QString()), place.pageNumber.value_or(0),
            float(place.percentageLeft.value_or(0)), float(place.percentageTop.value_or(0))};
}

Added addScene(ProjectSession &session, Story &shown, CurrentBoards &boards, Mode mode,
               const QString &nextTo, const View &view)
{
    Added added;
    Story &project = session.project();
    Board *current = boards.currentBoard();
    const qint64 kind = shown.storyFileType();
    std::shared_ptr<BoardEntity> neighbour;
    // If no live neighbour is found, Before and After place the card as Middle does. nextTo has to
    // name a card of the shown board, since its section and page are taken over as they are.
    if (mode != Middle && !nextTo.isEmpty()) {
        neighbour = records<BoardEntity>(project).getForUUID(nextTo);
        if (neighbour && neighbour->deletedFlag() != 0)
            neighbour.reset();
    }
    // Only whether this is set gets looked at: it marks that the neighbour's object in memory was
    // moved and must be reloaded if the step fails.
    std::optional<Place> neighbourWas;
    const EditOutcome outcome = editAsOneStep(session, QStringLiteral("ADDEDSCENE"), [&](UndoableEdit &edit) {
        ChangeContext &context = edit.context();
        SceneCard scene;
        scene.setStoryUUID(shown.storyUUID());
        // The scene goes in before the loop because each board card refers to it by its key.
        if (!scene.insertIntoDatabase(project, true, context))
            return false;
        added.sceneCardUUID = scene.uuid();
        for (const std::shared_ptr<Board> &board : boards.boards()) {
            BoardEntity entity;
            entity.setBoardUUID(board->boardUUID());
            entity.setEntityType(BoardEntity::kSceneCardType);
            entity.setEntityUUID(added.sceneCardUUID);
            entity.setWidth(kCardWidth);
            // With no current board this holds for no board: each card gets flag 2 and the holding
            // area's height, and shownBoardEntityUUID stays empty.
            const bool onShown = board.get() == current;
            entity.setOnBoardFlag(onShown ? 1 : 2);
            entity.setHeight(onShown ? kCardHeight : kHoldingAreaHeight);
            // The order of the tests matters: a neighbour wins even while the board is hidden, so
            // openInSceneWindow is set only without one.
            if (!onShown) {
                placeAt(entity, topLeft(*board, current ? *current : *board, kind));
            } else if (neighbour) {
                // A copy taken before the neighbour changes. With the neighbour at left 0.30 and
                // top 0.20, After puts the new card at 0.305 and 0.205; Before gives it 0.30 and
                // 0.20 and moves the neighbour to 0.305 and 0.205.
                Place place = placeOf(*neighbour);
                if (mode == After) {
                    place.left += kNextToStep;
                    place.top += kNextToStep;
                } else {
                    // The shown card moves on, so that the new one reads before it.
                    neighbourWas = placeOf(*neighbour);
                    neighbour->setPercentageLeft(place.left + kNextToStep);
                    neighbour->setPercentageTop(place.top + kNextToStep);
                    if (!neighbour->save(context))
                        return false;
                }
                placeAt(entity, place);
            } else if (!view.boardVisible) {
                added.openInSceneWindow = true;
                placeAt(entity, topLeft(*board, *board, kind));
            } else if (board->boardView() == 2) {
                // A card placed nowhere would have no row: without a middle
                // card the new one goes after the last.
                const std::optional<Place> &after = view.listMiddle ? view.listMiddle : view.listEnd;
                Place place = after.value_or(topLeft(*board, *board, kind));
                // The step is added only to a listed card's place; the top-left fallback is used
                // as it is.
                if (after) {
                    place.left += kNextToStep;
                    place.top += kNextToStep;
                }
                placeAt(entity, place);
            } else if (board->boardView() == 1) {
                placeAt(entity, middleOfCanvas(*board, kind, view.visible, view.titlesAt,
                                               &added.shownView));
            } else {
                continue;                   // shown neither as a canvas nor as a list: no card
            }
            if (!entity.insertIntoDatabase(project, true, context))
                return false;
            if (onShown)
                added.shownBoardEntityUUID = entity.uuid();
        }
        return true;
    });
    if (outcome == EditOutcome::Changed)
        return added;
    if (neighbour && neighbourWas)
        neighbour->loadForUUID(project, neighbour->uuid());    // the rolled-back place, not ours
    // A fresh Added, since the filled one may already hold the key of a scene that was not kept.
    return {};
}

} // namespace SceneCommands
