/*
 * Finds what lies under a point of a board and writes it into the card's record, with one template
 * serving board entities and labels alike; the record is changed in memory only.
 */
#include "BoardCardPlacement.h"

#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardLabel.h"
#include "viewmodels/cards/CardTexts.h"

namespace BoardCardPlacement {

namespace {

template <class Record>
void placeRecord(Record &entity, const Board &board, qint64 storyFileType, qint64 x, qint64 y)
{
    if (board.boardView() != 1)
        return;
    if (storyFileType != 1) {
        entity.setBeatBoardSectionUUID(board.storyGroupStoryUUIDForPositionInNormalLayout(x, y));
        return;
    }
    // One answer of the board carries both section and page. It is taken apart before anything is
    // set, so either both fields change or neither does.
    const std::optional<CardTexts::BoardPlace> place =
        CardTexts::boardPlaceFromAnswer(board.boardBeatAndPageNumberForPositionInNormalLayout(x, y));
    if (!place)
        return;                         // outside every section: the place stays
    entity.setPageNumber(place->page);
    entity.setBeatBoardSectionUUID(place->sectionUUID);
}

} // namespace

void setPageNumber(BoardEntity &entity, const Board &board, qint64 storyFileType, qint64 x,
                   qint64 y)
{
    placeRecord(entity, board, storyFileType, x, y);
}

void setPageNumber(BoardLabel &label, const Board &board, qint64 storyFileType, qint64 x,
                   qint64 y)
{
    placeRecord(label, board, storyFileType, x, y);
}

} // namespace BoardCardPlacement
