/*
 * Checks the rules for dragging rows in card lists, from the string a dragged row produces,
 * through whether a drop is taken, to the order and numbers that result. A drag string holds a
 * class, a UUID and the row it came from, and both the drop check and the reorder plan take such
 * strings. All inputs are built in memory, and facts about stored objects come from small
 * functions the test supplies. Lists are told apart by a numeric display type and a variant.
 */
#include "viewmodels/cardlists/CardListDrag.h"
#include "viewmodels/cardlists/ReorderPlan.h"

#include <gtest/gtest.h>

using CardListDrag::DropQuery;
using CardListDrag::ListInputs;
using DisplayTypes::Variant;

namespace {

const QString kUUID = QStringLiteral("11111111-2222-3333-4444-555555555555");

CardListRow row(CardRowKind kind, const QString &recordClass, const QString &uuid)
{
    CardListRow row;
    row.kind = kind;
    row.recordClass = recordClass;
    row.uuid = uuid;
    return row;
}

// The variant matters as well as the code, since lists bound to an object are checked with
// Variant::EntityBound.
ListInputs list(int code, Variant variant = Variant::Plain)
{
    ListInputs inputs;
    inputs.displayType = code;
    inputs.variant = variant;
    return inputs;
}

} // namespace

TEST(CardListDrag, DragStringsNameTheRecordAndTheRow)
{
    const CardListRow divider = row(CardRowKind::Divider, "CharacterType", kUUID);
    const CardListRow character = row(CardRowKind::Image, "Character", kUUID);
    const CardListRow story = row(CardRowKind::StoryGroupStory, "Story", kUUID);
    const CardListRow beat = row(CardRowKind::BeatStyle, "Beat", kUUID);

    // A divider gives an empty string, which means that the row cannot be dragged.
    EXPECT_EQ(CardListDrag::dragString(list(1), divider, 0), QString());
    EXPECT_EQ(CardListDrag::dragString(list(1), character, 3), "Character:" + kUUID + ":3");
    EXPECT_EQ(CardListDrag::dragString(list(0), beat, 2), QString());   // beats are not dragged

    ListInputs stories = list(8);
    // A single story has nothing to be reordered against, so it gives no string until the group
    // holds two.
    stories.storiesInGroup = 1;
    EXPECT_EQ(CardListDrag::dragString(stories, story, 0), QString());
    stories.storiesInGroup = 2;
    // The prefix follows the kind of row here: the row's record class is "Story", yet the string
    // says "StoryGroupStory".
    EXPECT_EQ(CardListDrag::dragString(stories, story, 1), "StoryGroupStory:" + kUUID + ":1");

    ListInputs ofObject = list(4, Variant::EntityBound);
    ofObject.entityUUID = QStringLiteral("char-1");
    ofObject.entityType = 1;
    // This string carries more than the row: the relationship's UUID, then the object the list
    // belongs to ("char-1"), that object's type (1) and last the row (4).
    EXPECT_EQ(CardListDrag::dragString(ofObject, row(CardRowKind::RelationshipList,
                                                     "Relationship", kUUID), 4),
              "DeleteRelationshipEntityOfType:" + kUUID + ":char-1:1:4");
}

// The tab lists of the full views drag their rows as their records, for the
// trash; dividers and rows of another class give nothing.
TEST(CardListDrag, BoundListsDragTheirAnnotationsAndLinks)
{
    // Each code is paired with a record class its list lets go of; code 11 appears twice because
    // it accepts two classes.
    const struct {
        int code;
        const char *recordClass;
    } cases[] = {
        {9, "EntityNote"}, {10, "EntityAttachment"}, {11, "RelationshipMember"},
        {11, "RelationshipMemberConflict"}, {13, "SetupEntity"}, {14, "PayoffEntity"},
        {19, "EntityFact"}, {20, "EntityTracking"}, {21, "SceneCardCharacter"},
        {22, "SceneCardThing"}, {23, "SceneCardRelationship"},
    };
    for (const auto &c : cases) {
        const ListInputs bound = list(c.code, Variant::EntityBound);
        const QString kind = QLatin1String(c.recordClass);
        EXPECT_EQ(CardListDrag::dragString(bound, row(CardRowKind::Image, kind, kUUID), 2),
                  kind + u':' + kUUID + QStringLiteral(":2"))
            << c.code;
        // The class matches here, so it is the divider kind alone that stops the drag.
        EXPECT_EQ(CardListDrag::dragString(bound, row(CardRowKind::Divider, kind, kUUID), 2),
                  QString())
            << c.code;
        EXPECT_EQ(CardListDrag::dragString(bound, row(CardRowKind::Image, "Character", kUUID), 2),
                  QString())
            << c.code;
    }
}

TEST(CardListDrag, DropValidation)
{
    const QString one = "Character:" + kUUID + ":3";
    const QString two = QStringLiteral("Character:other:4");
    struct Case {
        const char *name;
        int code;
        int proposedRow;
        // The first dragged row and how many rows are dragged, set when the drag began in this
        // same list; empty when it came from elsewhere.
        std::optional<std::pair<int, int>> ours;
        bool fromOurViews;
        QStringList strings;
        bool taken;
    };
    // A proposed row is the gap above the row of that number. With {3, 1}, gaps 3 and 4 both leave
    // row 3 where it is and are refused, while 6 moves it. Gap 0 is refused in list 1, even for
    // several rows, but list 8 takes it.
    const Case cases[] = {
        {"below another row", 1, 6, std::pair{3, 1}, true, {one}, true},
        {"above the first row", 1, 0, std::pair{3, 1}, true, {one}, false},
        {"on its own place", 1, 3, std::pair{3, 1}, true, {one}, false},
        {"right below itself", 1, 4, std::pair{3, 1}, true, {one}, false},
        {"several rows obey the rules too", 1, 0, std::pair{3, 2}, true, {one, two}, false},
        {"several rows elsewhere", 1, 7, std::pair{3, 2}, true, {one, two}, true},
        {"plain text alone", 1, 6, std::pair{3, 1}, true, {QStringLiteral("hello")}, false},
        {"from another view", 1, 6, std::nullopt, true, {one}, false},
        {"a list that cannot be reordered", 43, 6, std::pair{3, 1}, true, {one}, false},
        {"the stories may take row 0", 8, 0, std::pair{2, 1}, true,
         {QStringLiteral("StoryGroupStory:s:2")}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DropQuery query;
        query.proposedRow = c.proposedRow;
        query.ours = c.ours;
        query.fromOurViews = c.fromOurViews;
        query.strings = c.strings;
        // No row facts are passed, so these cases are decided by the list and the query alone.
        EXPECT_EQ(CardListDrag::validate(list(c.code), query, {}), c.taken);
    }
}

TEST(CardListDrag, HoldingAreaAndBoardListTakeOnlyLiveBoardObjectsNotThereYet)
{
    CardListDrag::RowFacts facts;
    // Stands in for the stored flags: 1 is on the board, 2 is in the holding area, and any other
    // UUID has none.
    facts.onBoardFlag = [](const QString &, const QString &uuid) -> std::optional<int> {
        if (uuid == QLatin1String("on-board"))
            return 1;
        if (uuid == QLatin1String("held"))
            return 2;
        return std::nullopt;
    };
    // Row 0 is the only act, which the last checks below depend on.
    facts.rowIsAct = [](int row) { return row == 0; };
    const auto taken = [&](const ListInputs &inputs, const QString &text, bool ours, int row = 2) {
        DropQuery query;
        query.proposedRow = row;
        query.fromOurViews = ours;
        query.strings = {text};
        return CardListDrag::validate(inputs, query, facts);
    };
    const ListInputs holding = list(7);
    const ListInputs board = list(26, Variant::EntityBound);
    // Each list takes what lies on the other side: the holding area takes flag 1 and refuses 2,
    // and the board list does the reverse.
    EXPECT_TRUE(taken(holding, QStringLiteral("BoardEntity:on-board"), true));
    EXPECT_FALSE(taken(holding, QStringLiteral("BoardSequence:held"), true));
    EXPECT_FALSE(taken(holding, QStringLiteral("BoardEntity:gone"), true));
    EXPECT_FALSE(taken(holding, QStringLiteral("Character:c"), true));
    EXPECT_FALSE(taken(holding, QStringLiteral("BoardEntity:on-board"), false));   // plain text
    EXPECT_TRUE(taken(board, QStringLiteral("BoardSequence:held"), true));
    EXPECT_FALSE(taken(board, QStringLiteral("BoardSequence:on-board"), true));
    // Unlike the holding area, which refuses a character, the board list also takes a record that
    // is not a board object and has no flag.
    EXPECT_TRUE(taken(board, QStringLiteral("Thing:t"), true));

    DropQuery underAct;
    underAct.proposedRow = 1;
    underAct.ours = std::pair{4, 1};
    underAct.strings = {QStringLiteral("BoardEntity:x:4")};
    // Gap 1 lies directly below the act in row 0 and is refused; gap 2 is taken. The entity "x"
    // has no flag in the facts, so a move within the list does not hang on one.
    EXPECT_FALSE(CardListDrag::validate(board, underAct, facts));
    underAct.proposedRow = 2;
    EXPECT_TRUE(CardListDrag::validate(board, underAct, facts));
}

TEST(ReorderPlan, MovesAdoptTheTypeAboveAndKeepTheirOrder)
{
    // 0 type A, 1 a1, 2 a2, 3 type B, 4 b1
    const std::vector<ReorderItem> rows{{"CharacterType", "A", true},
                                        {"Character", "a1", false},
                                        {"Character", "a2", false},
                                        {"CharacterType", "B", true},
                                        {"Character", "b1", false}};
    // The order lists old row numbers in their new sequence. Moving a1 from row 1 to gap 5, the
    // end, gives 0, 2, 3, 4, 1, and the nearest type row above it is now B.
    const ReorderPlan down =
        ReorderPlan::plan(rows, {QStringLiteral("Character:a1:1")}, 5, "Character", true);
    EXPECT_EQ(down.order, (std::vector<int>{0, 2, 3, 4, 1}));
    EXPECT_EQ(down.newTypes.value("a1"), QStringLiteral("B"));
    EXPECT_TRUE(down.moved);

    // Gap 1 is just below type A, so b1 lands before a1 and takes type A.
    const ReorderPlan up =
        ReorderPlan::plan(rows, {QStringLiteral("Character:b1:4")}, 1, "Character", true);
    EXPECT_EQ(up.order, (std::vector<int>{0, 4, 1, 2, 3}));
    EXPECT_EQ(up.newTypes.value("b1"), QStringLiteral("A"));

    // Both rows move as a block to the end, with a1 still ahead of a2.
    const ReorderPlan two = ReorderPlan::plan(
        rows, {QStringLiteral("Character:a1:1"), QStringLiteral("Character:a2:2")}, 5,
        "Character", true);
    EXPECT_EQ(two.order, (std::vector<int>{0, 3, 4, 1, 2}));

    // A UUID that matches no row moves nothing and changes no type, although its string is well
    // formed.
    const ReorderPlan gone =
        ReorderPlan::plan(rows, {QStringLiteral("Character:zz:1")}, 5, "Character", true);
    EXPECT_FALSE(gone.moved);
    EXPECT_TRUE(gone.newTypes.isEmpty());
}

TEST(StoryNumbering, KeepsTheGroupsFirstNumberAndRetitlesDefaultChapters)
{
    // The stories are given in their new order with their old numbers. The lowest, 5, becomes the
    // start, so 7, 5, 6 turn into 5, 6, 7, while the sort order counts from 1.
    const std::vector<StoryNumbering::Story> newOrder{
        {7, "Chapter 7"}, {5, "Chapter 5"}, {6, "The Storm"}};
    const auto novel = StoryNumbering::renumber(newOrder, true, "Chapter");
    ASSERT_EQ(novel.size(), 3u);
    EXPECT_EQ(novel[0].storyNumber, 5);
    EXPECT_EQ(novel[0].sortOrder, 1);
    EXPECT_EQ(novel[0].title, QStringLiteral("Chapter 5"));
    // "Chapter 5" is now second and becomes "Chapter 6"; "The Storm" is not a default title, so it
    // stays although its number changes.
    EXPECT_EQ(novel[1].title, QStringLiteral("Chapter 6"));
    EXPECT_EQ(novel[2].storyNumber, 7);
    EXPECT_EQ(novel[2].title, QStringLiteral("The Storm"));

    const auto series = StoryNumbering::renumber(newOrder, false, "Chapter");
    EXPECT_EQ(series[0].title, QStringLiteral("Chapter 7"));     // only novels retitle
    EXPECT_TRUE(StoryNumbering::renumber({}, true, "Chapter").empty());
}
