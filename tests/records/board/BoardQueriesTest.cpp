/*
 * Runs the board lookups and sorts against rows written to a project, and compares the uuids,
 * titles or sort orders that come back. Each test builds its own project, inserts the rows that
 * tie boards, cards, scenes and objects together, then calls the lookup or sort under test. Rows
 * that must not match, such as a board of another sheet or a deleted card, stand beside those that
 * must, so a lookup that ignores one of its conditions returns too much. Comparators are checked
 * pair by pair before the list sort, so a failure shows which of the two went wrong.
 */
#include "BoardRows.h"
#include "ProjectFixture.h"
#include "RecordChecks.h"

#include "records/beatsheets/BeatSheet.h"
#include "records/board/BoardEntityPayoff.h"
#include "records/board/BoardEntitySetup.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"
#include "records/setups/Payoff.h"
#include "records/setups/PayoffEntity.h"
#include "records/setups/Setup.h"
#include "records/setups/SetupEntity.h"

#include <gtest/gtest.h>

#include <functional>

using namespace BoardRows;

namespace {

// Keeps the order of the list, so one comparison of string lists checks a whole sort.
QStringList titlesOf(const RecordList<Board> &boards)
{
    QStringList titles;
    for (const auto &board : boards)
        titles << board->title();
    return titles;
}

} // namespace

// Two beat sheets whose titles differ only in case count as one; within it
// the active board comes first, then the titles without regard to case.
TEST(BoardQueries, BoardsSortIgnoringTheCaseOfSheetAndBoardTitles)
{
    ProjectFixture project;
    Story &story = *project.story;
    BeatSheet upper;
    upper.setTitle(QStringLiteral("Main"));
    BeatSheet lower;
    lower.setTitle(QStringLiteral("main"));
    inserted(story, upper);
    inserted(story, lower);
    RecordList<Board> boards;
    // The cases below use these positions: 0 is apple, not active, on "Main"; 1 is Banana, active,
    // on "main"; 2 is Cherry, not active, on "main".
    retainInOrder(story, boards,
                  {addBoard(story, upper.uuid(), "apple", 0), addBoard(story, lower.uuid(), "Banana", 1),
                   addBoard(story, lower.uuid(), "Cherry", 0)});
    // For 0 against 1 the sheet titles tie once case is ignored, and the active Banana goes first,
    // so the answer is 1. For 0 against 2 neither is active and apple precedes Cherry, giving -1.
    // If case counted, "Main" would sort before "main" and 0 against 1 would turn into -1.
    const struct {
        int a, b;
        int expected;
    } cases[] = {{0, 1, 1}, {1, 0, -1}, {0, 2, -1}, {2, 0, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " against " << c.b);
        // With the sheet titles tied, the comparator that looks at the sheet has to agree with the
        // one that goes by active flag and title alone.
        EXPECT_EQ(boards[c.a]->sortBoardsByBeatSheetActiveBoard(*boards[c.b]), c.expected);
        EXPECT_EQ(boards[c.a]->sortBoardsByActiveTitle(*boards[c.b]), c.expected);
    }
    const QStringList expected{"Banana", "apple", "Cherry"};
    Board::sortByBeatSheetActiveBoard(story, boards);
    EXPECT_EQ(titlesOf(boards), expected);
    // Puts Banana behind Cherry, so that the second sort starts from a wrong order and cannot pass
    // by leaving the list as it is.
    boards.move(0, 2);
    Board::sortByActiveTitle(boards);
    EXPECT_EQ(titlesOf(boards), expected);
}

// The boards that show an object through a scene card: one that lists it, or
// a set-up or pay-off on the card that is it or names it.
TEST(BoardQueries, TheBoardsShowingAnObjectFollowEachKindsLink)
{
    using Link = std::function<void(Story &, const QString &object, const QString &sceneUUID,
                                    const QString &cardUUID)>;
    // Reaches the object in two steps: the card carries a set-up, and a SetupEntity row of that
    // set-up names the object. The scene itself gets no link to the object, so that parameter has
    // no name.
    const auto setupNaming = [](Story &story, const QString &object, const QString &, const QString &card) {
        SetupEntity named;
        named.setSetupUUID(addSetup(story, 1));
        named.setEntityUUID(object);
        inserted(story, named);
        BoardEntitySetup link;
        link.setBoardEntityUUID(card);
        link.setSetupUUID(named.setupUUID());
        inserted(story, link);
    };
    // The same two steps by way of a pay-off. The pay-off goes in first, because both the naming
    // row and the link to the card need its uuid.
    const auto payoffNaming = [](Story &story, const QString &object, const QString &, const QString &card) {
        Payoff payoff;
        payoff.setTitle(QStringLiteral("The shot"));
        PayoffEntity named;
        named.setPayoffUUID(inserted(story, payoff));
        named.setEntityUUID(object);
        inserted(story, named);
        BoardEntityPayoff link;
        link.setBoardEntityUUID(card);
        link.setPayoffUUID(payoff.uuid());
        inserted(story, link);
    };
    // The type is what the lookup is asked for, and link writes the rows that make the object show
    // on the given scene or card. Types 1 to 6 each have a link of their own here; the last three
    // rows reach the object through a set-up or pay-off that names it, which also has to work for
    // type 8.
    const struct {
        const char *name;
        qint64 type;
        Link link;
    } cases[] = {
        {"character in a scene", 1,
         [](Story &story, const QString &object, const QString &scene, const QString &) {
             SceneCardCharacter member;
             member.setSceneCardUUID(scene);
             member.setCharacterUUID(object);
             inserted(story, member);
         }},
        {"location of a scene", 2,
         [](Story &story, const QString &object, const QString &scene, const QString &) {
             // A location is a column of the scene card and not a row of its own, so the stored
             // card is fetched, changed and saved.
             const auto card = records<SceneCard>(story).getForUUID(scene);
             card->setSceneLocationUUID(object);
             ChangeContext none;
             EXPECT_TRUE(card->save(none));
         }},
        {"thing in a scene", 3,
         [](Story &story, const QString &object, const QString &scene, const QString &) {
             SceneCardThing member;
             member.setSceneCardUUID(scene);
             member.setThingUUID(object);
             inserted(story, member);
         }},
        {"relationship in a scene", 4,
         [](Story &story, const QString &object, const QString &scene, const QString &) {
             SceneCardRelationship member;
             member.setSceneCardUUID(scene);
             member.setRelationshipUUID(object);
             inserted(story, member);
         }},
        {"set-up carried by a scene", 5,
         [](Story &story, const QString &object, const QString &, const QString &card) {
             ::Setup setup;
             // The set-up takes the object's uuid before it is inserted: here the object is the
             // set-up itself and not something the set-up names.
             setup.setUUID(object);
             setup.setTitle(QStringLiteral("The gun"));
             inserted(story, setup);
             BoardEntitySetup link;
             link.setBoardEntityUUID(card);
             link.setSetupUUID(object);
             inserted(story, link);
         }},
        {"pay-off carried by a scene", 6,
         [](Story &story, const QString &object, const QString &, const QString &card) {
             Payoff payoff;
             // As with the set-up, the object's uuid becomes the pay-off's own, and the link below
             // points straight at it.
             payoff.setUUID(object);
             payoff.setTitle(QStringLiteral("The shot"));
             inserted(story, payoff);
             BoardEntityPayoff link;
             link.setBoardEntityUUID(card);
             link.setPayoffUUID(object);
             inserted(story, link);
         }},
        {"named by a set-up on a scene", 1, setupNaming},
        {"named by a set-up, any kind", 8, setupNaming},
        {"named by a pay-off on a scene", 3, payoffNaming},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new project for each case keeps the rows of one kind of link from satisfying the
        // lookup of the next.
        ProjectFixture project;
        Story &story = *project.story;
        story.setStoryFileType(1);
        BeatSheet sheet;
        // The lookup is limited to boards in the story, and a board belongs to it through its beat
        // sheet, so the sheet has to carry the story's uuid.
        sheet.setStoryUUID(story.storyUUID());
        inserted(story, sheet);
        const QString board = addBoard(story, sheet.uuid(), "Main");
        const QString scene = addSceneCard(story);
        // The card shows the scene, not the object. The object gets no card of its own, so the
        // board can be found only through the scene or what its card carries.
        const QString card = addEntity(story, board, 7, scene, 1);
        // Another object shown the same way on another board.
        const QString other = addBoard(story, sheet.uuid(), "Other", 0);
        const QString otherScene = addSceneCard(story);
        c.link(story, QStringLiteral("object-2"), otherScene, addEntity(story, other, 7, otherScene, 1));
        RecordList<Board> boards;
        Board::retainBoardsEntityIsOnForEntityTypeInStory(story, "object-1", c.type, story, boards);
        // At this point only object-2 is linked. A lookup that matched the kind of link but not
        // the object's uuid would already return the other board.
        EXPECT_TRUE(boards.empty());
        c.link(story, QStringLiteral("object-1"), scene, card);
        Board::retainBoardsEntityIsOnForEntityTypeInStory(story, "object-1", c.type, story, boards);
        // Exactly one board is expected, so the link of object-2 must not bring in the other board
        // either.
        EXPECT_EQ(uuidsOf(boards), QStringList{board});
    }
}

// A scene card's place on a board counts while its card there is live.
TEST(BoardQueries, TheBoardsOfAnObjectAreThoseWithItsLiveCard)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString kept = addBoard(story, "sheet-1", "Kept");
    const QString left = addBoard(story, "sheet-1", "Left", 0);
    // The card that stays is written with 2 and the one to be deleted with 1, so the lookup has to
    // find a card that has 2 here.
    addEntity(story, kept, 7, "scene-1", 2);
    const QString gone = addEntity(story, left, 7, "scene-1", 1);
    ChangeContext none;
    // If the deletion failed, both boards would still have a live card and the expectation below
    // would mislead, so the test stops here.
    ASSERT_TRUE(records<BoardEntity>(story).getForUUID(gone)->deleteFromDatabaseWithGroupUUID(
        "group-1", none));
    RecordList<Board> boards;
    Board::retainBoardsForEntityUUIDIntoItems(story, "scene-1", boards);
    EXPECT_EQ(uuidsOf(boards), QStringList{kept});
}

// The active board of a beat sheet: its one live board with the flag.
TEST(BoardQueries, TheActiveBoardIsTheLiveOneWithTheFlag)
{
    ProjectFixture project;
    Story &story = *project.story;
    // One board has the right sheet without the flag, one has both, and one has the flag on
    // another sheet, so a lookup that drops either condition has a wrong board to find.
    addBoard(story, "sheet-1", "Other", 0);
    const QString active = addBoard(story, "sheet-1", "Active", 1);
    addBoard(story, "sheet-2", "Foreign", 1);
    Retained<Board> board = Board::retainActiveBoardForBeatSheetUUID(story, "sheet-1");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->uuid(), active);
    // The handle counts as the record's one user, and while it is held the record can be found by
    // its uuid.
    EXPECT_EQ(board->userCount(), 1);
    EXPECT_TRUE(records<Board>(story).forUUID(active));
    ChangeContext none;
    // The row is deleted through the held record and the handle given up before asking again, so
    // the next lookup has to notice that the flagged board is no longer live.
    ASSERT_TRUE(board->deleteFromDatabaseWithGroupUUID("group-1", none));
    board.release(true);
    EXPECT_FALSE(Board::retainActiveBoardForBeatSheetUUID(story, "sheet-1"));
}

namespace {

// A card carrying three set-ups (or pay-offs) of sort orders 3, 1 and 1,
// linked in that order.
template <class Link, class Linked>
void checkLinksSortByTheLinkedSortOrder(void (Link::*setLinked)(const QString &),
                                        bool (*retain)(Story &, const QString &, RecordList<Link> &),
                                        int (Link::*compare)(const Link &) const,
                                        void (*sort)(Story &, RecordList<Link> &),
                                        QString (Link::*linkedUUID)() const)
{
    // The member pointers stand for the calls that differ between set-ups and pay-offs. The steps
    // and expected answers are shared, so both kinds have to keep the same order.
    ProjectFixture project;
    Story &story = *project.story;
    const QString card = addEntity(story, addBoard(story, "sheet-1", "Main"), 7, "scene-1", 1);
    // The 3 comes first and is out of place, and the two 1s give the comparator a tie.
    for (qint64 order : {3, 1, 1}) {
        Linked linked;
        linked.setTitle(QStringLiteral("The gun"));
        linked.setSortOrder(order);
        Link link;
        link.setBoardEntityUUID(card);
        (link.*setLinked)(inserted(story, linked));
        inserted(story, link);
    }
    RecordList<Link> links;
    // The positions used below rely on the links coming back in the order they were inserted:
    // links[0] is the one with sort order 3.
    ASSERT_TRUE(retain(story, card, links));
    ASSERT_EQ(links.size(), 3u);
    // 3 against 1 is later, so 1, and the reverse is -1. The two records with order 1 have to
    // answer 0 both ways.
    EXPECT_EQ(((*links[0]).*compare)(*links[1]), 1);
    EXPECT_EQ(((*links[1]).*compare)(*links[0]), -1);
    EXPECT_EQ(((*links[1]).*compare)(*links[2]), 0);
    EXPECT_EQ(((*links[2]).*compare)(*links[1]), 0);
    sort(story, links);
    // The sort order belongs to the linked record, so it is read by following each link's uuid.
    // The result 1, 1, 3 does not tell which of the two equal links came first.
    QList<qint64> orders;
    for (const auto &link : links)
        orders << records<Linked>(story).getForUUID(((*link).*linkedUUID)())->sortOrder();
    EXPECT_EQ(orders, QList<qint64>({1, 1, 3}));
}

} // namespace

// A scene card's set-ups and pay-offs are listed by their own sort order;
// equal orders compare as the same.
TEST(BoardQueries, ACardsSetupsAndPayoffsSortByTheirSortOrder)
{
    {
        SCOPED_TRACE("set-ups");
        // The leading colons are needed: inside a TEST body the plain name Setup finds a private
        // member of testing::Test, which GoogleTest declares to catch a misspelt SetUp.
        checkLinksSortByTheLinkedSortOrder<BoardEntitySetup, ::Setup>(
            &BoardEntitySetup::setSetupUUID,
            &BoardEntitySetup::retainBoardEntitySetupsForBoardEntityUUIDIntoItems,
            &BoardEntitySetup::sortBoardEntitySetupsBySetupSortOrder,
            &BoardEntitySetup::sortBySetupSortOrder, &BoardEntitySetup::setupUUID);
    }
    {
        SCOPED_TRACE("pay-offs");
        checkLinksSortByTheLinkedSortOrder<BoardEntityPayoff, Payoff>(
            &BoardEntityPayoff::setPayoffUUID,
            &BoardEntityPayoff::retainBoardEntityPayoffsForBoardEntityUUIDIntoItems,
            &BoardEntityPayoff::sortBoardEntityPayoffsByPayoffSortOrder,
            &BoardEntityPayoff::sortByPayoffSortOrder, &BoardEntityPayoff::payoffUUID);
    }
}
