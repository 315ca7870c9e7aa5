#include "SyncTestSupport.h"
#include "../../core/ProjectFixture.h"

#include "TableDump.h"
#include "core/Database.h"
#include "online/sync/UpdateApply.h"
#include "online/sync/UpdateFile.h"

#include <gtest/gtest.h>

using SyncTest::scalar;

namespace {

UpdateFile::Content readText(const QString &text)
{
    return UpdateFile::read(text.toUtf8(), SyncTest::identity());
}

QString file(const QStringList &records)
{
    QString text = QStringLiteral("+!");
    for (const QString &record : records)
        text += record + QStringLiteral("<r+!>");
    return text;
}

QString col(const char *table, const char *name)
{
    return QString::number(SyncTest::column(QLatin1String(table), QLatin1String(name)));
}

} // namespace

TEST(UpdateFile, FramingEdgeCases)
{
    struct Case {
        const char *text;
        bool ok;
        int records;
    } cases[] = {
        {"+!", true, 0},                     // no record
        {"+!R<e+!>41<e+!>n1<r+!>", true, 1}, // empty piece behind the end skipped
        {"+!R<e+!>41<e+!>n1<r+!>D<e+!>41<e+!>n2<r+!>", true, 2},
        {"+!R<e+!>41<e+!>n1", false, 0},                 // no record end at all
        {"+!R<e+!>41<e+!>n1<r+!>D<e+!>41<e+", false, 0}, // cut short inside a record
        {"+", false, 0},
        {"", false, 0},
        {"##R<e##>41<e##>n1<r##>", true, 1}, // the file names its own divider
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const UpdateFile::Content content = readText(QString::fromLatin1(c.text));
        EXPECT_EQ(content.ok, c.ok);
        EXPECT_EQ(int(content.records.size()), c.records);
    }
    EXPECT_FALSE(UpdateFile::read(QByteArray("+!\xff\xfe<r+!>")).ok) << "no UTF-8";
}

TEST(UpdateFile, RecordsOutsideTheTablesAndColumnsAreSkipped)
{
    const UpdateFile::Content content = readText(file({
        "R<e+!>60<e+!>n1", // past the tables list
        "R<e+!>-1<e+!>n1", "R<e+!>x<e+!>n1",
        "X<e+!>41<e+!>n1",                // unknown kind
        "U<e+!>41<e+!>n1<e+!>99<e+!>v",   // column past the list
        "U<e+!>41<e+!>n1<e+!>0<e+!>v",    // the key is never set
        "U<e+!>41<e+!>n1<e+!>-998<e+!>f", // no thumbnail in notes
        "U<e+!>41<e+!>n1",                // no value
        "I<e+!>41<e+!>n1<e+!>77<v+!>x",   // insert item past the list
        "D<e+!>41<e+!>",                  // no key
        // Attachment files the blob store cannot hold in the container.
        "U<e+!>19<e+!>a1<e+!>-999<e+!>../../x", "U<e+!>19<e+!>a1<e+!>-998<e+!>a/b",
        "U<e+!>19<e+!>a1<e+!>-999<e+!>..", "U<e+!>19<e+!>a1<e+!>-999<e+!>..%2Fx",
        "U<e+!>19<e+!>a1<e+!>-999<e+!>a b",
        "R<e+!>41<e+!>n1",                // good records
        "U<e+!>19<e+!>a1<e+!>-998<e+!>0a1b-c.d_e",
    }));
    ASSERT_TRUE(content.ok);
    EXPECT_EQ(content.skipped, 15);
    ASSERT_EQ(content.records.size(), 2u);
    EXPECT_EQ(content.records[0].kind, QLatin1Char('R'));
    EXPECT_EQ(content.records[1].attachmentName, QStringLiteral("0a1b-c.d_e"));
}

TEST(UpdateFile, InsertTextSplitsOnItsOwnDivider)
{
    const UpdateFile::Content content =
        readText(file({"I<e+!>41<e+!>n1<e+!>4<v##>A<c+!>B<c##>8<v##>12"}));
    ASSERT_TRUE(content.ok);
    ASSERT_EQ(content.records.size(), 1u);
    const auto &columns = content.records[0].columns;
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].number, 4);
    EXPECT_EQ(columns[0].value, QStringLiteral("A<c+!>B"));
    EXPECT_EQ(columns[1].number, 8);
    EXPECT_EQ(columns[1].value, QStringLiteral("12"));
}

namespace {

struct ApplyFixture : ::testing::Test {
    ProjectFixture project;

    void SetUp() override
    {
        ASSERT_TRUE(project.database.exec(QStringLiteral(
            "INSERT INTO tblNote (NoteUUID, Title, Width) VALUES ('n1', 'Old', 5);"
            "INSERT INTO tblNote (NoteUUID, Title, DeletedFlag) VALUES ('n2', 'Gone', 1);"
            "INSERT INTO tblAttachment (AttachmentUUID, Thumbnail) VALUES ('a1', x'00');"
            "INSERT INTO tblSceneCard (SceneCardUUID) VALUES ('s9');"
            "INSERT INTO tblWriter (WriterUUID, MemberUUID, Username, FileOwnerFlag) VALUES "
            "('w1', 'm-o', 'o', 1), ('w3', 'm-p', 'p', 0), ('w4', 'm-q', 'q', 0)")));
    }
    UpdateApply::Result apply(const QStringList &records,
                              const UpdateApply::AttachmentBytes &bytes = {},
                              std::optional<qint64> batch = 7, const QString &member = {})
    {
        UpdateApply::Options options;
        options.lastBatch = batch;
        options.memberUUID = member;
        options.mainStoryUUID = project.story->storyUUID();
        return UpdateApply::apply(project.database, readText(file(records)), bytes, options);
    }
    QString note(const char *column, const char *uuid = "n1")
    {
        return scalar(project.database,
                      QStringLiteral("SELECT %1 FROM tblNote WHERE NoteUUID='%2'")
                          .arg(QLatin1String(column), QLatin1String(uuid)));
    }
    QString batch()
    {
        return scalar(project.database,
                      QStringLiteral("SELECT LastDataSharingBatchIDDownloaded FROM tblStory"));
    }
};

} // namespace

TEST_F(ApplyFixture, EachKindOfRecord)
{
    const QString title = col("tblNote", "Title");
    const QString width = col("tblNote", "Width");
    const QString start = col("tblSceneCard", "StartDateTime");
    const QString end = col("tblSceneCard", "EndDateTime");
    const UpdateApply::Result result =
        apply({"I<e+!>41<e+!>n3<e+!>" + width + "<v+!>99999<c+!>" + title + "<v+!>New",
               "I<e+!>41<e+!>n1<e+!>" + title + "<v+!>Replaced?", // key there: nothing changes
               "U<e+!>41<e+!>n1<e+!>" + title + "<e+!>Changed",
               "U<e+!>41<e+!>n2<e+!>" + title + "<e+!>Still gone", "D<e+!>41<e+!>n1<e+!>group",
               "R<e+!>41<e+!>n2", "B<e+!>19<e+!>a1<e+!>-998<e+!>thumb",
               "U<e+!>51<e+!>s9<e+!>" + start + "<e+!>03/04/2026 05:06:07",
               "U<e+!>51<e+!>s9<e+!>" + end + "<e+!>"},
              {{QStringLiteral("thumb"), QByteArray("PNG")}});
    ASSERT_TRUE(result.ok) << qPrintable(result.error);
    EXPECT_EQ(result.applied, 8);
    EXPECT_EQ(result.unchanged, 1);
    EXPECT_EQ(note("Title", "n3"), "New");
    EXPECT_EQ(note("Width", "n3"), "99999");
    EXPECT_EQ(note("Title"), "Changed");
    EXPECT_EQ(note("DeletedFlag"), "1");
    EXPECT_EQ(note("Title", "n2"), "Still gone");
    EXPECT_EQ(note("DeletedFlag", "n2"), "0");
    EXPECT_EQ(scalar(project.database, "SELECT Thumbnail FROM tblAttachment"), "PNG");
    EXPECT_EQ(scalar(project.database, "SELECT StartDateTime FROM tblSceneCard"),
              "2026-03-04 05:06:07");
    EXPECT_EQ(scalar(project.database, "SELECT EndDateTime FROM tblSceneCard"),
              "0001-01-01 00:00:00");
    EXPECT_EQ(batch(), "7");

    // What the open windows are told: one entry per row written, the last change of state.
    const struct {
        int table;
        const char *key;
        RecordChange change;
        QString column;
    } told[] = {{41, "n3", RecordChange::Inserted, {}},
                {41, "n1", RecordChange::Deleted, title},
                {41, "n2", RecordChange::Restored, title},
                {19, "a1", RecordChange::Updated, col("tblAttachment", "Thumbnail")},
                {51, "s9", RecordChange::Updated, end}};
    EXPECT_EQ(result.changes.source(), RecordChanges::Source::Sync);
    EXPECT_EQ(result.changes.rows().size(), std::size(told));
    for (const auto &row : told) {
        const RecordChangeRow *found = result.changes.find(row.table, QLatin1String(row.key));
        ASSERT_NE(found, nullptr) << row.key;
        EXPECT_EQ(found->change, row.change) << row.key;
        if (!row.column.isEmpty()) {
            EXPECT_TRUE(found->touches(row.column.toInt())) << row.key;
        }
    }
}

TEST_F(ApplyFixture, UpdateOnADeletedRowLeavesItDeleted)
{
    ASSERT_TRUE(apply({"U<e+!>41<e+!>n2<e+!>" + col("tblNote", "Title") + "<e+!>x"}).ok);
    EXPECT_EQ(note("DeletedFlag", "n2"), "1");
}

TEST_F(ApplyFixture, ThumbnailWithoutBytesBecomesNull)
{
    ASSERT_TRUE(apply({"U<e+!>19<e+!>a1<e+!>-998<e+!>missing"}).ok);
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblAttachment WHERE Thumbnail IS NULL"), 1);
}

TEST_F(ApplyFixture, ThisCopysOwnColumnsAreRefused)
{
    const QString story = project.story->storyUUID();
    const UpdateApply::Result result = apply(
        {"U<e+!>58<e+!>" + story + "<e+!>" + col("tblStory", "PublishedUTCDateTime") + "<e+!>",
         "U<e+!>58<e+!>" + story + "<e+!>" + col("tblStory", "LastDataSharingBatchIDDownloaded")
             + "<e+!>999",
         "U<e+!>59<e+!>w1<e+!>" + col("tblWriter", "FileOwnerFlag") + "<e+!>0",
         "I<e+!>59<e+!>w2<e+!>" + col("tblWriter", "FileOwnerFlag") + "<v+!>1<c+!>"
             + col("tblWriter", "Username") + "<v+!>p",
         "U<e+!>59<e+!>w1<e+!>" + col("tblWriter", "Username") + "<e+!>taken",
         "U<e+!>58<e+!>" + story + "<e+!>" + col("tblStory", "Title") + "<e+!>Shared title"},
        {}, std::nullopt);
    ASSERT_TRUE(result.ok);
    // The owner's row changes only in the owner's own copy, and no batch adds a second owner.
    EXPECT_EQ(result.refused, 5);
    EXPECT_EQ(scalar(project.database,
                     "SELECT FileOwnerFlag || Username FROM tblWriter WHERE WriterUUID='w1'"),
              "1o");
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblWriter WHERE WriterUUID='w2'"), 0);
    EXPECT_EQ(scalar(project.database, "SELECT Title FROM tblStory"), "Shared title");
    EXPECT_EQ(batch(), "0");
}

// A value no copy writes for its column's type is refused alone: text in a number column, a
// date that is none, a real that is no finite number (SQLite would bind NaN as NULL).
TEST_F(ApplyFixture, ValuesThatDoNotReadAsTheirTypeAreRefused)
{
    const QString left = col("tblNote", "PercentageLeft");
    const QString top = col("tblNote", "PercentageTop");
    const UpdateApply::Result result =
        apply({"U<e+!>41<e+!>n1<e+!>" + col("tblNote", "Width") + "<e+!>wide",
               "U<e+!>51<e+!>s9<e+!>" + col("tblSceneCard", "StartDateTime") + "<e+!>soon",
               "I<e+!>41<e+!>n8<e+!>" + col("tblNote", "Title") + "<v+!>x<c+!>" + left
                   + "<v+!>nan",
               "U<e+!>41<e+!>n1<e+!>" + top + "<e+!>inf",
               "U<e+!>41<e+!>n1<e+!>" + top + "<e+!>-inf",
               "U<e+!>41<e+!>n1<e+!>" + top + "<e+!>1e39", // beyond single precision
               "U<e+!>41<e+!>n1<e+!>" + left + "<e+!>",
               "U<e+!>41<e+!>n1<e+!>" + col("tblNote", "Title") + "<e+!>Sound"});
    ASSERT_TRUE(result.ok) << qPrintable(result.error);
    EXPECT_EQ(result.refused, 7);
    EXPECT_EQ(result.applied, 1);
    EXPECT_EQ(note("Width"), "5");
    EXPECT_EQ(note("PercentageTop"), "0.0");
    EXPECT_EQ(note("Title"), "Sound");
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblNote WHERE NoteUUID='n8'"), 0);
    EXPECT_EQ(batch(), "7");
}

// A record whose statement still fails is left out alone, with every row it wrote before the
// failure; the rest of the batch and the new batch number are kept, and the windows are told
// only of what stays.
TEST_F(ApplyFixture, ARecordThatFailsIsLeftOutAlone)
{
    ASSERT_TRUE(project.database.exec(QStringLiteral(
        "CREATE TRIGGER refuseWidth BEFORE UPDATE OF Width ON tblNote "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
        "CREATE TRIGGER refuseLink BEFORE INSERT ON tblSceneCardCharacter "
        "WHEN NEW.SceneCardCharacterUUID = 'l-a' BEGIN SELECT RAISE(ABORT, 'refused'); END;"
        "INSERT INTO tblSceneCardCharacter (SceneCardCharacterUUID, SceneCardUUID, "
        "CharacterUUID) VALUES ('l-b', 's1', 'c1')")));
    LogCapture log;
    // The link l-a turns its twin l-b off before its own insert fails.
    const UpdateApply::Result result =
        apply({"U<e+!>41<e+!>n1<e+!>" + col("tblNote", "Title") + "<e+!>Changed",
               "I<e+!>48<e+!>l-a<e+!>" + col("tblSceneCardCharacter", "SceneCardUUID")
                   + "<v+!>s1<c+!>" + col("tblSceneCardCharacter", "CharacterUUID") + "<v+!>c1",
               "U<e+!>41<e+!>n1<e+!>" + col("tblNote", "Width") + "<e+!>6",
               "I<e+!>41<e+!>n7<e+!>" + col("tblNote", "Title") + "<v+!>x"});
    ASSERT_TRUE(result.ok) << qPrintable(result.error);
    EXPECT_EQ(result.applied, 2);
    EXPECT_EQ(result.refused, 2);
    EXPECT_EQ(note("Title"), "Changed");
    EXPECT_EQ(note("Width"), "5");
    EXPECT_EQ(note("Title", "n7"), "x");
    EXPECT_EQ(scalar(project.database,
                     "SELECT group_concat(SceneCardCharacterUUID || DeletedFlag) FROM "
                     "tblSceneCardCharacter"),
              "l-b0");
    EXPECT_EQ(batch(), "7");
    EXPECT_EQ(result.changes.find(48, QStringLiteral("l-b")), nullptr);
    EXPECT_EQ(result.changes.find(48, QStringLiteral("l-a")), nullptr);
    ASSERT_NE(result.changes.find(41, QStringLiteral("n1")), nullptr);
    EXPECT_FALSE(result.changes.find(41, QStringLiteral("n1"))
                     ->touches(col("tblNote", "Width").toInt()));
    EXPECT_TRUE(log.contains(QStringLiteral("Error: a record of tblSceneCardCharacter l-a")));
    EXPECT_TRUE(log.contains(QStringLiteral("Error: a record of tblNote n1")));
}

// A batch may not delete the rows every copy stands on, nor plant this copy's own settings;
// a record whose key matches no row is reported, not passed over.
TEST_F(ApplyFixture, KeyRowsStayAndUnmatchedKeysAreReported)
{
    const QString story = project.story->storyUUID();
    const QString deleted = col("tblWriter", "DeletedFlag");
    const QString key = col("tblSetting", "SettingKey");
    const UpdateApply::Result result = apply(
        {"D<e+!>58<e+!>" + story + "<e+!>group",
         "U<e+!>58<e+!>" + story + "<e+!>" + col("tblStory", "DeletedFlag") + "<e+!>1",
         "D<e+!>59<e+!>w1<e+!>group", "U<e+!>59<e+!>w1<e+!>" + deleted + "<e+!>1",
         "I<e+!>59<e+!>w2<e+!>" + col("tblWriter", "Username") + "<v+!>p",
         "D<e+!>59<e+!>w2<e+!>group", // a partner's row may go
         "U<e+!>41<e+!>gone<e+!>" + col("tblNote", "Title") + "<e+!>x", "R<e+!>41<e+!>gone",
         "I<e+!>18<e+!>s1<e+!>" + key + "<v+!>QMKPendingDataSharingBatch",
         "I<e+!>18<e+!>s2<e+!>" + key + "<v+!>QMKZoom"});
    ASSERT_TRUE(result.ok) << qPrintable(result.error);
    EXPECT_EQ(result.refused, 7);
    EXPECT_EQ(result.applied, 3);
    EXPECT_EQ(scalar(project.database, "SELECT DeletedFlag FROM tblStory"), "0");
    EXPECT_EQ(scalar(project.database,
                     "SELECT group_concat(WriterUUID || DeletedFlag) FROM (SELECT * FROM tblWriter "
                     "ORDER BY WriterUUID)"),
              "w10,w21,w30,w40");
    EXPECT_EQ(scalar(project.database, "SELECT group_concat(SettingUUID) FROM tblSetting"), "s2");
}

// A batch changes a writer row only as its sender's own log could: no copy edits one, the
// owner's copy deletes a partner's on a removal. So an update of any writer row is refused in
// every copy; a delete of the owner's row, of this copy's member's, and in the owner's copy of
// any, too. In a partner's copy a delete of a third partner's row may be the owner's removal.
TEST_F(ApplyFixture, WriterRowsChangeOnlyAsTheirSendersLogCould)
{
    const QString member = col("tblWriter", "MemberUUID");
    const QString username = col("tblWriter", "Username");
    const QString writers = QStringLiteral(
        "SELECT group_concat(WriterUUID || MemberUUID || Username || DeletedFlag) FROM "
        "(SELECT * FROM tblWriter ORDER BY WriterUUID)");
    UpdateApply::Result result = apply({"D<e+!>59<e+!>w4<e+!>group"}, {}, 7, "m-o");
    ASSERT_TRUE(result.ok) << qPrintable(result.error);
    EXPECT_EQ(result.refused, 1) << "the owner's copy takes no removal";
    result = apply({"U<e+!>59<e+!>w3<e+!>" + member + "<e+!>m-q",
                    "U<e+!>59<e+!>w4<e+!>" + username + "<e+!>p",
                    "U<e+!>59<e+!>w4<e+!>" + col("tblWriter", "DeletedFlag") + "<e+!>1",
                    "B<e+!>59<e+!>w3<e+!>" + col("tblWriter", "FirstName") + "<e+!>Eve",
                    "D<e+!>59<e+!>w3<e+!>group", "D<e+!>59<e+!>w1<e+!>group"},
                   {}, 8, "m-p");
    ASSERT_TRUE(result.ok) << qPrintable(result.error);
    EXPECT_EQ(result.refused, 6);
    EXPECT_EQ(scalar(project.database, writers), "w1m-oo0,w3m-pp0,w4m-qq0");
    result = apply({"D<e+!>59<e+!>w4<e+!>group"}, {}, 9, "m-p");
    EXPECT_EQ(result.applied, 1) << "the owner's removal of a third partner";
    EXPECT_EQ(scalar(project.database, writers), "w1m-oo0,w3m-pp0,w4m-qq1");
    EXPECT_EQ(batch(), "9");
}

// Both copies linked the same character to the same scene: in each the link with the lower key
// stays live and the other is kept deleted, whichever arrives where.
TEST_F(ApplyFixture, TheSameSceneLinkFromTwoCopiesStaysOneLiveLink)
{
    ASSERT_TRUE(project.database.exec(QStringLiteral(
        "INSERT INTO tblSceneCardCharacter (SceneCardCharacterUUID, SceneCardUUID, CharacterUUID) "
        "VALUES ('l-b', 's1', 'c1'), ('l-c', 's2', 'c1')")));
    const QString scene = col("tblSceneCardCharacter", "SceneCardUUID");
    const QString character = col("tblSceneCardCharacter", "CharacterUUID");
    const auto link = [&](const char *uuid, const char *sceneUUID) {
        return "I<e+!>48<e+!>" + QLatin1String(uuid) + "<e+!>" + scene + "<v+!>"
               + QLatin1String(sceneUUID) + "<c+!>" + character + "<v+!>c1";
    };
    ASSERT_TRUE(apply({link("l-a", "s1"), link("l-d", "s2"), link("l-e", "s3")}).ok);
    EXPECT_EQ(scalar(project.database,
                     "SELECT group_concat(SceneCardCharacterUUID || DeletedFlag) FROM (SELECT * "
                     "FROM tblSceneCardCharacter ORDER BY SceneCardCharacterUUID)"),
              "l-a0,l-b1,l-c0,l-d1,l-e0");
}

// The link a partner's insert turned off is told as deleted, beside the inserts.
TEST_F(ApplyFixture, ALinkTurnedOffIsToldAsDeleted)
{
    ASSERT_TRUE(project.database.exec(QStringLiteral(
        "INSERT INTO tblSceneCardCharacter (SceneCardCharacterUUID, SceneCardUUID, CharacterUUID) "
        "VALUES ('l-b', 's1', 'c1')")));
    const UpdateApply::Result result =
        apply({"I<e+!>48<e+!>l-a<e+!>" + col("tblSceneCardCharacter", "SceneCardUUID")
               + "<v+!>s1<c+!>" + col("tblSceneCardCharacter", "CharacterUUID") + "<v+!>c1"});
    ASSERT_TRUE(result.ok);
    ASSERT_NE(result.changes.find(48, QStringLiteral("l-b")), nullptr);
    EXPECT_EQ(result.changes.find(48, QStringLiteral("l-b"))->change, RecordChange::Deleted);
    ASSERT_NE(result.changes.find(48, QStringLiteral("l-a")), nullptr);
    EXPECT_EQ(result.changes.find(48, QStringLiteral("l-a"))->change, RecordChange::Inserted);
}

// A real travels as a decimal text and is read in single precision, as every copy reads it.
TEST_F(ApplyFixture, RealsAreReadInSinglePrecision)
{
    ASSERT_TRUE(apply({"U<e+!>41<e+!>n1<e+!>" + col("tblNote", "PercentageLeft") + "<e+!>0.100000"}).ok);
    Statement read(project.database,
                   QStringLiteral("SELECT PercentageLeft FROM tblNote WHERE NoteUUID='n1'"));
    ASSERT_TRUE(read.stepRow());
    EXPECT_EQ(read.columnReal(0), double(0.1f));
}

// No copy's log holds a change of the columns that tie a record to its story, its board or the
// record it belongs to, nor a second main story: each is refused alone, and the project stays
// one project that every copy opens.
TEST_F(ApplyFixture, RecordsStayWithTheirStoryBoardAndOwner)
{
    const QString story = project.story->storyUUID();
    ASSERT_TRUE(project.database.exec(QStringLiteral(
        "INSERT INTO tblStory (StoryUUID, StoryGroupUUID, StoryNumber) VALUES ('m1', 'g1', 1);"
        "INSERT INTO tblEntityNote (EntityNoteUUID, EntityType, EntityUUID) VALUES ('e1', 1, 'c1');"
        "INSERT INTO tblBoardLabel (BoardLabelUUID, BoardUUID) VALUES ('b1', 'board');"
        "INSERT INTO tblSceneCardCharacter (SceneCardCharacterUUID, SceneCardUUID, CharacterUUID) "
        "VALUES ('l1', 's9', 'c1')")));
    const QString group = col("tblStory", "StoryGroupUUID");
    const UpdateApply::Result result = apply(
        {"U<e+!>41<e+!>n1<e+!>" + col("tblNote", "StoryUUID") + "<e+!>another-story",
         "U<e+!>58<e+!>" + story + "<e+!>" + group + "<e+!>g1",
         "U<e+!>58<e+!>m1<e+!>" + group + "<e+!>",
         "U<e+!>58<e+!>m1<e+!>" + group + "<e+!>g2",
         "I<e+!>58<e+!>second<e+!>" + col("tblStory", "Title") + "<v+!>Second",
         "I<e+!>58<e+!>also<e+!>" + col("tblStory", "Title") + "<v+!>Also<c+!>" + group + "<v+!>",
         "U<e+!>36<e+!>e1<e+!>" + col("tblEntityNote", "EntityUUID") + "<e+!>c2",
         "U<e+!>36<e+!>e1<e+!>" + col("tblEntityNote", "EntityType") + "<e+!>2",
         "U<e+!>28<e+!>b1<e+!>" + col("tblBoardLabel", "BoardUUID") + "<e+!>other-board",
         "U<e+!>48<e+!>l1<e+!>" + col("tblSceneCardCharacter", "SceneCardUUID") + "<e+!>s8",
         // An episode of a partner's copy, and an edit of the main story, are taken.
         "I<e+!>58<e+!>m2<e+!>" + col("tblStory", "Title") + "<v+!>Two<c+!>" + group + "<v+!>g1",
         "U<e+!>58<e+!>" + story + "<e+!>" + col("tblStory", "Title") + "<e+!>Renamed"});
    ASSERT_TRUE(result.ok) << qPrintable(result.error);
    EXPECT_EQ(result.refused, 10);
    EXPECT_EQ(result.applied, 2);
    EXPECT_EQ(note("StoryUUID"), "");
    EXPECT_EQ(scalar(project.database,
                     "SELECT group_concat(StoryUUID || ':' || StoryGroupUUID, ' ') FROM (SELECT * "
                     "FROM tblStory ORDER BY StoryGroupUUID, StoryUUID)"),
              story + ": m1:g1 m2:g1");
    EXPECT_EQ(scalar(project.database, "SELECT EntityType || EntityUUID FROM tblEntityNote"), "1c1");
    EXPECT_EQ(scalar(project.database, "SELECT BoardUUID FROM tblBoardLabel"), "board");
    EXPECT_EQ(scalar(project.database, "SELECT SceneCardUUID FROM tblSceneCardCharacter"), "s9");
    EXPECT_EQ(Story::createWithDatabase(project.database)->title(), "Renamed");
}

// Writer rows come from the service's membership, and only the owner's copy adds one, on an
// invitation: the owner's copy refuses a new writer row, unless the file is a whole project's,
// which holds the owner's own invitations (and removals); the owner's own invitation coming back
// changes nothing. A partner's copy cannot tell an inserted row from the owner's invitation and
// takes it.
TEST_F(ApplyFixture, OnlyTheOwnersCopyRefusesAnInsertedWriter)
{
    const auto writer = [](const char *uuid) {
        return "I<e+!>59<e+!>" + QLatin1String(uuid) + "<e+!>" + col("tblWriter", "MemberUUID")
               + "<v+!>m-x<c+!>" + col("tblWriter", "Username") + "<v+!>x";
    };
    const auto present = [this](const char *uuid) {
        return project.count(QStringLiteral("SELECT COUNT(*) FROM tblWriter WHERE WriterUUID='%1' "
                                            "AND DeletedFlag=0")
                                 .arg(QLatin1String(uuid)));
    };
    UpdateApply::Result result = apply({writer("w9"), writer("w3")}, {}, 7, "m-o");
    ASSERT_TRUE(result.ok) << qPrintable(result.error);
    EXPECT_EQ(result.refused, 1);
    EXPECT_EQ(result.unchanged, 1);
    EXPECT_EQ(present("w9"), 0);
    result = apply({writer("w9")}, {}, 8, "m-p");
    EXPECT_EQ(result.applied, 1);
    EXPECT_EQ(present("w9"), 1);

    UpdateApply::Options whole;
    whole.memberUUID = QStringLiteral("m-o");
    whole.wholeProject = true;
    result = UpdateApply::apply(project.database,
                                readText(file({writer("w8"), "D<e+!>59<e+!>w4<e+!>group"})), {},
                                whole);
    EXPECT_EQ(result.applied, 2);
    EXPECT_EQ(present("w8"), 1);
    EXPECT_EQ(present("w4"), 0);
}

// A last batch number lower than the one applied before is logged and kept out; the records
// are applied.
TEST_F(ApplyFixture, TheLastBatchNumberNeverGoesBack)
{
    const QString title = "U<e+!>41<e+!>n1<e+!>" + col("tblNote", "Title") + "<e+!>";
    const struct {
        qint64 sent;
        const char *stored;
        bool logged;
    } steps[] = {{9, "9", false}, {5, "9", true}, {9, "9", false}, {12, "12", false}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.sent);
        LogCapture log;
        const UpdateApply::Result result =
            apply({title + QString::number(step.sent)}, {}, step.sent);
        ASSERT_TRUE(result.ok) << qPrintable(result.error);
        EXPECT_EQ(note("Title"), QString::number(step.sent));
        EXPECT_EQ(batch(), step.stored);
        EXPECT_EQ(result.lastBatch, QString::fromLatin1(step.stored).toLongLong());
        EXPECT_EQ(log.contains(QStringLiteral("is lower than batch")), step.logged);
    }
}
