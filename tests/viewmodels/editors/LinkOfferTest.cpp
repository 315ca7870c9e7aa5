/*
 * Checks which objects a setup and payoff link can still choose and which of them starts out
 * selected, through one table of cases.
 */
#include "viewmodels/editors/SetupPayoffLinkEditing.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkOffer, LeavesOutOtherLinksAndKeepsTheOwnObjectSelected)
{
    const QStringList objects = {"a", "b", "c", "d"};
    struct Case {
        const char *name;
        QStringList linked;
        QString own;
        std::vector<int> offered;
        int selected;
    };
    const Case cases[] = {
        {"editing the link to a, b linked too", {"a", "b"}, "a", {0, 2, 3}, 0},
        {"editing the link to c", {"a", "c"}, "c", {1, 2, 3}, 1},
        {"a new link", {"a", "b", ""}, "", {2, 3}, -1},
        {"own object deleted", {"a", "x"}, "x", {1, 2, 3}, -1},
        {"everything linked", {"a", "b", "c", "d", ""}, "", {}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The offered numbers are positions in objects, but selected is a position in offered: for
        // c, object 2 is entry 1 of {1, 2, 3}. An own object that is empty or not in the list
        // gives -1.
        const LinkOffer offer = linkOffer(objects, c.linked, c.own);
        EXPECT_EQ(offer.offered, c.offered);
        EXPECT_EQ(offer.selected, c.selected);
    }
}

} // namespace
