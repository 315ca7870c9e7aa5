#include "BoardRows.h"
#include "ProjectFixture.h"

#include <gtest/gtest.h>

using namespace BoardRows;

namespace {

// A 2000 by 880 board of one act (pages 1-24) with one section over pages
// 10-15 in its first column.
struct SectionBoard {
    ProjectFixture project;
    Story &story = *project.story;
    QString boardUUID = addBoard(story, "sheet-1", "Main");
    std::shared_ptr<Board> board = loadBoard(story, boardUUID);
    std::shared_ptr<BeatBoardSection> section;
    Board::References<Act> acts;

    SectionBoard()
    {
        addSection(story, "section-1", 1, "act-1");
        section = records<BeatBoardSection>(story).getForUUID("section-1");
        section->setStartingPageNumber(1);
        section->setEndingPageNumber(11);
        section->setAdjustedStartingPageNumber(10);
        section->setAdjustedEndingPageNumber(15);
        auto act = std::make_shared<Act>();
        act->setActUUID("act-1");
        act->setStartingPageNumber(1);
        act->setEndingPageNumber(24);
        acts = {act};
        board->acts = acts;
        board->actsData = {{"act-1"}};
        board->beatBoardSections = {section};
        board->beatBoardSectionsData = {{"section-1"}};
        board->setZoomPercentage(1.0f);
        board->calculateLayoutForBeatSheet(1);
    }

    BoardObject card(qint64 type)
    {
        return records<BoardEntity>(story).getForUUID(
            addEntity(story, boardUUID, type, "object", 1, 0.9f, 0.9f, "section-1"));
    }
    BoardObject label()
    {
        return records<BoardLabel>(story).getForUUID(
            addLabel(story, boardUUID, 0.9f, 0.9f, "section-1"));
    }
    bool distribute(const BoardObjectList &objects)
    {
        return board->distributeBoardEntitiesAcrossBeatBoardSection(objects, *section, acts,
                                                                   {section});
    }
};

qint64 pageOf(const BoardObject &object)
{
    return std::visit([](const auto &pointer) { return pointer->pageNumber(); }, object);
}

} // namespace

TEST(BoardDistribution, ASingleCardGoesToTheSectionsFirstPageAtTheActsTop)
{
    SectionBoard board;
    const BoardObject card = board.card(7);
    ASSERT_TRUE(board.distribute({card}));
    EXPECT_EQ(pageOf(card), 10);
    EXPECT_FLOAT_EQ(BoardObjects::percentageTop(card), 5.0f / 880.0f);
    EXPECT_FLOAT_EQ(BoardObjects::percentageLeft(card), 0.002f);
    EXPECT_FALSE(BoardObjects::record(card).isDirty());   // saved
}

TEST(BoardDistribution, ObjectsSpreadOverPagesAndKindsGetRowsOfTheirOwn)
{
    SectionBoard board;
    const BoardObjectList objects{board.card(7), board.card(1), board.label()};
    ASSERT_TRUE(board.distribute(objects));
    EXPECT_EQ(pageOf(objects[0]), 10);
    EXPECT_EQ(pageOf(objects[1]), 12);
    EXPECT_EQ(pageOf(objects[2]), 14);
    EXPECT_LT(BoardObjects::percentageLeft(objects[0]), BoardObjects::percentageLeft(objects[1]));

    // Row step: (876 idiv 1 - 80) idiv 3 kinds = 265 points of 876.
    const float top = 5.0f / 880.0f;
    const float step = 265.0f / 876.0f;
    EXPECT_FLOAT_EQ(BoardObjects::percentageTop(objects[0]), top);
    EXPECT_FLOAT_EQ(BoardObjects::percentageTop(objects[1]), step + top);
    EXPECT_FLOAT_EQ(BoardObjects::percentageTop(objects[2]), 2.0f * step + top);
    EXPECT_EQ(board.project.count("SELECT COUNT(*) FROM tblBoardEntity WHERE PageNumber = 12"), 1);
}

TEST(BoardDistribution, SceneCardsAndSequencesShareOneRow)
{
    SectionBoard board;
    const BoardObject sequence = records<BoardSequence>(board.story).getForUUID(
        addSequence(board.story, board.boardUUID, 1, 0.9f, 0.9f, "section-1"));
    const BoardObjectList objects{board.card(7), sequence};
    ASSERT_TRUE(board.distribute(objects));
    EXPECT_FLOAT_EQ(BoardObjects::percentageTop(objects[1]), 5.0f / 880.0f);
}

TEST(BoardDistribution, MemberStorySpreadsKeepTopsWhileMoving)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString boardUUID = addBoard(story, "story-1", "Series");
    auto board = loadBoard(story, boardUUID);
    board->setBoardWidth(1200);
    board->setBoardHeight(1000);
    board->setZoomPercentage(1.0f);
    auto group = std::make_shared<StoryGroup>();
    group->setStoryGroupUUID("group-1");
    auto member = std::make_shared<Story>();
    member->setStoryUUID("member-1");
    board->storyGroups = {group};
    board->storyGroupStories = {{member}};
    board->storyGroupsData = {{"group-1"}};
    board->storyGroupStoriesData = {{"member-1"}};
    board->calculateLayoutForSeries();

    BoardObjectList objects;
    for (qint64 type : {3, 3, 1}) {
        objects.push_back(records<BoardEntity>(story).getForUUID(
            addEntity(story, boardUUID, type, "object", 1, 0.7f, 0.6f, "member-1")));
    }
    ASSERT_TRUE(board->distributeBoardEntitiesOfTypeAcrossStoryGroupStory(objects, 3, *member,
                                                                          *group, true));
    EXPECT_FLOAT_EQ(BoardObjects::percentageLeft(objects[0]), 0.0f);
    EXPECT_FLOAT_EQ(BoardObjects::percentageLeft(objects[1]), 0.5f);
    EXPECT_FLOAT_EQ(BoardObjects::percentageTop(objects[1]), 0.6f);
    EXPECT_FLOAT_EQ(BoardObjects::percentageLeft(objects[2]), 0.7f);   // another type

    // A group without member stories, or a board no wider than a card,
    // divides by nothing.
    board->storyGroupStories = {{}};
    board->setBoardWidth(0);
    EXPECT_TRUE(board->distributeBoardEntitiesAcrossStoryGroupStory(objects, *member, *group));
    EXPECT_TRUE(board->distributeBoardLabelsAcrossStoryGroupStory(objects, *member, *group, false));
    for (const BoardObject &object : objects)
        EXPECT_TRUE(std::isfinite(BoardObjects::percentageLeft(object)));
}
