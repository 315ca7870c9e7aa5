#include "ProjectFixture.h"

#include "core/ChangeTexts.h"
#include "core/RecordAccessor.h"
#include "records/picklists/NoteType.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

const QString kKey = QStringLiteral("11111111-2222-3333-4444-555555555555");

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

struct Texts {
    QString undo;
    QString sharing;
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

    EXPECT_EQ(texts.undo, QStringLiteral("U<e|>13<e|>") + kKey + QStringLiteral("<e|>3<v|>Old title<c|>6<v|>2<r|>"));
    EXPECT_EQ(texts.sharing, QStringLiteral("U<eD>") + ChangeTexts::utcDateForSharing() + QStringLiteral("<eD>13<eD>")
                                 + kKey + QStringLiteral("<eD>3<vD>New title<cD>6<vD>3<rD>"));
    EXPECT_EQ(logRows(project), (QStringList{"U:Title:", "U:SortOrder:"}));
    EXPECT_FALSE(noteType->isDirty());
    EXPECT_EQ(noteType->previousValue(NoteType::TitleColumn).text, QStringLiteral("New title"));
}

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

TEST(RecordChange, InsertDeleteAndRestoreTexts)
{
    ProjectFixture project;
    auto noteType = std::make_shared<NoteType>();
    noteType->setNoteTypeUUID(kKey);
    noteType->setTitle(QStringLiteral("T"));
    Texts texts;
    ChangeContext context = texts.context(QStringLiteral("|"));
    ASSERT_TRUE(noteType->insertIntoDatabase(*project.story, false, context));
    const QString head = ChangeTexts::utcDateForSharing() + QStringLiteral("<e|>13<e|>") + kKey + QStringLiteral("<e|>");
    EXPECT_EQ(texts.undo, QStringLiteral("D<e|>13<e|>") + kKey + QStringLiteral("<r|>"));
    EXPECT_EQ(texts.sharing, QStringLiteral("I<e|>") + head
                                 + QStringLiteral("1<v|>0<c|>2<v|><c|>3<v|>T<c|>4<v|>255|255|255|255<c|>"
                                                  "5<v|>0|0|0|255<c|>6<v|>0<r|>"));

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

TEST(RecordChange, ChangeLogMergesPerRecord)
{
    ProjectFixture project;
    project.publish();
    auto noteType = insertedNoteType(project);
    EXPECT_EQ(logRows(project), QStringList{"I::"});
    noteType->setTitle(QStringLiteral("again"));
    ASSERT_TRUE(noteType->quickSave());
    EXPECT_EQ(logRows(project), QStringList{"I::"});       // the insert row sends the whole record
    ASSERT_TRUE(noteType->quickDelete());
    EXPECT_TRUE(logRows(project).isEmpty());               // never seen by partners

    ProjectFixture older;
    auto kept = insertedNoteType(older);
    older.publish();
    ChangeContext none;
    kept->setDeletedFlag(1);
    ASSERT_TRUE(kept->save(none));
    EXPECT_TRUE(logRows(older).isEmpty());                  // DeletedFlag alone logs nothing
    for (int i = 0; i < 2; ++i) {
        kept->setTitle(QStringLiteral("edit %1").arg(i));
        ASSERT_TRUE(kept->save(none));
    }
    EXPECT_EQ(logRows(older), QStringList{"U:Title:"});
    ASSERT_TRUE(kept->deleteFromDatabaseWithGroupUUID(QStringLiteral("g1"), none));
    ASSERT_TRUE(kept->restoreToDatabaseWithRestoreGroupUUID(QStringLiteral("g2"), none));
    ASSERT_TRUE(kept->deleteFromDatabaseWithGroupUUID(QStringLiteral("g3"), none));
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
    EXPECT_FALSE(noteType->save(context));
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblNoteType WHERE Title = 'Lost?'")), 0);
    EXPECT_TRUE(texts.undo.isEmpty());

    ASSERT_TRUE(project.database.exec(QStringLiteral("DROP TRIGGER refuseLog")));
    EXPECT_TRUE(noteType->save(context));                  // the kept flags write the edit now
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblNoteType WHERE Title = 'Lost?'")), 1);
}

TEST(RecordChange, ReadOnlyFileIsReportedAndRefused)
{
    ProjectFixture project;
    insertedNoteType(project);
    const QString path = project.path();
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
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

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
    noteType->setTitle(QStringLiteral("z"));
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    ASSERT_TRUE(noteType->save(context));
    EXPECT_EQ(undo, QStringLiteral("U<e|>13<e|>") + kKey + QStringLiteral("<e|>3<v|>x<c||>y<r|>"));
}
