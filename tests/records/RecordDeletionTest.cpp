/*
 * Checks that a cascade deletion run inside a transaction only flags rows as deleted, and that its
 * undo text is enough to bring the file back. Both tests dump the tables before deleting and
 * compare a dump taken at the end, so a change to a row that should have stayed alone shows up
 * too.
 */
#include "ProjectFixture.h"
#include "RecordChecks.h"
#include "TableDump.h"

#include "core/ChangeTransaction.h"
#include "records/RecordDeletion.h"
#include "records/picklists/NoteType.h"

#include <gtest/gtest.h>

namespace {

// The default context names no undo string, so these inserts add nothing to the texts that the
// tests count.
QString addNoteType(ProjectFixture &project, const QString &title)
{
    NoteType type;
    type.setTitle(title);
    ChangeContext none;
    EXPECT_TRUE(type.insertIntoDatabase(*project.story, true, none));
    return type.uuid();
}

} // namespace

TEST(RecordDeletion, ACascadeDeletesUnderOneGroupAndItsUndoTextRestoresTheFile)
{
    ProjectFixture project;
    addNoteType(project, "Kept");
    addNoteType(project, "Gone");
    addNoteType(project, "Gone");
    const QString before = tableDump(project.path());

    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    {
        ChangeTransaction transaction(project.database, context);
        ASSERT_TRUE(transaction.isActive());
        ASSERT_TRUE(RecordDeletion::deleteWhere<NoteType>(*project.story, NoteType::Col::Title, QString("Gone"),
                                                          "group-1", context));
        ASSERT_TRUE(transaction.commit());
    }
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblNoteType WHERE DeletedFlag = 1"), 2);
    EXPECT_EQ(undo.count("R<e|>"), 2);

    EXPECT_EQ(restoreRowsOfUndoText(*project.story, undo), 2);
    const QString after = tableDump(project.path());
    EXPECT_EQ(before, after) << qPrintable(dumpDifference(before, after));
}

TEST(RecordDeletion, AnUncommittedTransactionLeavesTheFileAndTheTextsAsTheyWere)
{
    ProjectFixture project;
    addNoteType(project, "Gone");
    const QString before = tableDump(project.path());

    // Starts with text from earlier work, because a rollback has to cut back to this point and not
    // to an empty string.
    QString undo = QStringLiteral("earlier<r|>");
    ChangeContext context = ChangeContext::undoOnly(&undo);
    {
        ChangeTransaction transaction(project.database, context);
        ASSERT_TRUE(RecordDeletion::deleteWhere<NoteType>(*project.story, NoteType::Col::Title, QString("Gone"),
                                                          "group-1", context));
        // Proves that the deletion had already appended its record; without this the comparison
        // after the block would also pass if nothing had been written.
        EXPECT_NE(undo, "earlier<r|>");
    }   // a later step failed: no commit
    EXPECT_EQ(undo, "earlier<r|>");
    EXPECT_EQ(tableDump(project.path()), before);
}
