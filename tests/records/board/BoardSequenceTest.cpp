/*
 * Checks how sequences number, list and give up their cards, and when set-up and pay-off links
 * count. The tests build rows with the BoardRows helpers in a fresh ProjectFixture, call the
 * record classes, then compare records, retained lists or direct SQL counts. Deletes mark rows
 * instead of removing them and carry a group key, and a restore must name that same key. Several
 * tests read into one list twice, because a repeated read must neither add a record again nor
 * raise its user count.
 */
#include "BoardRows.h"
#include "ProjectFixture.h"
#include "RecordChecks.h"

#include "records/board/BoardEntityPayoff.h"
#include "records/board/BoardEntitySetup.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"

#include <gtest/gtest.h>

using namespace BoardRows;

// Shows why a count cannot serve as the next sort order. Links 1, 2 and 3 lose the first, the
// count drops to 2, and count + 1 gives 3 again, so two live links share that order. Sorting has
// to cope with the tie, and nextSortOrderInSequence has to go past it.
TEST(BoardSequenceLinks, SortOrderRepeatsAfterARemovalAndSortsSideBySide)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString board = addBoard(story, "sheet-1", "Main");
    const QString sequence = addSequence(story, board, 1);
    EXPECT_EQ(BoardSequenceBoardSceneCard::numberOfCardsInSequence(story, sequence), 0);

    // The cards start with flag 3, the same value that addBoardEntityToSequence is expected to
    // leave on a card further down.
    const QString first = addLink(story, sequence, addEntity(story, board, 7, "a", 3), 1);
    addLink(story, sequence, addEntity(story, board, 7, "b", 3), 2);
    addLink(story, sequence, addEntity(story, board, 7, "c", 3), 3);
    auto removed = records<BoardSequenceBoardSceneCard>(story).getForUUID(first);
    ChangeContext none;
    ASSERT_TRUE(removed->deleteFromDatabaseWithGroupUUID("group-1", none));
    const qint64 count = BoardSequenceBoardSceneCard::numberOfCardsInSequence(story, sequence);
    EXPECT_EQ(count, 2);
    addLink(story, sequence, addEntity(story, board, 7, "d", 3), count + 1);

    RecordList<BoardSequenceBoardSceneCard> links;
    BoardSequenceBoardSceneCard::retainBoardSequenceBoardSceneCardsForBoardSequenceUUIDIntoItems(
        story, sequence, links);
    // The second read finds the same links, so the list must stay at three and not grow to six,
    // with one user per link.
    BoardSequenceBoardSceneCard::retainBoardSequenceBoardSceneCardsForBoardSequenceUUIDIntoItems(
        story, sequence, links);
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links.front()->userCount(), 1);
    // Puts the links in descending order first, so that the ascending sort has something to change
    // whatever order the read returned.
    links.sort([](const auto &a, const auto &b) { return a->sortOrder() > b->sortOrder(); });
    BoardSequenceBoardSceneCard::sortBySortOrder(links);
    EXPECT_EQ(links[0]->sortOrder(), 2);
    EXPECT_EQ(links[1]->sortOrder(), 3);
    EXPECT_EQ(links[2]->sortOrder(), 3);
    // The comparison answers 0 for the two links that share order 3 and -1 when the left one comes
    // first, here 2 before 3.
    EXPECT_EQ(links[1]->sortBoardSequenceBoardSceneCardsBySortOrder(*links[2]), 0);
    EXPECT_EQ(links[0]->sortBoardSequenceBoardSceneCardsBySortOrder(*links[1]), -1);
    records<BoardSequenceBoardSceneCard>(story).release(links, false);

    // Adding through the sequence takes the next free order, never one in use.
    EXPECT_EQ(BoardSequenceBoardSceneCard::nextSortOrderInSequence(story, sequence), 4);
    // The card starts with flag 1, on the board and in no sequence, so the change to 3 below comes
    // from the add itself.
    auto card = records<BoardEntity>(story).getForUUID(addEntity(story, board, 7, "e", 1));
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    const auto added = BoardSequence::addBoardEntityToSequence(story, sequence, *card, context);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->sortOrder(), 4);
    EXPECT_EQ(card->onBoardFlag(), 3);
    // Adding changes the card as well as creating the link. A clean card shows that the new flag
    // is not left behind as an unsaved edit.
    EXPECT_FALSE(card->isDirty());
    EXPECT_EQ(BoardSequenceBoardSceneCard::numberOfCardsInSequence(story, sequence), 4);
    // A sequence without links, even one that does not exist, starts its numbering at 1.
    EXPECT_EQ(BoardSequenceBoardSceneCard::nextSortOrderInSequence(story, "no-sequence"), 1);

    // A soft-deleted link is still there for the undo replay.
    EXPECT_EQ(records<BoardSequenceBoardSceneCard>(story).getForUUID(first)->deletedFlag(), 1);
}

// The third argument of deleteBoardSequenceUUID is the flag the freed cards end up with: 1 in the
// first delete, 2 in the second. The links are deleted along with the sequence, while the cards
// stay live.
TEST(BoardSequenceDelete, SendsTheScenesBackAndDeletesTheLinksInTheSameGroup)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString boardUUID = addBoard(story, "sheet-1", "Main");
    const QString sequence = addSequence(story, boardUUID, 1);
    QStringList scenes;
    for (int i = 0; i < 3; ++i) {
        // The lefts are 0, 0.1 and 0.2 and the top is 0.2 for all three. The sort orders run from
        // 1, one ahead of the loop index.
        scenes << addEntity(story, boardUUID, 7, QString("scene-%1").arg(i), 3, 0.1f * i, 0.2f);
        addLink(story, sequence, scenes.back(), i + 1);
    }
    // This board is never loaded and starts empty, so the three entities found in its list later
    // were put there by the delete.
    Board board;
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    ASSERT_TRUE(BoardSequence::deleteBoardSequenceUUID(story, sequence, 1, &board, "group-1",
                                                       context));
    // Counting in SQL shows that the new flag reached the table, not just records in memory.
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblBoardEntity WHERE OnBoardFlag = 1 "
                            "AND DeletedFlag = 0"),
              3);
    // The cards and the sequence were all placed at top 0.2. The check uses a narrow band because
    // 0.2 has no exact binary value.
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblBoardEntity WHERE PercentageTop > 0.19 "
                            "AND PercentageTop < 0.21"),
              3);
    EXPECT_EQ(board.boardEntities.size(), 3u);
    EXPECT_EQ(undo.count("R<e|>"), 4);   // the sequence and its three links, one group
    EXPECT_EQ(BoardSequenceBoardSceneCard::numberOfCardsInSequence(story, sequence), 0);

    // To the holding area without a board.
    const QString second = addSequence(story, boardUUID, 1);
    // Reuses a card freed by the first delete; its earlier link is already deleted, so this is its
    // only live one.
    addLink(story, second, scenes.front(), 1);
    ChangeContext none;
    // With no board to add the cards to, the delete must still succeed and store the flag.
    ASSERT_TRUE(BoardSequence::deleteBoardSequenceUUID(story, second, 2, nullptr, "group-2", none));
    EXPECT_EQ(records<BoardEntity>(story).getForUUID(scenes.front())->onBoardFlag(), 2);
}

// A set-up belongs to a sequence through a chain: the set-up link names the board entity, and the
// sequence link names that same entity. Deleting either the set-up or its link must break the
// chain.
TEST(BoardSequenceContents, SetupsOfDeletedSetupsNoLongerCount)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString boardUUID = addBoard(story, "sheet-1", "Main");
    const QString sequence = addSequence(story, boardUUID, 1);
    const QString card = addEntity(story, boardUUID, 7, "scene-1", 3);
    addLink(story, sequence, card, 1);
    const QString setupUUID = addSetup(story, 1);
    BoardEntitySetup link;
    link.setBoardEntityUUID(card);
    link.setSetupUUID(setupUUID);
    ChangeContext none;
    ASSERT_TRUE(link.insertIntoDatabase(story, true, none));

    EXPECT_TRUE(BoardEntitySetup::setupIsLinkedToBoardEntity(story, setupUUID, card));
    // The same two keys in swapped places must not match, which shows that each key is compared
    // with its own column.
    EXPECT_FALSE(BoardEntitySetup::setupIsLinkedToBoardEntity(story, card, setupUUID));
    EXPECT_TRUE(BoardSequence::setupIsInSequence(story, setupUUID, sequence));

    // The set-up is deleted: its link neither counts nor lists, until restored.
    auto setup = records<::Setup>(story).getForUUID(setupUUID);
    // Only the set-up is deleted and the link row is left alone. That is why restoring the set-up
    // with the same group key is enough to make the link count again.
    ASSERT_TRUE(setup->deleteFromDatabaseWithGroupUUID("group-1", none));
    EXPECT_FALSE(BoardEntitySetup::setupIsLinkedToBoardEntity(story, setupUUID, card));
    EXPECT_FALSE(BoardSequence::setupIsInSequence(story, setupUUID, sequence));
    RecordList<BoardEntitySetup> links;
    BoardEntitySetup::retainBoardEntitySetupsForBoardEntityUUIDIntoItems(story, card, links);
    EXPECT_TRUE(links.empty());
    ASSERT_TRUE(setup->restoreToDatabaseWithRestoreGroupUUID("group-1", none));
    EXPECT_TRUE(BoardEntitySetup::setupIsLinkedToBoardEntity(story, setupUUID, card));

    // A deleted link does not count either.
    auto stored = records<BoardEntitySetup>(story).getForUUID(link.uuid());
    // Now the set-up is live and the link itself is deleted, the reverse of the case above.
    ASSERT_TRUE(stored->deleteFromDatabaseWithGroupUUID("group-2", none));
    EXPECT_FALSE(BoardEntitySetup::setupIsLinkedToBoardEntity(story, setupUUID, card));
}

namespace {

// One twin of the board entity's links: how a link of it is made, listed and
// asked for.
struct LinkTwin {
    const char *name;
    // Inserts the set-up or pay-off itself and returns its key, which the other functions take as
    // linked. They take linked before card, and as both are strings the compiler will not notice a
    // swap.
    std::function<QString(Story &)> addLinked;
    std::function<bool(Story &, const QString &linked, const QString &card)> addLink;
    std::function<size_t(Story &, const QString &card)> listed;
    std::function<bool(Story &, const QString &linked, const QString &card)> isLinked;
};

// Builds a twin from the parts that differ between the link classes: the setter for the linked
// key, the list read and the link query. Linked appears in no parameter, so callers must spell out
// the template arguments. The lambdas copy the pointers they capture, so the twin stays usable
// after this returns.
template <class Link, class Linked>
LinkTwin linkTwin(const char *name, void (Link::*setLinked)(const QString &),
                  bool (*retain)(Story &, const QString &, RecordList<Link> &),
                  bool (*linked)(Story &, const QString &, const QString &))
{
    // The values fill LinkTwin by position, so they must keep the order of its fields.
    return {name,
            [](Story &story) {
                Linked row;
                row.setTitle(QStringLiteral("The gun"));
                ChangeContext none;
                EXPECT_TRUE(row.insertIntoDatabase(story, true, none));
                return row.uuid();
            },
            [setLinked](Story &story, const QString &linkedUUID, const QString &card) {
                Link link;
                link.setBoardEntityUUID(card);
                (link.*setLinked)(linkedUUID);
                ChangeContext none;
                return link.insertIntoDatabase(story, true, none);
            },
            [retain](Story &story, const QString &card) {
                // A new list for each call makes the size reflect only what the read finds now,
                // not records from an earlier call.
                RecordList<Link> links;
                EXPECT_TRUE(retain(story, card, links));
                return links.size();
            },
            linked};
}

} // namespace

// Deleting a scene card leaves the links of its board entities: they count
// only while the board entity is live, and again once it is restored.
TEST(BoardSequenceContents, LinksOfDeletedBoardEntitiesNoLongerCount)
{
    // The leading :: is needed because inside a test body plain Setup would name a member of
    // testing::Test instead of the record class.
    const LinkTwin twins[] = {
        linkTwin<BoardEntitySetup, ::Setup>(
            "set-up", &BoardEntitySetup::setSetupUUID,
            &BoardEntitySetup::retainBoardEntitySetupsForBoardEntityUUIDIntoItems,
            &BoardEntitySetup::setupIsLinkedToBoardEntity),
        linkTwin<BoardEntityPayoff, ::Payoff>(
            "pay-off", &BoardEntityPayoff::setPayoffUUID,
            &BoardEntityPayoff::retainBoardEntityPayoffsForBoardEntityUUIDIntoItems,
            &BoardEntityPayoff::payoffIsLinkedToBoardEntity),
    };
    for (const LinkTwin &twin : twins) {
        // Adds the twin's name to any failure message, since both twins run through the same
        // lines.
        SCOPED_TRACE(twin.name);
        // Created inside the loop so that each twin starts with its own project and can reuse the
        // same keys and group name.
        ProjectFixture project;
        Story &story = *project.story;
        const QString boardUUID = addBoard(story, "sheet-1", "Main");
        const QString card = addEntity(story, boardUUID, 7, "scene-1", 1);
        const QString linked = twin.addLinked(story);
        ASSERT_TRUE(twin.addLink(story, linked, card));
        ASSERT_TRUE(twin.isLinked(story, linked, card));
        EXPECT_EQ(twin.listed(story, card), 1u);

        ChangeContext none;
        auto entity = records<BoardEntity>(story).getForUUID(card);
        // The link row is not touched from here on. Its state follows the board entity alone, so
        // the query and the list must both drop it now and both find it again after the restore.
        ASSERT_TRUE(entity->deleteFromDatabaseWithGroupUUID("group-1", none));
        EXPECT_FALSE(twin.isLinked(story, linked, card));
        EXPECT_EQ(twin.listed(story, card), 0u);
        ASSERT_TRUE(entity->restoreToDatabaseWithRestoreGroupUUID("group-1", none));
        EXPECT_TRUE(twin.isLinked(story, linked, card));
        EXPECT_EQ(twin.listed(story, card), 1u);
    }
}

// A card's live links are found in every sequence that holds it, each once.
TEST(BoardSequenceLinks, ACardsLinksAreFoundInEverySequence)
{
    // One card sits in two sequences, and two further links must stay out of the result: one
    // belongs to another card, the other is deleted.
    ProjectFixture project;
    Story &story = *project.story;
    const QString board = addBoard(story, "sheet-1", "Main");
    const QString first = addSequence(story, board, 1);
    const QString second = addSequence(story, board, 1);
    const QString card = addEntity(story, board, 7, "a", 3);
    QStringList expected{addLink(story, first, card, 1), addLink(story, second, card, 1)};
    addLink(story, first, addEntity(story, board, 7, "b", 3), 2);
    // A second link of the same card in the same sequence, deleted at once. Had the read ignored
    // the deleted flag, it would return three keys instead of two.
    const QString gone = addLink(story, second, card, 2);
    ChangeContext none;
    ASSERT_TRUE(records<BoardSequenceBoardSceneCard>(story).getForUUID(gone)
                    ->deleteFromDatabaseWithGroupUUID("group-1", none));

    RecordList<BoardSequenceBoardSceneCard> links;
    // Reads twice into one list: two links are expected, not four, and still one user each.
    for (int i = 0; i < 2; ++i)
        BoardSequenceBoardSceneCard::
            retainBoardSequenceBoardSceneCardsForSceneCardBoardEntityUUIDIntoItems(story, card,
                                                                                   links);
    QStringList found = uuidsOf(links);
    // The keys are generated, so both lists are sorted to compare which links were found and not
    // their order.
    found.sort();
    expected.sort();
    ASSERT_EQ(found, expected);
    EXPECT_EQ(links.front()->userCount(), 1);
}
