/*
 * Lays a board out for the canvas: the band titles and column labels as a Frame, and the cards,
 * labels and sequences as objects with their frames. frameFor() fills the Frame from either the
 * acts or the story groups. placedObjects() sorts the board's lists, keeps what BoardVisibility
 * shows and sends each object through storedPointWith() and addedFrame(); storedPoint() gives the
 * same stored place for a single object. The arithmetic is left to BoardCanvasGeometry, while the
 * records are read and matched with their layout data here. Records and data are paired by index,
 * so both lists of a pair must be in the same order.
 */
#include "viewmodels/boards/BoardCanvasLayout.h"

#include "viewmodels/boards/BoardCardDrag.h"

#include "core/Story.h"
#include "records/FileFractions.h"
#include "records/FileNumbers.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"
#include "viewmodels/boards/BoardVisibility.h"

#include <QHash>

#include <optional>

namespace BoardCanvasLayout {

namespace {

using namespace BoardCanvasGeometry;

// Stands in for the stored width of entities that are not scene cards; see storedSize().
constexpr qint64 kNonSceneCardWidth = 250;

Canvas canvasOf(const Board &board)
{
    return canvasFor(board.boardWidth(), board.boardHeight(), board.layoutZoom());
}

// The act bands with their beat labels.
void addActs(const Board &board, const MeasureTitle &measure, Frame &frame)
{
    std::vector<float> widths;
    // All titles are measured before the first label is made, because the labels of a board share
    // the width of the widest.
    for (const auto &act : board.acts)
        widths.push_back(measure(act->title()));
    const qint64 widest = widestTitle(widths);
    // Runs to the end of the shorter list: an act without band data gets no label, though its
    // title has counted for the width.
    for (std::size_t a = 0; a < board.acts.size() && a < board.actsData.size(); ++a) {
        const Act_Data &band = board.actsData[a];
        frame.bandLabels.push_back({bandLabelFrame(frame.canvas, widest, band.normalLayoutTop,
                                                   band.normalLayoutBottom),
                                    board.acts[a]->title()});
        std::vector<SectionColumn> columns;
        // The whole section list is searched for each act, so an act's columns keep the board's
        // order, which decides which of them is the last.
        for (std::size_t s = 0; s < board.beatBoardSections.size()
                                && s < board.beatBoardSectionsData.size(); ++s) {
            const BeatBoardSection &section = *board.beatBoardSections[s];
            if (section.actUUID() != board.acts[a]->actUUID())
                continue;
            const BeatBoardSection_Data &data = board.beatBoardSectionsData[s];
            SectionColumn column{section.title(), data.left, data.right,
                                 section.startingPageNumber(), section.endingPageNumber(),
                                 section.adjustedStartingPageNumber(),
                                 section.adjustedEndingPageNumber()};
            // The board's own beat sheet holds the pages scaled for it; the
            // shared section record those of the sheet configured last.
            if (board.beatSheet) {
                const BeatSheet::PageRange pages = board.beatSheet->adjustedPagesForUUID(section.beatBoardSectionUUID());
                column.adjustedStartingPage = pages.start;
                column.adjustedEndingPage = pages.end;
            }
            columns.push_back(column);
        }
        frame.rows.push_back(beatLabels(columns, band.normalLayoutBottom, frame.canvas.zoom));
        // One entry for each label just added, so that labelStoryUUIDs can be read by the same
        // running index as the labels of all rows. Beat labels belong to no story, so theirs are
        // blank.
        frame.labelStoryUUIDs.insert(frame.labelStoryUUIDs.end(), frame.rows.back().labels.size(),
                                     QString());
    }
}

// The story-group bands with their story labels.
void addStoryGroups(const Board &board, const MeasureTitle &measure, Frame &frame)
{
    std::vector<float> widths;
    for (const auto &group : board.storyGroups)
        widths.push_back(measure(group->title()));
    const qint64 widest = widestTitle(widths);
    for (std::size_t g = 0; g < board.storyGroups.size() && g < board.storyGroupsData.size(); ++g) {
        const StoryGroup_Data &band = board.storyGroupsData[g];
        // Skipped before anything is added, so the band labels, rows and story keys stay in step
        // with each other.
        if (band.normalLayoutBottom <= band.normalLayoutTop)
            continue;                   // a band of no height shows nothing
        frame.bandLabels.push_back({bandLabelFrame(frame.canvas, widest, band.normalLayoutTop,
                                                   band.normalLayoutBottom),
                                    board.storyGroups[g]->title()});
        std::vector<StoryColumn> columns;
        std::vector<QString> keys;
        // A group without a story list still gets its title and an empty row.
        if (g < board.storyGroupStories.size()) {
            for (const auto &story : board.storyGroupStories[g]) {
                const Story_Data *data = board.storyGroupStoryDataForStoryUUID(story->storyUUID());
                // The start values describe a column 0 wide, which storyLabels() skips. A right
                // edge of 0 would already make a label 1 point wide.
                StoryColumn column{story->storyNumber(), story->title(), 0, -1};
                if (data) {
                    column.left = data->left;
                    column.right = data->right;
                }
                columns.push_back(column);
                // The same condition as the width test in storyLabels(), where right + 1 - left
                // must be above 0, so a key is kept exactly when a label is made. With left 40 and
                // right 39 there is neither. Changing one test without the other would shift the
                // keys against the labels.
                if (column.right >= column.left)
                    keys.push_back(story->storyUUID());
            }
        }
        frame.rows.push_back(
            storyLabels(columns, band.normalLayoutTop, band.normalLayoutBottom, frame.canvas.zoom));
        frame.labelStoryUUIDs.insert(frame.labelStoryUUIDs.end(), keys.begin(), keys.end());
    }
}

// Gives nothing for a key that is no section's, and clampedAddPoint() then applies no column
// bound. On a story-group board the field passed in holds a story's key, as storedPointWith()
// reads it.
std::optional<qint64> columnLeftOf(const Board &board, const QString &sectionUUID)
{
    for (std::size_t i = 0; i < board.beatBoardSections.size()
                            && i < board.beatBoardSectionsData.size(); ++i) {
        if (board.beatBoardSections[i]->beatBoardSectionUUID() == sectionUUID)
            return board.beatBoardSectionsData[i].left;
    }
    return std::nullopt;
}

// The size as stored, each side checked as the file gave it.
QSizeF storedSize(const BoardObject &object)
{
    using FileNumbers::checkedSide;
    if (const auto entity = BoardObjects::entity(object)) {
        // For other entities the file's width is not even read: one stored as 300 x 120 comes out
        // as 250 x 120.
        const qint64 width = entity->entityType() == BoardEntity::kSceneCardType
                                 ? checkedSide(entity->width(), "board card width")
                                 : kNonSceneCardWidth;
        return QSizeF(width, checkedSide(entity->height(), "board card height"));
    }
    // Labels and sequences get here, as entities have returned above. The visitor is still
    // compiled for each kind in the variant, so all of them need width() and height().
    return std::visit([](const auto &pointer) {
        return QSizeF(checkedSide(pointer->width(), "board card width"),
                      checkedSide(pointer->height(), "board card height"));
    }, object);
}

} // namespace

std::vector<QRectF> labelFrames(const Frame &frame)
{
    // Band labels come first, then the columns' labels and dividers, so an index into this list
    // depends on the number of bands.
    std::vector<QRectF> frames = bandLabelFrames(frame);
    const std::vector<QRectF> columns = columnLabelFrames(frame);
    frames.insert(frames.end(), columns.begin(), columns.end());
    return frames;
}

std::vector<QRectF> bandLabelFrames(const Frame &frame)
{
    std::vector<QRectF> frames;
    for (const BandLabel &label : frame.bandLabels)
        frames.push_back(label.frame);
    return frames;
}

std::vector<QRectF> columnLabelFrames(const Frame &frame)
{
    std::vector<QRectF> frames;
    for (const BoardCanvasGeometry::BandRow &row : frame.rows) {
        for (const BoardCanvasGeometry::ColumnLabel &label : row.labels)
            frames.push_back(label.frame);
        for (const BoardCanvasGeometry::Divider &divider : row.dividers) {
            // Dividers that run the band's height are left out, as they reach far beyond the line
            // of labels.
            if (!divider.bandHigh)
                frames.push_back(divider.frame);
        }
    }
    return frames;
}

Frame frameFor(const Board &board, bool storyGroupBoard, const MeasureTitle &measure)
{
    Frame frame;
    // Set first, since the border and both filling functions read the canvas from here.
    frame.canvas = canvasOf(board);
    frame.border = outerBorder(frame.canvas);
    if (storyGroupBoard)
        addStoryGroups(board, measure, frame);
    else
        addActs(board, measure, frame);
    return frame;
}

namespace {

// The stored point of an object; on a story-group board in the cell of its
// member story, found by cellOf.
template <class CellOf>
QPointF storedPointWith(const Board &board, const BoardObject &object, bool storyGroupBoard,
                        CellOf cellOf)
{
    // The fractions come from the file: checked before they meet the layout maths.
    const float left =
        FileNumbers::checkedFraction(BoardObjects::percentageLeft(object), "board card left fraction");
    const float top =
        FileNumbers::checkedFraction(BoardObjects::percentageTop(object), "board card top fraction");
    if (storyGroupBoard) {
        // On a story-group board the object's section field is taken as the key of its member
        // story.
        const std::optional<Cell> cell = cellOf(BoardObjects::beatBoardSectionUUID(object));
        // An object whose story has no cell starts from the origin. addedFrame() then moves it
        // inside the border, to (4, 4) on a canvas of ordinary size.
        return cell ? pointInCell(*cell, left, top) : QPointF(0, 0);
    }
    const QPointF point = pointForFractions(canvasOf(board), left, top);
    // Only entities land on whole points. A left fraction of 0.3333 on a canvas 1000 wide puts a
    // card at 333 and leaves a label at about 333.3.
    return BoardObjects::entity(object) ? roundedPoint(point) : point;
}

// The cell of each member story of a story-group board, as
// BoardCardDrag::storyCell finds it, read once for all the board's objects
// (a search of the stories for each would grow with cards x stories).
QHash<QString, Cell> storyCells(const Board &board)
{
    // A story missing from this table has no cell, which placedObjects() passes on as nullopt, the
    // same answer storyCell() gives.
    QHash<QString, Cell> cells;
    for (const auto &group : board.storyGroupStories) {
        for (const auto &story : group) {
            if (!story)
                continue;
            const QString uuid = story->storyUUID();
            // A story listed in several groups is looked up once, as its cell depends only on the
            // board and the key.
            if (!cells.contains(uuid)) {
                if (const std::optional<Cell> cell = BoardCardDrag::storyCell(board, uuid))
                    cells.insert(uuid, *cell);
            }
        }
    }
    return cells;
}

} // namespace

QPointF storedPoint(const Board &board, const BoardObject &object, bool storyGroupBoard)
{
    // For one object a direct search is enough; building the table of all cells pays off only when
    // the whole board is placed.
    return storedPointWith(board, object, storyGroupBoard, [&board](const QString &storyUUID) {
        return BoardCardDrag::storyCell(board, storyUUID);
    });
}

QRectF addedFrame(const Board &board, const BoardObject &object, const QPointF &point)
{
    const auto entity = BoardObjects::entity(object);
    const bool scene = entity && entity->entityType() == BoardEntity::kSceneCardType;
    // Stored places are clamped here too, not just points where something was added. A card stored
    // at x = 380 whose section's column starts at 400 is shown at 400, and nothing is written back
    // to its record.
    const QPointF placed = clampedAddPoint(canvasOf(board), scene, point,
                                           columnLeftOf(board,
                                                        BoardObjects::beatBoardSectionUUID(object)));
    // The corner is in canvas points and so includes the zoom, while the size is taken as stored.
    // Whoever draws the card has to scale the size.
    return QRectF(placed, storedSize(object));
}

std::vector<PlacedObject> placedObjects(Story &project, Board &board, bool storyGroupBoard,
                                        bool withSequences)
{
    // The order of this list becomes the placing order, and BoardCanvasFollower::show() makes the
    // ranks from it: cards lowest, then labels, then sequences.
    std::vector<PlacedObject> placed;
    // Filled only for a story-group board; on the other kind storedPointWith() does not ask for a
    // cell.
    const QHash<QString, Cell> cells = storyGroupBoard ? storyCells(board) : QHash<QString, Cell>();
    const auto cellOf = [&cells](const QString &storyUUID) -> std::optional<Cell> {
        const auto found = cells.constFind(storyUUID);
        return found == cells.constEnd() ? std::nullopt : std::optional<Cell>(*found);
    };
    const auto place = [&](const BoardObject &object) {
        placed.push_back({object, addedFrame(board, object,
                                             storedPointWith(board, object, storyGroupBoard, cellOf))});
    };
    // The sort rearranges the board's own list, so whoever holds an index into it must look it up
    // again after this call. The two kinds of board order their cards by different rules.
    if (storyGroupBoard)
        BoardEntity::sortByStoryGroupsLayoutBoardPosition(project, board.boardEntities);
    else
        BoardEntity::sortByNormalLayoutBoardPosition(project, board.boardEntities);
    for (const auto &entity : board.boardEntities) {
        if (BoardVisibility::showsObject(project, board, entity, storyGroupBoard))
            place(entity);
    }
    // Labels are shown or hidden all together, so one question to the board is enough, and hidden
    // ones are not sorted either.
    if (BoardVisibility::showsLabel(board)) {
        if (storyGroupBoard)
            BoardLabel::sortByStoryGroupsBoardPosition(project, board.boardLabels);
        else
            BoardLabel::sortByNormalLayoutPosition(board.boardLabels);
        for (const auto &label : board.boardLabels)
            place(label);
    }
    // Leaves before the sort, so the board's sequences keep their order when the canvas does not
    // show them.
    if (!withSequences)
        return placed;
    if (storyGroupBoard)
        BoardSequence::sortByStoryGroupsBoardPosition(project, board.boardSequences);
    else
        BoardSequence::sortByNormalLayoutBoardPosition(board.boardSequences);
    for (const auto &sequence : board.boardSequences) {
        // Unlike labels, sequences are asked about one by one.
        if (BoardVisibility::showsSequence(board, *sequence))
            place(sequence);
    }
    return placed;
}

} // namespace BoardCanvasLayout
