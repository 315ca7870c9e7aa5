#include "SessionProject.h"

#include "core/SqliteQueryFunctions.h"
#include "core/Story.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "viewmodels/boards/CurrentBoards.h"

#include <gtest/gtest.h>

namespace {

// A beat sheet of the made project with two boards, the first active; each
// holds one scene card.
class CurrentBoardsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Database &database = *project.story().connection();
        beatSheet = QStringLiteral("sheet");
        ASSERT_TRUE(database.run(QStringLiteral("INSERT INTO tblBeatSheet (BeatSheetUUID, StoryUUID, "
                                                "PageCount) VALUES (?, ?, 110)"),
                                 {beatSheet, project.story().storyUUID()}));
        ASSERT_TRUE(database.run(QStringLiteral("INSERT INTO tblBoard (BoardUUID, EntityUUID, Title, "
                                                "ActiveBoardFlag, BoardWidth, BoardHeight) VALUES "
                                                "('first', ?1, 'First', 1, 3000, 1500), "
                                                "('second', ?1, 'Second', 0, 3000, 1500)"),
                                 {beatSheet}));
        ASSERT_TRUE(database.run(QStringLiteral(
            "INSERT INTO tblBoardEntity (BoardEntityUUID, BoardUUID, EntityType, EntityUUID, "
            "PercentageLeft, PercentageTop, OnBoardFlag) VALUES "
            "('near', 'first', 7, 'scene', 0.1, 0.2, 1), ('far', 'second', 7, 'scene', 0.5, 0.2, 1)")));
    }

    QString text(const char *sql)
    {
        return SqliteQueryFunctions::stringScalarFromQuery(QString::fromLatin1(sql), {},
                                                           *project.story().connection());
    }

    SessionProject project;
    QString beatSheet;
};

} // namespace

// Only the board shown reads its cards; another reads them when asked for,
// and is laid out for the beat sheet before, as new cards are placed on it.
TEST_F(CurrentBoardsTest, OnlyTheShownBoardReadsItsCardsUntilAnotherIsAskedFor)
{
    CurrentBoards boards(project.story(), project.story());
    ASSERT_TRUE(boards.reload(beatSheet));
    ASSERT_GE(boards.boards().size(), 2u);
    Board *shown = boards.currentBoard();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->boardUUID(), QStringLiteral("first"));
    ASSERT_EQ(shown->boardEntities.size(), 1u);
    EXPECT_TRUE(boards.holdsCardsOf(shown->boardUUID()));
    EXPECT_FALSE(boards.holdsCardsOf(QStringLiteral("second")));
    for (const auto &board : boards.boards()) {
        EXPECT_EQ(board->beatSheet.get(), boards.currentBeatSheet()); // laid out for new cards
        if (board->boardUUID() == QLatin1String("second")) {
            EXPECT_TRUE(board->boardEntities.empty());
        }
    }

    const std::shared_ptr<Board> second = boards.loadedBoard(QStringLiteral("second"));
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->boardEntities.size(), 1u);
    EXPECT_EQ(second->boardEntities.front()->uuid(), QStringLiteral("far"));
    EXPECT_TRUE(boards.holdsCardsOf(QStringLiteral("second")));
    EXPECT_EQ(boards.loadedBoard(QStringLiteral("second")), second);
    EXPECT_EQ(boards.loadedBoard(QStringLiteral("no-such-board")), nullptr);

    ASSERT_TRUE(boards.reload(beatSheet));
    EXPECT_FALSE(boards.holdsCardsOf(QStringLiteral("second")));
}

// A new page count lays out every board: a board whose cards were not read
// yet reads them for it.
TEST_F(CurrentBoardsTest, APageCountReadsTheCardsOfBoardsNotShown)
{
    CurrentBoards boards(project.story(), project.story());
    ASSERT_TRUE(boards.reload(beatSheet));
    ASSERT_FALSE(boards.holdsCardsOf(QStringLiteral("second")));
    ChangeContext none;
    ASSERT_TRUE(boards.applyPageCount(*boards.currentBeatSheet(), none));
    EXPECT_TRUE(boards.holdsCardsOf(QStringLiteral("second")));
    EXPECT_TRUE(boards.holdsCardsOf(QStringLiteral("first")));
}
