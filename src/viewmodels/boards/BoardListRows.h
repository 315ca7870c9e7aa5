#pragma once

#include "viewmodels/boards/BoardListItems.h"
#include "viewmodels/cardlists/CardListRow.h"

#include <vector>

class Board;
class Story;

// The rows of a card list showing a board (BoardListItems): each header a
// divider row of its act, section, story group or story, each object a
// board row whose height variant is its kind (BoardListRows::Variant).
namespace BoardListRows {

enum Variant : int {
    ImageCard = 1,          // characters, locations, things, relationships
    BeatStyleCard = 5,      // set-ups and pay-offs
    SceneCard = 7,
    SequenceCard = 8,
    LabelCard = 9,
};

// Whether the display type lists a board: 7, 26, 35 or 37.
bool isBoardList(int displayType);

std::vector<CardListRow> rowsFor(Story &project, const Board &board, int displayType,
                                 bool storyGroupBoard);
// The rows of laid-out board list items.
std::vector<CardListRow> rowsOf(const std::vector<BoardListItems::Item> &items);

} // namespace BoardListRows
