/*
 * Turns a board's object lists into a flat run of header and object rows. Both public entry points
 * sort the objects into reading order first, then pass them with a parallel vector of show flags
 * to layOut, which walks the board's columns and picks out the objects of each. Within a column
 * the rows therefore keep the sorted order.
 */
#include "viewmodels/boards/BoardListItems.h"

#include "core/Story.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/board/Board.h"
#include "records/board/BoardReadingOrder.h"
#include "records/project/StoryGroup.h"
#include "viewmodels/boards/BoardVisibility.h"

namespace BoardListItems {

namespace {

using Kind = Item::Kind;

Item header(Kind kind, std::shared_ptr<BaseDatabaseObject> record)
{
    Item item;
    item.kind = kind;
    item.header = std::move(record);
    return item;
}

// The holding area draws on the two blotbox lists and has no labels; other display types draw on
// the board's own entities, labels and sequences. The order of appending is provisional, since the
// callers sort the result.
BoardObjectList objectsOf(const Board &board, int displayType)
{
    BoardObjectList objects;
    if (displayType == kHoldingArea) {
        for (const auto &entity : board.blotboxEntities)
            objects.emplace_back(entity);
        for (const auto &sequence : board.blotboxSequences)
            objects.emplace_back(sequence);
        return objects;
    }
    for (const auto &entity : board.boardEntities)
        objects.emplace_back(entity);
    for (const auto &label : board.boardLabels)
        objects.emplace_back(label);
    for (const auto &sequence : board.boardSequences)
        objects.emplace_back(sequence);
    return objects;
}

// shown runs parallel to objects and must be at least as long. The whole list is scanned once per
// column, so an object whose column UUID matches no header is passed over each time and gets no
// row.
void appendObjectsOfColumn(std::vector<Item> &items, const BoardObjectList &objects,
                           const QString &columnUUID, const std::vector<bool> &shown)
{
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!shown[i] || BoardObjects::beatBoardSectionUUID(objects[i]) != columnUUID)
            continue;
        Item item;
        item.object = objects[i];
        items.push_back(item);
    }
}

std::vector<Item> layOut(const Board &board, const BoardObjectList &objects,
                         const std::vector<bool> &shown, bool storyGroupBoard);

} // namespace

std::vector<Item> itemsFor(Story &project, const Board &board, int displayType,
                           bool storyGroupBoard)
{
    BoardObjectList objects = objectsOf(board, displayType);
    // The sort must come before the flags are worked out: shown[i] belongs to objects[i], and a
    // later sort would pair flags with the wrong objects.
    BoardReadingOrder::sortBoardObjects(project, objects, storyGroupBoard);
    const bool holdingArea = displayType == kHoldingArea;
    const bool ignoreFiltering = displayType == kSceneBoard;
    // Each object is judged once, before the rows are laid out.
    std::vector<bool> shown;
    shown.reserve(objects.size());
    for (const BoardObject &object : objects)
        shown.push_back(BoardVisibility::showsObject(project, board, object, storyGroupBoard,
                                                     holdingArea, ignoreFiltering));
    return layOut(board, objects, shown, storyGroupBoard);
}

// objects is taken by value, so sorting it leaves the caller's list in its own order.
std::vector<Item> itemsOfObjects(Story &project, const Board &board, BoardObjectList objects,
                                 bool storyGroupBoard)
{
    BoardReadingOrder::sortBoardObjects(project, objects, storyGroupBoard);
    return layOut(board, objects, std::vector<bool>(objects.size(), true), storyGroupBoard);
}

namespace {

// The headers of the board's columns, each followed by the shown objects
// standing in it.
std::vector<Item> layOut(const Board &board, const BoardObjectList &objects,
                         const std::vector<bool> &shown, bool storyGroupBoard)
{
    std::vector<Item> items;
    if (storyGroupBoard) {
        for (std::size_t g = 0; g < board.storyGroups.size(); ++g) {
            items.push_back(header(Kind::StoryGroup, board.storyGroups[g]));
            // storyGroupStories is matched to storyGroups by index. With three groups and two
            // story lists, the third group gets its header and no stories under it.
            if (g >= board.storyGroupStories.size())
                continue;
            for (const auto &story : board.storyGroupStories[g]) {
                items.push_back(header(Kind::Story, story));
                // On a story-group board the columns are stories, so an object's section UUID is
                // compared with the story's UUID.
                appendObjectsOfColumn(items, objects, story->storyUUID(), shown);
            }
        }
        return items;
    }
    for (const auto &act : board.acts) {
        items.push_back(header(Kind::Act, act));
        for (const auto &section : board.beatBoardSections) {
            // Sections are gathered under their act by UUID, in the order the board holds them.
            // One whose act is not among the board's acts gets no header, and its objects no rows.
            if (section->actUUID() != act->actUUID())
                continue;
            items.push_back(header(Kind::Section, section));
            appendObjectsOfColumn(items, objects, section->beatBoardSectionUUID(), shown);
        }
    }
    return items;
}

} // namespace

// Records are compared by address, so follow must be the very instance the rows hold; another copy
// of the same record counts as not listed. If follow is the record of row 2 the answer is 3, which
// may equal items.size() and then means appending.
std::size_t insertionIndex(const std::vector<Item> &items, const BaseDatabaseObject *follow)
{
    if (!follow)
        return 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const BaseDatabaseObject *record =
            items[i].isHeader() ? items[i].header.get() : &BoardObjects::record(items[i].object);
        if (record == follow)
            return i + 1;
    }
    return 0;
}

} // namespace BoardListItems
