#include "records/board/BoardLayoutGeometry.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace BoardLayoutGeometry;

namespace {

// A board 2000 by 880 with four acts: I pages 1-24 (sections A 1-11, B
// 12-24), IIA 25-54 (C 25-39, D 40-54), IIB 55-84 (E 55-69, F 70-84) and III
// 85-110 (G). Adjusted pages equal the style pages.
struct FourActBoard {
    std::vector<ActPages> acts{{"I", 1, 24}, {"IIA", 25, 54}, {"IIB", 55, 84}, {"III", 85, 110}};
    std::vector<SectionPages> sections{
        {"A", "I", 1, 11, 1, 11},      {"B", "I", 12, 24, 12, 24},
        {"C", "IIA", 25, 39, 25, 39},  {"D", "IIA", 40, 54, 40, 54},
        {"E", "IIB", 55, 69, 55, 69},  {"F", "IIB", 70, 84, 70, 84},
        {"G", "III", 85, 110, 85, 110}};
    std::vector<Act_Data> actsData = std::vector<Act_Data>(4);
    std::vector<BeatBoardSection_Data> sectionsData = std::vector<BeatBoardSection_Data>(7);

    QStringList actUUIDs() const { return {"I", "IIA", "IIB", "III"}; }

    void layOut(float zoom, qsizetype actCount = 4)
    {
        calculateLayoutForBeatSheet({2000, 880, zoom}, actCount, acts, sections, actsData,
                                    sectionsData);
    }
};

struct LayoutCase {
    float zoom;
    std::vector<std::pair<qint64, qint64>> bands;   // top, bottom per act
    std::vector<std::pair<qint64, qint64>> columns; // left, right per section A..G
};

} // namespace

TEST(BoardLayoutGeometry, BandsAndColumnsOfTheWorkedExampleAtBothZooms)
{
    const LayoutCase cases[] = {
        {1.0f,
         {{4, 223}, {223, 442}, {442, 661}, {661, 880}},
         {{4, 836}, {837, 1995}, {4, 904}, {905, 1995}, {4, 904}, {905, 1995}, {4, 1995}}},
        {0.5f,
         {{4, 113}, {113, 222}, {222, 331}, {331, 440}},
         {{4, 418}, {419, 995}, {4, 451}, {452, 995}, {4, 451}, {452, 995}, {4, 995}}},
    };
    for (const LayoutCase &expected : cases) {
        SCOPED_TRACE(expected.zoom);
        FourActBoard board;
        board.layOut(expected.zoom);
        for (size_t i = 0; i < expected.bands.size(); ++i) {
            EXPECT_EQ(board.actsData[i].normalLayoutTop, expected.bands[i].first) << i;
            EXPECT_EQ(board.actsData[i].normalLayoutBottom, expected.bands[i].second) << i;
        }
        for (size_t i = 0; i < expected.columns.size(); ++i) {
            EXPECT_EQ(board.sectionsData[i].left, expected.columns[i].first) << i;
            EXPECT_EQ(board.sectionsData[i].right, expected.columns[i].second) << i;
        }
    }
}

TEST(BoardLayoutGeometry, PercentagesAndHitTestsOfTheWorkedExample)
{
    FourActBoard board;
    board.layOut(1.0f);
    const QStringList acts = board.actUUIDs();
    EXPECT_FLOAT_EQ(topPercentageForAct(880, acts, "I"), 5.0f / 880.0f);
    EXPECT_FLOAT_EQ(topPercentageForAct(880, acts, "IIA"), 224.0f / 880.0f);
    EXPECT_FLOAT_EQ(topPercentageForAct(880, acts, "III"), 662.0f / 880.0f);

    EXPECT_FLOAT_EQ(leftPercentageForPageNumber(2000, board.sections, board.acts, 1), 0.002f);
    EXPECT_FLOAT_EQ(leftPercentageForPageNumber(2000, board.sections, board.acts, 12), 0.4195f);
    EXPECT_FLOAT_EQ(leftPercentageForPageNumber(2000, board.sections, board.acts, 24), 0.873f);
    EXPECT_FLOAT_EQ(leftPercentageForPageNumber(2000, board.sections, board.acts, 40), 0.4535f);

    const struct {
        qint64 x, y;
        QString expected;
    } hits[] = {
        {900, 300, "C|39"}, {100, 300, "C|26"}, {20, 2, "A|1"}, {-50, 100, "A|1"},
        {1995, 870, "G|110"}, {1996, 300, ""},
        // y = bottom - 5 of act I is also inside act IIA: act I's columns win.
        {500, 218, "A|7"},
        // The bands are hit 5 points above where they are drawn.
        {100, 221, "C|26"}, {100, 878, ""},
        // A point above the board is taken as lying on y = 4.
        {20, -50, "A|1"},
        // Page slots of C are 60 wide from x = 4: 124 starts the third.
        {124, 300, "C|27"}, {123, 300, "C|26"},
    };
    for (const auto &hit : hits) {
        EXPECT_EQ(boardBeatAndPageNumberForPosition(hit.x, hit.y, acts, board.actsData,
                                                    board.sections, board.sectionsData),
                  hit.expected)
            << hit.x << "," << hit.y;
    }

    // A page count of 220 scales C to pages 50-78.
    board.sections[2].adjustedStartingPage = 50;
    board.sections[2].adjustedEndingPage = 78;
    EXPECT_EQ(boardBeatAndPageNumberForPosition(100, 300, acts, board.actsData, board.sections,
                                                board.sectionsData),
              "C|53");
    EXPECT_EQ(boardBeatAndPageNumberForPosition(900, 300, acts, board.actsData, board.sections,
                                                board.sectionsData),
              "C|78");
}

TEST(BoardLayoutGeometry, DegenerateBoardsGiveDefinedResults)
{
    FourActBoard board;
    board.layOut(1.0f);
    const std::vector<Act_Data> before = board.actsData;

    // No acts: the last layout stays, and an act's top is 0.
    board.layOut(1.0f, 0);
    EXPECT_EQ(board.actsData[1].normalLayoutTop, before[1].normalLayoutTop);
    EXPECT_EQ(topPercentageForAct(880, {}, "I"), 0.0f);
    // No height, no width, an act or page that is not there.
    EXPECT_EQ(topPercentageForAct(0, board.actUUIDs(), "I"), 0.0f);
    EXPECT_EQ(topPercentageForAct(880, board.actUUIDs(), "missing"), 0.0f);
    EXPECT_EQ(leftPercentageForPageNumber(0, board.sections, board.acts, 12), 0.0f);
    EXPECT_EQ(leftPercentageForPageNumber(2000, board.sections, board.acts, 500), 0.0f);

    // An act of a single page with two sections: finite columns that share
    // the width, the last reaching to trunc(z × W) − 5.
    std::vector<ActPages> acts{{"I", 5, 5}};
    std::vector<SectionPages> sections{{"A", "I", 5, 5, 5, 5}, {"B", "I", 5, 5, 5, 5}};
    std::vector<Act_Data> actsData(1);
    std::vector<BeatBoardSection_Data> sectionsData(2);
    calculateLayoutForBeatSheet({2000, 880, 1.0f}, 1, acts, sections, actsData, sectionsData);
    EXPECT_EQ(sectionsData[0].left, 4);
    EXPECT_GT(sectionsData[0].right, sectionsData[0].left);
    EXPECT_EQ(sectionsData[1].left, sectionsData[0].right + 1);
    EXPECT_EQ(sectionsData[1].right, 1995);

    // A column narrower than its pages maps every point to its last page.
    const BeatBoardSection_Data narrow{"N", 4, 10};
    EXPECT_EQ(boardBeatAndPageNumberForPosition(5, 10, {"I"}, {{"I", 4, 100}},
                                                {{"N", "I", 1, 30, 1, 30}}, {narrow}),
              "N|30");

    // A zero-width board still lays out without dividing by zero.
    calculateLayoutForBeatSheet({0, 0, 1.0f}, 4, board.acts, board.sections, board.actsData,
                                board.sectionsData);
    EXPECT_EQ(board.sectionsData[6].left, 4);
}

// A page, side or zoom out of range (the 64-bit limits a damaged file may
// hold) is read as its default, logged, by every function: the results are
// those of the default in its place.
TEST(BoardLayoutGeometry, NumbersOutOfRangeAreReadAsTheDefault)
{
    using Set = std::function<void(FourActBoard &, BoardFrame &, qint64)>;
    const struct {
        const char *field;
        Set set;
        qint64 most;
    } fields[] = {
        {"act start", [](FourActBoard &b, BoardFrame &, qint64 v) { b.acts[1].startingPage = v; },
         kMostPages},
        {"act end", [](FourActBoard &b, BoardFrame &, qint64 v) { b.acts[1].endingPage = v; },
         kMostPages},
        {"section start",
         [](FourActBoard &b, BoardFrame &, qint64 v) { b.sections[2].startingPage = v; }, kMostPages},
        {"section end",
         [](FourActBoard &b, BoardFrame &, qint64 v) { b.sections[0].endingPage = v; }, kMostPages},
        {"adjusted start",
         [](FourActBoard &b, BoardFrame &, qint64 v) { b.sections[3].adjustedStartingPage = v; },
         kMostPages},
        {"adjusted end",
         [](FourActBoard &b, BoardFrame &, qint64 v) { b.sections[3].adjustedEndingPage = v; },
         kMostPages},
        {"width", [](FourActBoard &, BoardFrame &f, qint64 v) { f.width = v; }, kMostSide},
        {"height", [](FourActBoard &, BoardFrame &f, qint64 v) { f.height = v; }, kMostSide},
    };
    // Everything the functions give for a board.
    auto results = [](FourActBoard &b, const BoardFrame &f) {
        calculateLayoutForBeatSheet(f, 4, b.acts, b.sections, b.actsData, b.sectionsData);
        QStringList all;
        for (const Act_Data &band : b.actsData)
            all << QString::number(band.normalLayoutTop) << QString::number(band.normalLayoutBottom);
        for (const BeatBoardSection_Data &column : b.sectionsData)
            all << QString::number(column.left) << QString::number(column.right);
        all << QString::number(topPercentageForAct(f.height, b.actUUIDs(), "IIA"))
            << QString::number(leftPercentageForPageNumber(f.width, b.sections, b.acts, 30))
            << boardBeatAndPageNumberForPosition(1000, 300, b.actUUIDs(), b.actsData, b.sections,
                                                 b.sectionsData);
        return all;
    };
    for (const auto &field : fields) {
        FourActBoard fallback;
        BoardFrame fallbackFrame{2000, 880, 1.0f};
        field.set(fallback, fallbackFrame, 0);
        const QStringList expected = results(fallback, fallbackFrame);
        for (const qint64 value : {std::numeric_limits<qint64>::min(),
                                   std::numeric_limits<qint64>::max(), qint64(-1), field.most + 1}) {
            SCOPED_TRACE(testing::Message() << field.field << " " << value);
            FourActBoard board;
            BoardFrame frame{2000, 880, 1.0f};
            field.set(board, frame, value);
            LogCapture log;
            EXPECT_EQ(results(board, frame), expected);
            EXPECT_TRUE(log.contains(QString::number(value) + " is out of range; 0 is used"));
        }
    }
    FourActBoard atOne;
    const QStringList expected = results(atOne, {2000, 880, 1.0f});
    for (const float zoom : {std::numeric_limits<float>::infinity(), 1e30f, kMostZoom * 2, -1.0f,
                             std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(zoom);
        FourActBoard board;
        LogCapture log;
        EXPECT_EQ(results(board, {2000, 880, zoom}), expected);
        EXPECT_TRUE(log.contains("is out of range; 1 is used"));
    }
    // The series layout reads the frame the same way.
    const std::vector<GroupMembers> groups{{"G", {"S"}}};
    std::vector<StoryGroup_Data> fallbackBands(1);
    std::vector<Story_Data> fallbackColumns{{"S", 0, 0}};
    calculateLayoutForSeries({0, 0, 1.0f}, groups, fallbackBands, fallbackColumns);
    std::vector<StoryGroup_Data> bands(1);
    std::vector<Story_Data> columns{{"S", 0, 0}};
    calculateLayoutForSeries({std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
                              std::numeric_limits<float>::infinity()},
                             groups, bands, columns);
    EXPECT_EQ(bands[0].normalLayoutBottom, fallbackBands[0].normalLayoutBottom);
    EXPECT_EQ(columns[0].right, fallbackColumns[0].right);
}

TEST(BoardLayoutGeometry, SeriesBandsColumnsAndMemberStoryHits)
{
    const std::vector<GroupMembers> groups{
        {"g1", {"s1", "s2", "s3", "s4"}}, {"g2", {"s5"}}, {"g3", {}}};
    std::vector<StoryGroup_Data> groupsData(3);
    std::vector<Story_Data> stories{{"s1"}, {"s2"}, {"s3"}, {"s4"}, {"s5"}};
    calculateLayoutForSeries({1200, 1000, 1.0f}, groups, groupsData, stories);

    const std::pair<qint64, qint64> bands[] = {{4, 336}, {336, 668}, {668, 1000}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(groupsData[i].normalLayoutTop, bands[i].first);
        EXPECT_EQ(groupsData[i].normalLayoutBottom, bands[i].second);
    }
    const std::pair<qint64, qint64> columns[] = {
        {4, 301}, {302, 599}, {600, 897}, {898, 1195}, {4, 1195}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(stories[i].left, columns[i].first);
        EXPECT_EQ(stories[i].right, columns[i].second);
    }

    EXPECT_EQ(storyUUIDForPosition(302, 100, groups, groupsData, stories), "s2");
    // A column holds its right edge.
    EXPECT_EQ(storyUUIDForPosition(301, 100, groups, groupsData, stories), "s1");
    // The shared edge of two bands falls in the earlier band.
    EXPECT_EQ(storyUUIDForPosition(100, 336, groups, groupsData, stories), "s1");
    EXPECT_EQ(storyUUIDForPosition(100, 400, groups, groupsData, stories), "s5");
    // A group without member stories has a band but no columns.
    EXPECT_EQ(storyUUIDForPosition(100, 800, groups, groupsData, stories), "");
    EXPECT_EQ(storyUUIDForPosition(2, 100, groups, groupsData, stories), "");

    // Band heights (1001 / 3) and column widths (1202 / 4) are truncated.
    calculateLayoutForSeries({1210, 1005, 1.0f}, groups, groupsData, stories);
    EXPECT_EQ(groupsData[0].normalLayoutBottom, 337);
    EXPECT_EQ(groupsData[2].normalLayoutBottom, 1003);
    EXPECT_EQ(stories[0].right, 303);
    EXPECT_EQ(stories[3].left, 904);
    EXPECT_EQ(stories[3].right, 1203);
    EXPECT_EQ(stories[4].right, 1205);

    // No groups: nothing changes and nothing divides by zero.
    std::vector<StoryGroup_Data> none;
    calculateLayoutForSeries({1200, 1000, 1.0f}, {}, none, stories);
    EXPECT_EQ(stories[0].left, 4);
}
