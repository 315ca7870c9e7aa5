#include "core/Story.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/board/Board.h"
#include "records/beatsheets/Act.h"
#include "records/board/BoardEntity.h"
#include "records/project/StoryGroup.h"
#include "viewmodels/cardlists/CardListRow.h"
#include "viewmodels/boards/BeatStripLayout.h"
#include "viewmodels/boards/BoardResizeRules.h"
#include "viewmodels/boards/BoardViewCentre.h"
#include "viewmodels/boards/FilterCheckList.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct CentreCase {
    const char *name;
    QRectF visible;
    double zoom;
    QPointF corner;
};

const CentreCase kCentreCases[] = {
    {"zoom 1 at the origin", QRectF(0, 0, 1000, 600), 1.0, QPointF(375, 213)},
    {"zoom 0.5: the width halves, the 87 stays", QRectF(0, 0, 1000, 600), 0.5, QPointF(437.5, 213)},
    {"scrolled", QRectF(200, 100, 1000, 600), 1.0, QPointF(575, 313)},
    {"no visible area", QRectF(), 1.0, QPointF(-125, -87)},
};

void size(Board &board, qint64 width, qint64 height, double zoom)
{
    board.setBoardWidth(width);
    board.setBoardHeight(height);
    board.setZoomPercentage(zoom);
}

} // namespace

TEST(BoardViewCentre, TheNewObjectsCornerIsCentredInTheVisibleArea)
{
    for (const CentreCase &c : kCentreCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BoardViewCentre::visibleCentre(c.visible, c.zoom), c.corner);
    }
}

// Fractions are of the zoomed board; a point in no column keeps its fractions
// and leaves the column and page unset; a board of zero size stores 0, never
// an infinite or undefined fraction.
TEST(BoardViewCentre, CanvasFractionsAreOfTheZoomedBoard)
{
    Board board;
    size(board, 3000, 1500, 1.0);
    BoardViewCentre::Place place =
        BoardViewCentre::canvasPlace(board, QPointF(375, 213), false);
    EXPECT_DOUBLE_EQ(*place.percentageLeft, 0.125);
    EXPECT_NEAR(*place.percentageTop, 0.142, 0.0001);
    EXPECT_FALSE(place.beatBoardSectionUUID);
    EXPECT_FALSE(place.pageNumber);

    Board half;
    size(half, 3000, 1500, 0.5);
    place = BoardViewCentre::canvasPlace(half, QPointF(437.5, 213), false);
    EXPECT_DOUBLE_EQ(*place.percentageLeft, 437.5 / 1500);
    EXPECT_DOUBLE_EQ(*place.percentageTop, 213.0 / 750);

    Board empty;
    size(empty, 0, 0, 1.0);
    place = BoardViewCentre::canvasPlace(empty, QPointF(375, 213), true);
    EXPECT_EQ(*place.percentageLeft, 0);
    EXPECT_EQ(*place.percentageTop, 0);
    EXPECT_FALSE(place.beatBoardSectionUUID);
}

std::shared_ptr<BeatBoardSection> section(const char *uuid, const char *title, qint64 start,
                                          qint64 end)
{
    auto made = std::make_shared<BeatBoardSection>();
    made->setBeatBoardSectionUUID(QString::fromLatin1(uuid));
    made->setActUUID(QStringLiteral("act-1"));
    made->setTitle(QString::fromLatin1(title));
    made->setAdjustedStartingPageNumber(start);
    made->setAdjustedEndingPageNumber(end);
    return made;
}

// In the board list a new object goes beside the first visible card (its
// column and page, its fractions plus 0.005), or at the start of a column
// (its first page, its left and its act's top as fractions of the zoomed
// board); any other row leaves its place unset.
TEST(BoardViewCentre, ListPlacesFollowTheAnchorRow)
{
    Board board;
    size(board, 3000, 1500, 0.5);
    auto act = std::make_shared<Act>();
    act->setActUUID(QStringLiteral("act-1"));
    board.acts = {act};
    board.actsData = {{QStringLiteral("act-1"), 75, 300}};
    board.beatBoardSections = {section("s1", "Setup", 1, 10)};
    board.beatBoardSectionsData = {{QStringLiteral("s1"), 252, 600}};

    auto card = std::make_shared<BoardEntity>();
    card->setBeatBoardSectionUUID(QStringLiteral("s1"));
    card->setPageNumber(4);
    card->setPercentageLeft(0.25f);
    card->setPercentageTop(0.5f);
    CardListRow row;
    row.record = card;
    BoardViewCentre::Place place = BoardViewCentre::listPlace(board, row);
    EXPECT_EQ(place.beatBoardSectionUUID, QStringLiteral("s1"));
    EXPECT_EQ(place.pageNumber, 4);
    EXPECT_DOUBLE_EQ(*place.percentageLeft, 0.255);
    EXPECT_DOUBLE_EQ(*place.percentageTop, 0.505);

    row.record = board.beatBoardSections.front();
    place = BoardViewCentre::listPlace(board, row);
    EXPECT_EQ(place.beatBoardSectionUUID, QStringLiteral("s1"));
    EXPECT_EQ(place.pageNumber, 1);
    EXPECT_DOUBLE_EQ(*place.percentageLeft, 0.168);
    EXPECT_DOUBLE_EQ(*place.percentageTop, 0.1);

    row.record = act;
    place = BoardViewCentre::listPlace(board, row);
    EXPECT_FALSE(place.beatBoardSectionUUID || place.pageNumber || place.percentageLeft
                 || place.percentageTop);
}

// A section on one page is labelled with its page (theme 10), one across
// pages with the range (theme 11); the labels line up with the columns.
// A new object goes to the free place of the column under the view's centre
// nearest to the object centred in the view: on its grid, which starts 4
// points in from the cell's corner, places 4 points apart, or 4 points right
// of what stands in view. A place over a card or a label is not free; places
// wholly in view come first, so a full column's neighbour in view takes it
// before a grid place partly out of view; with no column at all the object
// moves right past the ones at its corner.
TEST(BoardViewCentre, ANewObjectTakesAFreePlaceInTheColumnInView)
{
    const QSizeF card(250, 175);
    const std::vector<QRectF> columns{QRectF(QPointF(4, 4), QPointF(504, 400)),
                                      QRectF(QPointF(504, 4), QPointF(1004, 400)),
                                      QRectF(QPointF(1004, 4), QPointF(1504, 400))};
    const QRectF canvas(0, 0, 1600, 800);
    const QRectF visible(100, 0, 1000, 600);        // centre (600, 300), in the second column
    const QPointF corner = BoardViewCentre::visibleCentre(visible, 1);
    ASSERT_EQ(corner, QPointF(475, 213));
    const struct Case {
        const char *name;
        std::vector<QRectF> cells;
        std::vector<QRectF> taken;
        std::vector<QRectF> kept;
        QRectF visible;
        QPointF expected;
    } kCases[] = {
        {"an empty column", columns, {}, {}, visible, QPointF(508, 187)},
        {"a card on the nearest place", columns, {QRectF(QPointF(520, 200), card)}, {}, visible,
         QPointF(508, 8)},
        {"a label's band label over it", columns, {}, {QRectF(600, 350, 100, 32)}, visible,
         QPointF(508, 8)},
        {"the column's grid full: beside its cards, in view", columns,
         {QRectF(QPointF(508, 8), card), QRectF(QPointF(508, 187), card)}, {}, visible,
         QPointF(762, 187)},
        {"the column's grid full and out of view: in view, by the view's edge", columns,
         {QRectF(QPointF(508, 8), card), QRectF(QPointF(508, 187), card)}, {},
         QRectF(900, 0, 700, 600), QPointF(904, 8)},
        {"no column: beside the card at the corner", {}, {QRectF(corner, card)}, {}, visible,
         QPointF(729, 213)},
        {"no column, the card elsewhere", {}, {QRectF(QPointF(575, 213), card)}, {}, visible, corner},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        BoardViewCentre::Room room;
        room.cells = c.cells;
        room.taken = c.taken;
        room.kept = c.kept;
        room.canvas = canvas;
        EXPECT_EQ(BoardViewCentre::freeSpot(room, c.visible, corner, card, 1), c.expected);
    }
    // At zoom 2 the grid and the gaps are zoomed.
    BoardViewCentre::Room room;
    room.cells = {QRectF(QPointF(8, 8), QPointF(2008, 800))};
    room.canvas = QRectF(0, 0, 3200, 1600);
    EXPECT_EQ(BoardViewCentre::freeSpot(room, QRectF(0, 0, 1000, 600), QPointF(250, 213), card * 2, 2),
              QPointF(16, 16));
}

TEST(BeatStripLayout, BeatLabelsShowTheirPages)
{
    Board board;
    size(board, 2000, 1000, 1.0);
    board.beatBoardSections = {section("s1", "Opening", 1, 1), section("s2", "Rise", 2, 5)};
    board.beatBoardSectionsData = {{QStringLiteral("s1"), 4, 100}, {QStringLiteral("s2"), 101, 300}};
    const std::vector<BeatStripLayout::Label> labels =
        BeatStripLayout::beatLabels(board, QStringLiteral("act-1"), 32, 1.0);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, QStringLiteral("Opening\n(p. 1)"));
    EXPECT_EQ(labels[0].themeType, 10);
    EXPECT_EQ(labels[0].frame, QRectF(0, 0, 97, 32));
    EXPECT_EQ(labels[1].text, QStringLiteral("Rise\n(p. 2-5)"));
    EXPECT_EQ(labels[1].themeType, 11);
    EXPECT_TRUE(BeatStripLayout::beatLabels(board, QStringLiteral("other"), 32, 1.0).empty());
}

// Three stories on a board 1000 wide: columns of 330 (330.67 cut), two boxes.
TEST(BeatStripLayout, StoryLabelsShareTheWidth)
{
    Board board;
    size(board, 1000, 1000, 1.0);
    auto group = std::make_shared<StoryGroup>();
    group->setStoryGroupUUID(QStringLiteral("g1"));
    board.storyGroups = {group};
    Board::References<Story> members;
    for (int i = 1; i <= 3; ++i) {
        auto story = std::make_shared<Story>();
        story->setStoryNumber(i);
        story->setTitle(QStringLiteral("Part %1").arg(i));
        members.push_back(story);
    }
    board.storyGroupStories = {members};
    std::vector<double> boxes;
    const std::vector<BeatStripLayout::Label> labels =
        BeatStripLayout::storyLabels(board, QStringLiteral("g1"), 32, 1.0, &boxes);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].frame.x(), 0);
    EXPECT_EQ(labels[1].frame.x(), 330);
    EXPECT_EQ(labels[2].frame.x(), 660);
    EXPECT_EQ(labels[2].frame.width(), 330);
    EXPECT_EQ(labels[0].text, QStringLiteral("1\nPart 1"));
    EXPECT_EQ(boxes, (std::vector<double>{328, 658}));
}

TEST(BoardResizeRules, MinimumsFollowTheVisibleAreaAndTheZoom)
{
    using BoardResizeRules::Size;
    EXPECT_EQ(BoardResizeRules::minimumSize(1000, 600, 1.0), (Size{1000, 600}));
    EXPECT_EQ(BoardResizeRules::minimumSize(1000, 601, 0.75), (Size{1333, 801}));
    EXPECT_EQ(BoardResizeRules::minimumSize(0, 0, 1.0), (Size{0, 0}));
    EXPECT_EQ(BoardResizeRules::minimumSize(1000, 600, 0), (Size{1000, 600}));
    EXPECT_EQ(BoardResizeRules::minimumSize(1000, 600, std::nan("")), (Size{1000, 600}));
}

TEST(BoardResizeRules, TypedSidesAreRefusedBelowTheMinimumAndCapped)
{
    struct Case {
        const char *typed;
        qint64 minimum;
        std::optional<qint64> accepted;
    };
    const Case cases[] = {
        {"1200", 1200, 1200},
        {"1199", 1200, std::nullopt},
        {"abc", 0, std::nullopt},
        {"", 0, std::nullopt},
        {"-5", 0, std::nullopt},
        {" 900 ", 100, 900},
        {"99999999999", 100, BoardResizeRules::kMaximumSide},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(BoardResizeRules::acceptedSide(QString::fromLatin1(c.typed), c.minimum), c.accepted);
    }
}

TEST(BoardResizeRules, TheDefaultSizeIsAtLeastTheMinimum)
{
    using BoardResizeRules::Size;
    // Five acts: 5 x 217 + 10.
    EXPECT_EQ(BoardResizeRules::defaultSize(7500, 1000, true, 5, {1000, 600}), (Size{7500, 1095}));
    EXPECT_EQ(BoardResizeRules::defaultSize(7500, 1000, true, 5, {8000, 1200}), (Size{8000, 1200}));
    // A story-group board takes the default height; settings not read or not
    // above 0 their defaults.
    EXPECT_EQ(BoardResizeRules::defaultSize(std::nullopt, 0, false, 5, {0, 0}), (Size{7500, 1000}));
    EXPECT_EQ(BoardResizeRules::defaultSize(6000, 900, false, 0, {0, 0}), (Size{6000, 900}));
}

// A row is sized from its designed height each time, so a second sizing at
// the same zoom keeps the size.
TEST(FilterCheckList, RowsScaleFromTheirDesignedSize)
{
    const QSizeF once = FilterCheckList::rowSize(200, 24, 0.5);
    EXPECT_EQ(once, QSizeF(200, 12));
    EXPECT_EQ(FilterCheckList::rowSize(200, 24, 0.5), once);
    EXPECT_EQ(FilterCheckList::rowSize(200, 24, 0), QSizeF(200, 24));
}

TEST(BeatStripLayout, TheStripStaysAwayFromBandBoundaries)
{
    Board board;
    size(board, 2000, 1000, 1.0);
    board.actsData = {{QStringLiteral("a1"), 0, 400}, {QStringLiteral("a2"), 400, 800}};
    struct Case {
        const char *name;
        double bottom;
        bool shown;
        int band;
    };
    const Case cases[] = {
        {"10 points above a boundary: the band's own labels cut", 390, true, 0},
        {"4 points above it: its labels whole", 396, false, 0},
        {"40 points above it", 360, true, 0},
        {"10 points below it", 410, false, 1},
        {"a strip's height below it", 433, true, 1},
        {"within the last band", 600, true, 1},
        {"near the last band's bottom, its labels cut", 790, true, 1},
        {"the last band's labels whole", 797, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BeatStripLayout::isShown(board, c.bottom, false), c.shown);
        EXPECT_EQ(BeatStripLayout::bandAt(board, c.bottom, false), c.band);
    }
    EXPECT_EQ(BeatStripLayout::frame(1000, 1.0, 360), QRectF(4, 328, 992, 32));
}
