#include "SyncTestSupport.h"
#include "../../core/ProjectFixture.h"

#include "core/DateHelpers.h"
#include "core/DataChangeLog.h"
#include "online/sync/ChangeBatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using SyncTest::logRow;

namespace {

const QString kTime = QStringLiteral("03/04/2026 05:06:07");

struct BatchFixture : ::testing::Test {
    ProjectFixture project;
    TempFolder files;

    ChangeBatch::Result write()
    {
        return ChangeBatch::write(*project.story, files.root(), SyncTest::identity());
    }
    QString record(const QString &body) { return body + QStringLiteral("<r+!>"); }
};

} // namespace

TEST_F(BatchFixture, EmptyLogGivesTheDividerAlone)
{
    const ChangeBatch::Result result = write();
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.batch.text, QByteArray("+!"));
    EXPECT_EQ(result.batch.lastLogRowId, 0);
}

TEST_F(BatchFixture, RecordsOfEachKind)
{
    Database &db = project.database;
    ASSERT_TRUE(db.exec(QStringLiteral(
        "INSERT INTO tblNote (NoteUUID, Title, Width) VALUES ('n1', 'Hello', 9000000000);"
        "INSERT INTO tblNote (NoteUUID, Title) VALUES ('n2', '');"
        "INSERT INTO tblWriter (WriterUUID, Username) VALUES ('w1', 'ann')")));
    const QString story = project.story->storyUUID();
    logRow(db, "R", "tblNote", "n1");
    logRow(db, "D", "tblNote", "n2", QString(), "group-1");
    logRow(db, "U", "tblNote", "n2", "Title");
    logRow(db, "U", "tblNote", "n1", "Width");
    logRow(db, "U", "tblStory", story, "Title");
    logRow(db, "U", "tblWriter", "w1", "Username");
    logRow(db, "I", "tblNote", "n1");

    const ChangeBatch::Result result = write();
    ASSERT_TRUE(result.ok) << qPrintable(result.message);
    const QString e = QStringLiteral("<e+!>");
    const QString head = QStringLiteral("<e+!>") + kTime + e;
    const QString note = QStringLiteral("41");
    const QString insertN1 = "1<v+!>0<c+!>2<v+!><c+!>3<v+!><c+!>4<v+!>Hello<c+!>5<v+!><c+!>"
                             "6<v+!>0.000000<c+!>7<v+!>0.000000<c+!>8<v+!>9000000000<c+!>"
                             "9<v+!>0<c+!>10<v+!>0";
    QString expected = QStringLiteral("+!");
    // A restore carries its row whole ahead of it, for a partner who never received the row.
    expected += record("I" + head + note + e + "n1" + e + insertN1);
    expected += record("R" + head + note + e + "n1" + e + e);
    expected += record("D" + head + note + e + "n2" + e + "group-1");
    expected += record("U" + head + note + e + "n2" + e
                       + QString::number(SyncTest::column("tblNote", "Title")) + e + e);
    expected += record("U" + head + note + e + "n1" + e
                       + QString::number(SyncTest::column("tblNote", "Width")) + e + "9000000000");
    expected +=
        record("U" + head + "58" + e + story + e
               + QString::number(SyncTest::column("tblStory", "Title")) + e + "Test Story");
    expected += record("U" + head + "59" + e + "w1" + e
                       + QString::number(SyncTest::column("tblWriter", "Username")) + e + "ann");
    expected += record("I" + head + note + e + "n1" + e + insertN1);
    EXPECT_EQ(QString::fromUtf8(result.batch.text), expected);
    EXPECT_EQ(result.batch.recordCount, 8);
    EXPECT_GT(result.batch.lastLogRowId, 0);
    EXPECT_TRUE(result.batch.attachmentFiles.isEmpty());
}

TEST_F(BatchFixture, ThumbnailRowTravelsAsAnUpdateNamingItsFile)
{
    Database &db = project.database;
    ASSERT_TRUE(db.run(QStringLiteral("INSERT INTO tblAttachment (AttachmentUUID, Thumbnail) "
                                      "VALUES ('a1', ?)"),
                       {QByteArray("\x89PNG bytes", 10)}));
    logRow(db, "B", "tblAttachment", "a1", "Thumbnail");

    const ChangeBatch::Result result = write();
    ASSERT_TRUE(result.ok) << qPrintable(result.message);
    ASSERT_EQ(result.batch.attachmentFiles.size(), 1);
    const QString path = result.batch.attachmentFiles.first();
    const QString name = QFileInfo(path).fileName();
    EXPECT_EQ(name.size(), 36);
    EXPECT_EQ(name, name.toLower());
    EXPECT_EQ(QString::fromUtf8(result.batch.text),
              "+!U<e+!>" + kTime + "<e+!>19<e+!>a1<e+!>-998<e+!>" + name + "<r+!>");
    EXPECT_EQ(fileBytes(path), QByteArray("\x89PNG bytes", 10));
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

TEST_F(BatchFixture, SeparatorInAValueRefusesTheBatchNamingTheObject)
{
    Database &db = project.database;
    for (const char *text : {"a<e+!>b", "x<v+!>y", "p<c+!>q", "end<r+!>"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM tblNote; DELETE FROM tblDataChangeLog")));
        ASSERT_TRUE(db.run(QStringLiteral("INSERT INTO tblNote (NoteUUID, Note) VALUES ('n9', ?)"),
                           {QString::fromLatin1(text)}));
        ASSERT_TRUE(db.run(QStringLiteral("INSERT INTO tblAttachment (AttachmentUUID, Thumbnail) "
                                          "VALUES ('a9', x'01') ON CONFLICT DO NOTHING")));
        logRow(db, "B", "tblAttachment", "a9", "Thumbnail");
        logRow(db, "U", "tblNote", "n9", "Note");
        logRow(db, "I", "tblNote", "n9");
        const ChangeBatch::Result result = write();
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.message.contains(QLatin1String("tblNote n9")));
        EXPECT_TRUE(QDir(files.root()).isEmpty())
            << "the attachment file written first is removed";
    }
}

TEST_F(BatchFixture, RowsOfGoneRecordsAndUnnumberedTablesAreLeftOut)
{
    Database &db = project.database;
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO tblNote (NoteUUID) VALUES ('n1')")));
    logRow(db, "U", "tblNote", "gone", "Title");
    logRow(db, "U", "tblMasterData", "x", "Title");
    logRow(db, "R", "tblNote", "n1");
    const ChangeBatch::Result result = write();
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.batch.recordCount, 2); // the restore, with its row ahead of it
    EXPECT_EQ(result.batch.lastLogRowId, 3) << "the rows left out are removed with the sent ones";
}

TEST_F(BatchFixture, RemovingSentRowsKeepsLaterChanges)
{
    Database &db = project.database;
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO tblNote (NoteUUID) VALUES ('n1')")));
    logRow(db, "R", "tblNote", "n1");
    const ChangeBatch::Result result = write();
    ASSERT_TRUE(result.ok);
    logRow(db, "U", "tblNote", "n1", "Title"); // made while the batch travelled
    ASSERT_TRUE(ChangeBatch::removeSentRows(*project.story, result.batch.lastLogRowId));
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblDataChangeLog"), 1);
    EXPECT_EQ(SyncTest::scalar(db, "SELECT ChangeType FROM tblDataChangeLog"), "U");
}

TEST_F(BatchFixture, ScrambledRecordsAreSeparatelyScrambled)
{
    Database &db = project.database;
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO tblNote (NoteUUID) VALUES ('n1')")));
    logRow(db, "D", "tblNote", "n1", QString(), "g");
    const ChangeBatch::Result result = ChangeBatch::write(*project.story, files.root());
    ASSERT_TRUE(result.ok);
    const ServiceScrambler &s = ServiceScrambler::standard();
    EXPECT_EQ(QString::fromUtf8(result.batch.text),
              "+!" + s.encrypt("D<e+!>" + kTime + "<e+!>41<e+!>n1<e+!>g") + s.encrypt("<r+!>"));
}

// The time element of a record is the log row's stored UTC time as the date helpers show it,
// for ordinary times and for texts that are no valid time.
TEST_F(BatchFixture, RecordTimeIsTheStoredTimeAsTheDateHelpersShowIt)
{
    const char *const kStored[] = {
        "2026-03-04 05:06:07", "2024-02-29 23:59:59", "0999-12-31 00:00:00",
        "2026-03-04 05:06:07.250", "", "0001-01-01 00:00:00", "0001-01-01 00:00:01",
        "2026-02-30 05:06:07", "2026-03-04 24:00:00", "2026-03-04 05:60:07",
        "2026-03-04 05:06:60", "2026-3-04 05:06:07", "2026-03-04T05:06:07", "0000-01-01 00:00:00",
        "２026-03-04 05:06:07", "2026-03-04"};
    Database &db = project.database;
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO tblNote (NoteUUID) VALUES ('n1')")));
    for (const char *stored : kStored) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM tblDataChangeLog")));
        ASSERT_TRUE(db.run(QStringLiteral("INSERT INTO tblDataChangeLog (ChangeType,TableName,"
                                          "RecordUUID,UTFDateTime) VALUES ('R','tblNote','n1',?)"),
                           {QString::fromUtf8(stored)}));
        const ChangeBatch::Result result = write();
        ASSERT_TRUE(result.ok);
        const QString expected =
            DateHelpers::dateStringForDisplayWithFormat(QString::fromUtf8(stored),
                                                        DateHelpers::kHeldDateTimeFormat)
                .value_or(QString());
        EXPECT_EQ(QString::fromUtf8(result.batch.text).split(QStringLiteral("<e+!>")).value(1),
                  expected);
    }
}

// The rows of a batch on its way are sealed: changes made after it was written never merge
// into them and go with the next batch, which carries only them.
TEST_F(BatchFixture, SealedRowsTakeNoLaterChange)
{
    Database &db = project.database;
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO tblNote (NoteUUID, Title) VALUES ('n1', 'A');"
                                       "INSERT INTO tblNote (NoteUUID, Title) VALUES ('n2', 'B')")));
    using DataChangeLog::LogResult;
    const auto log = [&](const char *type, const char *uuid, const char *column = "") {
        return DataChangeLog::logChange(db, QLatin1String(type), QStringLiteral("tblNote"),
                                        QLatin1String(uuid), QLatin1String(column), QString());
    };
    ASSERT_EQ(log("U", "n1", "Title"), LogResult::Changed);
    ASSERT_EQ(log("I", "n2"), LogResult::Changed);
    const ChangeBatch::Result sent = write();
    ASSERT_TRUE(sent.ok);
    ASSERT_TRUE(DataChangeLog::seal(db, sent.batch.lastLogRowId));

    EXPECT_EQ(log("U", "n1", "Title"), LogResult::Changed) << "a row of its own, not a refresh";
    EXPECT_EQ(log("U", "n2", "Title"), LogResult::Changed) << "the sent insert does not cover it";
    EXPECT_EQ(log("D", "n2"), LogResult::Changed) << "partners heard of the insert";
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblDataChangeLog"), 5);

    const ChangeBatch::Result next = write();
    ASSERT_TRUE(next.ok);
    EXPECT_EQ(next.batch.recordCount, 3);
    QString kinds;
    for (const QString &piece : QString::fromUtf8(next.batch.text).mid(2).split("<r+!>"))
        kinds += piece.left(1);
    EXPECT_EQ(kinds, "UUD");
    ASSERT_TRUE(ChangeBatch::removeSentRows(*project.story, sent.batch.lastLogRowId));
    EXPECT_EQ(SyncTest::scalar(db, "SELECT group_concat(ChangeType, '') FROM (SELECT ChangeType "
                                   "FROM tblDataChangeLog ORDER BY DataChangeLogID)"),
              "UUD");

    // A batch the service was never told of opens its rows again.
    ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM tblDataChangeLog")));
    ASSERT_EQ(log("U", "n1", "Width"), LogResult::Changed);
    ASSERT_TRUE(DataChangeLog::seal(db, 1000000));
    ASSERT_TRUE(DataChangeLog::seal(db, 1000000, false));
    EXPECT_EQ(log("U", "n1", "Width"), LogResult::Refreshed);
}
