/*
 * Loads a project's boards, tracks which one is current, lays them out and answers an import's
 * questions about places on them. reload gives the old rows back, reads the boards and lays them
 * out without cards, then has readCards fill the active one; loadedBoard does that later for
 * another board on request. readCards notes each board it fills in m_withCards, which decides
 * whether its rows are read again. Whether m_beatSheet is set picks the beat sheet layout or the
 * story-group layout, so it and m_storyGroups must be in place before layOut or readCards runs.
 */
#include "viewmodels/boards/CurrentBoards.h"

#include "viewmodels/boards/BoardViewCentre.h"
#include "viewmodels/boards/BoardCardDrag.h"
#include "viewmodels/boards/SceneCommands.h"

#include "core/Story.h"
#include "platform/LogSink.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardFilterEntity.h"
#include "records/board/BoardLabel.h"
#include "records/board/BoardSequence.h"
#include "records/project/StoryGroup.h"

#include <algorithm>
#include <cmath>

namespace {

// Distances in zoomed points that placeOnColumns keeps between an object's corner and the board's
// edges: kEdgeInset at the left and top, kFarEdgeInset at the right and bottom.
constexpr float kEdgeInset = 4.0f;
constexpr float kFarEdgeInset = 20.0f;

// Gives a board's cards, filter entities and layout lists back.
void giveBack(Story &project, Board &board)
{
    board.cleanHouse(project);
    board.boardFilterEntities.release();
    board.setLayoutListsFromBeatSheet(nullptr);
    board.storyGroups.clear();
    board.storyGroupStories.clear();
    board.storyGroupsData.clear();
    board.storyGroupStoriesData.clear();
}

// A story-group board's layout lists: the groups in order, each with its
// member stories, and a holder for each.
void setStoryGroupLists(Board &board, RecordList<StoryGroup> &groups)
{
    // Emptied first because a board can be laid out more than once: reload lays out the active
    // board before and after its cards are read, and appending would double the lists.
    board.storyGroups.clear();
    board.storyGroupStories.clear();
    board.storyGroupsData.clear();
    board.storyGroupStoriesData.clear();
    for (const std::shared_ptr<StoryGroup> &group : groups) {
        board.storyGroups.push_back(group);
        board.storyGroupsData.push_back({group->storyGroupUUID(), 0, 0});
        Board::References<Story> stories(group->storyGroupStories().records().begin(),
                                         group->storyGroupStories().records().end());
        // The stories are nested by group but their holders lie in one flat list. Groups of 2 and
        // 3 stories give two inner lists in storyGroupStories and five holders, the second group's
        // first story having the holder at index 2.
        for (const std::shared_ptr<Story> &story : stories)
            board.storyGroupStoriesData.push_back({story->storyUUID(), 0, 0});
        // Moved last, as the loop above still reads the list.
        board.storyGroupStories.push_back(std::move(stories));
    }
}

// The sequences of a story-group board: a novel by chapter lists every live
// sequence of its board, those of the holding area too (they stay in the
// holding area's list as well); the other story-group kinds keep none.
bool takeStoryGroupSequences(Story &project, Board &board)
{
    if (project.storyFileType() != 4) {
        board.boardSequences.release();
        board.blotboxSequences.release();
        return true;
    }
    // Read into a separate list, so a failed read does not touch the board's own sequences;
    // readCards then gives them back with the rest.
    RecordList<BoardSequence> every;
    if (!BoardSequence::retainBoardSequencesForBoardUUIDIntoItems(project, board.boardUUID(), every))
        return false;
    board.boardSequences = std::move(every);
    return true;
}

// The rows a reload held until then, kept while it reads them again: a row
// still there is then the cached record, not read again by its key, so that
// showing a board again reads only what changed.
struct HeldRows {
    std::vector<RecordList<BoardEntity>> entities;
    std::vector<RecordList<BoardLabel>> labels;
    std::vector<RecordList<BoardSequence>> sequences;
    std::vector<RecordList<BoardFilterEntity>> filters;
    std::vector<RecordList<Story>> stories;
    RecordList<StoryGroup> groups;
};

} // namespace

// Both stories are kept by reference and must outlive this object, whose destructor still passes
// the project to the boards it holds.
CurrentBoards::CurrentBoards(Story &project, Story &shownStory)
    : m_project(project), m_shownStory(shownStory)
{
}

CurrentBoards::~CurrentBoards()
{
    // After letGo there is nothing left to give back, so destroying this holder then leaves the
    // cards loaded for the other one.
    cleanHouse();
}

bool CurrentBoards::isSingleStory() const
{
    // Asks the story the window shows, whereas takeStoryGroupSequences looks at the type of the
    // project object.
    return m_shownStory.storyFileType() == 1;
}

void CurrentBoards::cleanHouse()
{
    for (const std::shared_ptr<Board> &board : m_boards)
        giveBack(m_project, *board);
    // These are plain pointers, so they go before the boards they point to are released.
    m_withCards.clear();
    m_current.reset();
    m_boards.release();
    // The member lists are emptied before the groups are let go, since a group that is still held
    // elsewhere would otherwise keep its stories loaded.
    for (const std::shared_ptr<StoryGroup> &group : m_storyGroups)
        group->storyGroupStories().release();
    m_storyGroups.release();
    if (m_beatSheet) {
        m_beatSheet->cleanHouse();
        m_beatSheet.release();
    }
}

void CurrentBoards::letGo()
{
    m_withCards.clear();
    m_current.reset();
    m_boards.release();
    m_storyGroups.release();
    m_beatSheet.release();
}

bool CurrentBoards::reload(const QString &beatSheetUUID)
{
    // Lives until the function returns, so it outlasts the new reads. Rows of boards that were
    // loaded but are not current afterwards are let go at that point, and loadedBoard reads them
    // again when asked.
    HeldRows held;
    for (const std::shared_ptr<Board> &board : m_boards) {
        // Has to be asked before cleanHouse, which empties m_withCards.
        if (!holdsCardsOf(board->boardUUID()))
            continue;
        // Moving the lists out leaves the board without them, so cleanHouse below does not release
        // these rows.
        held.entities.push_back(std::move(board->boardEntities));
        held.entities.push_back(std::move(board->blotboxEntities));
        held.labels.push_back(std::move(board->boardLabels));
        held.sequences.push_back(std::move(board->boardSequences));
        held.sequences.push_back(std::move(board->blotboxSequences));
        held.filters.push_back(std::move(board->boardFilterEntities));
    }
    for (const std::shared_ptr<StoryGroup> &group : m_storyGroups)
        held.stories.push_back(std::move(group->storyGroupStories()));
    held.groups = std::move(m_storyGroups);
    cleanHouse();
    bool read = true;
    if (isSingleStory()) {
        // The old boards are already gone here, so an empty UUID ends with no boards and no
        // current one, and counts as success.
        if (beatSheetUUID.isEmpty())
            return true;
        m_beatSheet = records<BeatSheet>(m_project).retainForUUID(beatSheetUUID);
        if (!m_beatSheet || !m_beatSheet->configureBeatSheet())
            return false;
        read = Board::retainBoardsForBeatSheetOrStoryUUIDIntoItems(m_project, beatSheetUUID, m_boards);
        Board::sortByBeatSheetActiveBoard(m_project, m_boards);
    } else {
        read = Board::retainBoardsForBeatSheetOrStoryUUIDIntoItems(m_project, m_project.storyUUID(),
                                                                  m_boards);
        Board::sortByActiveTitle(m_boards);
        // The groups and their member stories, held while the boards are.
        read = read && StoryGroup::retainStoryGroupsForStoryUUIDIntoItems(
                           m_project, m_project.storyUUID(), m_storyGroups);
        // Once a read has failed, the && skips the remaining reads and the later groups get empty
        // lists. The boards are still laid out below, but the result is false.
        for (const std::shared_ptr<StoryGroup> &group : m_storyGroups) {
            RecordList<Story> stories;
            read = read && StoryGroup::retainStoriesForStoryGroupUUIDIntoItems(
                               m_project, group->storyGroupUUID(), stories);
            group->setStoryGroupStories(std::move(stories));
        }
    }
    // Every board is laid out, as its place lists need no rows of its own.
    for (const std::shared_ptr<Board> &board : m_boards) {
        layOut(*board);
        if (board->activeBoardFlag() == 1)
            m_current = board;
    }
    if (m_current && !readCards(*m_current)) {
        // The board is found by its address, so m_current must still hold it while it is taken out
        // of m_boards.
        leaveOut(m_current.get());
        m_current.reset();
        return false;
    }
    return read;
}

bool CurrentBoards::readCards(Board &board)
{
    // Without a beat sheet the board belongs to a story-group project, and its sequences are then
    // replaced, but only after the general load has succeeded.
    if (!board.loadAllRelatedEntitiesUsingBeatSheet(m_project, m_beatSheet.shared())
        || (!m_beatSheet && !takeStoryGroupSequences(m_project, board))) {
        logLine("Error: the cards of board %s could not be read", qPrintable(board.uuid()));
        giveBack(m_project, board);
        return false;
    }
    // Noted only after a full read, so a failed board is not taken for a loaded one and leaveOut
    // has no pointer to remove here.
    m_withCards.push_back(&board);
    // The layout made in reload had no cards to work with; this one runs with them in place.
    layOut(board);
    return true;
}

void CurrentBoards::layOut(Board &board)
{
    if (m_beatSheet) {
        // Fills board.acts, whose size the next call passes on, so the order of the two matters.
        board.setLayoutListsFromBeatSheet(m_beatSheet.shared());
        board.calculateLayoutForBeatSheet(qsizetype(board.acts.size()));
    } else {
        setStoryGroupLists(board, m_storyGroups);
        board.calculateLayoutForSeries();
    }
}

// A board whose rows could not all be read is not shown, nor written by the
// commands that work on loaded boards.
void CurrentBoards::leaveOut(const Board *board)
{
    m_boards.releaseIf([board](const std::shared_ptr<Board> &held) { return held.get() == board; });
}

bool CurrentBoards::holdsCardsOf(const QString &boardUUID) const
{
    return std::any_of(m_withCards.begin(), m_withCards.end(),
                       [&boardUUID](const Board *board) { return board->boardUUID() == boardUUID; });
}

std::shared_ptr<Board> CurrentBoards::loadedBoard(const QString &boardUUID)
{
    const auto found = std::find_if(m_boards.begin(), m_boards.end(),
                                    [&boardUUID](const std::shared_ptr<Board> &board) {
                                        return board->boardUUID() == boardUUID;
                                    });
    if (found == m_boards.end())
        return nullptr;
    // A copy of the pointer, not a reference into the list: it keeps the board alive when leaveOut
    // removes the entry that found points to.
    const std::shared_ptr<Board> board = *found;
    // A board read earlier comes back as it was last laid out, which is why applyPageCount lays it
    // out again itself.
    if (holdsCardsOf(boardUUID))
        return board;
    if (!readCards(*board)) {
        leaveOut(board.get());
        return nullptr;
    }
    return board;
}

void CurrentBoards::takeBeatSheetLayout(Board &board) const
{
    board.setLayoutListsFromBeatSheet(m_beatSheet.shared());
    // Lays the board out at its zoom, as the canvas shows it.
    board.calculateLayoutForBeatSheet(qsizetype(board.acts.size()));
}

// Each object takes the section and page under its place on the laid-out
// board, in the board's zoomed points: rounded half away from zero, kept
// inside the board, and never left of the column it stood in.
template<class T>
bool CurrentBoards::placeOnColumns(Board &board, RecordList<T> &objects, ChangeContext &context)
{
    const float width = float(board.boardWidth()) * board.layoutZoom();
    const float height = float(board.boardHeight()) * board.layoutZoom();
    for (const std::shared_ptr<T> &object : objects) {
        // On a board 1000 points wide, a fraction of 0.5 gives 500; 0.001 gives 1 and is raised to
        // 4; 0.999 gives 999 and is cut to 980. The object's stored fractions stay as they are:
        // only its section and page change.
        float left = std::round(object->percentageLeft() * width);
        float top = std::round(object->percentageTop() * height);
        left = std::max(kEdgeInset, left);
        if (left > width - kFarEdgeInset)
            left = width - kFarEdgeInset;
        top = std::max(kEdgeInset, top);
        if (top > height - kFarEdgeInset)
            top = height - kFarEdgeInset;
        // Sections and their positions share an index. If the object's own column now starts at
        // 300 and its corner falls at 260, left becomes 300, so the column before it cannot claim
        // the object.
        for (std::size_t i = 0; i < board.beatBoardSections.size(); ++i) {
            if (board.beatBoardSections[i]->beatBoardSectionUUID() == object->beatBoardSectionUUID()
                && float(board.beatBoardSectionsData[i].left) > left)
                left = float(board.beatBoardSectionsData[i].left);
        }
        const QString answer =
            board.boardBeatAndPageNumberForPositionInNormalLayout(qint64(left), qint64(top));
        // With no answer for this point, the object keeps its section and page and is not saved.
        if (answer.isEmpty())
            continue;
        // The answer is the section's key, a bar and the page: "S|12" gives section S and page 12.
        // Text after the bar that is not a number gives page 0.
        object->setBeatBoardSectionUUID(answer.section(u'|', 0, 0));
        object->setPageNumber(answer.section(u'|', 1).toLongLong());
        if (!object->save(context))
            return false;
    }
    return true;
}

bool CurrentBoards::applyPageCount(BeatSheet &beatSheet, ChangeContext &context)
{
    if (!beatSheet.configureBeatSheet())
        return false;
    // Compared by address, so another object with the same UUID does not count as the one on show.
    if (!m_beatSheet || m_beatSheet.get() != &beatSheet)
        return true;                // the boards on show belong to another beat sheet
    // loadedBoard may take a board out of m_boards, which would break a loop over that list. The
    // copy can be walked regardless and keeps each board alive meanwhile.
    const std::vector<std::shared_ptr<Board>> boards(m_boards.begin(), m_boards.end());
    for (const std::shared_ptr<Board> &held : boards) {
        const std::shared_ptr<Board> board = loadedBoard(held->boardUUID());
        if (!board)
            continue;               // left out, logged
        // Must come before the placing, which reads the column positions worked out here for the
        // new page count. Only placed cards and sequences follow; the blotbox lists are left
        // alone.
        takeBeatSheetLayout(*board);
        if (!placeOnColumns(*board, board->boardEntities, context)
            || !placeOnColumns(*board, board->boardSequences, context))
            return false;
    }
    return true;
}

float CurrentBoards::leftPercentageForPageNumber(qint64 page)
{
    // The result 0 also means that there is no board or beat sheet to ask, as in a story-group
    // project, so a caller cannot tell that from the left edge.
    if (!m_current || !m_beatSheet)
        return 0;
    return m_current->leftPercentageForPageNumber(page, m_beatSheet->acts(),
                                                  m_current->beatBoardSections);
}

float CurrentBoards::topPercentageForAct(const QString &actUUID)
{
    if (!m_current || !m_beatSheet)
        return 0;
    return m_current->topPercentageForAct(actUUID, m_beatSheet->acts());
}

QPointF CurrentBoards::placeClearOf(const RecordList<BoardEntity> &placed, float left, float top)
{
    if (!m_current || !isSingleStory())
        return QPointF(left, top);
    return BoardViewCentre::freeFractionsNear(*m_current, placed.records(), QPointF(left, top),
                                              QSizeF(BoardViewCentre::kNewObjectWidth,
                                                     BoardViewCentre::kNewSequenceHeight));
}

QString CurrentBoards::boardBeatAndPageNumberForPosition(qint64 x, qint64 y)
{
    // Empty when no board is current; otherwise the section and page joined by a bar, in the form
    // placeOnColumns splits.
    return m_current ? m_current->boardBeatAndPageNumberForPositionInNormalLayout(x, y) : QString();
}

std::vector<ImportBoardLayout::StoryPlace> ShownBoardLayout::storyPlacesAfter(
    const RecordList<BoardEntity> &placed, const std::shared_ptr<BoardEntity> &after,
    std::size_t count)
{
    Board *board = m_boards.currentBoard();
    const qint64 kind = m_boards.shownStory().storyFileType();
    // A single story's board gets no places from here; placeClearOf handles that kind.
    if (!board || kind == 1)
        return {};
    // The card before stands in a column: the next follow it there.
    QString storyUUID = after ? after->beatBoardSectionUUID() : QString();
    std::optional<QPointF> reached;
    // On these boards a card's section field names a story. If that story has no cell on this
    // board, or there is no card before, the story at the middle of the canvas is taken and
    // reached stays empty, so the search is not tied to an earlier card.
    if (!storyUUID.isEmpty() && BoardCardDrag::storyCell(*board, storyUUID))
        reached = QPointF(after->percentageLeft(), after->percentageTop());
    else
        storyUUID = SceneCommands::middleOfCanvas(*board, kind, m_visible, [this](const QRectF &) {
                        return m_titles;
                    }).sectionUUID;
    // The cards in placed are passed along so that they count as taken room.
    const BoardViewCentre::Room room = BoardViewCentre::roomOf(*board, true, m_titles, placed.records());
    std::vector<StoryPlace> places;
    // Each place found goes to the same story, and a fraction that the place lacks becomes 0.
    for (const BoardViewCentre::Place &place : BoardViewCentre::freePlacesInStoryColumn(
             *board, storyUUID, room, reached,
             QSizeF(BoardViewCentre::kNewObjectWidth, BoardViewCentre::kNewSequenceHeight), count))
        places.push_back({storyUUID, float(place.percentageLeft.value_or(0)),
                          float(place.percentageTop.value_or(0))});
    return places;
}
