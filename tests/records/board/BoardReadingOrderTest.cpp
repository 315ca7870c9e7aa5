/*
 * Checks the order in which the objects on a board are read: by section, then left, then top, then
 * kind, and on story-group boards by group first. Objects are written to a project and fetched
 * back as records before they are compared. The comparators' own answers are checked apart from
 * the list sorts, because a comparator may call each of two equal objects the later one while the
 * sort still has to keep them in list order. Mixed lists and lists of cards alone have separate
 * sorts, and they rank scene cards differently at a shared spot.
 */
#include "BoardRows.h"
#include "ProjectFixture.h"

#include "records/board/BoardReadingOrder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace BoardRows;

namespace {

// Members are initialised in the order they are declared: story refers into project, and board is
// added through story. Moving one above what it depends on would use an object that does not exist
// yet.
struct ReadingBoard {
    ProjectFixture project;
    Story &story = *project.story;
    QString board = addBoard(story, "sheet-1", "Main");

    // Fetches the record after its row is written, so the tests compare what the project gives
    // back and not the values passed in.
    template <class T>
    std::shared_ptr<T> get(const QString &uuid)
    {
        return records<T>(story).getForUUID(uuid);
    }
    // Every entity gets the same uuid "object", so cards made here differ only in kind, place and
    // section, and ties are easy to build.
    BoardObject entity(qint64 type, float left, float top, const QString &section = {})
    {
        return get<BoardEntity>(addEntity(story, board, type, "object", 1, left, top, section));
    }
    BoardObject sequence(float left, float top, const QString &section = {})
    {
        return get<BoardSequence>(addSequence(story, board, 1, left, top, section));
    }
    BoardObject label(float left, float top, const QString &section = {})
    {
        return get<BoardLabel>(addLabel(story, board, left, top, section));
    }
    // The list is taken by value: sorting leaves the caller's list as it was.
    QStringList readingOrder(BoardObjectList objects, bool storyGroups = false)
    {
        BoardReadingOrder::sortBoardObjects(story, objects, storyGroups);
        QStringList uuids;
        for (const BoardObject &object : objects)
            uuids << BoardObjects::record(object).uuid();
        return uuids;
    }
    // Gives the uuids in the order of the list without sorting, which is what the expected side of
    // a comparison needs.
    static QStringList uuidsOf(const BoardObjectList &objects)
    {
        QStringList uuids;
        for (const BoardObject &object : objects)
            uuids << BoardObjects::record(object).uuid();
        return uuids;
    }
};

} // namespace

// Five objects share one spot in the section "first", so only their kind can tell them apart:
// scene card, character, thing, sequence, label.
TEST(BoardReadingOrder, SectionsThenLeftThenTopThenKind)
{
    ReadingBoard board;
    addSection(board.story, "first", 1);
    addSection(board.story, "second", 2);
    const BoardObject character = board.entity(1, 0.5f, 0.5f, "first");
    const BoardObject thing = board.entity(3, 0.5f, 0.5f, "first");
    const BoardObject scene = board.entity(7, 0.5f, 0.5f, "first");
    const BoardObject sequence = board.sequence(0.5f, 0.5f, "first");
    const BoardObject label = board.label(0.5f, 0.5f, "first");
    // Further left but lower reads first; a later section reads last however
    // far left it lies; no section counts as sort order 0.
    const BoardObject leftLower = board.entity(7, 0.1f, 0.9f, "first");
    // It lies at 0, 0, ahead of every other object by place, and still has to come last because
    // its section has sort order 2.
    const BoardObject laterSection = board.entity(7, 0.0f, 0.0f, "second");
    // Without a section it counts as order 0, below the 1 of "first", so it leads the list
    // although it lies furthest right and lowest.
    const BoardObject noSection = board.entity(7, 0.9f, 0.9f);

    // The object that has to come first stands last here, and the kinds at the shared spot are
    // mixed, so the result cannot come from the starting order.
    const BoardObjectList objects{label, laterSection, sequence, thing, scene,
                                  character, leftLower, noSection};
    const BoardObjectList expected{noSection, leftLower, scene, character, thing,
                                   sequence, label, laterSection};
    EXPECT_EQ(board.readingOrder(objects), ReadingBoard::uuidsOf(expected));
}

// Keeps two things apart: what the comparators answer on a tie, and what the sort does with one. A
// comparator that puts each of two objects before the other must not be handed to a standard sort
// as it is, since those need a strict weak ordering. In the list at the end the scene cards come
// first by kind, in the order B, A they had in the list, then the sequences, also B, A. The NaN
// card goes behind them all although it is a scene card too.
TEST(BoardReadingOrder, FullTiesGetInconsistentAnswersButSortInListOrder)
{
    ReadingBoard board;
    const BoardObject sceneA = board.entity(7, 0.5f, 0.5f);
    const BoardObject sceneB = board.entity(7, 0.5f, 0.5f);
    const BoardObject sequenceA = board.sequence(0.5f, 0.5f);
    const BoardObject sequenceB = board.sequence(0.5f, 0.5f);
    // NaN cannot be stored; a card being dragged can hold it in memory.
    const auto nanCard = board.get<BoardEntity>(addEntity(board.story, board.board, 7, "n", 1));
    // Less-than and greater-than are both false against NaN, so comparing the lefts cannot say
    // which of two cards comes first.
    nanCard->setPercentageLeft(std::nanf(""));
    const BoardObject nanLeft = nanCard;

    // Builds a new wrapper at each call, so no comparison can depend on what an earlier one left
    // behind.
    auto wrap = [&](const BoardObject &object) {
        return BoardObjectForSorting::initWithCurrentStory(board.story, object);
    };
    // The comparators' own answers: 1 both ways for two scene cards, -1 both
    // ways for two sequences and for a NaN position.
    EXPECT_EQ(wrap(sceneA).sortBoardObjectsByNormalLayoutBoardPosition(wrap(sceneB)), 1);
    EXPECT_EQ(wrap(sceneB).sortBoardObjectsByNormalLayoutBoardPosition(wrap(sceneA)), 1);
    EXPECT_EQ(wrap(sequenceA).sortBoardObjectsByNormalLayoutBoardPosition(wrap(sequenceB)), -1);
    EXPECT_EQ(wrap(sequenceB).sortBoardObjectsByNormalLayoutBoardPosition(wrap(sequenceA)), -1);
    EXPECT_EQ(wrap(nanLeft).sortBoardObjectsByNormalLayoutBoardPosition(wrap(sceneA)), -1);
    EXPECT_EQ(wrap(sceneA).sortBoardObjectsByNormalLayoutBoardPosition(wrap(nanLeft)), -1);

    // The sort is a strict weak ordering: ties keep their order, NaN reads last.
    EXPECT_EQ(board.readingOrder({sequenceB, nanLeft, sceneB, sequenceA, sceneA}),
              ReadingBoard::uuidsOf({sceneB, sceneA, sequenceB, sequenceA, nanLeft}));
}

// The group has to outweigh everything below it. The late card lies at 0, 0 and its story has the
// lower sort order, 1 against 5, yet its group is the second, so it reads last.
TEST(BoardReadingOrder, StoryGroupBoardsReadGroupByGroupThenStoryByStory)
{
    ReadingBoard board;
    Story &story = board.story;
    // Uses EXPECT and not ASSERT, because a failing ASSERT returns without a value and so does not
    // compile in a lambda that returns one.
    auto addGroup = [&](qint64 sortOrder) {
        StoryGroup group;
        group.setSortOrder(sortOrder);
        ChangeContext none;
        EXPECT_TRUE(group.insertIntoDatabase(story, true, none));
        return group.uuid();
    };
    // A member is a Story of its own, tied to its group by uuid, and it is inserted into the
    // database of the project's story.
    auto addMember = [&](const QString &group, qint64 sortOrder) {
        Story member;
        member.setStoryGroupUUID(group);
        member.setSortOrder(sortOrder);
        ChangeContext none;
        EXPECT_TRUE(member.insertIntoDatabase(*story.database(), true, none));
        return member.storyUUID();
    };
    const QString firstGroup = addGroup(1);
    const QString secondGroup = addGroup(2);
    const QString early = addMember(firstGroup, 5);
    const QString late = addMember(secondGroup, 1);

    // The member story's uuid goes where the other tests pass a section. From it the wrapper finds
    // the story, and from the story its group.
    const BoardObject lateCard = board.entity(7, 0.0f, 0.0f, late);
    const BoardObject earlyCard = board.entity(7, 0.9f, 0.9f, early);
    // The late card is put in front, so the sort below has to swap the two.
    std::vector<BoardObjectForSorting> wrappers{
        BoardObjectForSorting::initForStoryGroupSortingWithCurrentStory(story, lateCard),
        BoardObjectForSorting::initForStoryGroupSortingWithCurrentStory(story, earlyCard)};
    EXPECT_EQ(wrappers[0].sortBoardObjectsByStoryGroupsLayoutBoardPosition(wrappers[1]), 1);
    BoardReadingOrder::sortByStoryGroupsLayoutBoardPosition(wrappers);
    EXPECT_EQ(BoardObjects::record(wrappers[0].boardObject).uuid(),
              BoardObjects::record(earlyCard).uuid());

    // A wrapper of an object without a member story has no story and no group.
    const auto plain = BoardObjectForSorting::initForStoryGroupSortingWithCurrentStory(
        story, board.label(0.0f, 0.0f));
    // The label was added with an empty section, so there is no uuid by which a member story could
    // be found, and without a story there is no group.
    EXPECT_FALSE(plain.storyGroupStory);
    EXPECT_FALSE(plain.storyGroup);
}

// In a list of cards alone the scene card comes last at a shared spot, while in the mixed list
// above it comes first. The two orders must not be merged.
TEST(BoardEntityOrder, AtOneSpotOtherKindsComeFirstAndSceneCardsLast)
{
    ReadingBoard board;
    Story &story = board.story;
    addSection(story, "first", 1);
    RecordList<BoardEntity> cards;
    // Three cards share a spot in "first" and can be told apart only by kind. The fourth, "e", has
    // no section, so it counts as order 0 and leads despite its place at 0.9, 0.9.
    retainInOrder(story, cards,
                  {addEntity(story, board.board, 7, "s", 1, 0.5f, 0.5f, "first"),
                   addEntity(story, board.board, 3, "t", 1, 0.5f, 0.5f, "first"),
                   addEntity(story, board.board, 1, "c", 1, 0.5f, 0.5f, "first"),
                   addEntity(story, board.board, 7, "e", 1, 0.9f, 0.9f)});
    // Scene card against character gives 1, character against thing gives -1. Together they put
    // the character first and the scene card after it.
    EXPECT_EQ(cards[0]->sortBoardEntitiesByNormalLayoutBoardPosition(*cards[2]), 1);
    EXPECT_EQ(cards[2]->sortBoardEntitiesByNormalLayoutBoardPosition(*cards[1]), -1);
    BoardEntity::sortByNormalLayoutBoardPosition(story, cards);
    QStringList entities;
    for (const auto &card : cards)
        entities << card->entityUUID();
    EXPECT_EQ(entities, QStringList({"e", "c", "t", "s"}));
}

// The comparator answers -1 when the receiver comes first and 1 when it comes
// later: by section order, then left, then top, then kind.
TEST(BoardEntityOrder, TheComparatorGoesBySectionThenLeftThenTopThenKind)
{
    ReadingBoard board;
    Story &story = board.story;
    addSection(story, "first", 1);
    addSection(story, "second", 2);
    // The values that decide a comparison. An empty section string stands for a card in no
    // section.
    struct Card {
        qint64 type;
        float left, top;
        const char *section;
    };
    // Rows that differ in one respect come with their mirror where the order is reversed. The tie
    // needs one row only: both cards are alike, so swapping them would give the same comparison.
    const struct {
        const char *name;
        Card a, b;
        int expected;
    } cases[] = {
        {"lower section first, whatever the place", {7, 0.9f, 0.9f, "first"}, {7, 0.1f, 0.1f, "second"}, -1},
        {"higher section later", {7, 0.1f, 0.1f, "second"}, {7, 0.9f, 0.9f, "first"}, 1},
        {"no section counts as order 0", {7, 0.9f, 0.9f, ""}, {7, 0.1f, 0.1f, "first"}, -1},
        {"smaller left first, whatever the top", {7, 0.1f, 0.9f, "first"}, {7, 0.5f, 0.1f, "first"}, -1},
        {"larger left later", {7, 0.5f, 0.1f, "first"}, {7, 0.1f, 0.9f, "first"}, 1},
        {"equal lefts: smaller top first", {7, 0.5f, 0.1f, "first"}, {7, 0.5f, 0.9f, "first"}, -1},
        {"equal lefts: larger top later", {7, 0.5f, 0.9f, "first"}, {7, 0.5f, 0.1f, "first"}, 1},
        {"one spot, one kind: later both ways", {3, 0.5f, 0.5f, "first"}, {3, 0.5f, 0.5f, "first"}, 1},
        {"one spot: a character before a thing", {1, 0.5f, 0.5f, "first"}, {3, 0.5f, 0.5f, "first"}, -1},
        {"one spot: a thing after a character", {3, 0.5f, 0.5f, "first"}, {1, 0.5f, 0.5f, "first"}, 1},
        {"one spot: a pay-off before a scene card", {6, 0.5f, 0.5f, "first"}, {7, 0.5f, 0.5f, "first"}, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each call adds a new card, so even the tie compares two separate records and not one
        // with itself. The cards pile up on the board over the cases, but the comparator looks
        // only at the two it is given.
        const auto card = [&](const Card &place) {
            return board.get<BoardEntity>(addEntity(story, board.board, place.type, "object", 1,
                                                    place.left, place.top,
                                                    QString::fromLatin1(place.section)));
        };
        EXPECT_EQ(card(c.a)->sortBoardEntitiesByNormalLayoutBoardPosition(*card(c.b)), c.expected);
    }
}

// A sorted list with one record added at its end (the import's new card)
// comes out as the full sort orders it: the new record after its equals.
TEST(BoardEntityOrder, AnAddedCardTakesItsPlaceAfterItsEquals)
{
    ReadingBoard board;
    Story &story = board.story;
    addSection(story, "first", 1);
    addSection(story, "second", 2);
    RecordList<BoardEntity> cards;
    // The list is in reading order from the start: a and b by left in "first", then c and d in
    // "second".
    retainInOrder(story, cards,
                  {addEntity(story, board.board, 7, "a", 1, 0.2f, 0.5f, "first"),
                   addEntity(story, board.board, 7, "b", 1, 0.5f, 0.5f, "first"),
                   addEntity(story, board.board, 7, "c", 1, 0.1f, 0.1f, "second"),
                   addEntity(story, board.board, 7, "d", 1, 0.0f, 0.1f, "second")});
    // With its stored left of 0.0, d would belong before c at 0.1. As NaN it reads last in its
    // section, which makes the starting list a sorted one.
    cards.back()->setPercentageLeft(NAN);       // a file stores no NaN: in memory only
    const auto order = [&cards] {
        QStringList entities;
        for (const auto &card : cards)
            entities << card->entityUUID();
        return entities;
    };
    // Additions stay in the list, so each expected order contains the earlier ones. "tie" has the
    // same place as b and goes right after it; "nan" goes after d, which has no usable left
    // either; "last" at 0.9 goes after c but still before both NaN cards.
    const struct {
        const char *entity;
        float left;
        const char *section;
        QStringList expected;
    } additions[] = {
        {"tie", 0.5f, "first", {"a", "b", "tie", "c", "d"}},
        {"front", 0.0f, "first", {"front", "a", "b", "tie", "c", "d"}},
        {"nan", NAN, "second", {"front", "a", "b", "tie", "c", "d", "nan"}},
        {"last", 0.9f, "second", {"front", "a", "b", "tie", "c", "last", "d", "nan"}},
    };
    for (const auto &addition : additions) {
        retainInOrder(story, cards,
                      {addEntity(story, board.board, 7, addition.entity, 1, 0.0f, 0.5f,
                                 addition.section)});
        // The row was stored with left 0.0 and the real value is set only now, in memory, as NaN
        // could not be stored. The sort therefore has to go by the records in the list and not by
        // their rows.
        cards.back()->setPercentageLeft(addition.left);
        BoardEntity::sortByNormalLayoutBoardPosition(story, cards);
        EXPECT_EQ(order(), addition.expected) << addition.entity;
    }
}
