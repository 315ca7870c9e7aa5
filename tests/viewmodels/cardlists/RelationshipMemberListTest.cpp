#include "SessionProject.h"

#include "TableDump.h"

#include "core/Database.h"
#include "core/Story.h"
#include "viewmodels/cardlists/RelationshipMemberList.h"

#include <gtest/gtest.h>

namespace {

using Row = RelationshipMemberList::Row;
using Place = RelationshipMemberList::Place;

// A relationship with two members, ANN (sort order 2, conflicts 1 and 3)
// and the lamp (4, no conflict), a deleted member and a deleted conflict.
const char *kMembers =
    "INSERT INTO tblCharacter (CharacterUUID, CharacterName, SortOrder, DeletedFlag) VALUES "
    "('ann', 'ANN', 1, 0);"
    "INSERT INTO tblThing (ThingUUID, Title, SortOrder, DeletedFlag) VALUES ('lamp', 'LAMP', 1, 0);"
    "INSERT INTO tblRelationship (RelationshipUUID, Title, SortOrder, DeletedFlag) VALUES "
    "('pair', 'PAIR', 1, 0);"
    "INSERT INTO tblRelationshipMember (RelationshipMemberUUID, RelationshipUUID, EntityType, "
    "EntityUUID, SortOrder, DeletedFlag) VALUES ('m-lamp', 'pair', 3, 'lamp', 4, 0), "
    "('m-ann', 'pair', 1, 'ann', 2, 0), ('m-gone', 'pair', 2, '', 3, 1);"
    "INSERT INTO tblRelationshipMemberConflict (RelationshipMemberConflictUUID, "
    "RelationshipMemberUUID, Conflict, SortOrder, DeletedFlag) VALUES "
    "('c-3', 'm-ann', 'later', 3, 0), ('c-1', 'm-ann', 'first', 1, 0), "
    "('c-gone', 'm-ann', 'gone', 2, 1);";

QStringList uuidsOf(const std::vector<Row> &rows)
{
    QStringList uuids;
    for (const Row &row : rows)
        uuids << row.uuid;
    return uuids;
}

Row row(bool isConflict, const char *uuid, const char *member, qint64 sortOrder)
{
    Row row;
    row.isConflict = isConflict;
    row.uuid = QString::fromLatin1(uuid);
    row.memberUUID = QString::fromLatin1(member);
    row.sortOrder = sortOrder;
    return row;
}

struct MemberProject : SessionProject {
    MemberProject()
    {
        EXPECT_TRUE(story().database()->exec(QString::fromLatin1(kMembers)));
    }
};

} // namespace

// Each live member in member order, directly followed by its live
// conflicts in conflict order; no relationship lists nothing.
TEST(RelationshipMemberList, MembersEachFollowedByTheirConflicts)
{
    MemberProject project;
    RelationshipMemberList list(*project.session);
    ASSERT_TRUE(list.load(QStringLiteral("pair")));
    EXPECT_EQ(uuidsOf(list.rows()), QStringList({"m-ann", "c-1", "c-3", "m-lamp"}));
    EXPECT_EQ(list.rows()[0].title, QStringLiteral("ANN"));
    EXPECT_EQ(list.rows()[1].title, QStringLiteral("first"));
    EXPECT_TRUE(list.rows()[2].isConflict);
    EXPECT_EQ(list.rows()[3].title, QStringLiteral("LAMP"));
    EXPECT_EQ(list.rows()[3].entityType, 3);
    ASSERT_TRUE(list.load(QString()));
    EXPECT_TRUE(list.rows().empty());
    EXPECT_EQ(list.addMember(1), QString());
}

// Where new members and conflicts go.
TEST(RelationshipMemberList, Places)
{
    const std::vector<Row> rows{row(false, "m1", "m1", 2), row(true, "c1", "m1", 1),
                                row(true, "c3", "m1", 3), row(false, "m2", "m2", 4)};
    EXPECT_EQ(RelationshipMemberList::newMemberSortOrder(rows), 5);
    EXPECT_EQ(RelationshipMemberList::newMemberSortOrder({}), 1);
    // The last member's sort order counts, in list order.
    EXPECT_EQ(RelationshipMemberList::newMemberSortOrder(
                  {row(false, "m2", "m2", 4), row(false, "m1", "m1", 2), row(true, "c", "m1", 9)}),
              3);
    struct Case {
        const char *member;
        Place place;
    };
    const Case cases[] = {
        {"m1", {3, 4}},         // below its last conflict, above the next member
        {"m2", {4, 1}},         // a member without conflicts: right below it
        {"none", {-1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(RelationshipMemberList::newConflictPlace(rows, QString::fromLatin1(c.member)),
                  c.place);
    }
}

// Adding a member puts it last, below the last member's conflicts, with the
// next sort order; a conflict goes below its member's last conflict. Each
// is one step, and undo takes it out of the list again.
TEST(RelationshipMemberList, AddingMembersAndConflicts)
{
    MemberProject project;
    RelationshipMemberList list(*project.session);
    ASSERT_TRUE(list.load(QStringLiteral("pair")));
    const QString member = list.addMember(2);
    ASSERT_FALSE(member.isEmpty());
    EXPECT_EQ(list.indexOf(member), 4);
    EXPECT_EQ(list.rows()[4].sortOrder, 5);
    EXPECT_EQ(list.rows()[4].entityType, 2);
    const QString conflict = list.addConflict(QStringLiteral("m-ann"));
    ASSERT_FALSE(conflict.isEmpty());
    EXPECT_EQ(uuidsOf(list.rows()),
              QStringList({"m-ann", "c-1", "c-3", conflict, "m-lamp", member}));
    EXPECT_EQ(list.rows()[3].sortOrder, 4);
    const QString first = list.addConflict(member);
    EXPECT_EQ(list.indexOf(first), 6);
    EXPECT_EQ(list.rows()[6].sortOrder, 1);
    EXPECT_EQ(list.addConflict(QStringLiteral("m-gone")), QString());

    ASSERT_TRUE(project.session->canUndo());
    project.session->undo(*project.window);
    project.session->undo(*project.window);
    ASSERT_TRUE(list.reload());
    EXPECT_EQ(uuidsOf(list.rows()), QStringList({"m-ann", "c-1", "c-3", "m-lamp", member}));
    project.session->undo(*project.window);
    ASSERT_TRUE(list.reload());
    EXPECT_EQ(uuidsOf(list.rows()), QStringList({"m-ann", "c-1", "c-3", "m-lamp"}));
    EXPECT_FALSE(project.session->canUndo());
}
