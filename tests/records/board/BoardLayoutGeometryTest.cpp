#include "records/board/BoardLayoutGeometry.h"

#include <gtest/gtest.h>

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
    // The shared edge of two bands falls in the earlier band.
    EXPECT_EQ(storyUUIDForPosition(100, 336, groups, groupsData, stories), "s1");
    EXPECT_EQ(storyUUIDForPosition(100, 400, groups, groupsData, stories), "s5");
    // A group without member stories has a band but no columns.
    EXPECT_EQ(storyUUIDForPosition(100, 800, groups, groupsData, stories), "");
    EXPECT_EQ(storyUUIDForPosition(2, 100, groups, groupsData, stories), "");

    // No groups: nothing changes and nothing divides by zero.
    std::vector<StoryGroup_Data> none;
    calculateLayoutForSeries({1200, 1000, 1.0f}, {}, none, stories);
    EXPECT_EQ(stories[0].left, 4);
}
