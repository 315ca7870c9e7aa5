/*
 * Runs a table of project and board states through BoardMenuRules::configure and compares every
 * resulting menu item with the expected one. The function is called with plain values, so no
 * project or window is needed.
 */
#include "viewmodels/boards/BoardMenuRules.h"

#include <gtest/gtest.h>

using BoardMenuRules::Inputs;
using BoardMenuRules::Items;

// The board menu by project kind, full view and board layout.
TEST(BoardMenuRules, FollowTheProjectAndTheBoard)
{
    struct Case {
        const char *name;
        Inputs inputs;
        bool menu, importing, sequences, deleting, standard, list;
        // Three states: true on the canvas, false in a list, and empty when the menu is hidden or
        // the layout is unknown.
        std::optional<bool> tracking;
    };
    // Inputs are positional. The fourth value is the beat sheet, whose absence hides the menu for
    // a single story but not for a series or novel; the fifth is the number of boards, where 1
    // disables deleting.
    const Case cases[] = {
        {"no story", {false, 1, 0, true, 2, 1}, false, false, false, false, false, false, {}},
        {"single story without beat sheet", {true, 1, 0, false, 2, 1},
         false, false, false, false, false, false, {}},
        {"another section in full view", {true, 1, 2, true, 2, 1},
         false, false, false, false, false, false, {}},
        {"single story on the canvas", {true, 1, 0, true, 2, 1}, true, true, true, true, true, false, true},
        {"board in full view, as a list", {true, 1, 3, true, 2, 2}, true, true, true, true, false, true, false},
        {"one board", {true, 1, 0, true, 1, 1}, true, true, true, false, true, false, true},
        {"TV series", {true, 2, 0, false, 2, 1}, true, false, false, true, true, false, true},
        {"movie series", {true, 3, 0, false, 2, 1}, true, false, false, true, true, false, true},
        {"novel by chapter", {true, 4, 0, false, 2, 1}, true, true, true, true, true, false, true},
        {"unknown layout", {true, 1, 0, true, 2, 7}, true, true, true, true, false, false, {}},
    };
    for (const Case &c : cases) {
        // Adds the row's name to any failure message, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        const Items items = BoardMenuRules::configure(c.inputs);
        EXPECT_EQ(items.boardMenuVisible, c.menu);
        EXPECT_EQ(items.importEnabled, c.importing);
        EXPECT_EQ(items.addSequenceVisible, c.sequences);
        EXPECT_EQ(items.deleteBoardEnabled, c.deleting);
        EXPECT_EQ(items.standardLayoutChecked, c.standard);
        EXPECT_EQ(items.listLayoutChecked, c.list);
        EXPECT_EQ(items.trackingVisible, c.tracking);
    }
}
