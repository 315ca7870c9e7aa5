/*
 * Builds beat, scene card, board and board-entity records column by column for a beat sheet that
 * is being added or copied. Beats, cards and boards are filled and inserted in one call, through
 * one shared helper that turns a failed insert into nullptr. Board entities take two steps: a
 * function here fills a new record without writing it, the caller completes it, and
 * insertBoardEntity then writes it. No transaction is opened here, so undoing the rows of a
 * half-finished job is up to the caller.
 */
#include "BeatSheetRows.h"

#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/beatsheets/Beat.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/scenes/SceneCard.h"

namespace BeatSheetRows {

namespace {

// Turns the yes or no of an insert into the pointer that the insert functions answer. After a
// failure the caller's local pointer is the last one here, so a record that was not written is not
// handed on.
template <class T>
std::shared_ptr<T> inserted(Story &story, const std::shared_ptr<T> &record, ChangeContext &context)
{
    return record->insertIntoDatabase(story, true, context) ? record : nullptr;
}

} // namespace

std::shared_ptr<Beat> insertBeat(Story &story, const QString &beatSheetUUID,
                                 const QString &beatSheetSectionUUID, const QString &description,
                                 const QString &comments, ChangeContext &context)
{
    auto beat = std::make_shared<Beat>();
    // The four setters cover just the columns the caller supplies; the others keep the values a
    // new Beat starts with.
    beat->setBeatSheetUUID(beatSheetUUID);
    beat->setBeatSheetSectionUUID(beatSheetSectionUUID);
    beat->setDescription(description);
    beat->setComments(comments);
    return inserted(story, beat, context);
}

std::shared_ptr<SceneCard> insertSceneCard(Story &story, const QString &storyUUID,
                                           const QString &beatUUID, const QString &description,
                                           const QString &colorCode1UUID, ChangeContext &context)
{
    auto card = std::make_shared<SceneCard>();
    // storyUUID is the link written to the row, while story is what the insert runs against; the
    // two are passed separately and not compared.
    card->setStoryUUID(storyUUID);
    card->setBeatUUID(beatUUID);
    // The looked-up text itself is stored in the row, not the string's key, so it is ordinary card
    // data from then on.
    card->setSceneHeading(localizedString(QStringLiteral("SCENEHEADING")));
    card->setDescription(description);
    card->setColorCode1UUID(colorCode1UUID);
    return inserted(story, card, context);
}

std::shared_ptr<SceneCard> insertSceneCardCopy(Story &story, const SceneCard &source,
                                               const QString &beatUUID, ChangeContext &context)
{
    // Columns are listed by hand, so a value column added to scene cards has to be added here too
    // or copies will lack it. The source's key is not among them; the insert supplies a new one.
    auto card = std::make_shared<SceneCard>();
    card->setStoryUUID(source.storyUUID());
    // The beat comes from the argument, because the copy belongs under another beat than the
    // source's own link may name; the story link above stays the source's.
    card->setBeatUUID(beatUUID);
    card->setSceneHeading(source.sceneHeading());
    card->setSceneLocationUUID(source.sceneLocationUUID());
    card->setDescription(source.description());
    card->setEmotionalChangeType(source.emotionalChangeType());
    card->setEmotionalChange(source.emotionalChange());
    card->setConflict(source.conflict());
    card->setStartDateTime(source.startDateTime());
    card->setEndDateTime(source.endDateTime());
    card->setColorCode1UUID(source.colorCode1UUID());
    card->setColorCode2UUID(source.colorCode2UUID());
    card->setColorCode3UUID(source.colorCode3UUID());
    card->setColorCode4UUID(source.colorCode4UUID());
    card->setColorCode5UUID(source.colorCode5UUID());
    card->setColorCode6UUID(source.colorCode6UUID());
    return inserted(story, card, context);
}

std::shared_ptr<Board> insertBoard(Story &story, const QString &beatSheetUUID,
                                   const QString &title, qint64 width, qint64 height,
                                   ChangeContext &context)
{
    auto board = std::make_shared<Board>();
    board->setEntityUUID(beatSheetUUID);
    board->setTitle(title);
    board->setBoardWidth(width);
    board->setBoardHeight(height);
    // Board::retainActiveBoardForBeatSheetUUID selects on this value, so the new board can be
    // found as the beat sheet's active one.
    board->setActiveBoardFlag(1);
    board->setBoardView(1);
    // The eight show flags repeat what the Board constructor sets, which keeps the stored state of
    // a new board readable in one place.
    board->setShowCharactersFlag(1);
    board->setShowLocationsFlag(1);
    board->setShowThingsFlag(1);
    board->setShowRelationshipsFlag(1);
    board->setShowSetupsFlag(1);
    board->setShowPayoffsFlag(1);
    board->setShowSceneCardsFlag(1);
    board->setShowLabelsFlag(1);
    board->setZoomPercentage(1.0f);
    return inserted(story, board, context);
}

std::shared_ptr<Board> insertBoardCopy(Story &story, const Board &source,
                                       const QString &entityUUID, ChangeContext &context)
{
    // The columns are listed by hand here as well, so a new board column must be added to be
    // carried over.
    auto board = std::make_shared<Board>();
    board->setEntityUUID(entityUUID);
    board->setTitle(source.title());
    board->setBoardView(source.boardView());
    board->setBoardWidth(source.boardWidth());
    board->setBoardHeight(source.boardHeight());
    board->setFocusRectangle(source.focusRectangle());
    // The flag is taken as it stands: a copy of an active board is active too, and one of an
    // inactive board is not.
    board->setActiveBoardFlag(source.activeBoardFlag());
    board->setShowCharactersFlag(source.showCharactersFlag());
    board->setShowLocationsFlag(source.showLocationsFlag());
    board->setShowThingsFlag(source.showThingsFlag());
    board->setShowRelationshipsFlag(source.showRelationshipsFlag());
    board->setShowSetupsFlag(source.showSetupsFlag());
    board->setShowPayoffsFlag(source.showPayoffsFlag());
    board->setShowSceneCardsFlag(source.showSceneCardsFlag());
    board->setShowLabelsFlag(source.showLabelsFlag());
    // The view state goes along, so the copy opens at the source's scroll positions and zoom.
    board->setLastHorizontalScrollPercentage(source.lastHorizontalScrollPercentage());
    board->setLastVerticalScrollPercentage(source.lastVerticalScrollPercentage());
    board->setLastListScrollPercentage(source.lastListScrollPercentage());
    board->setZoomPercentage(source.zoomPercentage());
    return inserted(story, board, context);
}

bool insertBoardEntity(Story &story, BoardEntity &entity, ChangeContext &context)
{
    // The caller keeps the record and can read its new key from it after a successful insert.
    return entity.insertIntoDatabase(story, true, context);
}

std::shared_ptr<BoardEntity> newSceneCardEntity(const QString &boardUUID,
                                                const QString &sceneCardUUID, qint64 onBoardFlag)
{
    // Position, section and page number are not set here; the caller fills them before
    // insertBoardEntity.
    auto entity = std::make_shared<BoardEntity>();
    entity->setBoardUUID(boardUUID);
    entity->setEntityType(kSceneCardEntityType);
    entity->setEntityUUID(sceneCardUUID);
    // Takes one of kOnBoard, kInHoldingArea or kInSequence; the value is stored unchecked.
    entity->setOnBoardFlag(onBoardFlag);
    entity->setWidth(kCardWidth);
    entity->setHeight(kCardHeight);
    return entity;
}

std::shared_ptr<BoardEntity> newBoardEntityCopy(const BoardEntity &source,
                                                const QString &boardUUID)
{
    auto entity = std::make_shared<BoardEntity>();
    entity->setBoardUUID(boardUUID);
    entity->setEntityType(source.entityType());
    // The copy stands for the same entity as the source. A caller that has also copied the scene
    // card must set the new card's key afterwards.
    entity->setEntityUUID(source.entityUUID());
    entity->setPercentageLeft(source.percentageLeft());
    entity->setPercentageTop(source.percentageTop());
    entity->setWidth(source.width());
    entity->setHeight(source.height());
    entity->setDescription(source.description());
    entity->setBeatBoardSectionUUID(source.beatBoardSectionUUID());
    entity->setPageNumber(source.pageNumber());
    entity->setOnBoardFlag(source.onBoardFlag());
    // Copied as it stands, so it still names the board entity the source named; a caller that
    // copies that one too has to map the key to its copy.
    entity->setSceneCardBoardEntityUUID(source.sceneCardBoardEntityUUID());
    return entity;
}

} // namespace BeatSheetRows
