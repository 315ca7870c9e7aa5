#pragma once

#include "records/board/BoardObjects.h"

#include <memory>
#include <vector>

class BaseDatabaseObject;
class Board;
class Story;

// The rows of a board shown as a list, of its holding area and of a scene's
// board: one header per act and under it one per board section (on a
// story-group board one per story group and per member story), and under
// each section the objects standing in it, in reading order. Which objects
// show is the canvas's rule (BoardVisibility), so the list and the canvas
// of one board show the same cards.
namespace BoardListItems {

inline constexpr int kHoldingArea = 7;
inline constexpr int kSingleStoryBoard = 26;
inline constexpr int kSceneBoard = 35;          // every object, unfiltered
inline constexpr int kStoryGroupBoard = 37;

struct Item {
    enum class Kind { Act, Section, StoryGroup, Story, Object };
    Kind kind = Kind::Object;
    // The act, board section, story group or member story of a header.
    std::shared_ptr<BaseDatabaseObject> header;
    BoardObject object;                 // an object row's object

    bool isHeader() const { return kind != Kind::Object; }
};

// The rows of the display type for the laid-out board. Objects whose
// column is none of the board's get no row; headers without objects stay.
std::vector<Item> itemsFor(Story &project, const Board &board, int displayType,
                           bool storyGroupBoard);
// The rows of chosen objects of the board, every one shown whatever the
// board's filters: the lists of the cards that concern one object.
std::vector<Item> itemsOfObjects(Story &project, const Board &board, BoardObjectList objects,
                                 bool storyGroupBoard);

// Where a row added after follow goes: right after it, or at the top when
// it follows nothing listed.
std::size_t insertionIndex(const std::vector<Item> &items, const BaseDatabaseObject *follow);

} // namespace BoardListItems
