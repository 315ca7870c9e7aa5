#include "viewmodels/boards/BoardCanvasGeometry.h"

#include "records/board/BoardLayoutGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace BoardCanvasGeometry;

namespace {

SectionColumn column(const char *title, qint64 left, qint64 right, qint64 start, qint64 end)
{
    return {QString::fromUtf8(title), left, right, start, end, start, end};
}

} // namespace

// Every size of the frame scales with the zoom but the border, which stays
// 4 points thick.
TEST(BoardCanvasGeometry, ZoomHalfHalvesTheFrame)
{
    const Canvas half = canvasFor(2000, 1000, 0.5f);
    EXPECT_FLOAT_EQ(half.width, 1000);
    EXPECT_FLOAT_EQ(half.height, 500);
    const auto border = outerBorder(half);
    EXPECT_EQ(border[0], QRectF(0, 0, 4, 500));
    EXPECT_EQ(border[1], QRectF(996, 0, 4, 500));
    EXPECT_EQ(border[2], QRectF(0, 0, 1000, 4));
    EXPECT_EQ(border[3], QRectF(0, 496, 1000, 4));
    EXPECT_FLOAT_EQ(kBandLabelFontSize * half.zoom, 12);
    EXPECT_FLOAT_EQ(kColumnLabelFontSize * half.zoom, 5.5f);
    const BandRow row = beatLabels({column("Opening", 4, 400, 1, 10)}, 300, 0.5f);
    ASSERT_EQ(row.labels.size(), 1u);
    EXPECT_EQ(row.labels[0].frame, QRectF(4, 280, 397, 16));
    const QRectF band = bandLabelFrame(half, 100, 4, 300);
    EXPECT_FLOAT_EQ(band.height(), 24 * 0.5f * 1.35f);
    EXPECT_FLOAT_EQ(band.y(), 152 - 16);
}

// The widest title's fraction is dropped and the label is 20 wider, centred
// across the canvas with whole-number halving.
TEST(BoardCanvasGeometry, BandLabelsTakeTheWidestTitle)
{
    EXPECT_EQ(widestTitle({}), 0);
    const qint64 widest = widestTitle({88.2f, 130.7f, 12.0f});
    EXPECT_EQ(widest, 130);
    const QRectF frame = bandLabelFrame(canvasFor(1001, 700, 1), widest, 4, 237);
    EXPECT_EQ(frame.width(), 150);
    EXPECT_FLOAT_EQ(frame.x(), 500.5f - 75);
    EXPECT_FLOAT_EQ(frame.y(), float(4 + 233 / 2) - 32);
}

// A one-page section in a column of 78 points sets its title one word a
// line unless it is its act's last; 79 keeps it on one line. Colour and font
// fitting follow the style's pages, the text the adjusted ones.
TEST(BoardCanvasGeometry, BeatLabelTexts)
{
    struct Case {
        const char *name;
        std::vector<SectionColumn> columns;
        QStringList texts;
        std::vector<int> kinds;
    };
    SectionColumn squeezed = column("Fun and Games", 200, 600, 25, 30);
    squeezed.adjustedStartingPage = squeezed.adjustedEndingPage = 12;
    const Case cases[] = {
        {"78 wraps", {column("Theme Stated", 4, 82, 5, 5), column("Set-up", 83, 400, 6, 10)},
         {"Theme\nStated\n(p. 5)", "Set-up\n(p. 6-10)"}, {10, 11}},
        {"79 does not", {column("Theme Stated", 4, 83, 5, 5), column("Set-up", 84, 400, 6, 10)},
         {"Theme Stated\n(p. 5)", "Set-up\n(p. 6-10)"}, {10, 11}},
        {"last keeps its line", {column("Set-up", 4, 82, 6, 10), column("Final Image", 83, 120, 99, 99)},
         {"Set-up\n(p. 6-10)", "Final Image\n(p. 99)"}, {11, 10}},
        {"range squeezed to one page", {squeezed}, {"Fun and Games\n(p. 12)"}, {11}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const BandRow row = beatLabels(c.columns, 500, 1);
        ASSERT_EQ(row.labels.size(), c.columns.size());
        for (std::size_t i = 0; i < row.labels.size(); ++i) {
            EXPECT_EQ(row.labels[i].text, c.texts[qsizetype(i)]);
            EXPECT_EQ(row.labels[i].themeKind, c.kinds[i]);
        }
    }
    // Only a one-page style section that is not the act's last fits its font.
    const BandRow fitted = beatLabels(cases[0].columns, 500, 1);
    EXPECT_FLOAT_EQ(fitted.labels[0].fitWidth, 82 - 6 - 4);
    EXPECT_FLOAT_EQ(fitted.labels[0].fitHeight, 32);
    EXPECT_FLOAT_EQ(fitted.labels[1].fitWidth, 0);
}

// n sections give n − 1 dividers, each at its label's right edge.
TEST(BoardCanvasGeometry, DividersBetweenLabels)
{
    for (int n = 0; n <= 4; ++n) {
        SCOPED_TRACE(n);
        std::vector<SectionColumn> columns;
        for (int i = 0; i < n; ++i)
            columns.push_back(column("Beat", 4 + 100 * i, 103 + 100 * i, i * 10 + 1, i * 10 + 9));
        const BandRow row = beatLabels(columns, 400, 1);
        EXPECT_EQ(row.dividers.size(), std::size_t(std::max(0, n - 1)));
        for (std::size_t i = 0; i < row.dividers.size(); ++i)
            EXPECT_EQ(row.dividers[i].frame, QRectF(103 + 100 * qreal(i), 364, 2, 32));
    }
    // Story labels: two dividers after every story but the last, one as high
    // as the band; a story without a column is skipped.
    const BandRow stories = storyLabels({{1, "Pilot", 4, 333}, {2, "Two", 334, 663},
                                         {3, "Gone", 0, -1}, {4, "Four", 664, 993}},
                                        4, 236, 1);
    ASSERT_EQ(stories.labels.size(), 3u);
    EXPECT_EQ(stories.labels[0].text, QStringLiteral("1\nPilot"));
    EXPECT_EQ(stories.labels[0].frame, QRectF(4, 200, 330, 32));
    ASSERT_EQ(stories.dividers.size(), 4u);
    EXPECT_EQ(stories.dividers[0].frame, QRectF(334, 4, 2, 232));
    EXPECT_TRUE(stories.dividers[0].bandHigh);
    EXPECT_EQ(stories.dividers[1].frame, QRectF(334, 200, 2, 32));
}

// Columns and bands of a story-group board, as the board model computes them.
TEST(BoardCanvasGeometry, StoryGroupColumnsAndBands)
{
    using namespace BoardLayoutGeometry;
    const std::vector<GroupMembers> groups = {
        {QStringLiteral("g1"), {QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3")}},
        {QStringLiteral("g2"), {}},
        {QStringLiteral("g3"), {}}};
    std::vector<StoryGroup_Data> bands(3);
    std::vector<Story_Data> columns = {{QStringLiteral("s1")}, {QStringLiteral("s2")},
                                       {QStringLiteral("s3")}};
    calculateLayoutForSeries({1000, 700, 1.0f}, groups, bands, columns);
    const qint64 expectedColumns[3][2] = {{4, 333}, {334, 663}, {664, 993}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(columns[i].left, expectedColumns[i][0]);
        EXPECT_EQ(columns[i].right, expectedColumns[i][1]);
        EXPECT_EQ(bands[i].normalLayoutTop, 4 + 232 * i);
        EXPECT_EQ(bands[i].normalLayoutBottom, 4 + 232 * (i + 1));
    }
}

// A board smaller than its view grows to trunc(view ÷ zoom) in that
// dimension only; a larger one keeps its size.
TEST(BoardCanvasGeometry, TheBoardGrowsToItsView)
{
    struct Case {
        qint64 width, height;
        float zoom;
        double viewWidth, viewHeight;
        qint64 grownWidth, grownHeight;
    };
    const Case cases[] = {
        {1000, 700, 1.0f, 1200, 500, 1200, 700},
        {1000, 700, 0.75f, 1000, 600, 1333, 800},
        {2000, 1200, 0.5f, 900, 500, 2000, 1200},
        {1000, 700, 0.0f, 5000, 5000, 1000, 700},
    };
    for (const Case &c : cases) {
        const BoardSize size = grownToView(c.width, c.height, c.zoom, c.viewWidth, c.viewHeight);
        EXPECT_EQ(size.width, c.grownWidth);
        EXPECT_EQ(size.height, c.grownHeight);
    }
}

// Fractions to points and back, on both kinds of board.
TEST(BoardCanvasGeometry, PlacesReadBackAsStored)
{
    const Canvas canvas = canvasFor(2000, 1200, 0.75f);
    EXPECT_EQ(pointForFractions(canvas, 0.5f, 0.25f), QPointF(750, 225));
    EXPECT_EQ(roundedPoint(QPointF(10.5, -2.5)), QPointF(11, -3));
    for (float left : {0.0f, 0.1f, 0.333f, 0.5f, 0.97f}) {
        const auto back = fractionsForPoint(canvas, pointForFractions(canvas, left, left / 2));
        ASSERT_TRUE(back);
        EXPECT_FLOAT_EQ(float(back->x()), left);
        EXPECT_FLOAT_EQ(float(back->y()), left / 2);
    }
    EXPECT_FALSE(fractionsForPoint(canvasFor(0, 100, 1), QPointF(1, 1)));

    const Cell cell{334, 663, 236, 468};
    EXPECT_EQ(pointInCell(cell, 0, 0), QPointF(334, 240));
    EXPECT_EQ(pointInCell(cell, 1, 0), QPointF(663, 240));
    for (float across : {0.0f, 0.25f, 0.8f, 1.0f}) {
        const auto back = fractionsInCell(cell, pointInCell(cell, across, 0.5f));
        ASSERT_TRUE(back);
        EXPECT_FLOAT_EQ(float(back->x()), across);
        EXPECT_FLOAT_EQ(float(back->y()), 0.5f);
    }
    EXPECT_FALSE(fractionsInCell({4, 4, 0, 100}, QPointF(4, 10)));
    EXPECT_FALSE(fractionsInCell({4, 100, 50, 50}, QPointF(4, 50)));
}

// Where an added card lands on a 1000 x 700 board at zoom 1.
TEST(BoardCanvasGeometry, AddedCardsAreClamped)
{
    struct Case {
        const char *name;
        bool scene;
        QPointF asked;
        std::optional<qint64> columnLeft;
        QPointF placed;
    };
    const Case cases[] = {
        {"origin", false, {0, 0}, 4, {4, 4}},
        {"scene at the right", true, {900, 100}, 4, {746, 100}},
        {"image at the right", false, {990, 100}, 700, {980, 100}},
        {"its column wins", false, {120, 100}, 300, {300, 100}},
        {"column past the bound", true, {900, 100}, 800, {800, 100}},
        {"no column", false, {120, 690}, std::nullopt, {120, 680}},
    };
    const Canvas canvas = canvasFor(1000, 700, 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clampedAddPoint(canvas, c.scene, c.asked, c.columnLeft), c.placed);
    }
    EXPECT_EQ(clampedAddPoint(canvasFor(1000, 700, 0.5f), true, {900, 100}, std::nullopt),
              QPointF(500 - 125 - 4, 100));
}
