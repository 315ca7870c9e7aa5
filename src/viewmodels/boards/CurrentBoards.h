#pragma once

#include "core/ChangeContext.h"
#include "core/RecordAccessor.h"
#include "interchange/FinalDraftImport.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"
#include "records/project/StoryGroup.h"
#include "viewmodels/boards/BoardViewCentre.h"

#include <QRectF>
#include <QString>

class Story;

// The boards a project window has loaded and the one it shows: in a
// single-story project the boards of the beat sheet on show, each with the
// beat sheet's acts and board sections as its layout lists; in a story-group
// project the boards of the project. The board shown holds its cards, labels,
// sequences and filter entities; another board reads them when it is first
// asked for (loadedBoard) and holds them until the next reload, so that the
// cost of showing a board is that board's. The board section's views draw
// from here; the commands that read or change a whole board (the script
// exports and the import) use it without a view.
//
// It also answers the import's questions about the layout of the board on
// show, and applies a changed page count of the beat sheet to every loaded
// board.
class CurrentBoards final : public ImportBoardLayout
{
public:
    // project is the project object; shownStory the story the window shows.
    CurrentBoards(Story &project, Story &shownStory);
    ~CurrentBoards() override;
    CurrentBoards(const CurrentBoards &) = delete;
    CurrentBoards &operator=(const CurrentBoards &) = delete;

    // Loads the boards again from the file: for a single story those of the
    // beat sheet (none for an empty UUID), laid out for it. The active board
    // becomes the current one (the later of two active boards wins); no board
    // when none is active. Only the current board reads its cards. False when
    // the rows could not be read: a current board whose cards could not all
    // be read is left out (logged) and none is current.
    bool reload(const QString &beatSheetUUID);
    // The board of the UUID with its cards, labels, sequences and filter
    // entities, read now when this holder has not read them; nullptr when it
    // is none of the boards or its rows could not all be read (logged; the
    // board is left out).
    std::shared_ptr<Board> loadedBoard(const QString &boardUUID);
    // Whether this holder has read the cards of the board of the UUID.
    bool holdsCardsOf(const QString &boardUUID) const;
    // Gives every board, its lists and the beat sheet back to the project.
    void cleanHouse();
    // Lets go of the boards and the beat sheet, leaving their cards and
    // layout lists loaded: for boards another holder has loaded since (the
    // cache hands both holders the same objects), whose cards must stay.
    void letGo();

    const RecordList<Board> &boards() const { return m_boards; }
    Board *currentBoard() const { return m_current.get(); }
    Story &shownStory() const { return m_shownStory; }
    // The beat sheet on show, configured; nullptr in a story-group project.
    BeatSheet *currentBeatSheet() const { return m_beatSheet.get(); }

    // Lays the beat sheet's new page count out on every board, reading the
    // cards of each that has not read them: the beat sheet is configured
    // again, each board takes its acts and board sections and is laid out, and each placed card and sequence takes the
    // section and page under its place, never left of the column it stood
    // in. Each changed object is saved with the context. False when a save
    // failed.
    bool applyPageCount(BeatSheet &beatSheet, ChangeContext &context);

    // ImportBoardLayout, for the board and beat sheet on show.
    bool pageCountChanged(BeatSheet &beatSheet, ChangeContext &context) override
    {
        return applyPageCount(beatSheet, context);
    }
    float leftPercentageForPageNumber(qint64 page) override;
    float topPercentageForAct(const QString &actUUID) override;
    QString boardBeatAndPageNumberForPosition(qint64 x, qint64 y) override;
    // The free place of the column there nearest to the wished one, among the
    // placed cards (BoardViewCentre::freeFractionsNear) on a single story's
    // board; the wished place on others.
    QPointF placeClearOf(const RecordList<BoardEntity> &placed, float left, float top) override;

private:
    bool isSingleStory() const;
    // Reads the board's cards and lists and lays it out; false (logged, the
    // board's lists given back) when its rows could not all be read.
    bool readCards(Board &board);
    void leaveOut(const Board *board);
    // Gives the board its layout lists and lays it out.
    void layOut(Board &board);
    void takeBeatSheetLayout(Board &board) const;
    template<class T>
    bool placeOnColumns(Board &board, RecordList<T> &objects, ChangeContext &context);

    Story &m_project;
    Story &m_shownStory;
    Retained<BeatSheet> m_beatSheet;
    RecordList<Board> m_boards;
    std::shared_ptr<Board> m_current;
    // The boards whose cards this holder read.
    std::vector<const Board *> m_withCards;
    // A story-group project's groups, each holding its member stories.
    RecordList<StoryGroup> m_storyGroups;
};

// The import's layout of the board on show, with what the window shows of
// it: the boards answer for a single story's board. On a story-group board
// new cards take the free places of the grid of the column where a new scene
// goes (SceneCommands::middleOfCanvas), from its first in reading order, and
// the cards after a card follow it down its column; over no card, label,
// sequence or title (BoardViewCentre::freePlacesInStoryColumn).
class ShownBoardLayout final : public ImportBoardLayout
{
public:
    // visible: the part of the canvas shown (empty without a canvas);
    // titles: those the canvas's frame shows over the board.
    ShownBoardLayout(CurrentBoards &boards, const QRectF &visible, BoardViewCentre::Titles titles)
        : m_boards(boards), m_visible(visible), m_titles(std::move(titles))
    {
    }

    bool pageCountChanged(BeatSheet &beatSheet, ChangeContext &context) override
    {
        return m_boards.pageCountChanged(beatSheet, context);
    }
    float leftPercentageForPageNumber(qint64 page) override
    {
        return m_boards.leftPercentageForPageNumber(page);
    }
    float topPercentageForAct(const QString &actUUID) override
    {
        return m_boards.topPercentageForAct(actUUID);
    }
    QString boardBeatAndPageNumberForPosition(qint64 x, qint64 y) override
    {
        return m_boards.boardBeatAndPageNumberForPosition(x, y);
    }
    QPointF placeClearOf(const RecordList<BoardEntity> &placed, float left, float top) override
    {
        return m_boards.placeClearOf(placed, left, top);
    }
    std::vector<StoryPlace> storyPlacesAfter(const RecordList<BoardEntity> &placed,
                                             const std::shared_ptr<BoardEntity> &after,
                                             std::size_t count) override;

private:
    CurrentBoards &m_boards;
    QRectF m_visible;
    BoardViewCentre::Titles m_titles;
};
