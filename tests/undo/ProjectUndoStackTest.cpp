/*
 * Checks the project's undo stack by replaying real undo texts against a project file and looking
 * at the rows afterwards. A write fills a text with its inverse, registerUndoWithTitle files that
 * text as a step, and undo or redo replays it; the replay yields the opposite text, which becomes
 * the step on the other side. Deleting sets DeletedFlag to "1" and restoring sets it to "0", so a
 * row keeps its uuid through any number of replays.
 */
#include "UndoProject.h"

#include "core/ChangeTexts.h"
#include "core/ChangeTransaction.h"
#include "records/ProjectRecords.h"
#include "records/RecordDeletion.h"

#include <gtest/gtest.h>

namespace {

QString labelFlag(Story &story, const QString &uuid)
{
    return storedValue(story, QStringLiteral("tblBoardLabel"), QStringLiteral("DeletedFlag"), uuid);
}

} // namespace

// Undoing a label's insertion deletes it and files the restore as the redo
// step, under the same action name; redoing restores it, and undo works again.
TEST(ProjectUndoStack, UndoAndRedoOfAnInsertionKeepTheActionName)
{
    UndoProject project;
    Story &story = project.story();
    QString undoText;
    const QString label = insertRow<BoardLabelRecord>(story, {}, &undoText);
    project.undo->registerUndoWithTitle(undoText, QStringLiteral("New Label"));
    QUndoStack &stack = project.undo->stack();
    EXPECT_EQ(stack.undoText(), QStringLiteral("New Label"));
    // A plain QUndoStack stops being clean once a command is pushed, so filing a step must also
    // leave the stack marked clean.
    EXPECT_TRUE(stack.isClean());

    project.undo->undo();
    EXPECT_EQ(labelFlag(story, label), QStringLiteral("1"));
    EXPECT_EQ(stack.redoText(), QStringLiteral("New Label"));
    // The step has moved to the redo side and not been copied: nothing is left to undo.
    EXPECT_FALSE(stack.canUndo());

    project.undo->redo();
    EXPECT_EQ(labelFlag(story, label), QStringLiteral("0"));
    EXPECT_EQ(stack.undoText(), QStringLiteral("New Label"));
    // This replays the text that the redo produced, not the one from the insertion, so the inverse
    // of an inverse is tested too.
    project.undo->undo();
    EXPECT_EQ(labelFlag(story, label), QStringLiteral("1"));
}

// A new edit clears the redo steps; an empty text or a title with blanks and
// no title at all are kept as given.
TEST(ProjectUndoStack, NewEditsClearRedoAndTitlesStayAsGiven)
{
    UndoProject project;
    Story &story = project.story();
    QString first;
    insertRow<ThingRecord>(story, {}, &first);
    project.undo->registerUndoWithTitle(first, QStringLiteral("Add Thing Twice"));
    // Undone only to put a step on the redo side for the next registration to clear.
    project.undo->undo();
    ASSERT_TRUE(project.undo->stack().canRedo());

    QString second;
    insertRow<ThingRecord>(story, {}, &second);
    project.undo->registerUndoWithTitle(second, QString());
    EXPECT_FALSE(project.undo->stack().canRedo());
    EXPECT_EQ(project.undo->stack().undoText(), QString());
    project.undo->registerUndoWithTitle(QString(), QStringLiteral("Nothing"));
    // The count covers undo and redo steps together. The second insertion is the one left: the
    // first went when the redo side was cleared, and the empty text filed no step, or the count
    // would be 2.
    EXPECT_EQ(project.undo->stack().count(), 1);
}

// A step whose replay changes nothing leaves both stacks.
TEST(ProjectUndoStack, AStepThatChangesNothingIsDropped)
{
    UndoProject project;
    Story &story = project.story();
    QString undoText;
    const QString thing = insertRow<ThingRecord>(story, {}, &undoText);
    project.undo->registerUndoWithTitle(undoText, QStringLiteral("Add Thing"));
    auto row = loadRow<ThingRecord>(story, thing);
    // This context is given no undo text to fill, so the stack does not learn of the deletion.
    ChangeContext none;
    ASSERT_TRUE(row->deleteFromDatabaseWithGroupUUID(QString(), none));    // deleted elsewhere

    // The step would delete a row that is already deleted. With nothing changed there is no
    // inverse to file, so the step must not turn up on the redo side either.
    project.undo->undo();
    EXPECT_FALSE(project.undo->stack().canUndo());
    EXPECT_FALSE(project.undo->stack().canRedo());
}

// What a view registers while a replay runs joins the step being replayed.
TEST(ProjectUndoStack, RegistrationsDuringAReplayJoinItsInverse)
{
    UndoProject project;
    Story &story = project.story();
    QString undoText;
    const QString character = insertRow<CharacterRecord>(story, {}, &undoText);
    project.undo->registerUndoWithTitle(undoText, QStringLiteral("Add Character"));

    // The window files a step of its own while the replay closes the full
    // view in front (a character's list changed).
    QString sideText;
    // Inserted without registering its text. The text is filed later, from inside the replay.
    const QString thing = insertRow<ThingRecord>(story, {}, &sideText);
    // Gives the replay a full view to close, which is what triggers the callback below.
    project.view.visited = {{int(FullViewKind::Thing), QStringLiteral("other")}};
    project.view.onCall = [&](const QString &call) {
        if (call != QLatin1String("closeFullObjectView()"))
            return;
        EXPECT_TRUE(project.undo->isReplaying());
        project.undo->registerUndoWithTitle(sideText, QStringLiteral("Side"));
    };
    project.undo->undo();
    // The side text has not become a second step: it was merged into the redo step, which keeps
    // the title "Add Character".
    EXPECT_EQ(project.undo->stack().count(), 1);
    EXPECT_EQ(project.undo->stack().redoText(), QStringLiteral("Add Character"));

    // Cleared before the redo; a further close call would otherwise file the side text again.
    project.view.onCall = {};
    // The joined step holds two opposite writes: the restore of the character, and the side text,
    // which undoes the insertion of the thing and so deletes it.
    project.undo->redo();    // restores the character, deletes the thing
    EXPECT_EQ(storedValue(story, QStringLiteral("tblCharacter"), QStringLiteral("DeletedFlag"),
                          character),
              QStringLiteral("0"));
    EXPECT_EQ(storedValue(story, QStringLiteral("tblThing"), QStringLiteral("DeletedFlag"), thing),
              QStringLiteral("1"));
}

// Undoing a deletion cascade brings back every row of its group, whatever the
// table; redoing deletes them all again.
TEST(ProjectUndoStack, UndoOfACascadeRestoresTheWholeGroup)
{
    UndoProject project;
    Story &story = project.story();
    // The rows form a chain: the conflict points to the member and the member to the relationship,
    // while the fact points to the relationship directly.
    const QString relationship = insertRow<RelationshipRecord>(story);
    const QString member = insertRow<RelationshipMemberRecord>(
        story, [&](RelationshipMemberRecord &m) { m.setRelationshipUUID(relationship); });
    const QString conflict = insertRow<RelationshipMemberConflictRecord>(
        story, [&](RelationshipMemberConflictRecord &c) { c.setRelationshipMemberUUID(member); });
    const QString fact = insertRow<EntityFactRecord>(story, [&](EntityFactRecord &f) {
        f.setEntityType(4);
        f.setEntityUUID(relationship);
    });
    const std::vector<std::pair<QString, QString>> group{
        {QStringLiteral("tblRelationship"), relationship},
        {QStringLiteral("tblRelationshipMember"), member},
        {QStringLiteral("tblRelationshipMemberConflict"), conflict},
        {QStringLiteral("tblEntityFact"), fact}};

    QString undoText;
    {
        // All four deletions share this context, so their inverses gather in one text and can be
        // filed as one step.
        ChangeContext context = ChangeContext::undoOnly(&undoText);
        ChangeTransaction transaction(*story.database(), context);
        const QString deleteGroup = QStringLiteral("cascade");
        // Dependent rows go before the rows they point to, with the relationship last, and all
        // carry the same group id.
        ASSERT_TRUE(RecordDeletion::deleteWhere<RelationshipMemberConflict>(
            story, RelationshipMemberConflict::Col::RelationshipMemberUUID, member, deleteGroup,
            context));
        ASSERT_TRUE(RecordDeletion::deleteWhere<RelationshipMember>(
            story, RelationshipMember::Col::RelationshipUUID, relationship, deleteGroup, context));
        ASSERT_TRUE(RecordDeletion::deleteWhere<EntityFact>(story, EntityFact::Col::EntityUUID,
                                                            relationship, deleteGroup, context));
        ASSERT_TRUE(RecordDeletion::deleteWhere<Relationship>(story, Relationship::Col::Key,
                                                              relationship, deleteGroup, context));
        ASSERT_TRUE(transaction.commit());
    }
    // Filed only after the transaction has committed, so the stack gets no step for writes that
    // did not last.
    project.undo->registerUndoWithTitle(undoText, QStringLiteral("Delete Relationship"));

    project.undo->undo();
    // The table name is printed on failure, since one loop checks four different tables.
    for (const auto &[table, uuid] : group)
        EXPECT_EQ(storedValue(story, table, QStringLiteral("DeletedFlag"), uuid),
                  QStringLiteral("0"))
            << table.toStdString();
    project.undo->redo();
    for (const auto &[table, uuid] : group)
        EXPECT_EQ(storedValue(story, table, QStringLiteral("DeletedFlag"), uuid),
                  QStringLiteral("1"))
            << table.toStdString();
}

// An undo or redo whose writes fail leaves the file as it was and its step
// where it was: once the file takes writes again, the same step replays.
TEST(ProjectUndoStack, AFailedReplayKeepsItsStep)
{
    UndoProject project;
    Story &story = project.story();
    QString undoText;
    const QString label = insertRow<BoardLabelRecord>(story, {}, &undoText);
    project.undo->registerUndoWithTitle(undoText, QStringLiteral("New Label"));
    QUndoStack &stack = project.undo->stack();
    // The trigger aborts any UPDATE on the label table. Deleting and restoring set a flag on an
    // existing row, so both fail while it exists, yet the flag can still be read. It is created
    // after the label is inserted and filed.
    const QString refuse = QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON tblBoardLabel "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const QString allow = QStringLiteral("DROP TRIGGER refuse");

    ASSERT_TRUE(story.database()->exec(refuse));
    EXPECT_FALSE(project.undo->undo());
    // "0" means that the label is still present: the failed undo changed nothing.
    EXPECT_EQ(labelFlag(story, label), QStringLiteral("0"));
    EXPECT_TRUE(stack.canUndo());
    EXPECT_FALSE(stack.canRedo());
    ASSERT_TRUE(story.database()->exec(allow));
    // Nothing is registered again in between, so success here shows that the failed attempt kept
    // its step intact.
    EXPECT_TRUE(project.undo->undo());
    EXPECT_EQ(labelFlag(story, label), QStringLiteral("1"));

    // The same check in the other direction: the label is now deleted, so a failed redo must leave
    // the flag at "1" and the step, with its title, on the redo side.
    ASSERT_TRUE(story.database()->exec(refuse));
    EXPECT_FALSE(project.undo->redo());
    EXPECT_EQ(labelFlag(story, label), QStringLiteral("1"));
    EXPECT_TRUE(stack.canRedo());
    EXPECT_EQ(stack.redoText(), QStringLiteral("New Label"));
    ASSERT_TRUE(story.database()->exec(allow));
    EXPECT_TRUE(project.undo->redo());
    EXPECT_EQ(labelFlag(story, label), QStringLiteral("0"));
}
