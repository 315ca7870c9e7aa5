/*
 * Checks how saving, inserting, deleting and restoring a record act together on its table row, the
 * change log, the caller's undo and sharing texts, and the record's dirty flags. The usual path
 * inserts a note type, calls publish(), changes the record under a ChangeContext and compares
 * texts and log rows literally. The order matters: a record inserted before publish() starts with
 * an empty log, one inserted after it has an insert row into which later title edits merge.
 * Failures are provoked with triggers, a read-only file and an SQLite authorizer, and must leave
 * the undo text empty and the edit dirty.
 */
#include "ProjectFixture.h"

#include "core/ChangeTexts.h"
#include "core/DataChangeLog.h"
#include "core/RecordAccessor.h"
#include "core/SqliteQueryFunctions.h"
#include "platform/NotificationCenter.h"
#include "records/annotations/Attachment.h"
#include "records/picklists/NoteType.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include <sqlite3.h>

namespace {

// Fixed rather than generated, so that the expected undo and sharing texts can be spelled out
// around it.
const QString kKey = QStringLiteral("11111111-2222-3333-4444-555555555555");

// Leaves one row with title "Old title" and sort order 2, which the tests expect as old values in
// undo texts. The check is EXPECT_TRUE because the fatal ASSERT macros compile only in functions
// returning void; after a failed insert the record is still returned.
std::shared_ptr<NoteType> insertedNoteType(ProjectFixture &project)
{
    auto noteType = std::make_shared<NoteType>();
    noteType->setNoteTypeUUID(kKey);
    noteType->setTitle(QStringLiteral("Old title"));
    noteType->setSortOrder(2);
    ChangeContext none;
    EXPECT_TRUE(noteType->insertIntoDatabase(*project.story, false, none));
    return noteType;
}

// Each row becomes type:column:group with empty parts kept, so an insert reads "I::", a title edit
// "U:Title:" and a delete in group g3 "D::g3". Ordering by DataChangeLogID makes the comparisons
// cover the order of the rows too.
QStringList logRows(ProjectFixture &project)
{
    QStringList rows;
    Statement statement(project.database, QStringLiteral(
        "SELECT ChangeType, ColumnName, DeleteGroupUUID FROM tblDataChangeLog ORDER BY DataChangeLogID"));
    while (statement.stepRow()) {
        rows << statement.columnText(0) + QLatin1Char(':') + statement.columnText(1) + QLatin1Char(':')
                    + statement.columnText(2);
    }
    return rows;
}

// Receives both texts of a change. The context holds the addresses of the two members, so a Texts
// must stay in place while its context is in use; assigning {} empties the strings without moving
// them.
struct Texts {
    QString undo;
    QString sharing;
    // The divider shapes the separators of the sharing text alone. With D that text has <eD> where
    // the undo text still has <e|>.
    ChangeContext context(const QString &divider = QStringLiteral("~"))
    {
        return {true, &undo, true, &sharing, divider};
    }
};

} // namespace

TEST(RecordChange, SaveWritesTheWorkedExampleTexts)
{
    ProjectFixture project;
    auto noteType = insertedNoteType(project);
    project.publish();

    noteType->setTitle(QStringLiteral("New title"));
    noteType->setSortOrder(3);
    Texts texts;
    ChangeContext context = texts.context(QStringLiteral("D"));
    ASSERT_TRUE(noteType->save(context));

    // Undo carries the old values. After U, 13 and the key come column 3, the title, with "Old
    // title" and column 6, the sort order, with 2. <e|> parts the fields, <v|> a column number
    // from its value, <c|> one column from the next, and <r|> ends the record.
    EXPECT_EQ(texts.undo, QStringLiteral("U<e|>13<e|>") + kKey + QStringLiteral("<e|>3<v|>Old title<c|>6<v|>2<r|>"));
    // Sharing carries the new values: the same record with D as divider and the UTC date after the
    // U, where column 3 gives "New title" and column 6 gives 3.
    EXPECT_EQ(texts.sharing, QStringLiteral("U<eD>") + ChangeTexts::utcDateForSharing() + QStringLiteral("<eD>13<eD>")
                                 + kKey + QStringLiteral("<eD>3<vD>New title<cD>6<vD>3<rD>"));
    EXPECT_EQ(logRows(project), (QStringList{"U:Title:", "U:SortOrder:"}));
    EXPECT_FALSE(noteType->isDirty());
    // A successful save makes the saved values the new baseline, so a further edit would record
    // "New title" as its old value.
    EXPECT_EQ(noteType->previousValue(NoteType::TitleColumn).text, QStringLiteral("New title"));
}

// Having nothing to write counts as success: save() returns true while both texts and the log stay
// empty.
TEST(RecordChange, CleanRecordWritesNothing)
{
    ProjectFixture project;
    auto noteType = insertedNoteType(project);
    project.publish();
    noteType->setTitle(QStringLiteral("Old title"));    // same value: not a change
    Texts texts;
    ChangeContext context = texts.context();
    EXPECT_TRUE(noteType->save(context));
    EXPECT_TRUE(texts.undo.isEmpty());
    EXPECT_TRUE(texts.sharing.isEmpty());
    EXPECT_TRUE(logRows(project).isEmpty());
}

// The undo text names the opposite operation and needs no more than the key: D undoes an insert, R
// a delete, and D again a restore. The sharing text names the operation itself and adds its data,
// the column values for an insert and the group for a delete or restore.
TEST(RecordChange, InsertDeleteAndRestoreTexts)
{
    ProjectFixture project;
    auto noteType = std::make_shared<NoteType>();
    noteType->setNoteTypeUUID(kKey);
    noteType->setTitle(QStringLiteral("T"));
    Texts texts;
    // With "|" as divider the sharing text uses the same separators as the undo text, and head can
    // serve all three operations below.
    ChangeContext context = texts.context(QStringLiteral("|"));
    ASSERT_TRUE(noteType->insertIntoDatabase(*project.story, false, context));
    const QString head = ChangeTexts::utcDateForSharing() + QStringLiteral("<e|>13<e|>") + kKey + QStringLiteral("<e|>");
    EXPECT_EQ(texts.undo, QStringLiteral("D<e|>13<e|>") + kKey + QStringLiteral("<r|>"));
    // An insert sends columns 1 to 6 in number order, unset ones included: column 2 is empty and
    // the sort order in column 6 is 0. The bare bars inside columns 4 and 5 part nothing, since a
    // separator includes its angle brackets.
    EXPECT_EQ(texts.sharing, QStringLiteral("I<e|>") + head
                                 + QStringLiteral("1<v|>0<c|>2<v|><c|>3<v|>T<c|>4<v|>255|255|255|255<c|>"
                                                  "5<v|>0|0|0|255<c|>6<v|>0<r|>"));

    // Emptied so that the next comparisons cover the delete alone.
    texts = {};
    context = texts.context(QStringLiteral("|"));
    ASSERT_TRUE(noteType->deleteFromDatabaseWithGroupUUID(QStringLiteral("group"), context));
    EXPECT_EQ(texts.undo, QStringLiteral("R<e|>13<e|>") + kKey + QStringLiteral("<r|>"));
    EXPECT_EQ(texts.sharing, QStringLiteral("D<e|>") + head + QStringLiteral("group<r|>"));
    EXPECT_EQ(noteType->deletedFlag(), 0);      // the row changes, not the record
    EXPECT_EQ(project.count(QStringLiteral("SELECT DeletedFlag FROM tblNoteType")), 1);

    texts = {};
    context = texts.context(QStringLiteral("|"));
    ASSERT_TRUE(noteType->restoreToDatabaseWithRestoreGroupUUID(QStringLiteral("back"), context));
    EXPECT_EQ(texts.undo, QStringLiteral("D<e|>13<e|>") + kKey + QStringLiteral("<r|>"));
    EXPECT_EQ(texts.sharing, QStringLiteral("R<e|>") + head + QStringLiteral("back<r|>"));
}

// Log rows of one record are folded together instead of piling up. The first half follows a record
// inserted after publish(), the second half one inserted before it, which therefore has no insert
// row.
TEST(RecordChange, ChangeLogMergesPerRecord)
{
    ProjectFixture project;
    project.publish();
    auto noteType = insertedNoteType(project);
    EXPECT_EQ(logRows(project), QStringList{"I::"});
    noteType->setTitle(QStringLiteral("again"));
    ASSERT_TRUE(noteType->quickSave());
    EXPECT_EQ(logRows(project), QStringList{"I::"});       // the insert row sends the whole record
    // Never seen by partners, the record keeps its insert through a delete and a restore, so
    // that whatever follows reaches partners after the row it changes.
    ASSERT_TRUE(noteType->quickDelete());
    EXPECT_EQ(logRows(project), (QStringList{"I::", "D::"}));
    ChangeContext restoring;
    ASSERT_TRUE(noteType->restoreToDatabaseWithRestoreGroupUUID(QStringLiteral("back"), restoring));
    EXPECT_EQ(logRows(project), QStringList{"I::"});       // the insert sends it live
    noteType->setTitle(QStringLiteral("restored"));
    ASSERT_TRUE(noteType->quickSave());
    ASSERT_TRUE(noteType->quickDelete());
    EXPECT_EQ(logRows(project), (QStringList{"I::", "D::"}));

    ProjectFixture older;
    auto kept = insertedNoteType(older);
    older.publish();
    ChangeContext none;
    kept->setDeletedFlag(1);
    ASSERT_TRUE(kept->save(none));
    EXPECT_TRUE(logRows(older).isEmpty());                  // DeletedFlag alone logs nothing
    // Both rounds change the same column, to "edit 0" and then "edit 1", and share a single title
    // row.
    for (int i = 0; i < 2; ++i) {
        kept->setTitle(QStringLiteral("edit %1").arg(i));
        ASSERT_TRUE(kept->save(none));
    }
    EXPECT_EQ(logRows(older), QStringList{"U:Title:"});
    ASSERT_TRUE(kept->deleteFromDatabaseWithGroupUUID(QStringLiteral("g1"), none));
    ASSERT_TRUE(kept->restoreToDatabaseWithRestoreGroupUUID(QStringLiteral("g2"), none));
    ASSERT_TRUE(kept->deleteFromDatabaseWithGroupUUID(QStringLiteral("g3"), none));
    // Of the two deletes and the restore between them only the last delete leaves a row, with its
    // own group g3. The title row from before them stays in front.
    EXPECT_EQ(logRows(older), (QStringList{"U:Title:", "D::g3"}));   // the log says deleted
}

TEST(RecordChange, RefusedWriteKeepsFlagsAndAppendsNothing)
{
    ProjectFixture project;
    auto noteType = insertedNoteType(project);
    project.publish();
    // A trigger makes the update fail part way, as a full disk or a damaged
    // file would.
    ASSERT_TRUE(project.database.exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON tblNoteType BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    noteType->setTitle(QStringLiteral("Lost?"));
    Texts texts;
    ChangeContext context = texts.context();
    LogCapture log;
    EXPECT_FALSE(noteType->save(context));
    EXPECT_TRUE(log.contains(QStringLiteral("Error: refused")));
    EXPECT_TRUE(texts.undo.isEmpty());
    EXPECT_TRUE(texts.sharing.isEmpty());
    EXPECT_TRUE(logRows(project).isEmpty());
    EXPECT_TRUE(noteType->isDirty());
    EXPECT_TRUE(noteType->columnIsDirty(NoteType::TitleColumn));

    // A failing change-log write rolls the row back too.
    ASSERT_TRUE(project.database.exec(QStringLiteral(
        "DROP TRIGGER refuse; CREATE TRIGGER refuseLog BEFORE INSERT ON tblDataChangeLog "
        "BEGIN SELECT RAISE(ABORT, 'log full'); END")));
    // This time the row update goes through and the insert into the log aborts. RAISE(ABORT)
    // undoes just the failing statement, so the row must be taken back by a rollback around both
    // writes; otherwise the file would hold a title that the log knows nothing of.
    EXPECT_FALSE(noteType->save(context));
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblNoteType WHERE Title = 'Lost?'")), 0);
    EXPECT_TRUE(texts.undo.isEmpty());

    ASSERT_TRUE(project.database.exec(QStringLiteral("DROP TRIGGER refuseLog")));
    EXPECT_TRUE(noteType->save(context));                  // the kept flags write the edit now
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblNoteType WHERE Title = 'Lost?'")), 1);
}

// Records of a read-only project can still be changed in memory. The refusal comes at save(),
// which returns false and keeps the edit dirty.
TEST(RecordChange, ReadOnlyFileIsReportedAndRefused)
{
    ProjectFixture project;
    insertedNoteType(project);
    const QString path = project.path();
    // The story is released before its connection is closed; the end of the test keeps the same
    // order.
    project.story.reset();
    ASSERT_TRUE(project.database.close());
    QFile::setPermissions(path, QFileDevice::ReadOwner);

    Database database;
    ASSERT_TRUE(database.open(path, Database::Mode::ReadOnly));
    auto story = Story::createWithDatabase(database);
    EXPECT_TRUE(story->fileIsReadOnly());
    auto noteType = records<NoteType>(*story).retainForUUID(kKey);
    ASSERT_NE(noteType, nullptr);
    noteType->setTitle(QStringLiteral("cannot"));
    Texts texts;
    ChangeContext context = texts.context();
    LogCapture log;
    EXPECT_FALSE(noteType->save(context));
    EXPECT_TRUE(texts.undo.isEmpty());
    EXPECT_TRUE(noteType->isDirty());
    story.reset();
    database.close();
    // Windows does not delete a file marked read-only, so write permission is given back before
    // the fixture ends.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A value may contain the very sequences that part an undo text. Escaping doubles the bar, as in
// <c|> to <c||>, and unescaping must return the exact input, even when it already holds a doubled
// bar such as <r||>.
TEST(RecordChange, UndoValuesWithSeparatorsRoundTrip)
{
    const QStringList values = {
        QStringLiteral("plain"), QStringLiteral("a<r|>b"), QStringLiteral("<e|><c|><v|>"),
        QStringLiteral("<r||> already doubled"), QStringLiteral("<x|> other"), QStringLiteral("<"),
    };
    for (const QString &value : values) {
        SCOPED_TRACE(qPrintable(value));
        const QString escaped = ChangeTexts::escapeUndoValue(value);
        for (const char *separator : {"<r|>", "<e|>", "<c|>", "<v|>"})
            EXPECT_FALSE(escaped.contains(QLatin1String(separator)));
        EXPECT_EQ(ChangeTexts::unescapeUndoValue(escaped), value);
    }
    EXPECT_EQ(ChangeTexts::escapeUndoValue(QStringLiteral("plain")), QStringLiteral("plain"));

    ProjectFixture project;
    auto noteType = insertedNoteType(project);
    noteType->setTitle(QStringLiteral("x<c|>y"));
    ChangeContext none;
    ASSERT_TRUE(noteType->save(none));
    // A second title makes the first one, with its separator, the old value that the undo text has
    // to carry.
    noteType->setTitle(QStringLiteral("z"));
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    ASSERT_TRUE(noteType->save(context));
    // The old title x<c|>y is written as x<c||>y. Left as it was, its <c|> would read as the start
    // of another column and cut the value down to x.
    EXPECT_EQ(undo, QStringLiteral("U<e|>13<e|>") + kKey + QStringLiteral("<e|>3<v|>x<c||>y<r|>"));

    // Read back as the undo replay reads it.
    const std::vector<QStringList> records = ChangeTexts::readRecords(undo, ChangeTexts::kUndoDivider);
    ASSERT_EQ(records.size(), 1u);
    // The fields are U, 13, the key and the whole column part, which readColumnPart then splits
    // further.
    ASSERT_EQ(records[0].size(), 4);
    EXPECT_EQ(records[0].mid(0, 3), (QStringList{QStringLiteral("U"), QStringLiteral("13"), kKey}));
    const std::vector<ChangeTexts::ColumnValue> columns =
        ChangeTexts::readColumnPart(records[0][3], ChangeTexts::kUndoDivider, true);
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(columns[0].number, NoteType::TitleColumn);
    EXPECT_EQ(columns[0].value, QStringLiteral("x<c|>y"));
}

// Observers of the change log run only once the change is committed: they see
// the row in the file, a clean record and the finished undo text. A change
// inside an enclosing transaction reaches them from the event loop, after it.
TEST(RecordChange, ChangeNotificationsFollowTheCommit)
{
    ProjectFixture project;
    auto noteType = insertedNoteType(project);
    project.publish();
    Database reader;                            // sees committed rows only
    ASSERT_TRUE(reader.open(project.path(), Database::Mode::ReadOnly));

    QString undo;
    QStringList seen;
    // Declared after the locals that the lambda captures by reference, and so destroyed before
    // them.
    QObject receiver;
    NotificationCenter::shared().addObserver(
        DataChangeLog::kLoggedNotification, &receiver, [&](const QString &, const QString &) {
            // Read through the second connection: a notice sent before the commit would still find
            // "Old title" here.
            seen << SqliteQueryFunctions::stringScalarFromQuery(
                QStringLiteral("SELECT Title FROM tblNoteType"), {}, reader);
            EXPECT_FALSE(noteType->isDirty());
            EXPECT_TRUE(undo.endsWith(QStringLiteral("<r|>")));
        });

    noteType->setTitle(QStringLiteral("Committed"));
    ChangeContext context = ChangeContext::undoOnly(&undo);
    ASSERT_TRUE(noteType->save(context));
    // The observer has already run when save() returns; no event loop was needed.
    EXPECT_EQ(seen, QStringList{QStringLiteral("Committed")});

    noteType->setTitle(QStringLiteral("Again"));    // only the row's time moves: no news
    ASSERT_TRUE(noteType->save(context));
    EXPECT_EQ(seen.size(), 1);

    ASSERT_TRUE(project.database.exec(QStringLiteral("BEGIN")));
    // Unlike the title, the sort order has no log row yet, so this save logs something new and
    // owes the observers a notice.
    noteType->setSortOrder(9);
    ASSERT_TRUE(noteType->save(context));
    EXPECT_EQ(seen.size(), 1);                  // not while the transaction is open
    ASSERT_TRUE(project.database.exec(QStringLiteral("COMMIT")));
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Committed"), QStringLiteral("Again")}));
}

// A logged change that cannot begin its savepoint writes nothing: without it
// the row would be written alone, in autocommit, and then reported as failed.
TEST(RecordChange, ASavepointThatCannotBeginLeavesTheRowUnwritten)
{
    ProjectFixture project;
    auto noteType = insertedNoteType(project);
    project.publish();
    // SQLite asks the authorizer while it compiles a statement. SQLITE_DENY makes the savepoint
    // fail with "not authorized" while updates and log inserts stay allowed, so a row written
    // without its savepoint would show in the count below.
    const auto refuseSavepoints = [](void *, int action, const char *, const char *, const char *,
                                     const char *) {
        return action == SQLITE_SAVEPOINT ? SQLITE_DENY : SQLITE_OK;
    };
    sqlite3_set_authorizer(project.database.handle(), refuseSavepoints, nullptr);
    noteType->setTitle(QStringLiteral("Unwritten"));
    Texts texts;
    ChangeContext context = texts.context();
    LogCapture log;
    EXPECT_FALSE(noteType->save(context));
    sqlite3_set_authorizer(project.database.handle(), nullptr, nullptr);

    EXPECT_TRUE(log.contains(QStringLiteral("Error: not authorized")));
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblNoteType WHERE Title = 'Unwritten'")), 0);
    EXPECT_TRUE(logRows(project).isEmpty());
    EXPECT_TRUE(texts.undo.isEmpty());
    EXPECT_TRUE(noteType->columnIsDirty(NoteType::TitleColumn));
}

// Blobs are written through the record base: bound as parameters, logged as
// "B" rows of their column in a published project, and left out of the undo
// and data-sharing texts.
TEST(RecordChange, BlobsRoundTripThroughTheRecordBase)
{
    ProjectFixture project;
    project.publish();
    Attachment attachment;
    attachment.setTitle(QStringLiteral("Map"));
    ChangeContext none;
    ASSERT_TRUE(attachment.insertIntoDatabase(*project.story, true, none));
    ASSERT_EQ(attachment.readThumbnail(), QByteArray());        // NULL reads as empty bytes

    // The length is explicit because the bytes hold a zero, at which a plain C string would end
    // after PNG. 22 is the 21 bytes spelled out plus the literal's closing zero.
    const QByteArray picture("\x89PNG\0with a zero byte", 22);
    Texts texts;
    ChangeContext context = texts.context();
    ASSERT_TRUE(attachment.writeThumbnail(picture, context));
    ASSERT_TRUE(attachment.writeAttachmentObject(QByteArray(2048, 'x'), context));
    EXPECT_EQ(attachment.readThumbnail(), picture);
    EXPECT_EQ(attachment.readAttachmentObject()->size(), 2048);
    EXPECT_TRUE(texts.undo.isEmpty());
    EXPECT_TRUE(texts.sharing.isEmpty());
    // A blob written after the insert gets a row of its own, whereas a title edit would be folded
    // into the insert row.
    EXPECT_EQ(logRows(project), (QStringList{"I::", "B:Thumbnail:", "B:AttachmentObject:"}));

    Attachment older;
    older.setTitle(QStringLiteral("Older"));
    ASSERT_TRUE(older.insertIntoDatabase(*project.story, true, none));
    // This drops the insert row of the second attachment too, leaving the thumbnail write as the
    // only source of the row expected below.
    project.database.exec(QStringLiteral("DELETE FROM tblDataChangeLog"));
    ASSERT_TRUE(older.writeThumbnail(QByteArray(), context));   // a null array stores NULL
    EXPECT_EQ(logRows(project), (QStringList{"B:Thumbnail:"}));
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblAttachment "
                                           "WHERE Thumbnail IS NULL")), 1);

    // A missing row is kept apart from an empty blob: reading gives nullopt instead of empty
    // bytes, and writing fails with a logged error.
    Attachment missing;
    missing.setUUID(QStringLiteral("no-such-attachment"));
    missing.setOwner(project.story.get());
    LogCapture log;
    EXPECT_EQ(missing.readThumbnail(), std::nullopt);
    EXPECT_FALSE(missing.writeThumbnail(picture, context));
    EXPECT_TRUE(log.contains(QStringLiteral("Error: no row no-such-attachment in tblAttachment")));
}
