/*
 * Runs the delete cascades of the world records against a project that StoryWorldFixture fills,
 * and checks what they change in the file, in the record caches and in the undo and sharing texts.
 * Two tables of cases drive the looped tests, and every case builds a fresh project, so no cascade
 * meets rows changed by another. The expected rows come from the fixture's cascadeOf, and the
 * whole file is compared through text dumps taken before and after. Failures are provoked with
 * triggers that abort an UPDATE, because a soft delete is an UPDATE of DeletedFlag.
 */
#include "StoryWorldFixture.h"
#include "TableDump.h"
#include "WorldRows.h"

#include "records/ProjectRecords.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Deletion = std::function<bool(Story &, const QString &, const QString &, ChangeContext &)>;

// One cascade that is expected to succeed, or to fail as a whole, on a live object.
struct CascadeCase {
    const char *name;
    // A pointer to member, because the table is built before any fixture exists and the keys are
    // known only once a project is filled; the tests read it with project.*cascade.object.
    QString StoryWorldFixture::*object;
    Deletion deletion;
    // Returns the base class so that one loop can hold records of five types; null means the
    // object was not handed out.
    std::function<std::shared_ptr<BaseDatabaseObject>(Story &, const QString &)> retain;
};

template <class T>
std::shared_ptr<BaseDatabaseObject> retainObject(Story &story, const QString &uuid)
{
    // The handle lives as long as the shared reference: one count until then.
    auto held = std::make_shared<Retained<T>>(records<T>(story).retainForUUID(uuid));
    // The aliasing constructor yields a pointer to the record that shares ownership of the handle,
    // so the handle goes with the last copy. An empty handle becomes null.
    return *held ? std::shared_ptr<BaseDatabaseObject>(held, held->get()) : nullptr;
}

// A relationship member is missing here because the fixture keeps no expected set under a member's
// key; it has a test of its own below.
const CascadeCase kCascades[] = {
    {"character", &StoryWorldFixture::character, &Character::deleteCharacter,
     &retainObject<Character>},
    {"location", &StoryWorldFixture::location, &SceneLocation::deleteSceneLocation,
     &retainObject<SceneLocation>},
    {"thing", &StoryWorldFixture::thing, &Thing::deleteThing, &retainObject<Thing>},
    {"relationship", &StoryWorldFixture::relationship, &Relationship::deleteRelationship,
     &retainObject<Relationship>},
    {"scene card", &StoryWorldFixture::sceneCard, &SceneCard::deleteSceneCard,
     &retainObject<SceneCard>},
};

// One deletion to be refused. The table name is needed to set DeletedFlag on the object directly,
// without running its cascade.
struct RefusalCase {
    const char *name;
    QString StoryWorldFixture::*object;
    const char *table;
    Deletion deletion;
};

// Unlike the cascades above, this list includes the relationship member, since a refusal needs no
// expected set of rows.
const RefusalCase kRefusals[] = {
    {"character", &StoryWorldFixture::character, "tblCharacter", &Character::deleteCharacter},
    {"location", &StoryWorldFixture::location, "tblSceneLocation",
     &SceneLocation::deleteSceneLocation},
    {"thing", &StoryWorldFixture::thing, "tblThing", &Thing::deleteThing},
    {"relationship", &StoryWorldFixture::relationship, "tblRelationship",
     &Relationship::deleteRelationship},
    {"relationship member", &StoryWorldFixture::member, "tblRelationshipMember",
     &RelationshipMember::deleteRelationshipMember},
    {"scene card", &StoryWorldFixture::sceneCard, "tblSceneCard", &SceneCard::deleteSceneCard},
};

// The record is dereferenced unchecked, so the card must be one that getForUUID finds. It is also
// called for a soft-deleted card.
QString sceneLocationOf(StoryWorldFixture &project, const QString &card)
{
    return records<SceneCard>(*project.story).getForUUID(card)->sceneLocationUUID();
}

} // namespace

// Each cascade soft-deletes exactly the live rows that name its object, all
// under one delete group (undo, data-sharing and change-log records alike),
// drops them from the caches, and undoing its text gives back the same file.
TEST(StoryWorldDeletion, EachCascadeDeletesExactlyItsRowsUnderOneGroupAndUndoRestoresTheFile)
{
    for (const CascadeCase &cascade : kCascades) {
        SCOPED_TRACE(cascade.name);
        StoryWorldFixture project;
        project.publish();
        Story &story = *project.story;
        const QString object = project.*cascade.object;
        // The cascade adds rows to the change log, which are counted below, so this table stays
        // out of the comparison of the file before and after.
        const QStringList leftOut{"tblDataChangeLog"};
        const QString before = tableDump(project.path(), leftOut);
        // The fixture contains rows deleted in advance; subtracting them later leaves what this
        // cascade deleted.
        const QSet<QString> deletedBefore = deletedRows(story);
        // Holding the record across the deletion keeps it in use, so the checks below cover an
        // object that is deleted while somebody still has it.
        std::shared_ptr<BaseDatabaseObject> held = cascade.retain(story, object);
        ASSERT_TRUE(held);

        QString undo;
        QString sharing;
        ChangeContext context{true, &undo, true, &sharing, QStringLiteral("~")};
        ASSERT_TRUE(cascade.deletion(story, object, "group-1", context));

        const QSet<QString> deleted = deletedRows(story) - deletedBefore;
        // Comparing sets catches both a row that was missed and a row too many. For the thing the
        // set has 11 entries: seven annotation, link and board rows, one membership, two scene
        // links and the thing itself.
        EXPECT_EQ(deleted, project.cascadeOf.value(object));
        EXPECT_EQ(restoredRowsOf(story, undo), deleted);
        // One delete record per row, and below one mention of the group per row. The separators
        // carry the "~" given to the context, while the undo text uses "|".
        EXPECT_EQ(sharing.count("D<e~>"), deleted.size());
        EXPECT_EQ(sharing.count("<e~>group-1<r~>"), deleted.size());
        EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblDataChangeLog WHERE ChangeType = 'D' "
                                "AND DeleteGroupUUID = 'group-1'"),
                  deleted.size());
        EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblDataChangeLog WHERE ChangeType = 'D' "
                                "AND DeleteGroupUUID <> 'group-1'"),
                  0);
        // The deleted object is not handed out again and leaves the cache with
        // its last holder.
        EXPECT_FALSE(cascade.retain(story, object));
        // Read while the record is still held, because the next line gives up the last reference
        // to it.
        const TableInfo &table = held->tableInfo();
        held.reset();
        EXPECT_EQ(story.cache(table).find(object), nullptr);

        ASSERT_GT(applyUndoText(story, undo), 0);
        const QString after = tableDump(project.path(), leftOut);
        EXPECT_EQ(before, after) << qPrintable(dumpDifference(before, after));
    }
}

// The fixture has three cards at this location, two live and one deleted earlier, and the cascade
// may touch just the live ones.
TEST(StoryWorldDeletion, ALocationCascadeClearsTheLiveCardsOfTheLocationAndUndoGivesItBack)
{
    StoryWorldFixture project;
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    ASSERT_TRUE(SceneLocation::deleteSceneLocation(*project.story, project.location, "g", context));
    EXPECT_EQ(sceneLocationOf(project, project.sceneCard), "");
    EXPECT_EQ(sceneLocationOf(project, project.otherSceneCard), "");
    // A card deleted before its location keeps naming it.
    EXPECT_EQ(sceneLocationOf(project, project.deletedSceneCard), project.location);
    // One update record for each of the two live cards; the deleted card adds none.
    EXPECT_EQ(undo.count("U<e|>51<e|>"), 2);

    ASSERT_GT(applyUndoText(*project.story, undo), 0);
    EXPECT_EQ(sceneLocationOf(project, project.sceneCard), project.location);
}

// The dependants of every cascade match by key alone, so a key that names no
// live object is refused before any of them runs: "" (the key of every row
// whose owner is not chosen yet), a key of no row, and the key of an object
// deleted earlier whose rows are still live.
TEST(StoryWorldDeletion, AnEmptyKeyOrOneOfNoLiveObjectIsRefusedAndWritesNothing)
{
    for (const RefusalCase &cascade : kRefusals) {
        StoryWorldFixture project;
        project.publish();
        Story &story = *project.story;
        const QString object = project.*cascade.object;
        // These rows carry the very keys that must be refused. Without them a cascade that ran on
        // such a key would match nothing, and the unchanged dump would prove nothing.
        for (const QString &named : {QString(), QStringLiteral("no-such-key")}) {
            addRow<EntityNote>(story, [&](EntityNote &note) {
                note.setEntityType(1);
                note.setEntityUUID(named);
            });
            addRow<RelationshipMember>(story, [&](RelationshipMember &m) {
                m.setRelationshipUUID(project.otherRelationship);
                m.setEntityType(1);
                m.setEntityUUID(named);
            });
            addRow<RelationshipMemberConflict>(story, [&](RelationshipMemberConflict &c) {
                c.setRelationshipMemberUUID(named);
            });
        }
        for (const QString &key : {QString(), QStringLiteral("no-such-key"), object}) {
            SCOPED_TRACE(QStringLiteral("%1, key \"%2\"").arg(cascade.name, key).toStdString());
            if (key == object) {
                // Flags the object's own row and nothing else, so its dependants stay live and a
                // cascade that skipped the check would find them. The names go in through arg
                // because SQL can bind values but not identifiers.
                ASSERT_TRUE(story.connection()->run(
                    QStringLiteral("UPDATE %1 SET DeletedFlag = 1 WHERE %2 = ?")
                        .arg(cascade.table, story.tables().tableForName(cascade.table)->keyColumn()),
                    {object}));
            }
            // Taken after the flag is set and with the change log included, so a refused deletion
            // may not even leave a log entry.
            const QString before = tableDump(project.path());
            // The texts start with content, so clearing or overwriting them would show up as well
            // as appending to them.
            QString undo = QStringLiteral("earlier<r|>");
            QString sharing = QStringLiteral("earlier<r~>");
            ChangeContext context{true, &undo, true, &sharing, QStringLiteral("~")};
            EXPECT_FALSE(cascade.deletion(story, key, "group-1", context));
            EXPECT_EQ(undo, "earlier<r|>");
            EXPECT_EQ(sharing, "earlier<r~>");
            const QString after = tableDump(project.path());
            EXPECT_EQ(before, after) << qPrintable(dumpDifference(before, after));
        }
    }
}

// A step that fails part way (here the pay-off links, late in every cascade)
// leaves the file and both texts as they were, and the cascade says so.
TEST(StoryWorldDeletion, AFailedStepLeavesTheFileAndTheTextsUnchanged)
{
    for (const CascadeCase &cascade : kCascades) {
        SCOPED_TRACE(cascade.name);
        StoryWorldFixture project;
        Story &story = *project.story;
        // The fixture gives the scene card no set-up or pay-off links, so a trigger on the pay-off
        // table would not fire for it; its attachment link is made to fail instead.
        const char *failing =
            QString(cascade.name) == "scene card" ? "tblEntityAttachment" : "tblPayoffEntity";
        // ABORT undoes the failing statement but keeps the earlier ones of the transaction, so the
        // file matches the first dump only if the cascade itself rolls back.
        ASSERT_TRUE(
            story.connection()->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON %1 "
                                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                         .arg(failing)));
        const QString before = tableDump(project.path());

        QString undo = QStringLiteral("earlier<r|>");
        QString sharing = QStringLiteral("earlier<r~>");
        ChangeContext context{true, &undo, true, &sharing, QStringLiteral("~")};
        EXPECT_FALSE(cascade.deletion(story, project.*cascade.object, "group-1", context));
        EXPECT_EQ(undo, "earlier<r|>");
        EXPECT_EQ(sharing, "earlier<r~>");
        const QString after = tableDump(project.path());
        EXPECT_EQ(before, after) << qPrintable(dumpDifference(before, after));
    }
}

TEST(StoryWorldDeletion, DeletingAMemberTakesItsConflictsUnderOneGroupMemberFirst)
{
    StoryWorldFixture project;
    Story &story = *project.story;
    RecordList<RelationshipMember> members;
    RelationshipMember::retainRelationshipMembersForEntityUUIDIntoItems(story, project.thing,
                                                                        members);
    // The thing belongs to one relationship. Stopping here on any other count also guards the
    // front() below.
    ASSERT_EQ(members.size(), 1u);
    const QString member = members.front()->uuid();
    records<RelationshipMember>(story).release(members, false);
    // With the conflict the fixture already gave this member there are now three.
    for (int i = 0; i < 2; ++i)
        addRow<RelationshipMemberConflict>(story, [&](RelationshipMemberConflict &c) {
            c.setRelationshipMemberUUID(member);
        });
    const QString before = tableDump(project.path());

    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    ASSERT_TRUE(RelationshipMember::deleteRelationshipMember(story, member, "g", context));
    // One member and three conflicts give four records, and the member's comes first.
    EXPECT_EQ(undo.count("R<e|>"), 4);
    EXPECT_TRUE(undo.startsWith("R<e|>44<e|>" + member));
    // The fixture deletes no conflicts in advance, so all three flagged rows come from this call.
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblRelationshipMemberConflict "
                            "WHERE DeletedFlag = 1"),
              3);
    ASSERT_EQ(applyUndoText(story, undo), 4);
    EXPECT_EQ(tableDump(project.path()), before);
}

// A cascade that saved shared records before a later step failed gives them
// back the values of the file, which the rollback restored.
TEST(StoryWorldDeletion, AFailedCascadeReloadsTheRecordsItHadSaved)
{
    StoryWorldFixture project;
    Story &story = *project.story;
    // Keeps the shared record in use, so the test sees what the failed cascade leaves in memory
    // and not a fresh read.
    Retained<SceneCard> card =
        records<SceneCard>(story).retainForUUID(project.sceneCard);
    // Lets the update of sceneCard through and refuses that of any other card, so the location can
    // be cleared on this card before otherSceneCard makes the cascade fail.
    ASSERT_TRUE(story.connection()->exec("CREATE TRIGGER refuse BEFORE UPDATE ON tblSceneCard "
                                         "WHEN NEW.SceneCardUUID <> '"
                                         + project.sceneCard
                                         + "' "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ChangeContext none;
    EXPECT_FALSE(SceneLocation::deleteSceneLocation(story, project.location, "g", none));
    EXPECT_EQ(card->sceneLocationUUID(), project.location);
    EXPECT_FALSE(card->isDirty());
    records<SceneCard>(story).release(card, false);

    Retained<BoardEntity> attached =
        records<BoardEntity>(story).retainForUUID(project.attachedBoardEntity);
    const QString attachedTo = attached->sceneCardBoardEntityUUID();
    // The first trigger is still in the file, hence the second name. It does not stop this cascade
    // at the card's own row, because its condition exempts sceneCard; the note is what fails.
    ASSERT_TRUE(
        story.connection()->exec("CREATE TRIGGER refuseNotes BEFORE UPDATE ON tblEntityNote "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(SceneCard::deleteSceneCard(story, project.sceneCard, "g", none));
    // The attached entity belongs to the character, so deleting the scene card may detach it but
    // not delete it; after the failure it must be attached again.
    EXPECT_EQ(attached->sceneCardBoardEntityUUID(), attachedTo);
    records<BoardEntity>(story).release(attached, false);
}
