/*
 * Drops cards and sequences onto a board and its holding area through a real session, then checks
 * the stored flags, the undo title and the whole database. A flag of 1 means on the board and 2
 * means in the holding area. The steps share one project and build on each other, so their order
 * matters.
 */
#include "CardListProject.h"

#include "TableDump.h"

#include "platform/StringTable.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardSequence.h"
#include "viewmodels/cardlists/BoardListDrops.h"

#include <gtest/gtest.h>

namespace {

// Stores a new object of the given class on "board-1" and gives its UUID, or an empty string when
// the insert fails. Only the stored row outlives the call.
template <class T>
QString boardObject(Story &story, qint64 onBoardFlag)
{
    T object;
    object.setBoardUUID(QStringLiteral("board-1"));
    object.setOnBoardFlag(onBoardFlag);
    ChangeContext none;
    return object.insertIntoDatabase(story, true, none) ? object.uuid() : QString();
}

} // namespace

TEST(BoardListDrops, MovesLiveBoardObjectsInOneStepAndNothingTwice)
{
    CardListProject project;
    Story &story = project.story();
    const QString card = boardObject<BoardEntity>(story, 1);
    const QString sequence = boardObject<BoardSequence>(story, 2);
    EXPECT_EQ(BoardListDrops::onBoardFlag(story, "BoardEntity", card), 1);
    EXPECT_EQ(BoardListDrops::onBoardFlag(story, "BoardSequence", sequence), 2);
    EXPECT_EQ(BoardListDrops::onBoardFlag(story, "BoardEntity", "gone"), std::nullopt);
    // The UUID exists, but a class that is not a board object has no flag to give.
    EXPECT_EQ(BoardListDrops::onBoardFlag(story, "Character", card), std::nullopt);
    const QString before = tableDump(project.path());

    // Onto the board: the card is there already, the sequence moves.
    const auto moved = BoardListDrops::insert(
        *project.session, {"BoardEntity:" + card + ":3", "BoardSequence:" + sequence + ":4", "text"},
        BoardListDrops::Target::Board);
    ASSERT_TRUE(moved);
    // Only the sequence, going from 2 to 1, is reported; the card already at 1 and the string
    // "text" are passed over without failing the drop.
    EXPECT_EQ(*moved, (std::vector<BoardListDrops::Moved>{{"BoardSequence", sequence}}));
    EXPECT_EQ(BoardListDrops::onBoardFlag(story, "BoardSequence", sequence), 1);
    EXPECT_EQ(project.session->undoMenuTitle(), QStringLiteral("Undo ") + localizedString(QStringLiteral("MOVETOBLOTBOX")));
    const QString after = tableDump(project.path());

    project.session->undo(*project.window);
    // One undo has to restore every table, not just the flag.
    EXPECT_EQ(tableDump(project.path()), before);
    project.session->redo(*project.window);
    EXPECT_EQ(tableDump(project.path()), after);

    // Nothing to move: no step.
    project.session->undoStack().stack().clear();
    // The stack was emptied first, because the earlier move would otherwise still make canUndo
    // true.
    const auto none = BoardListDrops::insert(*project.session, {"BoardEntity:" + card},
                                             BoardListDrops::Target::Board);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    EXPECT_FALSE(project.session->canUndo());

    const auto held = BoardListDrops::insert(*project.session, {"BoardEntity:" + card},
                                             BoardListDrops::Target::HoldingArea);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->size(), 1u);
    EXPECT_EQ(BoardListDrops::onBoardFlag(story, "BoardEntity", card), 2);
    EXPECT_EQ(project.session->undoMenuTitle(), QStringLiteral("Undo Move to Holding Area"));
}
