/*
 * Checks the two orders in which board labels are sorted and the queries that find labels by board
 * or by column. The normal layout compares top, then left; the story-groups layout first compares
 * the sort orders of the group and the member story behind a label's column. LabelBoard stores the
 * groups and stories those orders are read from, and its label() turns a short column name into a
 * stored label. The comparators are tried on pairs first, then whole lists are sorted.
 */
#include "BoardRows.h"
#include "ProjectFixture.h"
#include "RecordChecks.h"

#include "records/board/BoardLabel.h"
#include "records/project/StoryGroup.h"

#include <gtest/gtest.h>

#include <map>

using namespace BoardRows;

namespace {

// Labels on one board: on a story-group board each in the column of a member
// story ("g1s1" is story 1 of group 1; "none" names no story).
struct LabelBoard {
    ProjectFixture project;
    Story &story = *project.story;
    QString board = addBoard(story, "story-1", "Main");
    std::map<QString, QString> members;

    LabelBoard()
    {
        // Sort orders start at 1 for groups and stories alike, which leaves 0 to labels without a
        // story: they come ahead of all columns.
        for (qint64 g : {1, 2}) {
            StoryGroup group;
            group.setSortOrder(g);
            ChangeContext none;
            EXPECT_TRUE(group.insertIntoDatabase(story, true, none));
            for (qint64 s : {1, 2}) {
                Story member;
                member.setStoryGroupUUID(group.uuid());
                member.setSortOrder(s);
                EXPECT_TRUE(member.insertIntoDatabase(*story.database(), true, none));
                members[QStringLiteral("g%1s%2").arg(g).arg(s)] = member.storyUUID();
            }
        }
    }
    std::shared_ptr<BoardLabel> label(const char *column, float left, float top)
    {
        const auto found = members.find(QString::fromLatin1(column));
        // Each call stores a new row, so two labels at the same place are still two records. A
        // name missing from members, such as "none", gives a null column.
        return records<BoardLabel>(story).getForUUID(
            addLabel(story, board, left, top, found == members.end() ? QString() : found->second));
    }
};

// The column is a key of LabelBoard::members, or "none"; note that left comes before top.
struct Place {
    const char *column;
    float left, top;
};

} // namespace

// Each comparator answers -1 when the receiver comes first, 1 when it comes
// later, and 1 both ways for two labels at one place.
TEST(BoardLabelOrder, ComparatorsOfBothLayouts)
{
    // Several pairs are placed so that the layouts disagree. With a in g1s2 at 0.9 and b in g2s1
    // at 0.1, the normal layout puts a later because 0.9 > 0.1, while the story-groups layout puts
    // it first because group 1 precedes group 2.
    const struct {
        const char *name;
        Place a, b;
        int normal, storyGroups;
    } cases[] = {
        {"smaller top first, whatever the left", {"g1s1", 0.9f, 0.2f}, {"g1s1", 0.1f, 0.5f}, -1, -1},
        {"larger top later", {"g1s1", 0.1f, 0.5f}, {"g1s1", 0.9f, 0.2f}, 1, 1},
        {"equal tops: smaller left first", {"g1s1", 0.1f, 0.5f}, {"g1s1", 0.4f, 0.5f}, -1, -1},
        {"equal tops: larger left later", {"g1s1", 0.4f, 0.5f}, {"g1s1", 0.1f, 0.5f}, 1, 1},
        {"one place", {"g1s1", 0.4f, 0.5f}, {"g1s1", 0.4f, 0.5f}, 1, 1},
        {"earlier group first", {"g1s2", 0.9f, 0.9f}, {"g2s1", 0.1f, 0.1f}, 1, -1},
        {"later group later", {"g2s1", 0.1f, 0.1f}, {"g1s2", 0.9f, 0.9f}, -1, 1},
        {"earlier member story first", {"g2s1", 0.9f, 0.9f}, {"g2s2", 0.1f, 0.1f}, 1, -1},
        {"no story counts as order 0", {"none", 0.9f, 0.9f}, {"g1s1", 0.1f, 0.1f}, 1, -1},
    };
    LabelBoard board;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = board.label(c.a.column, c.a.left, c.a.top);
        const auto b = board.label(c.b.column, c.b.left, c.b.top);
        EXPECT_EQ(a->sortBoardLabelsByNormalLayoutPosition(*b), c.normal);
        EXPECT_EQ(a->sortBoardLabelsByStoryGroupsBoardPosition(*b), c.storyGroups);
    }
}

// The canvas lays labels out in these orders.
TEST(BoardLabelOrder, ListsSortInTheComparatorsOrder)
{
    LabelBoard board;
    // Stored in neither of the two orders. Entries 1 and 2 share column and top, so their left
    // decides in both layouts.
    const Place places[] = {{"g2s1", 0.1f, 0.1f}, {"g1s2", 0.6f, 0.3f}, {"g1s2", 0.2f, 0.3f},
                            {"g1s1", 0.9f, 0.8f}, {"g1s1", 0.5f, 0.2f}};
    QStringList uuids;
    for (const Place &place : places)
        uuids << board.label(place.column, place.left, place.top)->uuid();
    // Builds a fresh list in the stored order on each call, so the second sort does not start from
    // the result of the first.
    const auto sorted = [&](bool storyGroups) {
        RecordList<BoardLabel> labels;
        for (const QString &uuid : uuids)
            retainInOrder(board.story, labels, {uuid});
        if (storyGroups)
            BoardLabel::sortByStoryGroupsBoardPosition(board.story, labels);
        else
            BoardLabel::sortByNormalLayoutPosition(labels);
        return uuidsOf(labels);
    };
    // By top: 0.1, 0.2, then the two at 0.3 with left 0.2 before 0.6, then 0.8.
    EXPECT_EQ(sorted(false), QStringList({uuids[0], uuids[4], uuids[2], uuids[1], uuids[3]}));
    // By column first: g1s1 with tops 0.2 and 0.8, then g1s2 by left, and g2s1 last although its
    // label has the smallest top.
    EXPECT_EQ(sorted(true), QStringList({uuids[4], uuids[3], uuids[2], uuids[1], uuids[0]}));
}

// The labels of one board, and of one section or member-story column: live
// rows only.
TEST(BoardLabelOrder, TheQueriesFindTheLiveLabelsOfABoardOrAColumn)
{
    LabelBoard board;
    Story &story = board.story;
    const QString other = addBoard(story, "story-1", "Other");
    const QString kept = addLabel(story, board.board, 0.1f, 0.1f, "column-1");
    const QString elsewhere = addLabel(story, board.board, 0.1f, 0.1f, "column-2");
    const QString onOther = addLabel(story, other, 0.1f, 0.1f, "column-1");
    // Shares board and column with the kept label, so it would turn up in both queries if deleted
    // rows were not left out.
    const QString gone = addLabel(story, board.board, 0.1f, 0.1f, "column-1");
    ChangeContext none;
    ASSERT_TRUE(records<BoardLabel>(story).getForUUID(gone)->deleteFromDatabaseWithGroupUUID(
        "group-1", none));

    RecordList<BoardLabel> labels;
    ASSERT_TRUE(BoardLabel::retainBoardLabelsForBoardUUIDIntoItems(story, board.board, labels));
    QStringList found = uuidsOf(labels);
    found.sort();
    QStringList expected{kept, elsewhere};
    expected.sort();
    EXPECT_EQ(found, expected);
    // Emptied before it is filled again, so that the second check sees the results of the column
    // query alone.
    labels.release();
    ASSERT_TRUE(BoardLabel::retainBoardLabelsForBeatBoardSectionUUIDIntoItems(story, "column-1",
                                                                              labels));
    found = uuidsOf(labels);
    found.sort();
    // The column query is not limited to a board: the label on the other board is found too, and
    // the one in column-2 is not.
    expected = QStringList{kept, onOther};
    expected.sort();
    EXPECT_EQ(found, expected);
}
