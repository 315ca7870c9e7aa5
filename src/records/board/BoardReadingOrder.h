#pragma once

#include "records/board/BoardObjects.h"

#include <memory>
#include <vector>

class BeatBoardSection;
class Story;
class StoryGroup;

// One board object with what its place is measured against, for sorting a
// board in reading order (reports, the text export, the list form): on a
// beat-sheet board the section whose column holds it, on a story-group board
// the member story whose column holds it and that story's group. The records
// are looked up once, when the wrapper is made.
class BoardObjectForSorting
{
public:
    BoardObject boardObject;
    std::shared_ptr<BeatBoardSection> beatBoardSection;
    std::shared_ptr<Story> storyGroupStory;
    std::shared_ptr<StoryGroup> storyGroup;

    // The wrapper of a beat-sheet board and that of a story-group board.
    static BoardObjectForSorting initWithCurrentStory(Story &story, const BoardObject &object);
    static BoardObjectForSorting initForStoryGroupSortingWithCurrentStory(
        Story &story, const BoardObject &object);

    // Section SortOrder, then left, then top, then the kind at one spot: cards
    // (scene cards first, the others by type), then sequences, then labels.
    // -1 when this object reads first, 1 otherwise; never 0, and fully tied
    // objects get no consistent answer.
    int sortBoardObjectsByNormalLayoutBoardPosition(const BoardObjectForSorting &other) const;
    // Story group, member story, then as above.
    int sortBoardObjectsByStoryGroupsLayoutBoardPosition(const BoardObjectForSorting &other) const;
    // Story group, member story, then cards grouped by type with scene cards
    // and sequences placed among each other by position. It can answer in a
    // cycle, so no list is sorted with it.
    int sortBoardObjectsByStoryGroupsLayoutEntityTypeBoardPosition(
        const BoardObjectForSorting &other) const;

    qint64 sectionSortOrder() const;
    qint64 storySortOrder() const;
    qint64 groupSortOrder() const;
};

namespace BoardReadingOrder {

// Sorts wrappers in the order of the normal or the story-group comparator, as
// a strict weak ordering: fully tied objects keep their list order and a NaN
// position reads after every number.
void sortByNormalLayoutBoardPosition(std::vector<BoardObjectForSorting> &items);
void sortByStoryGroupsLayoutBoardPosition(std::vector<BoardObjectForSorting> &items);

// Wraps objects with the beat-sheet wrapper and sorts them in the normal
// order, or with the story-group wrapper in the story-group order, and puts
// them back in that order.
void sortBoardObjects(Story &story, BoardObjectList &objects, bool storyGroupOrder);

// Whether later reads after earlier in the order sortBoardObjects gives them:
// a full tie does not (the list order would decide it).
bool readsAfter(Story &story, const BoardObject &later, const BoardObject &earlier,
                bool storyGroupOrder);

} // namespace BoardReadingOrder
