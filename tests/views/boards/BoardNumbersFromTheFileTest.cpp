#include "DocumentFixture.h"

#include "document/Document.h"
#include "records/board/Board.h"
#include "viewmodels/boards/BoardCanvasLayout.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "views/boards/BoardViewController.h"
#include "views/boards/BoardsSection.h"

#include <QWidget>

#include <gtest/gtest.h>

// A project file whose board column pages hold the 64-bit limits (a damaged
// or foreign file) opens with its board laid out and shown, those pages read
// as 0, and the log names them.
TEST(BoardNumbersFromTheFile, PagesAtTheLimitsAreReadAsTheDefault)
{
    DocumentFixture fixture;
    const QString file = fixture.completedProjectFile({1, 1}, QStringLiteral("Limits"));
    ASSERT_TRUE(executeOnFile(
        file, "UPDATE tblBeatBoardSection SET EndingPageNumber = -9223372036854775808 "
              "WHERE SortOrder % 3 = 0;"
              "UPDATE tblBeatBoardSection SET StartingPageNumber = 9223372036854775807 "
              "WHERE SortOrder % 3 = 1;"
              "UPDATE tblBeatBoardSection SET StartingPageNumber = -9223372036854775808, "
              "EndingPageNumber = 9223372036854775807 WHERE SortOrder % 3 = 2"));
    LogCapture log;
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    BoardsSection *section = document->boardsSection();
    ASSERT_NE(section, nullptr);
    ASSERT_NE(section->boards(), nullptr);
    Board *board = section->boards()->currentBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(section->canvas(), nullptr);

    EXPECT_TRUE(log.contains(QStringLiteral("a board page number of -9223372036854775808 is "
                                            "out of range; 0 is used")));
    EXPECT_TRUE(log.contains(QStringLiteral("a board page number of 9223372036854775807 is "
                                            "out of range; 0 is used")));
    // The canvas shows the whole board, one band label for each act.
    const QSize shown(int(float(board->boardWidth()) * board->layoutZoom()),
                      int(float(board->boardHeight()) * board->layoutZoom()));
    EXPECT_EQ(section->canvas()->view()->size(), shown);
    const BoardCanvasLayout::Frame &frame = section->canvas()->frame();
    EXPECT_FALSE(frame.rows.empty());
    EXPECT_EQ(frame.bandLabels.size(), board->acts.size());
}
