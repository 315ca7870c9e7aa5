/*
 * Checks where Board puts cards, labels and sequences when it spreads them over a beat sheet
 * section or a member story's column. SectionBoard and SeriesBoard each insert a board, calculate
 * its layout and hand out objects at positions that differ from the places a move should give, so
 * an object left behind is noticed. The expected fractions are worked out from board size, band
 * height and card width. A layout has to exist before a spread, and a changed zoom needs a new
 * one.
 */
#include "BoardRows.h"
#include "ProjectFixture.h"
#include "RecordChecks.h"
#include "TableDump.h"

#include <gtest/gtest.h>

using namespace BoardRows;

namespace {

// The 2000 by 880 board of a beat sheet of the two-act style at pageCount
// pages, laid out at zoom 1.0. A second beat sheet of the style at three
// times the pages is configured after it, so the shared section records carry
// that other sheet's pages.
struct SectionBoard {
    ProjectFixture project;
    Story &story = *project.story;
    std::shared_ptr<BeatSheet> sheet;
    std::shared_ptr<BeatSheet> otherSheet;
    QString boardUUID;
    std::shared_ptr<Board> board;

    explicit SectionBoard(qint64 pageCount = 100)
    {
        addStyle(story);
        sheet = addBeatSheet(story, pageCount);
        // Configured second on purpose: a spread that trusted the pages left in the shared section
        // records would use three times the right page numbers.
        otherSheet = addBeatSheet(story, 3 * pageCount);
        boardUUID = addBoard(story, sheet->uuid(), "Main");
        board = loadBoard(story, boardUUID, sheet);
        // The zoom is set before the layout is calculated, so that the points in the expected
        // values hold.
        board->setZoomPercentage(1.0f);
        board->calculateLayoutForBeatSheet(qsizetype(board->acts.size()));
    }

    BoardObject card(qint64 type, const QString &section = "bs-1")
    {
        // Starts at 0.9 by 0.9, far from the top left places the tests expect.
        return records<BoardEntity>(story).getForUUID(
            addEntity(story, boardUUID, type, "object", 1, 0.9f, 0.9f, section));
    }
    BoardObject label()
    {
        return records<BoardLabel>(story).getForUUID(
            addLabel(story, boardUUID, 0.9f, 0.9f, "bs-1"));
    }
    bool distribute(const BoardObjectList &objects, const QString &section = "bs-1")
    {
        ChangeContext none;
        return board->distributeBoardEntitiesAcrossBeatBoardSection(
            objects, *records<BeatBoardSection>(story).getForUUID(section), *sheet, none);
    }
};

qint64 pageOf(const BoardObject &object)
{
    // The variant's pointer types all offer pageNumber(), so one generic lambda serves cards,
    // labels and sequences.
    return std::visit([](const auto &pointer) { return pointer->pageNumber(); }, object);
}

} // namespace

// Act 2 of the style starts at style page 51: at 100 pages its column starts
// at page 51, at 200 pages at 102 (the other sheet's would be 153 and 306).
TEST(BoardDistribution, ASingleCardGoesToItsSheetsFirstPageOfTheSectionAtTheActsTop)
{
    // The first page scales with the sheet's length: 51 at 100 pages becomes 102 at 200.
    for (const auto &[pageCount, firstPage] : {std::pair{100, 51}, std::pair{200, 102}}) {
        SCOPED_TRACE(pageCount);
        SectionBoard board(pageCount);
        const BoardObject card = board.card(7, "bs-2");
        ASSERT_TRUE(board.distribute({card}, "bs-2"));
        EXPECT_EQ(pageOf(card), firstPage);
        // Act rows of (880 - 4) idiv 2 = 438 points: the second starts 443 down.
        EXPECT_FLOAT_EQ(BoardObjects::percentageTop(card), 443.0f / 880.0f);
        EXPECT_FLOAT_EQ(BoardObjects::percentageLeft(card), 0.002f);
        EXPECT_FALSE(BoardObjects::record(card).isDirty());   // saved
    }
}

TEST(BoardDistribution, ObjectsSpreadOverTheSheetsPagesAndKindsGetRowsOfTheirOwn)
{
    SectionBoard board;
    const BoardObjectList objects{board.card(7), board.card(1), board.label()};
    ASSERT_TRUE(board.distribute(objects));
    // Pages 1-50 of this sheet, 50 / 3 pages apart.
    EXPECT_EQ(pageOf(objects[0]), 1);
    EXPECT_EQ(pageOf(objects[1]), 17);
    EXPECT_EQ(pageOf(objects[2]), 34);
    // The column runs from 4 to 1995: steps of (1991 / 3) / (2000 - 250).
    const float leftStep = 1991.0f / 3.0f / 1750.0f;
    EXPECT_FLOAT_EQ(BoardObjects::percentageLeft(objects[0]), 0.002f);
    EXPECT_FLOAT_EQ(BoardObjects::percentageLeft(objects[1]), 0.002f + leftStep);
    EXPECT_FLOAT_EQ(BoardObjects::percentageLeft(objects[2]), 0.002f + 2.0f * leftStep);

    // Row step: (438 - 80) idiv 3 kinds = 119 points of 876.
    const float top = 5.0f / 880.0f;
    // The row step is divided by 876, the board height less 4, while the top offset is divided by
    // the full 880. The second row therefore lies at about 0.136 + 0.006 = 0.142.
    const float step = 119.0f / 876.0f;
    EXPECT_FLOAT_EQ(BoardObjects::percentageTop(objects[0]), top);
    EXPECT_FLOAT_EQ(BoardObjects::percentageTop(objects[1]), step + top);
    EXPECT_FLOAT_EQ(BoardObjects::percentageTop(objects[2]), 2.0f * step + top);
    // Only the second object lands on page 17, so one matching row shows that its new page reached
    // the database.
    EXPECT_EQ(board.project.count("SELECT COUNT(*) FROM tblBoardEntity WHERE PageNumber = 17"), 1);
}

TEST(BoardDistribution, SceneCardsAndSequencesShareOneRow)
{
    SectionBoard board;
    const BoardObject sequence = records<BoardSequence>(board.story).getForUUID(
        addSequence(board.story, board.boardUUID, 1, 0.9f, 0.9f, "bs-1"));
    const BoardObjectList objects{board.card(7), sequence};
    ASSERT_TRUE(board.distribute(objects));
    // The sequence is second in the list yet stays in the first row. Counted as a kind of its own,
    // it would lie (438 - 80) idiv 2 = 179 points lower.
    EXPECT_FLOAT_EQ(BoardObjects::percentageTop(objects[1]), 5.0f / 880.0f);
}

namespace {

// A story-group board 1200 by 1000 at zoom 1.0 with two story groups, bands
// 4-502 and 502-1000; the second group has two member stories, columns
// 4-599 and 600-1195. Positions are fractions of a member story's cell.
struct SeriesBoard {
    ProjectFixture project;
    Story &story = *project.story;
    QString boardUUID = addBoard(story, "story-1", "Series");
    std::shared_ptr<Board> board = loadBoard(story, boardUUID);
    std::shared_ptr<StoryGroup> group = std::make_shared<StoryGroup>();
    std::shared_ptr<Story> member = std::make_shared<Story>();

    // Groups and member stories exist only in memory here, with just their uuids set. The lists
    // must agree in order: storyGroupStories has one inner list for each group, while
    // storyGroupStoriesData runs through the same stories in one flat list. They are filled before
    // the layout is calculated from them.
    SeriesBoard()
    {
        board->setBoardWidth(1200);
        board->setBoardHeight(1000);
        board->setZoomPercentage(1.0f);
        auto first = std::make_shared<StoryGroup>();
        first->setStoryGroupUUID("group-1");
        group->setStoryGroupUUID("group-2");
        auto firstMember = std::make_shared<Story>();
        firstMember->setStoryUUID("member-1");
        member->setStoryUUID("member-2");
        auto secondMember = std::make_shared<Story>();
        secondMember->setStoryUUID("member-3");
        board->storyGroups = {first, group};
        board->storyGroupStories = {{firstMember}, {member, secondMember}};
        board->storyGroupsData = {{"group-1"}, {"group-2"}};
        board->storyGroupStoriesData = {{"member-1"}, {"member-2"}, {"member-3"}};
        board->calculateLayoutForSeries();
    }

    BoardObject card(qint64 type)
    {
        // The card starts inside the cell of "member-2" at 0.7 by 0.6, so an expected place of 0.7
        // by 0.6 means it was not touched, and a top of 0.6 alone means it moved sideways only.
        return records<BoardEntity>(story).getForUUID(
            addEntity(story, boardUUID, type, "object", 1, 0.7f, 0.6f, "member-2"));
    }
    BoardObject label()
    {
        return records<BoardLabel>(story).getForUUID(
            addLabel(story, boardUUID, 0.7f, 0.6f, "member-2"));
    }
};

struct Place {
    float left;
    float top;
};

// One row of the table: objects builds the input on a fresh board, spread runs the operation under
// test, and places lists the expected position of each object in the same order.
struct SpreadCase {
    const char *name;
    std::function<BoardObjectList(SeriesBoard &)> objects;
    std::function<bool(SeriesBoard &, const BoardObjectList &, ChangeContext &)> spread;
    std::vector<Place> places;
};

// The band of the second group is 498 points high; a cell's fractions count
// from 4 points below the band's top.
const float kLabelRow = (498.0f - 4.0f - 50.0f) / 498.0f;

const SpreadCase kSpreadCases[] = {
    {"one label at the column's left edge, in the label row of its own band",
     [](SeriesBoard &b) { return BoardObjectList{b.label()}; },
     [](SeriesBoard &b, const BoardObjectList &o, ChangeContext &c) {
         return b.board->distributeBoardLabelsAcrossStoryGroupStory(o, *b.member, *b.group, false,
                                                                    c);
     },
     {{0.0f, kLabelRow}}},
    {"labels side by side across the column",
     [](SeriesBoard &b) { return BoardObjectList{b.label(), b.label(), b.card(1)}; },
     [](SeriesBoard &b, const BoardObjectList &o, ChangeContext &c) {
         // The card in the list is skipped and does not count towards the spacing: two labels are
         // 1 / 2 apart, not 1 / 3, and the card keeps its place.
         return b.board->distributeBoardLabelsAcrossStoryGroupStory(o, *b.member, *b.group, false,
                                                                    c);
     },
     {{0.0f, kLabelRow}, {0.5f, kLabelRow}, {0.7f, 0.6f}}},
    {"labels moving inside the group keep their tops",
     [](SeriesBoard &b) { return BoardObjectList{b.label(), b.label()}; },
     [](SeriesBoard &b, const BoardObjectList &o, ChangeContext &c) {
         // With true for a move inside the group, the lefts are spread as before but the tops stay
         // at 0.6.
         return b.board->distributeBoardLabelsAcrossStoryGroupStory(o, *b.member, *b.group, true,
                                                                    c);
     },
     {{0.0f, 0.6f}, {0.5f, 0.6f}}},
    {"cards of one type at the top of their own band",
     [](SeriesBoard &b) { return BoardObjectList{b.card(3), b.card(3), b.card(1)}; },
     [](SeriesBoard &b, const BoardObjectList &o, ChangeContext &c) {
         // Only the two cards of type 3 are spread; the card of type 1 neither moves nor narrows
         // their spacing.
         return b.board->distributeBoardEntitiesOfTypeAcrossStoryGroupStory(o, 3, *b.member,
                                                                            *b.group, false, c);
     },
     {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.7f, 0.6f}}},
    {"cards of one type moving inside the group keep their tops",
     [](SeriesBoard &b) { return BoardObjectList{b.card(3), b.card(3)}; },
     [](SeriesBoard &b, const BoardObjectList &o, ChangeContext &c) {
         return b.board->distributeBoardEntitiesOfTypeAcrossStoryGroupStory(o, 3, *b.member,
                                                                            *b.group, true, c);
     },
     {{0.0f, 0.6f}, {0.5f, 0.6f}}},
    // Rows share trunc(498 - 80) = 418 points among 3 kinds: 139 points each.
    {"every kind in a row of its own, a row step below the last",
     [](SeriesBoard &b) { return BoardObjectList{b.card(7), b.card(1), b.label()}; },
     [](SeriesBoard &b, const BoardObjectList &o, ChangeContext &c) {
         // Here all three objects share the width, so the lefts are thirds, and each kind moves
         // down by another 139 points of the band's 498.
         return b.board->distributeBoardEntitiesAcrossStoryGroupStory(o, *b.member, *b.group, c);
     },
     {{0.0f, 0.0f}, {1.0f / 3.0f, 139.0f / 498.0f}, {2.0f / 3.0f, 278.0f / 498.0f}}},
};

} // namespace

TEST(BoardDistribution, MemberStorySpreadsPlaceInsideTheCellAndUndoInOneStep)
{
    for (const SpreadCase &c : kSpreadCases) {
        SCOPED_TRACE(c.name);
        SeriesBoard board;
        const BoardObjectList objects = c.objects(board);
        // The dump has to follow the creation of the objects, since their inserted rows would
        // otherwise count as a difference after the undo.
        const QString before = tableDump(board.project.path());
        QString undo;
        ChangeContext context = ChangeContext::undoOnly(&undo);
        ASSERT_TRUE(c.spread(board, objects, context));
        ASSERT_EQ(objects.size(), c.places.size());
        for (size_t i = 0; i < objects.size(); ++i) {
            EXPECT_FLOAT_EQ(BoardObjects::percentageLeft(objects[i]), c.places[i].left) << i;
            EXPECT_FLOAT_EQ(BoardObjects::percentageTop(objects[i]), c.places[i].top) << i;
            // Objects that the spread passed over must be free of unsaved changes as well.
            EXPECT_FALSE(BoardObjects::record(objects[i]).isDirty()) << i;
        }
        // The undo text is applied once, and the dump after it has to equal the one from before
        // the spread, so the text must cover all the rows that were changed.
        EXPECT_GT(undoRecordsOfUndoText(board.story, undo), 0);
        EXPECT_EQ(tableDump(board.project.path()), before);
    }
}

// The label row lies 50 points at the board's zoom above the band's bottom.
TEST(BoardDistribution, TheLabelRowOfABandFollowsTheZoom)
{
    SeriesBoard board;
    board.board->setZoomPercentage(1.5f);
    // The band edges read below come from the layout, so it is calculated again after the zoom has
    // changed.
    board.board->calculateLayoutForSeries();
    const auto &band = board.board->storyGroupsData[1];
    const float height = float(band.normalLayoutBottom - band.normalLayoutTop);
    // Guards the expected value: in a band of 79 points or less the label row would not lie below
    // the band's top.
    ASSERT_GT(height, 4.0f + 75.0f);
    const BoardObjectList objects{board.label()};
    ChangeContext none;
    ASSERT_TRUE(board.board->distributeBoardLabelsAcrossStoryGroupStory(objects, *board.member,
                                                                        *board.group, false, none));
    // At zoom 1.5 the 50 points grow to 75, while the 4 points of the band's offset stay as they
    // are.
    EXPECT_FLOAT_EQ(BoardObjects::percentageTop(objects[0]), (height - 4.0f - 75.0f) / height);
}

TEST(BoardDistribution, MemberStorySpreadsDivideByNothing)
{
    SeriesBoard board;
    const BoardObjectList objects{board.card(3), board.card(1), board.label(), board.label()};
    // A group without member stories, a board no wider than a card and a band
    // too low for its rows.
    board.board->storyGroupStories = {{}, {}};
    board.board->setBoardWidth(0);
    // The second band starts at 502, so it is now 18 points high, less than the 80 points kept
    // back for a row and less than the 54 a label row needs. The value is set after the fixture's
    // layout call, which would have computed it anew.
    board.board->storyGroupsData[1].normalLayoutBottom = 520;
    ChangeContext none;
    EXPECT_TRUE(board.board->distributeBoardEntitiesAcrossStoryGroupStory(objects, *board.member,
                                                                          *board.group, none));
    EXPECT_TRUE(board.board->distributeBoardLabelsAcrossStoryGroupStory(objects, *board.member,
                                                                        *board.group, false, none));
    // With no width to share and no height for rows, the places fall back to 0 rather than to a
    // negative, infinite or undefined fraction.
    for (const BoardObject &object : objects) {
        EXPECT_FLOAT_EQ(BoardObjects::percentageLeft(object), 0.0f);
        EXPECT_FLOAT_EQ(BoardObjects::percentageTop(object), 0.0f);
    }
}
