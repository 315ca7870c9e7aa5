#pragma once

#include "records/board/BoardObjects.h"

class Board;
class Story;

// Which of a board's objects its views show: one rule for the canvas and for
// the board shown as a list, so that a board never shows one card in one
// form and hides it in the other.
//
// A board entity is shown when the board's flag of its kind is 1, or a
// filter row names it (a colour-code row one of its scene card's six colour
// codes, a row of another kind its object); a set-up or pay-off card also
// when an object linked to it is of a kind whose flag is 1 or is named by a
// filter row; a scene card also by its location, characters, things,
// relationships and the set-ups and pay-offs linked to its board entity,
// each shown by its kind's flag (with at least one of them) or by a filter
// row of its kind naming one. On a story-group board only the kind's flag
// and the filter rows naming the object count. Links that cannot be read
// show nothing by themselves.
namespace BoardVisibility {

bool showsEntity(Story &project, const Board &board, const BoardEntity &entity,
                 bool storyGroupBoard);
// Labels follow the labels flag alone.
bool showsLabel(const Board &board);
// Sequences show with the scene cards' flag, when on the board.
bool showsSequence(const Board &board, const BoardSequence &sequence);

// The same for any board object on the board (on-board flag 1). In the
// holding area (holdingArea) every card and sequence shows, labels by
// their flag; with ignoreFiltering every card on the board shows.
bool showsObject(Story &project, const Board &board, const BoardObject &object,
                 bool storyGroupBoard, bool holdingArea = false, bool ignoreFiltering = false);

} // namespace BoardVisibility
