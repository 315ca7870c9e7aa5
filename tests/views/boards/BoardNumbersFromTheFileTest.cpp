#include "DocumentFixture.h"

#include "document/Document.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "views/cards/CardViewController.h"
#include "viewmodels/boards/BoardCanvasLayout.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "views/boards/BoardViewController.h"
#include "views/boards/BoardsSection.h"

#include <QWidget>

#include <cmath>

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
    BoardsSection *section = document->sections().boardsSection;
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

// Card places and sizes beyond any board (infinities, ±1e30: a damaged or
// foreign file) are read as the defaults: the board opens with every card
// inside the canvas, at the place a card of fractions 0 takes, of the
// default size, and the log names each number.
TEST(BoardNumbersFromTheFile, CardPlacesOutOfRangeAreReadAsTheDefault)
{
    DocumentFixture fixture;
    const QString file = fixture.completedProjectFile({1, 1}, QStringLiteral("Places"));
    ASSERT_EQ(fileValue(file, "SELECT count(*) > 3 FROM tblBoardEntity WHERE OnBoardFlag = 1 "
                              "AND DeletedFlag = 0"),
              QStringLiteral("1"));
    ASSERT_TRUE(executeOnFile(
        file, "UPDATE tblBoardEntity SET PercentageLeft = 9e999, Height = 1e30 "
              "WHERE rowid % 4 = 0;"
              "UPDATE tblBoardEntity SET PercentageTop = -9e999, Width = -1e30 "
              "WHERE rowid % 4 = 1;"
              "UPDATE tblBoardEntity SET PercentageLeft = 1e30, PercentageTop = -1e30, "
              "Width = 9e999 WHERE rowid % 4 = 2;"
              "UPDATE tblBoardEntity SET PercentageLeft = 0, PercentageTop = 0, Width = 0, "
              "Height = 0 WHERE rowid % 4 = 3"));
    LogCapture log;
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    BoardsSection *section = document->sections().boardsSection;
    ASSERT_NE(section, nullptr);
    ASSERT_NE(section->boards(), nullptr);
    Board *board = section->boards()->currentBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(section->canvas(), nullptr);

    for (const char *line : {"a board card left fraction of inf is out of range; 0 is used",
                             "a board card top fraction of -inf is out of range; 0 is used",
                             "a board card left fraction of 1e+30 is out of range; 0 is used",
                             "a board card top fraction of -1e+30 is out of range; 0 is used",
                             "a board card height of 9223372036854775807 is out of range; 0 is used",
                             "a board card width of -9223372036854775808 is out of range; 0 is used"})
        EXPECT_TRUE(log.contains(QLatin1String(line))) << line;

    // Each card stands where the same card with its damaged numbers put to 0
    // stands, inside the canvas.
    const BoardCanvasLayout::Frame &frame = section->canvas()->frame();
    const QRectF canvas(0, 0, frame.canvas.width, frame.canvas.height);
    const auto sound = [](float fraction) { return std::abs(fraction) <= 100 ? fraction : 0.0f; };
    const auto soundSide = [](qint64 side) { return side >= 0 && side <= 100000 ? side : 0; };
    std::size_t cards = 0;
    for (const BoardCanvasLayout::PlacedObject &object :
         BoardCanvasLayout::placedObjects(*document->currentStory(), *board, false, true)) {
        const auto entity = BoardObjects::entity(object.object);
        if (!entity)
            continue;
        ++cards;
        SCOPED_TRACE(entity->uuid().toStdString());
        EXPECT_TRUE(canvas.contains(object.frame.topLeft()));
        EXPECT_LE(object.frame.width(), 250);
        EXPECT_LE(object.frame.height(), 175);
        auto repaired = std::make_shared<BoardEntity>();
        repaired->copyBoardEntity(*entity);
        repaired->setPercentageLeft(sound(entity->percentageLeft()));
        repaired->setPercentageTop(sound(entity->percentageTop()));
        repaired->setWidth(soundSide(entity->width()));
        repaired->setHeight(soundSide(entity->height()));
        const BoardObject same = repaired;
        EXPECT_EQ(object.frame, BoardCanvasLayout::addedFrame(
                                    *board, same, BoardCanvasLayout::storedPoint(*board, same, false)));
    }
    EXPECT_GT(cards, 3u);
    // The cards made on the canvas stand inside it.
    for (CardViewController *card : section->canvas()->controls()) {
        const QRect geometry = card->view()->geometry();
        EXPECT_TRUE(section->canvas()->view()->rect().contains(geometry.topLeft()));
        EXPECT_LE(geometry.width(), 250 * board->layoutZoom() + 1);
    }
}
