#include "viewmodels/boards/BoardCardDrag.h"
#include "viewmodels/boards/BoardDropRules.h"
#include "viewmodels/cardlists/BoardListPlacement.h"

#include "core/Story.h"
#include "records/board/Board.h"
#include "records/project/StoryGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace BoardCardDrag;

namespace {

// A 2000 x 1100 canvas showing its top-left 800 x 600.
MoveInput sceneCardAt(const QPointF &origin, const QPointF &delta)
{
    MoveInput in;
    in.frame = QRectF(origin, QSizeF(250, 175));
    in.canvas = QSizeF(2000, 1100);
    in.delta = delta;
    in.visible = QRectF(0, 0, 800, 600);
    in.storyZoom = 1;
    in.bottomHeight = 175;
    return in;
}

} // namespace

// The clamps at the four edges and the rectangle the canvas scrolls to.
TEST(BoardCardDrag, MovesStopAtTheEdgesAndScrollThere)
{
    struct Case {
        const char *name;
        QPointF origin;
        QPointF delta;
        float storyZoom;
        QPointF expected;
        QRectF scrollTo;
    };
    const Case cases[] = {
        // Above the top and past the left: 4 points in, scrolled fully there.
        {"top-left", {100, 100}, {-300, -300}, 1, {4, 4}, {0, 0, 800, 600}},
        // Down to the bottom: the card's foot 32·z + 2 above the canvas's.
        {"bottom", {100, 100}, {0, 2000}, 1, {100, 1100 - 175 - 34}, {0, 1100 - 34, 800, 600}},
        {"bottom at half zoom", {100, 100}, {0, 2000}, 0.5f, {100, 1100 - 175 - 18},
         {0, 1100 - 18, 800, 600}},
        // The right edge counts the card's full width.
        {"right", {100, 100}, {5000, 0}, 1, {2000 - 250 - 4, 100}, {2000 - 4, 0, 800, 600}},
        // Past the visible bottom: the view follows the card down.
        {"follows down", {100, 300}, {0, 200}, 1, {100, 500}, {0, 500, 800, 175}},
        // Inside the view: no scroll.
        {"inside", {100, 100}, {20, 30}, 1, {120, 130}, {0, 0, 800, 600}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MoveInput in = sceneCardAt(c.origin, c.delta);
        in.storyZoom = c.storyZoom;
        const MoveStep step = moveStep(in);
        EXPECT_EQ(step.origin, c.expected);
        EXPECT_EQ(step.scrollTo, c.scrollTo);
    }
}

// At most 78 points of an object card count at the bottom; a card that
// stuck out at the press never scrolls the view to show its far edge; a view
// at the very top does not scroll when a card is dragged up.
TEST(BoardCardDrag, TallCardsHangLowerAndHiddenCardsDoNotScroll)
{
    MoveInput tall = sceneCardAt({100, 100}, {0, 3000});
    tall.frame.setHeight(300);
    tall.bottomHeight = std::min<qreal>(300, kObjectCardBottomHeight);
    EXPECT_EQ(moveStep(tall).origin.y(), 1100 - 78 - 34);

    MoveInput hidden = sceneCardAt({100, 500}, {0, 50});
    hidden.hiddenBelow = true;
    EXPECT_EQ(moveStep(hidden).scrollTo, QRectF(0, 0, 800, 600));
    hidden.hiddenBelow = false;
    EXPECT_EQ(moveStep(hidden).scrollTo, QRectF(0, 550, 800, 175));

    MoveInput up = sceneCardAt({100, 100}, {0, -50});
    EXPECT_EQ(moveStep(up).scrollTo, QRectF(0, 0, 800, 600));
    up.visible.moveTop(200);
    up.frame.moveTop(250);
    up.delta = QPointF(0, -100);
    EXPECT_EQ(moveStep(up).scrollTo.y(), 150);
}

TEST(BoardCardDrag, ScrollingBringsTheTargetIntoViewInsideTheCanvas)
{
    const QSizeF canvas(2000, 1100);
    const QRectF view(0, 0, 800, 600);
    EXPECT_EQ(scrolledOrigin(view, QRectF(0, 500, 800, 175), canvas), QPointF(0, 75));
    EXPECT_EQ(scrolledOrigin(QRectF(0, 300, 800, 600), QRectF(0, 100, 800, 600), canvas),
              QPointF(0, 100));
    // A target past the canvas's foot scrolls to the foot, no further.
    EXPECT_EQ(scrolledOrigin(view, QRectF(1996, 1066, 800, 600), canvas), QPointF(1200, 500));
}

TEST(BoardCardDrag, ResizesKeepTheirMinimumAtEveryZoom)
{
    EXPECT_TRUE(inResizeCorner({232, 158}, {250, 175}));
    EXPECT_FALSE(inResizeCorner({232, 157}, {250, 175}));      // y must pass height − 18
    EXPECT_FALSE(inResizeCorner({231.9, 170}, {250, 175}));

    // Below the minimum a side stays where it is, not at the minimum.
    EXPECT_EQ(resizedSize({250, 175}, {-100, -60}, {240, 170}, 1), QSizeF(240, 170));
    EXPECT_EQ(resizedSize({250, 175}, {10.7, 20.9}, {250, 175}, 1), QSizeF(260, 195));
    // At zoom 0.5 the card may go down to 93.75 x 65.625 zoomed points,
    // which store the same 187 x 131 as at zoom 1.
    EXPECT_EQ(resizedSize({125, 87.5}, {-30, -20}, {125, 87.5}, 0.5f), QSizeF(95, 67));
    EXPECT_EQ(resizedSize({125, 87.5}, {-40, -30}, {125, 87.5}, 0.5f), QSizeF(125, 87));

    EXPECT_EQ(storedSize({301, 200}, 0.75f), (StoredSize{401, 266}));
    EXPECT_EQ(storedSize({250, 175}, 0), (StoredSize{250, 175}));
}

// A label resizes from its 10-point corner; its stored size is the zoomed
// size ÷ zoom, never below 77 x 27 at any zoom.
TEST(BoardCardDrag, LabelResizes)
{
    EXPECT_TRUE(inLabelResizeCorner({190, 50}, {200, 60}));
    EXPECT_FALSE(inLabelResizeCorner({189, 51}, {200, 60}));   // 11 from the right, 9 from the bottom
    EXPECT_FALSE(inLabelResizeCorner({195, 49}, {200, 60}));

    struct Case {
        QSizeF atPress;
        QPointF delta;
        float zoom;
        StoredSize stored;
    };
    const Case cases[] = {
        {{200, 60}, {40.7, 20.2}, 1, {240, 80}},
        {{300, 90}, {30, 15}, 1.5f, {220, 70}},
        {{150, 45}, {-200, -100}, 0.75f, {77, 27}},    // past the minimum: the minimum
        {{57, 20}, {0, 0}, 0.75f, {77, 27}},           // 76 x 26 after ÷ zoom: the minimum
        {{200, 60}, {-150, 10}, 0, {77, 70}},          // no zoom counts as 100 %
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zoom);
        EXPECT_EQ(labelSize(c.atPress, c.delta, c.zoom), c.stored);
    }
}

TEST(BoardCardDrag, ReleasesStoreFractionsOfTheCanvasOrTheStorysCell)
{
    Board board;
    board.setBoardWidth(2000);
    board.setBoardHeight(1100);
    for (float zoom : {1.0f, 0.5f}) {
        SCOPED_TRACE(zoom);
        board.setZoomPercentage(zoom);
        const auto fractions =
            releaseFractions(board, false, QString(), QPointF(500 * zoom, 300 * zoom));
        ASSERT_TRUE(fractions);
        EXPECT_FLOAT_EQ(float(fractions->x()), 0.25f);
        EXPECT_NEAR(fractions->y(), 0.2727, 1e-4);
    }
    board.setBoardWidth(0);
    EXPECT_FALSE(releaseFractions(board, false, QString(), QPointF(10, 10)));

    // A story-group board: the member story's column and the group's band,
    // measured from 4 below the band's top as cards are placed.
    auto group = std::make_shared<StoryGroup>();
    auto member = std::make_shared<Story>();
    member->setStoryUUID(QStringLiteral("member-1"));
    board.storyGroups = {group};
    board.storyGroupStories = {{member}};
    board.storyGroupsData = {{QStringLiteral("group-1"), 100, 500}};
    board.storyGroupStoriesData = {{QStringLiteral("member-1"), 200, 600}};
    const QPointF placed = BoardCanvasGeometry::pointInCell(*storyCell(board, "member-1"), 0.5f, 0.25f);
    const auto back = releaseFractions(board, true, QStringLiteral("member-1"), placed);
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(float(back->x()), 0.5f);
    EXPECT_FLOAT_EQ(float(back->y()), 0.25f);
    EXPECT_FALSE(releaseFractions(board, true, QStringLiteral("other"), placed));
    // A band of no height stores nothing rather than an infinite fraction.
    board.storyGroupsData = {{QStringLiteral("group-1"), 100, 100}};
    EXPECT_FALSE(releaseFractions(board, true, QStringLiteral("member-1"), placed));
}

TEST(BoardDropRules, TheCanvasAndSceneCardsTakeLiveObjectsOfTheirKinds)
{
    using namespace BoardDropRules;
    struct Case {
        const char *kind;
        bool live;
        std::optional<qint64> flag;
        int operation;
    };
    const Case canvas[] = {
        {"Character", true, {}, kLink},    {"Payoff", true, {}, kLink},
        {"Thing", false, {}, kNone},       {"BoardEntity", true, 2, kMove},
        {"BoardEntity", true, 1, kNone},   {"BoardEntity", false, {}, kNone},
        {"BoardSequence", true, 2, kMove}, {"BoardSequence", true, 3, kNone},
        {"BoardLabelType", true, {}, kNone}, {"SequenceType", true, {}, kNone},
        {"Beat", true, {}, kNone},
    };
    for (const Case &c : canvas) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(canvasOperation(c.kind, c.live, c.flag), c.operation);
    }
    EXPECT_EQ(entityTypeOfKind("SceneLocation"), 2);
    EXPECT_EQ(entityTypeOfKind("Setup"), 5);
    EXPECT_EQ(entityTypeOfKind("BoardEntity"), std::nullopt);

    struct SceneCase {
        const char *kind;
        bool live;
        bool linked;
        int operation;
    };
    const SceneCase scene[] = {
        {"Character", true, false, kLink}, {"Character", true, true, kNone},
        {"Character", false, false, kNone}, {"SceneLocation", true, true, kMove},
        {"Setup", true, false, kLink},     {"Attachment", true, true, kNone},
        {"BoardEntity", true, false, kNone},
    };
    for (const SceneCase &c : scene) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(sceneCardOperation(c.kind, c.live, c.linked), c.operation);
    }
}

namespace {

using BoardListPlacement::Place;
using BoardListPlacement::Row;
using Kind = BoardListPlacement::Row::Kind;

Row header(Kind kind, const QString &section = {}, qint64 page = 0, qint64 left = 0,
           std::optional<qint64> actTop = {})
{
    Row row;
    row.kind = kind;
    row.sectionUUID = section;
    row.startingPage = page;
    row.columnLeft = left;
    row.actTop = actTop;
    return row;
}

Row card(Kind kind, const QString &section, qint64 page, float left, float top)
{
    Row row;
    row.kind = kind;
    row.place = {section, page, left, top};
    return row;
}

} // namespace

TEST(BoardListPlacement, DropsUnderAHeaderTakeTheSectionsTopAndPushItsCardsDown)
{
    // Act 1 | section A (page 1, column from 400, band from 110) | cards.
    // The board is 2000 x 1100 at zoom 1; the moved card comes from B.
    const std::vector<Row> rows = {
        header(Kind::ActHeader),
        header(Kind::SectionHeader, "A", 1, 400, 110),
        card(Kind::Entity, "A", 1, 0.21f, 0.1f),        // row 2: stays in front of the pass
        card(Kind::Entity, "A", 1, 0.22f, 0.1f),        // at the top: pushed
        card(Kind::Entity, "A", 1, 0.23f, 0.5f),        // below the top: kept
        card(Kind::Label, "A", 1, 0.24f, 0.9f),         // labels always go down
        card(Kind::Entity, "C", 4, 0.9f, 0.05f),        // another section: skipped
        header(Kind::SectionHeader, "B", 9, 1200, 110),
        card(Kind::Sequence, "A", 1, 0.3f, 0.01f),      // after the next header: untouched
        card(Kind::Entity, "B", 9, 0.6f, 0.3f),         // row 9: the card moved
    };
    const auto result = BoardListPlacement::place(rows, 9, 2, 2, 2000, 1100, 1);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->moved.sectionUUID, "A");
    EXPECT_EQ(result->moved.page, 1);
    EXPECT_FLOAT_EQ(result->moved.left, 0.2f);
    EXPECT_FLOAT_EQ(result->moved.top, 0.1f);
    // After the move the rows are header, header, moved, 2, 3, ...: the pass
    // starts at index 4, which is row 3.
    ASSERT_EQ(result->pushed.size(), 2u);
    EXPECT_EQ(result->pushed[0].first, 3u);
    EXPECT_FLOAT_EQ(result->pushed[0].second, float(double(0.1f) + 0.005));
    EXPECT_EQ(result->pushed[1].first, 5u);
    EXPECT_FLOAT_EQ(result->pushed[1].second,
                    float(double(float(double(0.1f) + 0.005)) + 0.005));
}

TEST(BoardListPlacement, DropsBetweenCardsTakeTheMidpoint)
{
    const std::vector<Row> rows = {
        header(Kind::ActHeader),
        header(Kind::SectionHeader, "A", 1, 400, 110),
        card(Kind::Entity, "A", 2, 0.2f, 0.3f),
        card(Kind::Entity, "A", 3, 0.4f, 0.6f),
        header(Kind::SectionHeader, "B", 9, 1200, 110),
        card(Kind::Entity, "B", 9, 0.7f, 0.8f),
    };
    // Between the two cards of A, from A: the top stays.
    auto same = BoardListPlacement::place(rows, 3, 3, 3, 2000, 1100, 1);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->moved, (Place{"A", 2, 0.2f + (0.4f - 0.2f) * 0.5f, 0.6f}));
    // Below A's last card, from B: 0.01 right and 0.01 down of that card.
    auto end = BoardListPlacement::place(rows, 5, 4, 4, 2000, 1100, 1);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->moved.sectionUUID, "A");
    EXPECT_EQ(end->moved.page, 3);
    EXPECT_NEAR(end->moved.left, 0.41, 1e-6);
    EXPECT_NEAR(end->moved.top, 0.61, 1e-6);
    // Below the list's last row counts as the end of its section.
    auto last = BoardListPlacement::place(rows, 2, 6, 5, 2000, 1100, 1);
    ASSERT_TRUE(last);
    EXPECT_NEAR(last->moved.left, 0.71, 1e-6);
    // A board of no size or zoom, or the drop at row 0, places nothing.
    EXPECT_FALSE(BoardListPlacement::place(rows, 3, 3, 3, 0, 1100, 1));
    EXPECT_FALSE(BoardListPlacement::place(rows, 3, 3, 3, 2000, 0, 1));
    EXPECT_FALSE(BoardListPlacement::place(rows, 3, 3, 3, 2000, 1100, 0));
    EXPECT_FALSE(BoardListPlacement::place(rows, 3, 0, 0, 2000, 1100, 1));
}

// A moved scene card meets a sequence by the 20 x 20 square at the middle of
// its top edge: the first sequence met in order, none for a mere touch.
TEST(BoardCardDrag, ASceneMeetsTheFirstSequenceUnderTheMiddleOfItsTop)
{
    const QRectF scene(900, 540, 250, 175);        // the square: 1015..1035 x 540..560
    const std::vector<QRectF> sequences = {
        QRectF(0, 0, 250, 100),
        QRectF(1000, 550, 250, 100),
        QRectF(1030, 500, 250, 100),
    };
    EXPECT_EQ(sequenceUnderScene(scene, sequences), std::optional<std::size_t>(1));
    EXPECT_EQ(sequenceUnderScene(scene, {QRectF(1035, 540, 100, 100), QRectF(0, 560, 2000, 10)}),
              std::nullopt);
    // The card's body over a sequence is not enough.
    EXPECT_EQ(sequenceUnderScene(scene, {QRectF(900, 600, 100, 100)}), std::nullopt);
    EXPECT_EQ(sequenceUnderScene(scene, {}), std::nullopt);
}
