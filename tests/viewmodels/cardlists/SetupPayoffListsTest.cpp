/*
 * Checks the set-up and pay-off link lists on a prepared project, both as a card list shows them
 * and through direct calls to SetupPayoffLists. The rows come from CardListModel, which is given
 * an entity and then a display type. The write tests call addLink on the session, then look at the
 * stored columns, the undo state and the reloaded list.
 */
#include "../fullviews/SetupPayoffProject.h"

#include "platform/StringTable.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "viewmodels/cardlists/SetupPayoffLists.h"

#include <gtest/gtest.h>

namespace {

QStringList uuidsOf(const CardListModel &model)
{
    QStringList uuids;
    for (const CardListRow &row : model.rows())
        uuids << row.uuid;
    return uuids;
}

} // namespace

// The lists as the card list model builds them for a full view.
TEST(SetupPayoffLists, RowsOfEachList)
{
    struct Case {
        const char *name;
        int entityType;
        const char *entityUUID;
        int displayType;
        QStringList uuids;
    };
    // Entity type 5 goes with set-up keys and 6 with pay-off keys. Types 13 and 14 list an owner's
    // own links, while 15 and 16 list possible partners of the other kind, so 15 is asked for a
    // pay-off and 16 for a set-up.
    const Case cases[] = {
        {"a set-up's live links by sort order", 5, "S1", 13, {"L1", "L3"}},
        {"a set-up without links", 5, "S2", 13, {}},
        {"a pay-off's links", 6, "P1", 14, {}},
        // S3 names a deleted pay-off and is free again; S1 is linked.
        {"set-ups without a pay-off", 6, "P2", 15, {"S2", "S3"}},
        // P2 is named only by a deleted set-up; P1 by S1.
        {"pay-offs no live set-up names", 5, "S2", 16, {"P2"}},
        {"no object: nothing", 5, "", 16, {}},
    };
    SetupPayoffProject project;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CardListModel model(*project.session, project.story());
        model.setEntity(c.entityType, QString::fromLatin1(c.entityUUID));
        // A refused display type ends the whole test here, so the cases after it do not run.
        ASSERT_TRUE(model.setDisplayType(c.displayType));
        EXPECT_EQ(uuidsOf(model), c.uuids);
    }
}

TEST(SetupPayoffLists, FreePartners)
{
    struct Case {
        const char *uuid;
        bool setupFree;
        bool payoffFree;
    };
    // Each key is put to both questions, so a free set-up must not also pass as a free pay-off. S3
    // is free although it names a pay-off, because that pay-off is deleted. An empty key is free
    // as neither.
    const Case cases[] = {
        {"S1", false, false}, {"S2", true, false}, {"S3", true, false}, {"S4", false, false},
        {"P1", false, false}, {"P2", false, true},  {"P3", false, false}, {"", false, false},
    };
    SetupPayoffProject project;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.uuid);
        EXPECT_EQ(SetupPayoffLists::setupIsFree(project.story(), QString::fromLatin1(c.uuid)),
                  c.setupFree);
        EXPECT_EQ(SetupPayoffLists::payoffIsFree(project.story(), QString::fromLatin1(c.uuid)),
                  c.payoffFree);
    }
}

// A new link goes after the owner's last live link, and one undo removes it.
TEST(SetupPayoffLists, AddLinkIsOneStep)
{
    SetupPayoffProject project;
    CardListModel model(*project.session, project.story());
    model.setEntity(5, QStringLiteral("S1"));
    model.setDisplayType(13);

    const QString added = SetupPayoffLists::addLink(*project.session, 5, QStringLiteral("S1"), 3);
    ASSERT_FALSE(added.isEmpty());
    // S1 has two live links, so counting them would give 3; the expected 4 shows that the new
    // order follows the highest live one.
    EXPECT_EQ(project.columnOf("tblSetupEntity", "SortOrder", "SetupEntityUUID", added), "4");
    EXPECT_EQ(project.columnOf("tblSetupEntity", "EntityType", "SetupEntityUUID", added), "3");
    EXPECT_TRUE(project.lastStepIs("LINKSETUPENTITY"));
    // The explicit reload makes this a check of what a new read gives, not of whether the list
    // follows the change by itself.
    model.reload();
    EXPECT_EQ(uuidsOf(model), (QStringList{"L1", "L3", added}));

    project.undo();
    // Any value but 0 passes: the link must stop being live, however the undo brings that about.
    EXPECT_NE(project.columnOf("tblSetupEntity", "DeletedFlag", "SetupEntityUUID", added), "0");
    model.reload();
    EXPECT_EQ(uuidsOf(model), (QStringList{"L1", "L3"}));

    // A pay-off's first link takes sort order 1.
    const QString first = SetupPayoffLists::addLink(*project.session, 6, QStringLiteral("P2"), 1);
    EXPECT_EQ(project.columnOf("tblPayoffEntity", "SortOrder", "PayoffEntityUUID", first), "1");
}

TEST(SetupPayoffLists, AddLinkRefusals)
{
    SetupPayoffProject project;
    EXPECT_EQ(SetupPayoffLists::addLink(*project.session, 5, QStringLiteral("S4"), 1), "")
        << "a deleted set-up";
    // S1 can take links, so the refusal comes from the last argument, 5. The next call likewise
    // fails on its owner type, 7.
    EXPECT_EQ(SetupPayoffLists::addLink(*project.session, 5, QStringLiteral("S1"), 5), "");
    EXPECT_EQ(SetupPayoffLists::addLink(*project.session, 7, QStringLiteral("S1"), 1), "");
    // Asked once after the three refusals, this shows that none of them left an undo step behind.
    EXPECT_FALSE(project.session->canUndo());
}
