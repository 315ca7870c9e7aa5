#pragma once

#include <QtGlobal>

class Board;
class BoardEntity;
class BoardLabel;

// Where a card on a board lies: the board section and page under its top
// left point (single stories), or the member story under it (story-group
// boards), stored in its board entity without saving it; the move that ends
// a drag saves it.
namespace BoardCardPlacement {

// Only on a board shown as a canvas (boardView 1). On a single story
// (storyFileType 1) a point that lies in no section keeps the entity's
// section and page; on a story-group board a point under no member story
// clears the section, and the page is kept.
void setPageNumber(BoardEntity &entity, const Board &board, qint64 storyFileType, qint64 x,
                   qint64 y);
// The same for a board label.
void setPageNumber(BoardLabel &label, const Board &board, qint64 storyFileType, qint64 x,
                   qint64 y);

} // namespace BoardCardPlacement
