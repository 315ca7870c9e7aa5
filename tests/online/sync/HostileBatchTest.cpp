// Batches a modified partner's client could send, each sent by a third partner through the
// stand-in and the blob store engine, and taken by the owner's and a partner's own fetch: none
// may stop a copy taking changes, damage a file or take a partner off the sync.
#include "Standin.h"
#include "SyncTestSupport.h"
#include "TableDump.h"
#include "TestSupport.h"

#include "core/ChangeContext.h"
#include "core/DataChangeLog.h"
#include "core/Database.h"
#include "core/SharedChanges.h"
#include "core/Story.h"
#include "core/StoryDatabaseTables.h"
#include "core/TableInfo.h"
#include "online/ServiceScrambler.h"
#include "online/sync/BlobStore.h"
#include "online/sync/ProjectDownload.h"
#include "online/sync/ProjectSync.h"
#include "online/sync/SharingRules.h"
#include "projectfile/ProjectFile.h"
#include "records/project/Writer.h"

#include <QUuid>

#include <sqlite3.h>

#include <gtest/gtest.h>

using SyncTest::scalar;

namespace {

using Standin::Member;
using Standin::newMember;

SyncSettings settings()
{
    return SyncSettings{Standin::blobHost(), QStringLiteral("support@example.invalid"),
                        QStringLiteral("4.0.1")};
}

// A copy of the shared project on its own file, run through its own sync as its window runs
// it; a run whose file changed is opened again.
struct Copy {
    Member member;
    QString path;
    std::unique_ptr<ProjectFile> project;
    std::unique_ptr<ProjectSync> sync;
    ServiceClient *client = nullptr;

    void attach(ServiceClient &with)
    {
        client = &with;
        sync = std::make_unique<ProjectSync>(
            *project, with, SyncAccount{member.uuid, member.username, "F", "L"}, settings());
    }
    SyncOutcome run(void (ProjectSync::*command)())
    {
        std::optional<SyncOutcome> outcome;
        QObject::connect(sync.get(), &ProjectSync::finished, sync.get(),
                         [&outcome](const SyncOutcome &o) { outcome = o; });
        (sync.get()->*command)();
        EXPECT_TRUE(spinUntil([&] { return outcome.has_value(); }, 120000));
        QObject::disconnect(sync.get(), &ProjectSync::finished, nullptr, nullptr);
        if (outcome && outcome->reopen) {
            sync.reset();
            project.reset();
            project = ProjectFile::open(path);
            EXPECT_TRUE(project) << "the file no longer opens";
            if (project)
                attach(*client);
        }
        return outcome.value_or(SyncOutcome{});
    }
    QString value(const QString &sql) { return scalar(project->database(), sql); }
    // The tables as they stand, the last batch number left out.
    // Each of also runs on the dumped copy first (values that changed on purpose, set alike).
    QString dump(TempFolder &folder, const QStringList &also = {})
    {
        const QString copy = folder.path(QUuid::createUuid().toString(QUuid::WithoutBraces));
        EXPECT_TRUE(project->database().run(QStringLiteral("VACUUM INTO ?"), {copy}));
        {
            Database database;
            EXPECT_TRUE(database.open(copy));
            EXPECT_TRUE(database.exec(QStringLiteral(
                "UPDATE tblStory SET LastDataSharingBatchIDDownloaded=0, Title='', Subtitle=''")));
            for (const QString &sql : also)
                EXPECT_TRUE(database.exec(sql)) << qPrintable(sql);
        }
        return tableDump(copy, {QStringLiteral("tblDataChangeLog")});
    }
    QString lastBatch() { return value(QStringLiteral("SELECT LastDataSharingBatchIDDownloaded "
                                                      "FROM tblStory WHERE StoryGroupUUID=''")); }
    // An edit of the story row as its window saves it: it is logged while the file is published.
    void editStory(void (Story::*set)(const QString &), const QString &text)
    {
        Story &main = project->story();
        (main.*set)(text);
        ChangeContext none;
        ASSERT_TRUE(main.save(none));
        EXPECT_NE(value(QStringLiteral("SELECT COUNT(*) FROM tblDataChangeLog WHERE RecordUUID='%1'")
                            .arg(main.storyUUID())),
                  "0")
            << "the story's edit is logged";
    }
    // The members of the live writer rows, as the partner list shows them.
    QStringList writers()
    {
        QStringList members = value(QStringLiteral("SELECT group_concat(MemberUUID, ' ') FROM "
                                                   "tblWriter WHERE DeletedFlag=0"))
                                  .split(QLatin1Char(' '));
        members.sort();
        return members;
    }
};

// One record of a change batch as a copy writes it: kind, time, table number, key, the rest.
QString batchRecord(const char *kind, const char *table, const QString &uuid,
                    const QStringList &rest = {})
{
    QStringList elements{QLatin1String(kind), QStringLiteral("03/04/2026 05:06:07"),
                         QString::number(SyncTest::tableNumber(QLatin1String(table))), uuid};
    QString text = (elements + rest).join(QStringLiteral("<e+!>"));
    if (text.endsWith(QLatin1String("<e+!>")))
        text += QStringLiteral("<e+!>");
    return text;
}

QString update(const char *table, const QString &uuid, const char *column, const QString &value)
{
    return batchRecord(
        "U", table, uuid,
        {QString::number(SyncTest::column(QLatin1String(table), QLatin1String(column))), value});
}

QString insert(const char *table, const QString &uuid,
               const std::vector<std::pair<const char *, QString>> &columns)
{
    QStringList items;
    for (const auto &[column, value] : columns)
        items << QString::number(SyncTest::column(QLatin1String(table), QLatin1String(column)))
                     + QStringLiteral("<v+!>") + value;
    return batchRecord("I", table, uuid, {items.join(QStringLiteral("<c+!>"))});
}

QString note(const QString &story, const QString &uuid, const QString &title)
{
    return insert("tblNote", uuid, {{"StoryUUID", story}, {"Title", title}});
}

struct AttachmentFile {
    QString name;
    QByteArray bytes;
};

bool put(ServiceClient &client, const QUrl &url, const QByteArray &bytes)
{
    std::optional<bool> taken;
    BlobStore::put(client, url, bytes, nullptr,
                   [&taken](const BlobStore::Transfer &put) { taken = put.ok; });
    EXPECT_TRUE(spinUntil([&] { return taken.has_value(); }, 60000));
    return taken.value_or(false);
}

struct HostileBatch : ::testing::Test {
    std::unique_ptr<ServiceClient> client = Standin::client();
    TempFolder folder;
    Copy owner, partner;
    Member third;
    QString story;
    int partners = 0;

    void SetUp() override
    {
        ASSERT_FALSE(Standin::address().isEmpty()) << "no stand-in runs";
        ASSERT_FALSE(Standin::blobHost().isEmpty()) << "no blob store engine runs";
        owner.member = newMember(*client, "owner");
        owner.path = folder.path(QStringLiteral("owner.qmkiv"));
        {
            Database database;
            ASSERT_TRUE(database.open(owner.path));
            ASSERT_TRUE(StoryDatabaseTables::createTablesInDatabase(database).ok);
            ASSERT_TRUE(StoryDatabaseTables::updateTablesInDatabase(database).ok);
            Story main;
            main.setTitle(QStringLiteral("Shared Story"));
            main.setDatabaseVersion(StoryDatabaseTables::kCurrentVersion);
            ChangeContext none;
            ASSERT_TRUE(main.insertIntoDatabase(database, true, none));
            main.finalizeAllStoryStatements();
            ASSERT_TRUE(database.exec(
                QStringLiteral(
                    "INSERT INTO tblNote (NoteUUID, StoryUUID, Title) VALUES ('n1', '%1', "
                    "'Shared note');"
                    "INSERT INTO tblStory (StoryUUID, StoryGroupUUID, StoryNumber, Title) VALUES "
                    "('m1', 'g1', 1, 'Episode');"
                    "INSERT INTO tblCharacter (CharacterUUID) VALUES ('c1');"
                    "INSERT INTO tblSceneCard (SceneCardUUID, StoryUUID) VALUES ('s1', '%1');"
                    "INSERT INTO tblSceneCardCharacter (SceneCardCharacterUUID, SceneCardUUID, "
                    "CharacterUUID) VALUES ('l1', 's1', 'c1');"
                    "INSERT INTO tblBoard (BoardUUID, EntityUUID, BoardWidth, BoardHeight) "
                    "VALUES ('b1', '%1', 7500, 1000);"
                    "INSERT INTO tblAttachment (AttachmentUUID, Title) VALUES ('a1', 'Picture')")
                    .arg(main.storyUUID())));
        }
        owner.project = ProjectFile::open(owner.path);
        ASSERT_TRUE(owner.project);
        owner.attach(*client);
        const SyncOutcome published = owner.run(&ProjectSync::publish);
        ASSERT_TRUE(published.ok) << qPrintable(published.message);
        story = owner.project->story().storyUUID();
        third = invite("third");
        partner = downloadedPartner();
        ASSERT_TRUE(partner.project);
    }

    // A new member whom the owner invited and who accepted; the owner's copy holds its writer
    // row once the owner pushes.
    Member invite(const char *prefix)
    {
        Member member = newMember(*client, prefix);
        const ServiceReply invited = Standin::call(*client, ServiceOperation::inviteWritingPartner,
                                                   {{"QMK4MemberUUID", owner.member.uuid},
                                                    {"QMKStoryUUID", story},
                                                    {"QMKUsername", member.username}});
        EXPECT_TRUE(invited.isSuccess());
        EXPECT_TRUE(
            SharingRules::addInvitedPartner(owner.project->story(), invited, member.username));
        const ServiceReply invitations = Standin::call(
            *client, ServiceOperation::getUnacceptedInvitations,
            {{"QMK4MemberUUID", member.uuid}, {"QMKUsername", ""}, {"QMKPassword", ""}});
        const auto records = invitations.records(6);
        EXPECT_EQ(records.size(), 1u);
        if (!records.empty()) {
            EXPECT_TRUE(Standin::call(*client, ServiceOperation::acceptInvitation,
                                      {{"QMK4WritingPartnerID", records[0][0]},
                                       {"QMK4MemberUUID", member.uuid},
                                       {"QMKStoryUUID", story}})
                            .isSuccess());
        }
        return member;
    }

    // A new partner: invited, the owner pushes, and the partner downloads the project.
    Copy downloadedPartner()
    {
        Copy copy;
        copy.member = invite("partner");
        copy.path = folder.path(QStringLiteral("partner%1.qmkiv").arg(++partners));
        const SyncOutcome pushed = owner.run(&ProjectSync::publish);
        EXPECT_TRUE(pushed.ok) << qPrintable(pushed.message);
        ProjectDownload download(
            *client, SyncAccount{copy.member.uuid, copy.member.username, "", ""}, settings());
        std::optional<SyncOutcome> outcome;
        QObject::connect(&download, &ProjectDownload::finished, &download,
                         [&outcome](const SyncOutcome &o) { outcome = o; });
        download.download(story, copy.path, {});
        EXPECT_TRUE(spinUntil([&] { return outcome.has_value(); }, 120000));
        EXPECT_TRUE(outcome && outcome->ok) << qPrintable(outcome ? outcome->message : "");
        if (!outcome || !outcome->ok)
            return copy;
        copy.project = ProjectFile::open(copy.path);
        EXPECT_TRUE(copy.project) << "the downloaded file does not open";
        if (copy.project)
            copy.attach(*client);
        return copy;
    }

    // Sends the records as one change batch of the third partner, as a modified client could:
    // the container, the puts of the batch and of its attachment files, and the parse.
    void send(const QStringList &records, const std::vector<AttachmentFile> &files = {})
    {
        const ServiceScrambler &scrambler = ServiceScrambler::standard();
        QString text = QStringLiteral("+!");
        for (const QString &record : records)
            text += scrambler.encrypt(record) + scrambler.encrypt(QStringLiteral("<r+!>"));
        const QString container = BlobStore::newName();
        const QString file = BlobStore::newName();
        const ServiceReply prepared = Standin::call(*client, ServiceOperation::prepareToSendUpdate,
                                                    {{"QMK4MemberUUID", third.uuid},
                                                     {"QMKStoryUUID", story},
                                                     {"QMKContainerUUID", container}});
        const std::optional<QString> query = BlobStore::signatureQuery(prepared.field(1));
        ASSERT_TRUE(query);
        ASSERT_TRUE(put(*client, BlobStore::address(Standin::blobHost(), container, file, *query),
                        text.toUtf8()));
        // Names no sound copy makes, so built by hand.
        for (const AttachmentFile &attachment : files)
            ASSERT_TRUE(put(*client,
                            QUrl(QStringLiteral("https://") + Standin::blobHost() + '/' + container
                                 + '/' + attachment.name + '?' + *query),
                            attachment.bytes));
        const ServiceReply parsed = Standin::call(*client, ServiceOperation::parseUpdateFile,
                                                  {{"QMKStoryUUID", story},
                                                   {"QMKPublishBatchUUID", BlobStore::newName()},
                                                   {"QMK4MemberUUID", third.uuid},
                                                   {"QMKContainerUUID", container},
                                                   {"QMKPublishedFileUUID", file}},
                                                  60000);
        ASSERT_TRUE(parsed.isSuccess()) << qPrintable(parsed.fields().join('|'));
    }

    // Every partner is still a writer of the project in each copy that holds its row, and in
    // its own copy the member the toolbar and the change check go by.
    void expectEveryoneAMember(Copy &copy)
    {
        Story &project = copy.project->story();
        EXPECT_TRUE(Writer::userIsFileOwner(project, owner.member.uuid));
        EXPECT_TRUE(Writer::userIsMember(project, owner.member.uuid));
        EXPECT_TRUE(Writer::userIsMember(project, partner.member.uuid));
        EXPECT_TRUE(Writer::userIsMember(project, third.uuid));
        EXPECT_FALSE(Writer::userIsFileOwner(project, partner.member.uuid));
        EXPECT_FALSE(Writer::userIsFileOwner(project, third.uuid));
        EXPECT_EQ(copy.value(QStringLiteral("SELECT Username FROM tblWriter WHERE MemberUUID='%1'")
                                 .arg(partner.member.uuid)),
                  partner.member.username);
    }
};

} // namespace

// Each hostile record stands between two sound ones of the same batch: both copies' fetches
// succeed, the sound records are applied, the hostile one changes nothing and is logged, the
// files open, every record stays in its story, every partner stays a member and no one else
// becomes one, the story's own edits go on being logged and reach the other copy, the last batch
// number never goes back, and a new partner's download takes the lot.
TEST_F(HostileBatch, NoRecordStopsACopyOrTakesAPartnerOff)
{
    const QString partnerRow = partner.value(QStringLiteral(
        "SELECT WriterUUID FROM tblWriter WHERE MemberUUID='%1'").arg(partner.member.uuid));
    ASSERT_FALSE(partnerRow.isEmpty());
    QStringList members{owner.member.uuid, partner.member.uuid, third.uuid};
    members.sort();
    const QString ghost = QStringLiteral("hostile-writer");
    // A second link of the scene and character, which every copy keeps deleted beside the live
    // one (publishing purged deleted rows).
    ASSERT_NO_FATAL_FAILURE(send({insert("tblSceneCardCharacter", "l2",
                                         {{"SceneCardUUID", "s1"}, {"CharacterUUID", "c1"}})}));
    for (Copy *copy : {&owner, &partner}) {
        ASSERT_TRUE(copy->run(&ProjectSync::downloadChanges).ok);
        ASSERT_EQ(copy->value(QStringLiteral("SELECT group_concat(SceneCardCharacterUUID || "
                                             "DeletedFlag) FROM tblSceneCardCharacter")),
                  "l10,l21");
    }
    const struct Case {
        const char *what;
        QString record;
        QString logged; // a fragment of the log line that tells of the refusal
        std::vector<AttachmentFile> files = {};
        // A writer row the owner's copy refuses; elsewhere it cannot be told from the owner's
        // invitation, so a partner's copy takes it.
        bool partnerTakes = false;
    } cases[] = {
        {"a real that is no number breaks NOT NULL",
         insert("tblNote", "hostile-nan", {{"Title", "x"}, {"PercentageLeft", "nan"}}),
         "hostile-nan"},
        {"an infinite real", update("tblNote", "n1", "PercentageTop", "inf"), "n1"},
        {"text in a number column", update("tblNote", "n1", "Width", "wide"), "n1"},
        {"text in a real column", update("tblNote", "n1", "PercentageLeft", "left"), "n1"},
        {"an update of a row of another table", update("tblNote", "c1", "Title", "x"), "c1"},
        {"another partner's member", update("tblWriter", partnerRow, "MemberUUID", third.uuid),
         partnerRow},
        {"another partner's user name",
         update("tblWriter", partnerRow, "Username", third.username), partnerRow},
        {"another partner's row deleted", batchRecord("D", "tblWriter", partnerRow, {"group"}),
         partnerRow},
        // "../../x" as an address carries it past the normalising of its path.
        {"an attachment file outside its container",
         batchRecord("U", "tblAttachment", "a1", {"-999", "..%2F..%2Fx"}), "..%2F..%2Fx",
         {{"..%2F..%2Fx", "bytes"}}},
        {"an attachment file in a folder",
         batchRecord("U", "tblAttachment", "a1", {"-998", "a/b"}), "a/b", {{"a/b", "bytes"}}},
        {"the main story moved into a group",
         update("tblStory", story, "StoryGroupUUID", QStringLiteral("hostile-group")), story},
        {"a second main story", insert("tblStory", "hostile-story", {{"Title", "Second"}}),
         "hostile-story"},
        {"an episode made a main story", update("tblStory", "m1", "StoryGroupUUID", QString()),
         "m1"},
        {"a note moved out of the story", update("tblNote", "n1", "StoryUUID", "other-story"),
         "n1"},
        {"an episode moved to another group", update("tblStory", "m1", "StoryGroupUUID", "g2"),
         "m1"},
        // The kind of the movie's story: a series layout, or none, with every record out of
        // reach.
        {"the main story's kind", update("tblStory", story, "StoryFileType", "1"), story},
        {"the main story's project type", update("tblStory", story, "ProjectType", "-1"), story},
        {"the main story's creation date",
         update("tblStory", story, "CreatedUTCDateTime", "03/04/2026 05:06:07"), story},
        // A deleted link of a scene and character brought back beside its live twin.
        {"a scene link's deleted flag", update("tblSceneCardCharacter", "l2", "DeletedFlag", "0"),
         "l2"},
        {"a board far beyond the resize panel's largest side",
         update("tblBoard", "b1", "BoardWidth", "2000000000"), "b1"},
        {"a board of a negative side", update("tblBoard", "b1", "BoardHeight", "-50"), "b1"},
        {"a writer the service does not know",
         insert("tblWriter", ghost,
                {{"StoryUUID", story}, {"MemberUUID", ghost}, {"FileOwnerFlag", "0"},
                 {"Username", ghost}, {"InvitedUTCDateTime", "03/04/2026 05:06:07"},
                 {"AcceptedUTCDateTime", "03/04/2026 05:06:07"}}),
         ghost, {}, true},
    };
    int k = 0;
    for (const Case &hostile : cases) {
        SCOPED_TRACE(hostile.what);
        ++k;
        const QString before = QStringLiteral("sound-%1-before").arg(k);
        const QString after = QStringLiteral("sound-%1-after").arg(k);
        const QString ownerBefore = owner.dump(folder), partnerBefore = partner.dump(folder);
        // Each copy edits the story row, which its next fetch pushes first.
        const QString ownerEdit = QStringLiteral("owner %1").arg(k);
        const QString partnerEdit = QStringLiteral("partner %1").arg(k);
        ASSERT_NO_FATAL_FAILURE(owner.editStory(&Story::setSubtitle, ownerEdit));
        ASSERT_NO_FATAL_FAILURE(partner.editStory(&Story::setTitle, partnerEdit));
        ASSERT_NO_FATAL_FAILURE(send(
            {note(story, before, "Sound"), hostile.record, note(story, after, "Sound")},
            hostile.files));
        for (Copy *copy : {&owner, &partner}) {
            SCOPED_TRACE(qPrintable(copy->path));
            const bool takes = hostile.partnerTakes && copy == &partner;
            const qint64 lastBatch = copy->lastBatch().toLongLong();
            LogCapture log;
            const SyncOutcome fetched = copy->run(&ProjectSync::downloadChanges);
            EXPECT_TRUE(fetched.ok) << qPrintable(fetched.message);
            ASSERT_TRUE(copy->project) << "the file no longer opens";
            EXPECT_GE(copy->lastBatch().toLongLong(), lastBatch);
            EXPECT_EQ(copy->value(QStringLiteral("SELECT COUNT(*) FROM tblNote WHERE NoteUUID "
                                                 "IN ('%1', '%2') AND Title='Sound'")
                                      .arg(before, after)),
                      "2")
                << "the sound records of the batch";
            if (!takes) {
                EXPECT_TRUE(log.contains(QStringLiteral("Error: ")) && log.contains(hostile.logged))
                    << qPrintable(log.lines().join('\n'));
            } else {
                EXPECT_EQ(copy->value(QStringLiteral("SELECT COUNT(*) FROM tblWriter WHERE "
                                                     "WriterUUID='%1'").arg(ghost)),
                          "1");
                ASSERT_TRUE(copy->project->database().run(
                    QStringLiteral("DELETE FROM tblWriter WHERE WriterUUID=?"), {ghost}));
            }
            // Every record stays in its story.
            EXPECT_EQ(copy->value(QStringLiteral("SELECT COUNT(*) FROM tblNote WHERE StoryUUID "
                                                 "IS NOT '%1'").arg(story)),
                      "0");
            // Nothing but the two sound notes and the story's own edits changed.
            ASSERT_TRUE(copy->project->database().run(
                QStringLiteral("DELETE FROM tblNote WHERE NoteUUID IN (?, ?)"), {before, after}));
            const QString now = copy->dump(folder);
            const QString &then = copy == &owner ? ownerBefore : partnerBefore;
            EXPECT_EQ(now, then) << qPrintable(dumpDifference(then, now));
            expectEveryoneAMember(*copy);
            EXPECT_TRUE(Writer::userIsMember(copy->project->story(), copy->member.uuid));
            EXPECT_EQ(copy->writers(), members) << "the partner list shows the service's members";
            EXPECT_TRUE(copy->project->story().hasStoryBeenPubished());
        }
        // The owner's edit reached the partner in this round; the partner's reaches the owner
        // with the owner's next fetch.
        EXPECT_EQ(partner.project->story().subtitle(), ownerEdit);
        if (k > 1) {
            EXPECT_EQ(owner.project->story().title(), QStringLiteral("partner %1").arg(k - 1));
        }
    }
    // The copies still take changes both ways, and a new partner takes the whole project.
    ASSERT_TRUE(owner.project->database().run(
        QStringLiteral("UPDATE tblNote SET Title='Owner' WHERE NoteUUID='n1'")));
    ASSERT_NE(DataChangeLog::logChange(owner.project->database(), QStringLiteral("U"),
                                       QStringLiteral("tblNote"), QStringLiteral("n1"),
                                       QStringLiteral("Title"), QString()),
              DataChangeLog::LogResult::Failed);
    Copy newcomer = downloadedPartner(); // the owner pushes first
    ASSERT_TRUE(newcomer.project);
    EXPECT_EQ(newcomer.value(QStringLiteral("SELECT COUNT(*) FROM tblNote WHERE Title='Sound'")),
              QString::number(2 * k));
    EXPECT_EQ(newcomer.value(QStringLiteral("SELECT Title FROM tblNote WHERE NoteUUID='n1'")),
              "Owner");
    EXPECT_TRUE(Writer::userIsFileOwner(newcomer.project->story(), owner.member.uuid));
    EXPECT_TRUE(Writer::userIsMember(newcomer.project->story(), newcomer.member.uuid));
    // A copy that is neither the owner's nor the partner's keeps who the partner is; the delete
    // there may be the owner's removal, which the update file does not tell from a partner's.
    EXPECT_EQ(newcomer.value(QStringLiteral("SELECT MemberUUID || ' ' || Username FROM tblWriter "
                                            "WHERE WriterUUID='%1'")
                                 .arg(partnerRow)),
              partner.member.uuid + ' ' + partner.member.username);
    const SyncOutcome fetched = partner.run(&ProjectSync::downloadChanges);
    EXPECT_TRUE(fetched.ok) << qPrintable(fetched.message);
    EXPECT_EQ(partner.value(QStringLiteral("SELECT Title FROM tblNote WHERE NoteUUID='n1'")),
              "Owner");
    expectEveryoneAMember(owner);
    expectEveryoneAMember(partner);
}

// A 5 MiB note title in its varchar(50) column is a value the window takes from its own writer
// too: both copies take it, their files open, the copies go on taking changes both ways, the
// title itself travels back, and a new partner's download takes it.
TEST_F(HostileBatch, AnOversizedValueStopsNoCopy)
{
    const QString title(5 * 1024 * 1024, QLatin1Char('t'));
    const QString length = QStringLiteral("SELECT length(Title) FROM tblNote WHERE NoteUUID='n1'");
    ASSERT_NO_FATAL_FAILURE(send({update("tblNote", "n1", "Title", title), note(story, "sound", "Sound")}));
    for (Copy *copy : {&owner, &partner}) {
        SCOPED_TRACE(qPrintable(copy->path));
        const SyncOutcome fetched = copy->run(&ProjectSync::downloadChanges);
        EXPECT_TRUE(fetched.ok) << qPrintable(fetched.message);
        ASSERT_TRUE(copy->project);
        EXPECT_EQ(copy->value(length), QString::number(title.size()));
        EXPECT_EQ(copy->value(QStringLiteral("SELECT Title FROM tblNote WHERE NoteUUID='sound'")),
                  "Sound");
    }
    // The owner moves the note and pushes it to a new partner and to the partner.
    ASSERT_TRUE(owner.project->database().run(
        QStringLiteral("UPDATE tblNote SET Width=7 WHERE NoteUUID='n1'")));
    ASSERT_NE(DataChangeLog::logChange(owner.project->database(), QStringLiteral("U"),
                                       QStringLiteral("tblNote"), QStringLiteral("n1"),
                                       QStringLiteral("Width"), QString()),
              DataChangeLog::LogResult::Failed);
    Copy newcomer = downloadedPartner();
    ASSERT_TRUE(newcomer.project);
    EXPECT_EQ(newcomer.value(length), QString::number(title.size()));
    EXPECT_EQ(newcomer.value(QStringLiteral("SELECT Width FROM tblNote WHERE NoteUUID='n1'")),
              "7");
    // The partner's own edit of the title goes back to the owner.
    ASSERT_TRUE(partner.project->database().run(
        QStringLiteral("UPDATE tblNote SET Title=Title || '!' WHERE NoteUUID='n1'")));
    ASSERT_NE(DataChangeLog::logChange(partner.project->database(), QStringLiteral("U"),
                                       QStringLiteral("tblNote"), QStringLiteral("n1"),
                                       QStringLiteral("Title"), QString()),
              DataChangeLog::LogResult::Failed);
    const SyncOutcome pushed = partner.run(&ProjectSync::downloadChanges); // pushes first
    EXPECT_TRUE(pushed.ok) << qPrintable(pushed.message);
    EXPECT_EQ(partner.value(QStringLiteral("SELECT Width FROM tblNote WHERE NoteUUID='n1'")), "7");
    const SyncOutcome fetched = owner.run(&ProjectSync::downloadChanges);
    EXPECT_TRUE(fetched.ok) << qPrintable(fetched.message);
    EXPECT_EQ(owner.value(length), QString::number(title.size() + 1));
    expectEveryoneAMember(owner);
}

// What a failure while a fetch applies its batch leaves, by its kind. One that is the record's
// own (a constraint of its row, a value too big for SQLite) leaves that record out alone: the
// rest of the batch is applied and the copy moves past it. One of the file (a lock another
// program holds, a full disk, an I/O error, a journal that cannot be opened) applies nothing and
// keeps the last batch number, and the next fetch applies the same batch whole.
TEST_F(HostileBatch, AFailureOfTheFileKeepsTheWholeBatchForTheNextFetch)
{
    FullDisk disk; // opened before the fetches, so that their connections write through it
    Database &file = partner.project->database();
    // Stand-ins for rows SQLite refuses on their own: a title no row may have, and one whose
    // insert asks for a value beyond SQLite's length limit.
    ASSERT_TRUE(file.exec(QStringLiteral(
        "CREATE TRIGGER refuseTitle BEFORE INSERT ON tblNote WHEN NEW.Title = 'refused' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
        "CREATE TRIGGER hugeTitle BEFORE INSERT ON tblNote WHEN NEW.Title = 'too big' "
        "BEGIN SELECT zeroblob(2000000000); END")));
    Database locker;
    const struct Case {
        const char *what;
        const char *title; // of the middle record
        std::function<void()> fail;
        std::function<void()> mend;
        bool recordsOwn = false;
        bool large = false; // the middle record's title of 4 MiB
    } cases[] = {
        {"a constraint of the record's row", "refused", {}, {}, true},
        {"a value too big", "too big", {}, {}, true},
        {"a lock another program holds", "Sound",
         [&] {
             ASSERT_TRUE(locker.open(partner.path));
             ASSERT_TRUE(locker.exec(QStringLiteral("BEGIN IMMEDIATE")));
         },
         [&] {
             locker.exec(QStringLiteral("ROLLBACK"));
             locker.close();
         }},
        {"a full disk", "Sound", [&] { disk.setFull(true); }, [&] { disk.setFull(false); }},
        // The small records fit; the disk runs out at the large one, which is no fault of its
        // own: it may not be left out.
        {"a disk that runs out at one large record", "", [&] { disk.setRoomLeft(1 << 20); },
         [&] {
             // The records before it were written; the large one found too little room.
             EXPECT_LT(disk.roomLeft(), 1 << 20);
             EXPECT_GT(disk.roomLeft(), 0);
             disk.setRoomLeft(-1);
         },
         false, true},
        {"an I/O error", "Sound", [&] { disk.setWriteFailure(SQLITE_IOERR_WRITE); },
         [&] { disk.setWriteFailure(0); }},
        {"a journal that cannot be opened", "Sound", [&] { disk.failNextJournalOpen(); }, {}},
    };
    int k = 0;
    for (const Case &failure : cases) {
        SCOPED_TRACE(failure.what);
        ++k;
        const QString first = QStringLiteral("kind-%1-first").arg(k);
        const QString middle = QStringLiteral("kind-%1-middle").arg(k);
        const QString last = QStringLiteral("kind-%1-last").arg(k);
        ASSERT_NO_FATAL_FAILURE(send({note(story, first, "Sound"),
                                      note(story, middle,
                                           failure.large ? QString(4 << 20, QLatin1Char('l'))
                                                         : QLatin1String(failure.title)),
                                      note(story, last, "Sound")}));
        const QString notes = QStringLiteral("SELECT group_concat(NoteUUID, ' ') FROM (SELECT * "
                                             "FROM tblNote WHERE NoteUUID LIKE 'kind-%1-%' "
                                             "ORDER BY NoteUUID)")
                                  .arg(k);
        const QString lastBatch = partner.lastBatch();
        const QString unchanged = partner.dump(folder);
        if (failure.fail) {
            ASSERT_NO_FATAL_FAILURE(failure.fail());
        }
        const SyncOutcome fetched = partner.run(&ProjectSync::downloadChanges);
        if (failure.mend)
            failure.mend();
        ASSERT_TRUE(partner.project);
        if (failure.recordsOwn) {
            EXPECT_TRUE(fetched.ok) << qPrintable(fetched.message);
            EXPECT_EQ(partner.value(notes), first + ' ' + last) << "the record left out alone";
            EXPECT_GT(partner.lastBatch().toLongLong(), lastBatch.toLongLong());
            continue;
        }
        EXPECT_FALSE(fetched.ok);
        EXPECT_EQ(fetched.message, "Unable to apply the downloaded changes. Your project is "
                                   "unchanged; please try again.");
        EXPECT_EQ(partner.lastBatch(), lastBatch);
        const QString now = partner.dump(folder);
        EXPECT_EQ(now, unchanged) << qPrintable(dumpDifference(unchanged, now));
        // The same batch, whole, with the next fetch.
        const SyncOutcome again = partner.run(&ProjectSync::downloadChanges);
        EXPECT_TRUE(again.ok) << qPrintable(again.message);
        EXPECT_EQ(partner.value(notes), first + ' ' + last + ' ' + middle);
        EXPECT_GT(partner.lastBatch().toLongLong(), lastBatch.toLongLong());
    }
}

// Generated from the table of what a copy's log can hold: for every table a row of its own (or
// the main story's, or the partner's writer row), then one batch with, for each, a sound update
// beside a "U" of each column set when the record is made, a "U" of the deleted flag, values
// just outside each range and colour, and each change the table does not take (a restore of a
// writer the owner removed among them). Both copies take the sound records and refuse each
// other one with its own log line, and nothing else changes. A table the table left out would
// take none of its sound records.
TEST_F(HostileBatch, EveryRecordOutsideWhatALogCanHoldIsRefused)
{
    using namespace SharedChanges;
    // Every table of the project file takes a writer's edits: one the table leaves out is a
    // plain one here, whose sound records must arrive.
    std::vector<TableRule> tables;
    for (const QString &name : StoryDatabaseTables::tablesList()) {
        const TableRule *rule = ruleFor(name);
        TableRule plain;
        plain.table = name;
        tables.push_back(rule ? *rule : plain);
    }
    const QString partnerRow = owner.value(QStringLiteral(
        "SELECT WriterUUID FROM tblWriter WHERE MemberUUID='%1'").arg(partner.member.uuid));
    ASSERT_FALSE(partnerRow.isEmpty());
    // A partner the owner invites and removes again; both copies keep its row, deleted.
    const Member gone = invite("gone");
    ASSERT_TRUE(owner.run(&ProjectSync::publish).ok);
    ASSERT_TRUE(partner.run(&ProjectSync::downloadChanges).ok);
    const QString goneRow = owner.value(QStringLiteral(
        "SELECT WriterUUID FROM tblWriter WHERE MemberUUID='%1'").arg(gone.uuid));
    ASSERT_TRUE(Standin::call(*client, ServiceOperation::removeWritingPartner,
                              {{"QMKStoryUUID", story}, {"QMK4MemberUUID", gone.uuid}})
                    .isSuccess());
    {
        ChangeContext none;
        const std::shared_ptr<Writer> removed =
            Writer::getWriterForUUID(owner.project->story(), goneRow);
        ASSERT_TRUE(removed && removed->deleteFromDatabaseWithGroupUUID(QString(), none));
    }
    ASSERT_TRUE(owner.run(&ProjectSync::publish).ok);
    ASSERT_TRUE(partner.run(&ProjectSync::downloadChanges).ok);
    const QString goneDeleted =
        QStringLiteral("SELECT DeletedFlag FROM tblWriter WHERE WriterUUID='%1'").arg(goneRow);
    ASSERT_EQ(partner.value(goneDeleted), "1");

    // The rows of every table: sound inserts of a row of its own where the table takes one.
    const auto targetOf = [&](const TableRule &rule) {
        return rule.rows == Rows::MainStory   ? story
               : rule.rows == Rows::OwnerMade ? partnerRow
                                              : QStringLiteral("gen-") + rule.table;
    };
    QStringList inserts;
    for (const TableRule &rule : tables) {
        if (rule.rows != Rows::AnyWriter)
            continue;
        const QByteArray table = rule.table.toLatin1();
        std::vector<std::pair<const char *, QString>> columns;
        if (rule.table != QLatin1String("tblStory")
            && SyncTest::column(rule.table, QStringLiteral("StoryUUID")) > 0)
            columns.push_back({"StoryUUID", story});
        columns.push_back({"DeletedFlag", "0"});
        inserts << insert(table.constData(), targetOf(rule), columns);
    }
    ASSERT_NO_FATAL_FAILURE(send(inserts));
    for (Copy *copy : {&owner, &partner}) {
        SCOPED_TRACE(qPrintable(copy->path));
        ASSERT_TRUE(copy->run(&ProjectSync::downloadChanges).ok);
        for (const TableRule &rule : tables) {
            const TableInfo &table = *StoryDatabaseTables::tableSet().tableForName(rule.table);
            EXPECT_EQ(copy->value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2='%3'")
                                      .arg(rule.table, table.keyColumn(), targetOf(rule))),
                      "1")
                << "the sound insert of " << qPrintable(rule.table);
        }
    }

    // The batch, and the log line each refused record leaves (table, key and why).
    QStringList records;
    QStringList refusals;
    QStringList soundValues; // table, key column, key, column and value, by tabs
    QStringList neutral;     // sets each sound update's column alike before a dump
    for (const TableRule &rule : tables) {
        const TableInfo &table = *StoryDatabaseTables::tableSet().tableForName(rule.table);
        const QByteArray name = rule.table.toLatin1();
        const QString target = targetOf(rule);
        const QString refused = QStringLiteral("%1 %2 was refused: ").arg(rule.table, target);
        const bool updates = rule.operations & Update;
        const auto hostileUpdate = [&](const QString &column, const QString &value,
                                       const QString &why) {
            records << update(name.constData(), target, column.toLatin1().constData(), value);
            refusals << refused + (updates ? why : QString());
        };
        // A plain column of the table: text, or else a number without a range or a date.
        QString sound;
        DataType soundType = DataType::Text;
        bool soundText = false;
        for (int number = 1; number < table.columnCount() && !soundText; ++number) {
            const QString column = table.columnNameForColumnNumber(number);
            const DataType type = table.dataTypeForColumnNumber(number);
            const bool plain = !isSetAtCreation(table, number) && !isPerCopy(rule.table, column)
                               && !rule.colours.contains(column)
                               && column != QLatin1String("DeletedFlag")
                               && valueRefusal(table, number, QStringLiteral("-1")).isEmpty();
            if (plain && sound.isEmpty() && (type == DataType::Integer || type == DataType::Date)) {
                sound = column;
                soundType = type;
            }
            if (plain && type == DataType::Text) {
                sound = column;
                soundType = type;
                soundText = true;
            }
        }
        ASSERT_FALSE(sound.isEmpty()) << qPrintable(rule.table);
        if (updates) {
            const QString value = soundText                        ? QStringLiteral("sound-") + rule.table
                                  : soundType == DataType::Integer ? QStringLiteral("7")
                                                                   : QStringLiteral("03/04/2026");
            records << update(name.constData(), target, sound.toLatin1().constData(), value);
            // As the file stores it.
            const QString stored =
                soundType == DataType::Date ? QStringLiteral("2026-03-04 00:00:00") : value;
            soundValues << QStringList{rule.table, table.keyColumn(), target, sound, stored}.join('\t');
            neutral << QStringLiteral("UPDATE %1 SET %2='x' WHERE %3='%4'")
                           .arg(rule.table, sound, table.keyColumn(), target);
        }
        for (const QString &column : columnsSetAtCreation(table)) {
            if (column == table.keyColumn())
                continue; // no update file names the key as its column
            const DataType type = table.dataTypeForColumnNumber(table.columnNumberForColumnName(column));
            hostileUpdate(column,
                          type == DataType::Integer    ? QStringLiteral("99")
                          : type == DataType::DateTime ? QStringLiteral("03/04/2026 05:06:07")
                                                       : QStringLiteral("hostile"),
                          column + QStringLiteral(" is set when the record is made"));
        }
        hostileUpdate(QStringLiteral("DeletedFlag"), QStringLiteral("1"),
                      QStringLiteral("the deleted flag"));
        for (const Range &range : rule.ranges) {
            const bool real =
                table.dataTypeForColumnNumber(table.columnNumberForColumnName(range.column))
                == DataType::Real;
            for (const double beyond : {range.most + 1, range.least - 1}) {
                const QString value = real ? QString::number(beyond, 'f', 6)
                                           : QString::number(qint64(beyond));
                hostileUpdate(range.column, value,
                              QStringLiteral("%1 of %2 is outside").arg(range.column, value));
            }
        }
        for (const QString &column : rule.colours)
            hostileUpdate(column, QStringLiteral("256|0|0|255"),
                          column + QStringLiteral(" of 256|0|0|255 is no colour"));
        const QString takesNone = QStringLiteral("no copy's own log holds");
        if (!(rule.operations & Insert)) {
            const QString key = QStringLiteral("gen-new-") + rule.table;
            records << insert(name.constData(), key, {{"StoryUUID", story}});
            refusals << QStringLiteral("%1 %2 was refused: %3").arg(rule.table, key, takesNone);
        }
        if (!updates) {
            records << update(name.constData(), target, sound.toLatin1().constData(), "hostile");
            refusals << refused + takesNone;
        }
        if (!(rule.operations & Delete)) {
            records << batchRecord("D", name.constData(), target, {"group"});
            refusals << refused + takesNone;
        }
        if (!(rule.operations & Restore)) {
            // Of a row that is deleted: a writer the owner removed.
            const QString deleted = rule.rows == Rows::OwnerMade ? goneRow : target;
            records << batchRecord("R", name.constData(), deleted);
            refusals << QStringLiteral("%1 %2 was refused: %3").arg(rule.table, deleted, takesNone);
        }
    }
    const QString ownerBefore = owner.dump(folder, neutral);
    const QString partnerBefore = partner.dump(folder, neutral);
    ASSERT_NO_FATAL_FAILURE(send(records));
    for (Copy *copy : {&owner, &partner}) {
        SCOPED_TRACE(qPrintable(copy->path));
        LogCapture log;
        const SyncOutcome fetched = copy->run(&ProjectSync::downloadChanges);
        EXPECT_TRUE(fetched.ok) << qPrintable(fetched.message);
        ASSERT_TRUE(copy->project) << "the file no longer opens";
        for (const QString &sound : soundValues) {
            const QStringList at = sound.split('\t');
            EXPECT_EQ(copy->value(QStringLiteral("SELECT %1 FROM %2 WHERE %3='%4'")
                                      .arg(at[3], at[0], at[1], at[2])),
                      at[4]);
        }
        // Each refusal has a line of its own: as many lines hold the text as records expect it.
        for (const QString &refusal : refusals) {
            EXPECT_GE(log.lines().filter(refusal).size(), refusals.count(refusal))
                << qPrintable(refusal);
        }
        const QString now = copy->dump(folder, neutral);
        const QString &then = copy == &owner ? ownerBefore : partnerBefore;
        EXPECT_EQ(now, then) << qPrintable(dumpDifference(then, now));
        EXPECT_EQ(copy->value(goneDeleted), "1") << "the removed partner stays removed";
        expectEveryoneAMember(*copy);
    }
    // The owner can invite the removed partner again.
    EXPECT_EQ(SharingRules::checkInvite(owner.project->story(), gone.username),
              SharingRules::InviteCheck::Ok);
}
