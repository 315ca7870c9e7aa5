/*
 * Follows a drop on the trash from the dragged text to the deleted row. questionFor turns the text
 * into a question, or into nothing when the text is not one it handles; answer then takes that
 * question with the number of the pressed button and deletes, or leaves the file alone. The tests
 * read the file or the records afterwards, check the title of the undo step and undo it. Records
 * are inserted without undo, so the steps seen come from the answers.
 */
#include "FullViewProject.h"

#include "TableDump.h"

#include "core/SqliteQueryFunctions.h"
#include "platform/StringTable.h"
#include "records/annotations/EntityNote.h"
#include "records/board/BoardEntity.h"
#include "records/scenes/SceneCardThing.h"
#include "records/setups/SetupEntity.h"
#include "records/world/Relationship.h"
#include "records/world/RelationshipMember.h"
#include "viewmodels/fullviews/TrashDrops.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Adds a note to a thing and returns its UUID, or an empty text if the insert fails. The entity
// type 3 goes with a thing's UUID throughout these tests.
QString note(Story &story, const QString &thingUUID)
{
    EntityNote note;
    note.setEntityType(3);
    note.setEntityUUID(thingUUID);
    note.setNote(QStringLiteral("a note"));
    note.setSortOrder(1);
    ChangeContext none;
    return note.insertIntoDatabase(story, true, none) ? note.uuid() : QString();
}

} // namespace

TEST(TrashDrops, OnlyLiveAnnotationRowsOfThisProjectAreAskedAbout)
{
    FullViewProject project;
    const QString lamp = project.thing("LAMP", 1);
    const QString uuid = note(project.story(), lamp);
    // The dragged text is the kind of row, its UUID and a number, joined by colons.
    const std::optional<TrashDrops::Question> asked =
        TrashDrops::questionFor(*project.session, QStringLiteral("EntityNote:%1:0").arg(uuid));
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->id, QuestionId::deleteEntityNote);
    EXPECT_EQ(asked->info, uuid);
    EXPECT_EQ(asked->buttonKeys, (QStringList{"YES", "NO"}));
    // In turn: a kind without a UUID, a kind with an empty one, a UUID that no note has, a kind
    // that is not asked about, a link kind carrying a note's UUID, and an empty text.
    for (const QString &text :
         {QStringLiteral("EntityNote"), QStringLiteral("EntityNote:"),
          QStringLiteral("EntityNote:not-in-this-file:0"), QStringLiteral("Character:") + lamp,
          QStringLiteral("DeleteSetupEntityOfType:%1:x:3").arg(uuid), QStringLiteral("")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(TrashDrops::questionFor(*project.session, text));
    }
}

TEST(TrashDrops, YesDeletesTheNoteAsOneStepAndNoKeepsIt)
{
    FullViewProject project;
    const QString uuid = note(project.story(), project.thing("LAMP", 1));
    const TrashDrops::Question asked =
        *TrashDrops::questionFor(*project.session, QStringLiteral("EntityNote:%1:0").arg(uuid));
    // The dump covers the tables of the file, so it would also show a change outside the note's
    // own row.
    const QString before = tableDump(project.path());
    // Buttons count from 1 in the order of buttonKeys, so 2 is NO and 1 is YES.
    EXPECT_EQ(TrashDrops::answer(*project.session, asked, 2), EditOutcome::Unchanged);
    EXPECT_EQ(tableDump(project.path()), before);
    EXPECT_FALSE(project.session->canUndo());
    EXPECT_EQ(TrashDrops::answer(*project.session, asked, 1), EditOutcome::Changed);
    EXPECT_FALSE(records<EntityNote>(project.story()).retainForUUID(uuid));
    EXPECT_EQ(project.session->undoMenuTitle(), QStringLiteral("Undo Delete Note"));
    // The same answer again finds nothing to delete and files no step.
    EXPECT_EQ(TrashDrops::answer(*project.session, asked, 1), EditOutcome::Refused);
    // A single undo brings the whole file back, which also shows that the deletion was one step.
    project.undo();
    EXPECT_EQ(tableDump(project.path()), before);
}

namespace {

// Makes a record of type T, lets the caller fill it in and inserts it without undo. It returns the
// new UUID, or an empty text if the insert fails.
template <class T>
QString inserted(Story &story, const std::function<void(T &)> &set)
{
    T record;
    set(record);
    ChangeContext none;
    return record.insertIntoDatabase(story, true, none) ? record.uuid() : QString();
}

// Asks the database directly, so the flag of a deleted row can still be read.
QString liveValue(Story &story, const QString &sql)
{
    return SqliteQueryFunctions::stringScalarFromQuery(sql, {}, *story.database());
}

} // namespace

// The link rows of the full views' lists and board cards: each is asked
// about with its own texts, and its answer deletes what the button says in
// one step, which Edit > Undo takes back.
TEST(TrashDrops, LinkRowsAndBoardCardsAreAskedAboutAndDeleted)
{
    FullViewProject project;
    Story &s = project.story();
    const QString lamp = project.thing("LAMP", 1);
    const QString relationship = inserted<Relationship>(s, [](Relationship &r) { r.setTitle("Pair"); });
    const QString member = inserted<RelationshipMember>(s, [&](RelationshipMember &m) {
        m.setRelationshipUUID(relationship);
        m.setEntityType(3);
        m.setEntityUUID(lamp);
    });
    const QString setupLink = inserted<SetupEntity>(s, [&](SetupEntity &l) {
        // The set-up, scene and board keys are plain texts for which this test adds no rows:
        // deleting a link does not need the record it belongs to.
        l.setSetupUUID(QStringLiteral("setup-1"));
        l.setEntityType(3);
        l.setEntityUUID(lamp);
    });
    const QString sceneThing = inserted<SceneCardThing>(s, [&](SceneCardThing &l) {
        l.setSceneCardUUID(QStringLiteral("scene-1"));
        l.setThingUUID(lamp);
    });
    const QString card = inserted<BoardEntity>(s, [&](BoardEntity &c) {
        c.setBoardUUID(QStringLiteral("board-1"));
        c.setEntityType(3);
        c.setEntityUUID(lamp);
        c.setOnBoardFlag(1);
    });
    // This kind names the relationship and the thing, not the member row, so the member has to be
    // found from the two. Its question has two deleting buttons: 1 removes the member, 2 the whole
    // relationship.
    const QString ofType = QStringLiteral("DeleteRelationshipEntityOfType:%1:%2:3:0")
                               .arg(relationship, lamp);
    struct Case {
        QString drag;
        QuestionId id;
        QString message;
        int button;
        QString undoKey;
        // Ends inside the quoted key; the closing quote is added where the query is built.
        QString gone;           // the row deleted: table and key
    };
    const Case cases[] = {
        {ofType, QuestionId::deleteRelationshipEntityOfType, localizedString("DELETETHINGRELATIONSHIP"), 1,
         "REMOVERELATIONSHIPMEMBER", "tblRelationshipMember WHERE RelationshipMemberUUID = '" + member},
        {ofType, QuestionId::deleteRelationshipEntityOfType, localizedString("DELETETHINGRELATIONSHIP"), 2,
         "DELETERELATIONSHIP", "tblRelationship WHERE RelationshipUUID = '" + relationship},
        {"RelationshipMember:" + member + ":0", QuestionId::deleteRelationshipMember,
         localizedString("AREYOUSUREYOUWANTTODELETE") + " LAMP "
             + localizedString("FROMTHERELATIONSHIP") + "?",
         1, "DELETERELATIONSHIPMEMBER", "tblRelationshipMember WHERE RelationshipMemberUUID = '" + member},
        {"SetupEntity:" + setupLink + ":0", QuestionId::deleteSetupEntity,
         localizedString("REMOVESETUPTHING"), 1, "DELETESETUPENTITY",
         "tblSetupEntity WHERE SetupEntityUUID = '" + setupLink},
        {"SceneCardThing:" + sceneThing + ":0", QuestionId::deleteSceneCardThing,
         localizedString("DELETESCENECARDTHING"), 1, "DELETESCENETHING",
         "tblSceneCardThing WHERE SceneCardThingUUID = '" + sceneThing},
        {"BoardEntity:" + card + ":0", QuestionId::deleteBoardEntity, localizedString("DELETEBOARDENTITY"), 1,
         "DELETEBOARDENTITY", "tblBoardEntity WHERE BoardEntityUUID = '" + card},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.drag.toStdString() + " " + std::to_string(c.button));
        const std::optional<TrashDrops::Question> asked = TrashDrops::questionFor(*project.session, c.drag);
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->id, c.id);
        EXPECT_EQ(asked->message, c.message);
        const QString live = "SELECT DeletedFlag FROM " + c.gone + "'";
        // Button 3 deletes nothing for any of these questions, and the same question can still be
        // answered afterwards.
        EXPECT_EQ(TrashDrops::answer(*project.session, *asked, 3), EditOutcome::Unchanged);
        ASSERT_EQ(TrashDrops::answer(*project.session, *asked, c.button), EditOutcome::Changed);
        // Deleting sets DeletedFlag and keeps the row, so the query finds it before and after the
        // undo.
        EXPECT_EQ(liveValue(s, live), QStringLiteral("1"));
        EXPECT_EQ(project.session->undoMenuTitle(), "Undo " + localizedString(c.undoKey));
        // The cases share one project, so the undo also prepares the next one: the first two drag
        // the same text, and the second needs the member that the first removed.
        project.undo();
        EXPECT_EQ(liveValue(s, live), QStringLiteral("0"));
    }
    // The set-up and pay-off link kinds no drag source writes ask nothing.
    for (const char *kind : {"BoardEntitySetup", "BoardEntityPayoff", "DeletePayoffEntityOfType"})
        EXPECT_FALSE(TrashDrops::questionFor(*project.session, QLatin1String(kind) + ":" + setupLink + ":x:3"));
}
