#include "BareWindow.h"
#include "OwnStandin.h"
#include "Standin.h"
#include "SyncTestSupport.h"
#include "TableDump.h"
#include "TestSupport.h"

#include "core/DataChangeLog.h"
#include "core/Database.h"
#include "core/Story.h"
#include "core/StoryDatabaseTables.h"
#include "core/TableInfo.h"
#include "online/sync/ProjectDownload.h"
#include "online/sync/BlobStore.h"
#include "online/sync/ProjectSync.h"
#include "online/sync/SharingRules.h"
#include "projectfile/ProjectFile.h"
#include "records/annotations/Attachment.h"
#include "records/world/Character.h"
#include "records/world/Thing.h"
#include "records/scenes/Note.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "session/WindowEffects.h"
#include "records/project/Writer.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QProcess>
#include <QTimer>
#include <QSet>
#include <QUuid>

#include <array>
#include <map>
#include <random>
#include <set>

#include <gtest/gtest.h>

using SyncTest::scalar;

namespace {

using Standin::Member;
using Standin::newMember;

// A new project file with its schema and main story, opened as the window opens it.
std::unique_ptr<ProjectFile> newProject(const QString &path)
{
    {
        Database database;
        EXPECT_TRUE(database.open(path));
        EXPECT_TRUE(StoryDatabaseTables::createTablesInDatabase(database).ok);
        EXPECT_TRUE(StoryDatabaseTables::updateTablesInDatabase(database).ok);
        Story main;
        main.setTitle(QStringLiteral("Shared Story"));
        main.setDatabaseVersion(StoryDatabaseTables::kCurrentVersion);
        ChangeContext none;
        EXPECT_TRUE(main.insertIntoDatabase(database, true, none));
        main.finalizeAllStoryStatements();
    }
    return ProjectFile::open(path);
}

// An edit as the record engine makes it: the row written and the change logged.
void edit(ProjectFile &project, const QString &sql, const SqlValues &values, const char *type,
          const char *table, const char *uuid, const char *column = "")
{
    ASSERT_TRUE(project.database().run(sql, values));
    ASSERT_NE(DataChangeLog::logChange(project.database(), QLatin1String(type),
                                       QLatin1String(table), QLatin1String(uuid),
                                       QLatin1String(column), QString()),
              DataChangeLog::LogResult::Failed);
}

SyncSettings settings(const QString &blobHost = Standin::blobHost())
{
    return SyncSettings{blobHost, QStringLiteral("support@example.invalid"),
                        QStringLiteral("4.0.1")};
}

// How many pending-batch settings the file read through database holds, as text.
QString pendingBatchRows(Database &database)
{
    return scalar(database,
                  "SELECT COUNT(*) FROM tblSetting WHERE SettingKey='QMKPendingDataSharingBatch'");
}

struct Copy {
    std::unique_ptr<ProjectFile> project;
    std::unique_ptr<ProjectSync> sync;
    Member member;
    QString path;
    ServiceClient *client = nullptr;
    SyncSettings settingsInUse;

    void attach(ServiceClient &with, const SyncSettings &chosen = settings())
    {
        client = &with;
        settingsInUse = chosen;
        sync = std::make_unique<ProjectSync>(
            *project, with, SyncAccount{member.uuid, member.username, "F", "L"}, chosen);
    }
    // Runs a command to its end; a run whose file changed is opened again.
    SyncOutcome run(void (ProjectSync::*command)())
    {
        std::optional<SyncOutcome> outcome;
        QObject::connect(sync.get(), &ProjectSync::finished, sync.get(),
                         [&outcome](const SyncOutcome &o) { outcome = o; });
        (sync.get()->*command)();
        EXPECT_TRUE(spinUntil([&] { return outcome.has_value(); }, SyncTest::kRunBudget));
        QObject::disconnect(sync.get(), &ProjectSync::finished, nullptr, nullptr);
        if (outcome && outcome->reopen) {
            if (beforeReopen)
                beforeReopen();
            sync.reset();
            project.reset();
            project = ProjectFile::open(path);
            EXPECT_TRUE(project);
            if (project)
                attach(*client, settingsInUse);
            if (afterReopen)
                afterReopen();
        }
        return outcome.value_or(SyncOutcome{});
    }
    // Told before the project is closed for a reopen, and once it is open again.
    std::function<void()> beforeReopen;
    std::function<void()> afterReopen;
    int logRows()
    {
        return int(scalar(project->database(), "SELECT COUNT(*) FROM tblDataChangeLog").toInt());
    }
};

struct SyncService : ::testing::Test {
    std::unique_ptr<ServiceClient> client = Standin::client();
    TempFolder folder;

    void SetUp() override
    {
        ASSERT_FALSE(Standin::address().isEmpty()) << "no stand-in runs";
        ASSERT_FALSE(Standin::blobHost().isEmpty()) << "no blob store engine runs";
    }

    Copy owner()
    {
        Copy copy;
        copy.member = newMember(*client, "owner");
        copy.path = folder.path(QStringLiteral("owner.qmkiv"));
        copy.project = newProject(copy.path);
        copy.attach(*client);
        return copy;
    }

    SyncOutcome download(Copy &copy, const QString &story,
                         std::function<bool(const QString &)> shown = {})
    {
        ProjectDownload download(
            *client, SyncAccount{copy.member.uuid, copy.member.username, "", ""}, settings());
        std::optional<SyncOutcome> outcome;
        QObject::connect(&download, &ProjectDownload::finished, &download,
                         [&outcome](const SyncOutcome &o) { outcome = o; });
        download.download(story, copy.path, shown);
        EXPECT_TRUE(spinUntil([&] { return outcome.has_value(); }, SyncTest::kRunBudget));
        return outcome.value_or(SyncOutcome{});
    }

    // A new member whom the owner invited and who accepted; nothing downloaded yet.
    Copy acceptedPartnerOf(Copy &owner)
    {
        Copy copy;
        copy.member = newMember(*client, "partner");
        copy.path = folder.path(QStringLiteral("partner.qmkiv"));
        const QString story = owner.project->story().storyUUID();
        const ServiceReply invited = Standin::call(*client, ServiceOperation::inviteWritingPartner,
                                                   {{"QMK4MemberUUID", owner.member.uuid},
                                                    {"QMKStoryUUID", story},
                                                    {"QMKUsername", copy.member.username}});
        EXPECT_TRUE(invited.isSuccess());
        // The partner's writer row, as the owner's partner window adds it.
        EXPECT_TRUE(SharingRules::addInvitedPartner(owner.project->story(), invited,
                                                    copy.member.username));
        const ServiceReply invitations = Standin::call(
            *client, ServiceOperation::getUnacceptedInvitations,
            {{"QMK4MemberUUID", copy.member.uuid}, {"QMKUsername", ""}, {"QMKPassword", ""}});
        const auto records = invitations.records(6);
        EXPECT_EQ(records.size(), 1u);
        if (records.empty())
            return copy;
        EXPECT_TRUE(Standin::call(*client, ServiceOperation::acceptInvitation,
                                  {{"QMK4WritingPartnerID", records[0][0]},
                                   {"QMK4MemberUUID", copy.member.uuid},
                                   {"QMKStoryUUID", story}})
                        .isSuccess());
        return copy;
    }

    // A published project and a partner's downloaded copy of it.
    std::pair<Copy, Copy> ownerAndPartner()
    {
        Copy first = owner();
        EXPECT_TRUE(first.run(&ProjectSync::publish).ok);
        Copy second = partnerOf(first);
        return {std::move(first), std::move(second)};
    }

    // The partner accepts the owner's invitation and, once the owner has published since,
    // downloads the project.
    Copy partnerOf(Copy &owner)
    {
        Copy copy = acceptedPartnerOf(owner);
        const SyncOutcome pushed = owner.run(&ProjectSync::publish);
        EXPECT_TRUE(pushed.ok) << qPrintable(pushed.message);
        const QString story = owner.project->story().storyUUID();
        const SyncOutcome outcome = download(copy, story);
        EXPECT_TRUE(outcome.ok) << qPrintable(outcome.message);
        if (!outcome.ok)
            return copy;
        copy.project = ProjectFile::open(copy.path);
        EXPECT_TRUE(copy.project);
        if (copy.project)
            copy.attach(*client);
        return copy;
    }
};

QString dump(Copy &copy)
{
    return tableDump(copy.path, {QStringLiteral("tblDataChangeLog")});
}

} // namespace

TEST_F(SyncService, OwnerPublishesPartnerDownloadsAndBothCopiesEndEqual)
{
    Copy a = owner();
    ASSERT_TRUE(a.project);
    edit(*a.project, "INSERT INTO tblNote (NoteUUID, Title) VALUES ('n1', 'First')", {}, "I",
         "tblNote", "n1");
    edit(*a.project, "INSERT INTO tblNote (NoteUUID, Title, DeletedFlag) VALUES ('n2', 'Gone', 1)",
         {}, "I", "tblNote", "n2");
    const SyncOutcome published = a.run(&ProjectSync::publish);
    ASSERT_TRUE(published.ok) << qPrintable(published.message);
    EXPECT_EQ(published.message, "Publish completed successfully.");
    EXPECT_EQ(scalar(a.project->database(), "SELECT COUNT(*) FROM tblNote"), "1")
        << "only live rows remain";
    EXPECT_EQ(a.logRows(), 0);
    EXPECT_EQ(
        scalar(a.project->database(), "SELECT COUNT(*) FROM tblWriter WHERE FileOwnerFlag=1"),
        "1");
    EXPECT_GT(a.project->story().lastDataSharingBatchIDDownloaded(), 0);

    Copy b = partnerOf(a);
    ASSERT_TRUE(b.project);
    EXPECT_EQ(scalar(b.project->database(), "SELECT Title FROM tblNote"), "First");
    EXPECT_EQ(b.project->story().lastDataSharingBatchIDDownloaded(),
              a.project->story().lastDataSharingBatchIDDownloaded());

    // The same column and different ones, in both orders.
    const QString title = QStringLiteral("UPDATE tblNote SET Title=? WHERE NoteUUID='n1'");
    edit(*b.project, title, {QStringLiteral("Partner")}, "U", "tblNote", "n1", "Title");
    edit(*b.project, "UPDATE tblNote SET Width=7 WHERE NoteUUID='n1'", {}, "U", "tblNote", "n1",
         "Width");
    edit(*b.project, "INSERT INTO tblNote (NoteUUID, Title) VALUES ('n3', 'Partner note')", {},
         "I", "tblNote", "n3");
    SyncOutcome pushed = b.run(&ProjectSync::publish);
    ASSERT_TRUE(pushed.ok) << qPrintable(pushed.message);
    EXPECT_EQ(pushed.message, "Changes pushed successfully.");
    EXPECT_EQ(b.logRows(), 0);

    edit(*a.project, title, {QStringLiteral("Owner")}, "U", "tblNote", "n1", "Title");
    edit(*a.project, "UPDATE tblNote SET Height=3 WHERE NoteUUID='n1'", {}, "U", "tblNote", "n1",
         "Height");
    // What the partner's batch wrote is told to the project's windows before the run ends.
    std::vector<RecordChanges> applied;
    QObject::connect(a.sync.get(), &ProjectSync::changesApplied, a.sync.get(),
                     [&applied](const RecordChanges &changes) { applied.push_back(changes); });
    SyncOutcome fetched = a.run(&ProjectSync::downloadChanges); // pushes first
    ASSERT_TRUE(fetched.ok) << qPrintable(fetched.message);
    EXPECT_TRUE(fetched.reopen);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0].source(), RecordChanges::Source::Sync);
    const int notes = Note::kTableNumber;
    const RecordChangeRow *n1 = applied[0].find(notes, QStringLiteral("n1"));
    ASSERT_NE(n1, nullptr);
    EXPECT_EQ(n1->change, RecordChange::Updated);
    const auto column = [](const char *name) {
        return int(StoryDatabaseTables::tableSet().columnNumberForTableColumnName(
            QStringLiteral("tblNote"), QLatin1String(name)));
    };
    EXPECT_TRUE(n1->touches(column("Title")));
    EXPECT_TRUE(n1->touches(column("Width")));
    ASSERT_NE(applied[0].find(notes, QStringLiteral("n3")), nullptr);
    EXPECT_EQ(applied[0].find(notes, QStringLiteral("n3"))->change, RecordChange::Inserted);
    EXPECT_EQ(a.logRows(), 0);
    fetched = b.run(&ProjectSync::downloadChanges);
    ASSERT_TRUE(fetched.ok) << qPrintable(fetched.message);

    EXPECT_EQ(scalar(a.project->database(), "SELECT Title || Width || Height FROM tblNote WHERE "
                                            "NoteUUID='n1'"),
              "Owner73");
    EXPECT_EQ(dump(a), dump(b)) << qPrintable(dumpDifference(dump(a), dump(b)));

    // Nothing waits now on either side.
    EXPECT_EQ(a.run(&ProjectSync::downloadChanges).message, "No changes to download.");
}

TEST_F(SyncService, FailuresLeaveTheProjectAndTheLog)
{
    Copy a = owner();
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);
    edit(*a.project, "INSERT INTO tblNote (NoteUUID, Title) VALUES ('n1', 'Kept')", {}, "I",
         "tblNote", "n1");
    const QString before = dump(a);

    struct Case {
        const char *name;
        SyncSettings settings;
    } cases[] = {
        // A signature made for another account does not verify.
        {"signature refused", settings(Standin::blobHost().replace("devstoreaccount1", "other"))},
        // The store stops answering between the service's steps.
        {"store gone", settings(QStringLiteral("127.0.0.1:1/devstoreaccount1"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        a.attach(*client, c.settings);
        const SyncOutcome outcome = a.run(&ProjectSync::publish);
        EXPECT_FALSE(outcome.ok);
        EXPECT_FALSE(outcome.message.isEmpty());
        EXPECT_EQ(a.logRows(), 1);
        EXPECT_EQ(dump(a), before) << qPrintable(dumpDifference(before, dump(a)));
    }

    // The service gone: the version gate's connection alert, nothing changed.
    auto gone = std::make_unique<ServiceClient>(
        ServiceEndpoint::fromAddress("https://127.0.0.1:1"), Standin::caCertificate());
    a.attach(*gone);
    const SyncOutcome outcome = a.run(&ProjectSync::publish);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.message.startsWith("Unable to connect to the server."));
    EXPECT_EQ(dump(a), before);
}

TEST_F(SyncService, ABatchSentAgainIsTakenOnce)
{
    Copy a = owner();
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);
    Copy b = partnerOf(a);
    ASSERT_TRUE(b.project);
    // A batch identity of this run: the shared stand-in keeps what earlier runs sent.
    const QString batch = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const auto pending = [&](Copy &copy) {
        const QString row =
            scalar(copy.project->database(), "SELECT MAX(DataChangeLogID) FROM tblDataChangeLog");
        ASSERT_TRUE(copy.project->database().run(
            "INSERT INTO tblSetting (SettingUUID,StoryUUID,SettingKey,SettingValue) VALUES "
            "(?,?,?,?)",
            {QStringLiteral("pending"), copy.project->story().storyUUID(),
             ProjectSync::kPendingBatchKey, batch + QLatin1Char('|') + row}));
    };
    edit(*a.project, "INSERT INTO tblNote (NoteUUID, Title) VALUES ('n1', 'Once')", {}, "I",
         "tblNote", "n1");
    pending(a); // as if the answer to the first send had been lost
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);
    edit(*a.project, "INSERT INTO tblNote (NoteUUID, Title) VALUES ('n2', 'Twice')", {}, "I",
         "tblNote", "n2");
    pending(a); // sent again under the same UUID: the service has it already
    const SyncOutcome again = a.run(&ProjectSync::publish);
    ASSERT_TRUE(again.ok) << qPrintable(again.message);
    EXPECT_EQ(a.logRows(), 0);
    EXPECT_EQ(pendingBatchRows(a.project->database()), "0");

    ASSERT_TRUE(b.run(&ProjectSync::downloadChanges).ok);
    EXPECT_EQ(scalar(b.project->database(), "SELECT group_concat(NoteUUID) FROM tblNote"), "n1");
}

TEST_F(SyncService, BadgesAndTheVersionGate)
{
    Copy a = owner();
    bool upload = true;
    bool download = true;
    QObject::connect(a.sync.get(), &ProjectSync::uploadBadgeChanged,
                     [&](bool red) { upload = red; });
    QObject::connect(a.sync.get(), &ProjectSync::downloadBadgeChanged,
                     [&](bool red) { download = red; });
    a.sync->checkForUpdates(); // unpublished: both plain, nothing asked
    EXPECT_FALSE(upload);
    EXPECT_FALSE(download);
    EXPECT_EQ(a.run(&ProjectSync::downloadChanges).message,
              "The project must be published before changes can be downloaded.");

    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);
    for (const char *uuid : {"n1", "n2", "n3"})
        edit(*a.project,
             QStringLiteral("INSERT INTO tblNote (NoteUUID) VALUES ('%1')")
                 .arg(QLatin1String(uuid)),
             {}, "I", "tblNote", uuid);
    a.attach(*client);
    QObject::connect(a.sync.get(), &ProjectSync::uploadBadgeChanged,
                     [&](bool red) { upload = red; });
    a.sync->checkForUpdates();
    EXPECT_TRUE(upload);

    SyncSettings old = settings();
    old.appVersion = QStringLiteral("4.0.0");
    a.attach(*client, old);
    const SyncOutcome gated = a.run(&ProjectSync::publish);
    EXPECT_FALSE(gated.ok);
    EXPECT_EQ(gated.title, "App Update");
    EXPECT_EQ(a.logRows(), 3);

    a.member.uuid.clear(); // signed out
    a.attach(*client);
    const SyncOutcome refused = a.run(&ProjectSync::publish);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(a.logRows(), 3);
}

TEST_F(SyncService, TheBlobStoreChecksItsSignatures)
{
    Copy a = owner();
    // A story and a container of this run: the shared stand-in and engine keep earlier runs'.
    const QString container = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const ServiceReply prepared =
        Standin::call(*client, ServiceOperation::prepareToPublishProject,
                      {{"QMK4MemberUUID", a.member.uuid},
                       {"QMKStoryUUID", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                       {"QMKStoryTitle", "T"},
                       {"QMKContainerUUID", container},
                       {"QMKStoryFileType", "1"},
                       {"QMKProjectType", "1"}});
    ASSERT_TRUE(prepared.isSuccess());
    const QString query = BlobStore::signatureQuery(prepared.field(1)).value_or(QString());
    ASSERT_FALSE(query.isEmpty());
    const auto put = [&](const QString &q, bool withType) {
        QNetworkRequest request(BlobStore::address(
            Standin::blobHost(), container, "blob", q));
        request.setSslConfiguration(client->sslConfiguration());
        if (withType)
            request.setRawHeader("x-ms-blob-type", "BlockBlob");
        QNetworkReply *reply = client->network().put(request, QByteArray("bytes"));
        spinUntil([reply] { return reply->isFinished(); }, 10000);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        delete reply;
        return status;
    };
    QString tampered = query;
    tampered.replace("sp=rcw", "sp=rcwd");
    EXPECT_EQ(put(query, true), 201);
    EXPECT_EQ(put(tampered, true), 403);
    EXPECT_EQ(put(query, false), 400);
}

TEST_F(SyncService, ADownloadedProjectIsCheckedAndNeverReplacesAnOpenFile)
{
    Copy a = owner();
    // A file holding code of its own: the copy a partner gets is refused.
    ASSERT_TRUE(a.project->database().exec(QStringLiteral(
        "CREATE TRIGGER planted AFTER INSERT ON tblNote BEGIN DELETE FROM tblWriter; END")));
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);
    Copy b = acceptedPartnerOf(a);
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);
    const QString story = a.project->story().storyUUID();

    const SyncOutcome refused = download(b, story);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains("triggers")) << qPrintable(refused.message);
    EXPECT_TRUE(QDir(folder.root()).entryList({"partner*"}, QDir::Files).isEmpty())
        << "no file and no temporary file is left";

    writeFile(b.path, "the file a window shows");
    const SyncOutcome open =
        download(b, story, [&](const QString &path) { return path == b.path; });
    EXPECT_FALSE(open.ok);
    EXPECT_EQ(fileBytes(b.path), QByteArray("the file a window shows"));
}

TEST_F(SyncService, AProjectTheServiceNoLongerSharesIsUnpublishedOnlyWhenTheOwnerAgrees)
{
    Copy a = owner();
    // Published here, unknown to the service: its check answers -60026.
    ASSERT_TRUE(a.project->database().exec(
        QStringLiteral("UPDATE tblStory SET PublishedUTCDateTime = '2026-01-02 10:00:00';"
                       "INSERT INTO tblWriter (WriterUUID, MemberUUID, FileOwnerFlag) VALUES "
                       "('w-o', '%1', 1);"
                       "INSERT INTO tblWriter (WriterUUID, MemberUUID) VALUES ('w-p', 'someone')")
            .arg(a.member.uuid)));
    a.project.reset();
    a.project = ProjectFile::open(a.path);
    ASSERT_TRUE(a.project);
    a.attach(*client);
    edit(*a.project, "INSERT INTO tblNote (NoteUUID) VALUES ('n1')", {}, "I", "tblNote", "n1");
    bool asked = false;
    QObject::connect(a.sync.get(), &ProjectSync::unpublishAsked, [&] { asked = true; });
    a.sync->checkForUpdates();
    ASSERT_TRUE(spinUntil([&] { return asked; }, 10000));
    EXPECT_EQ(a.logRows(), 1) << "the unsent log stays until the owner agrees";
    EXPECT_FALSE(a.project->story().publishedUTCDateTime().isEmpty());

    a.sync->confirmUnpublish();
    EXPECT_TRUE(a.project->story().publishedUTCDateTime().isEmpty());
    EXPECT_EQ(a.logRows(), 0);
    EXPECT_EQ(scalar(a.project->database(), "SELECT group_concat(WriterUUID) FROM tblWriter"),
              "w-o");
}

TEST_F(SyncService, ARemovedPartnerLosesOnlyItsOwnWriterRow)
{
    Copy a = owner();
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);
    Copy b = partnerOf(a);
    ASSERT_TRUE(b.project);
    ASSERT_TRUE(Standin::call(*client, ServiceOperation::removeWritingPartner,
                              {{"QMKStoryUUID", a.project->story().storyUUID()},
                               {"QMK4MemberUUID", b.member.uuid}})
                    .isSuccess());
    bool asked = false;
    bool download = true;
    QObject::connect(b.sync.get(), &ProjectSync::unpublishAsked, [&] { asked = true; });
    QObject::connect(b.sync.get(), &ProjectSync::downloadBadgeChanged,
                     [&](bool red) { download = red; });
    b.sync->checkForUpdates();
    ASSERT_TRUE(spinUntil([&] { return !download; }, 10000));
    EXPECT_FALSE(asked) << "only an owner is asked to unpublish";
    EXPECT_EQ(scalar(b.project->database(),
                     QStringLiteral("SELECT group_concat(DeletedFlag) FROM tblWriter WHERE "
                                    "MemberUUID='%1'")
                         .arg(b.member.uuid)),
              "1");
    EXPECT_EQ(scalar(b.project->database(),
                     "SELECT COUNT(*) FROM tblWriter WHERE DeletedFlag=0 AND FileOwnerFlag=1"),
              "1");
    EXPECT_FALSE(b.project->story().publishedUTCDateTime().isEmpty());
}

// A push runs its service calls over one kept connection and its upload over one more: no
// call opens a TLS connection of its own.
TEST_F(SyncService, APushReusesItsConnections)
{
    Copy a = owner();
    ASSERT_TRUE(a.project);
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);
    edit(*a.project, "INSERT INTO tblNote (NoteUUID, Title) VALUES ('n1', 'First')", {}, "I",
         "tblNote", "n1");
    int handshakes = 0;
    QObject::connect(&client->network(), &QNetworkAccessManager::encrypted, client.get(),
                     [&handshakes](QNetworkReply *) { ++handshakes; });
    const SyncOutcome pushed = a.run(&ProjectSync::publish);
    ASSERT_TRUE(pushed.ok) << qPrintable(pushed.message);
    EXPECT_EQ(a.logRows(), 0);
    EXPECT_EQ(pendingBatchRows(a.project->database()), "0");
    EXPECT_LE(handshakes, 2);
}

// The pending batch reaches the file before the service is told of the batch, even when its
// commit has to wait: another connection holds the file's write lock until well after the
// upload, and when the service answers, the pending batch is already in.
TEST_F(SyncService, TheServiceIsToldOnlyOnceThePendingBatchIsInTheFile)
{
    Copy a = owner();
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);
    edit(*a.project, "INSERT INTO tblNote (NoteUUID, Title) VALUES ('n1', 'Waits')", {}, "I",
         "tblNote", "n1");
    Database other;
    ASSERT_TRUE(other.open(a.path, Database::Mode::ReadWrite));
    ASSERT_TRUE(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
    const QString blobPort = Standin::blobHost().section(':', 1).section('/', 0, 0);
    bool uploaded = false;
    bool locked = true;
    QString pendingWhenTold;
    QObject::connect(&client->network(), &QNetworkAccessManager::finished, client.get(),
                     [&](QNetworkReply *reply) {
                         if (QString::number(reply->url().port()) == blobPort) {
                             uploaded = true;
                             QTimer::singleShot(300, client.get(), [&] {
                                 locked = !other.exec(QStringLiteral("ROLLBACK"));
                             });
                         } else if (uploaded && pendingWhenTold.isNull()) {
                             EXPECT_FALSE(locked);
                             pendingWhenTold = pendingBatchRows(other);
                         }
                     });
    const SyncOutcome pushed = a.run(&ProjectSync::publish);
    ASSERT_TRUE(pushed.ok) << qPrintable(pushed.message);
    EXPECT_EQ(pendingWhenTold, "1");
    EXPECT_EQ(a.logRows(), 0);
    EXPECT_EQ(pendingBatchRows(a.project->database()), "0");
}

// Failures met mid-way: an expired signature, the service stopped between the upload and its
// next call, a truncated update file. Each is told to the user and leaves the project and its
// change log as they were; the next run on a sound service goes through.
TEST_F(SyncService, FailuresMidWayLeaveTheProjectAndTheLog)
{
    OwnStandin standin(folder.path(QStringLiteral("standin")));
    std::vector<std::unique_ptr<ServiceClient>> stopped; // copies may still point at these
    const auto restart = [&](const QStringList &hooks) {
        stopped.push_back(std::move(client));
        client = standin.start(hooks);
    };
    restart({});
    Copy a = owner();
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);
    Copy b = partnerOf(a);
    ASSERT_TRUE(b.project);
    edit(*a.project, "INSERT INTO tblNote (NoteUUID, Title) VALUES ('n1', 'Kept')", {}, "I",
         "tblNote", "n1");
    // Every table but the log; of the settings, all but the pending batch's, which a failed
    // push may leave so that the next push sends the same batch again.
    const auto projectDump = [](Copy &copy) {
        return tableDump(copy.path, {QStringLiteral("tblDataChangeLog"), QStringLiteral("tblSetting")})
               + scalar(copy.project->database(),
                        "SELECT group_concat(SettingUUID || SettingKey || IFNULL(SettingValue, ''),"
                        " '/') FROM (SELECT * FROM tblSetting WHERE SettingKey != "
                        "'QMKPendingDataSharingBatch' ORDER BY SettingUUID)");
    };
    const QString before = projectDump(a);
    const auto failsAndKeeps = [&](Copy &copy, void (ProjectSync::*command)(),
                                   const QString &unchanged, int logRows) {
        const qint64 batch = copy.project->story().lastDataSharingBatchIDDownloaded();
        const SyncOutcome outcome = copy.run(command);
        EXPECT_FALSE(outcome.ok) << qPrintable(outcome.message);
        EXPECT_FALSE(outcome.message.isEmpty());
        EXPECT_EQ(copy.logRows(), logRows);
        EXPECT_EQ(copy.project->story().lastDataSharingBatchIDDownloaded(), batch);
        EXPECT_EQ(projectDump(copy), unchanged)
            << qPrintable(dumpDifference(unchanged, projectDump(copy)));
        return outcome.message;
    };

    {
        SCOPED_TRACE("expired signature");
        restart({QStringLiteral("--signature-lifetime"), QStringLiteral("-3600")});
        a.attach(*client);
        // Told as a refused upload, not as no connection nor as a case for support.
        EXPECT_EQ(failsAndKeeps(a, &ProjectSync::publish, before, 1),
                  "The server did not accept the upload in time. Your changes are kept; please "
                  "try again.");
    }
    {
        SCOPED_TRACE("stand-in stopped after the upload");
        restart({});
        a.attach(*client);
        const QString blobPort = Standin::blobHost().section(':', 1).section('/', 0, 0);
        QObject::connect(&client->network(), &QNetworkAccessManager::finished, client.get(),
                         [&](QNetworkReply *reply) {
                             if (QString::number(reply->url().port()) == blobPort)
                                 standin.stop();
                         });
        failsAndKeeps(a, &ProjectSync::publish, before, 1);
    }
    restart({});
    a.attach(*client);
    const SyncOutcome pushed = a.run(&ProjectSync::publish);
    ASSERT_TRUE(pushed.ok) << qPrintable(pushed.message);
    EXPECT_EQ(a.logRows(), 0);
    EXPECT_EQ(pendingBatchRows(a.project->database()), "0");

    {
        SCOPED_TRACE("truncated update file");
        b.attach(*client);
        edit(*b.project, "INSERT INTO tblNote (NoteUUID, Title) VALUES ('n2', 'Partner')", {},
             "I", "tblNote", "n2");
        const QString partnerBefore = projectDump(b);
        restart({QStringLiteral("--truncate-update-files")});
        b.attach(*client);
        // The fetch pushes first: the service took that batch, so its log rows go; the fetch
        // itself changes nothing.
        failsAndKeeps(b, &ProjectSync::downloadChanges, partnerBefore, 0);
    }
    restart({});
    b.attach(*client);
    const SyncOutcome fetched = b.run(&ProjectSync::downloadChanges);
    ASSERT_TRUE(fetched.ok) << qPrintable(fetched.message);
    EXPECT_EQ(scalar(b.project->database(),
                     "SELECT group_concat(NoteUUID || Title) FROM (SELECT * FROM tblNote ORDER BY NoteUUID)"),
              "n1Kept,n2Partner");
}

namespace {

// The file as the copy holds it, with the last batch it applied set to 0, so that two states
// of one copy compare row by row across a fetch.
QString dumpWithoutLastBatch(Copy &copy, TempFolder &folder)
{
    const QString path = folder.path(QUuid::createUuid().toString(QUuid::WithoutBraces));
    EXPECT_TRUE(copy.project->database().run(QStringLiteral("VACUUM INTO ?"), {path}));
    {
        Database database;
        EXPECT_TRUE(database.open(path));
        EXPECT_TRUE(database.exec(
            QStringLiteral("UPDATE tblStory SET LastDataSharingBatchIDDownloaded=0")));
    }
    return tableDump(path, {QStringLiteral("tblDataChangeLog")});
}

// A value of the column's type that differs from what a new project holds.
QString hostileValue(const TableInfo &table, const QString &column, const Member &sender)
{
    switch (table.dataTypeForColumnNumber(table.columnNumberForColumnName(column))) {
    case DataType::Integer:
        return column == QLatin1String("FileOwnerFlag") ? QStringLiteral("0")
                                                        : QStringLiteral("99");
    case DataType::Real:
        return QStringLiteral("9.5");
    case DataType::Date:
    case DataType::Time:
    case DataType::DateTime:
        return QStringLiteral("'2030-01-02 03:04:05'");
    default:
        return QLatin1Char('\'') + (column == QLatin1String("Username") ? sender.username
                                                                        : sender.uuid)
               + QLatin1Char('\'');
    }
}

} // namespace

// A partner's copy that sends what its own log could never hold: every column each copy keeps
// for itself, every column of the owner's writer row, its delete and a second owner. The copy
// that fetches the batch refuses each change, opens again and is unchanged; its owner keeps
// the project.
TEST_F(SyncService, AHostilePartnersBatchChangesNothingItsSenderCouldNotHaveLogged)
{
    auto shared = ownerAndPartner();
    Copy &a = shared.first, &b = shared.second;
    ASSERT_TRUE(b.project);
    const TableSet &tables = StoryDatabaseTables::tableSet();
    const TableInfo &story = *tables.tableForName(QStringLiteral("tblStory"));
    const TableInfo &writer = *tables.tableForName(QStringLiteral("tblWriter"));
    const QString mainStory = b.project->story().storyUUID();
    const QString ownerRow =
        scalar(b.project->database(), "SELECT WriterUUID FROM tblWriter WHERE FileOwnerFlag=1");
    ASSERT_FALSE(ownerRow.isEmpty());

    struct Hostile {
        const TableInfo *table;
        QString uuid;
        QString column; // empty: the case's own statement
        QString sql = {};
        const char *type = "U";
    };
    std::vector<Hostile> cases;
    for (const SyncTest::OwnStoryColumn &own : SyncTest::kOwnStoryColumns)
        cases.push_back({&story, mainStory, QLatin1String(own.name)});
    for (const char *column : {"StoryUUID", "MemberUUID", "FileOwnerFlag", "Username",
                                "FirstName", "LastName", "EmailAddress", "InvitedUTCDateTime",
                                "AcceptedUTCDateTime"})
        cases.push_back({&writer, ownerRow, column});
    cases.push_back({&writer, ownerRow, {},
                     "UPDATE tblWriter SET DeletedFlag=1 WHERE WriterUUID='" + ownerRow + "'",
                     "D"});
    cases.push_back({&writer, "w-second-owner", {},
                     "INSERT INTO tblWriter (WriterUUID, StoryUUID, MemberUUID, FileOwnerFlag, "
                     "Username) VALUES ('w-second-owner', '" + mainStory + "', '" + b.member.uuid
                         + "', 1, '" + b.member.username + "')",
                     "I"});

    for (const Hostile &hostile : cases) {
        const QString what = hostile.table->name() + QLatin1Char(' ')
                             + (hostile.column.isEmpty() ? QString::fromLatin1(hostile.type)
                                                         : hostile.column);
        SCOPED_TRACE(qPrintable(what));
        const QString before = dumpWithoutLastBatch(a, folder);
        // The hostile copy writes the row and logs it as its own edit, then sends it.
        const QString sql =
            hostile.column.isEmpty()
                ? hostile.sql
                : QStringLiteral("UPDATE %1 SET %2=%3 WHERE %4='%5'")
                      .arg(hostile.table->name(), hostile.column,
                           hostileValue(*hostile.table, hostile.column, b.member),
                           hostile.table->keyColumn(), hostile.uuid);
        ASSERT_NO_FATAL_FAILURE(edit(*b.project, sql.toUtf8().constData(), {}, hostile.type,
                                     hostile.table->name().toUtf8().constData(),
                                     hostile.uuid.toUtf8().constData(),
                                     hostile.column.toUtf8().constData()));
        const SyncOutcome sent = b.run(&ProjectSync::publish);
        ASSERT_TRUE(sent.ok) << qPrintable(sent.message);

        const SyncOutcome fetched = a.run(&ProjectSync::downloadChanges);
        EXPECT_TRUE(fetched.ok) << qPrintable(fetched.message);
        ASSERT_TRUE(a.project) << "the fetching copy no longer opens";
        EXPECT_EQ(dumpWithoutLastBatch(a, folder), before)
            << qPrintable(dumpDifference(before, dumpWithoutLastBatch(a, folder)));
        EXPECT_TRUE(Writer::userIsFileOwner(a.project->story(), a.member.uuid));
        EXPECT_FALSE(Writer::userIsFileOwner(a.project->story(), b.member.uuid));
    }
}

// A record added and its add undone and redone, or deleted and the delete undone, before any
// batch carried it: the log keeps only its restore, which must bring the whole row to partners,
// and its later edits with it.
TEST_F(SyncService, ARestoredRecordPartnersNeverReceivedTravelsWhole)
{
    Copy a = owner();
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);
    Copy b = partnerOf(a);
    ASSERT_TRUE(b.project);

    // Added, the add undone (a soft delete) and redone (a restore), then edited.
    edit(*a.project, "INSERT INTO tblNote (NoteUUID, Title) VALUES ('n1', 'Added')", {}, "I",
         "tblNote", "n1");
    edit(*a.project, "UPDATE tblNote SET DeletedFlag=1 WHERE NoteUUID='n1'", {}, "D", "tblNote",
         "n1");
    edit(*a.project, "UPDATE tblNote SET DeletedFlag=0 WHERE NoteUUID='n1'", {}, "R", "tblNote",
         "n1");
    edit(*a.project, "UPDATE tblNote SET Title='Edited' WHERE NoteUUID='n1'", {}, "U", "tblNote",
         "n1", "Title");
    // Added, deleted and the delete undone.
    edit(*a.project, "INSERT INTO tblCharacter (CharacterUUID, CharacterName) VALUES ('c1', 'Ann')", {},
         "I", "tblCharacter", "c1");
    edit(*a.project, "UPDATE tblCharacter SET DeletedFlag=1 WHERE CharacterUUID='c1'", {}, "D",
         "tblCharacter", "c1");
    edit(*a.project, "UPDATE tblCharacter SET DeletedFlag=0 WHERE CharacterUUID='c1'", {}, "R",
         "tblCharacter", "c1");
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);
    ASSERT_TRUE(b.run(&ProjectSync::downloadChanges).ok);
    EXPECT_EQ(scalar(b.project->database(), "SELECT Title || DeletedFlag FROM tblNote"), "Edited0");
    EXPECT_EQ(scalar(b.project->database(), "SELECT CharacterName || DeletedFlag FROM tblCharacter"),
              "Ann0");

    // Later edits of it reach the partner; a record the partner has keeps its own row and
    // takes the restore.
    edit(*a.project, "UPDATE tblNote SET DeletedFlag=1 WHERE NoteUUID='n1'", {}, "D", "tblNote",
         "n1");
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);
    edit(*a.project, "UPDATE tblNote SET DeletedFlag=0 WHERE NoteUUID='n1'", {}, "R", "tblNote",
         "n1");
    edit(*a.project, "UPDATE tblNote SET Width=4 WHERE NoteUUID='n1'", {}, "U", "tblNote", "n1",
         "Width");
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);
    ASSERT_TRUE(b.run(&ProjectSync::downloadChanges).ok);
    EXPECT_EQ(scalar(b.project->database(), "SELECT Title || Width || DeletedFlag FROM tblNote"),
              "Edited40");
    EXPECT_EQ(dump(a), dump(b)) << qPrintable(dumpDifference(dump(a), dump(b)));
}

// A published file that carries its publisher's pending batch and change-log rows: the
// partner's download opens without them, so the partner's first push sends nothing of them.
TEST_F(SyncService, ADownloadedProjectHoldsNoneOfThePublishersPendingBatch)
{
    Copy a = owner();
    // Planted once the first publish has emptied the log, before the file is read for upload.
    QObject::connect(a.sync.get(), &ProjectSync::progressChanged, a.sync.get(),
                     [&a](const QString &text) {
                         if (text != QLatin1String("Preparing server..."))
                             return;
                         const QString story = a.project->story().storyUUID();
                         ASSERT_TRUE(a.project->database().run(
                             "INSERT INTO tblSetting (SettingUUID, StoryUUID, SettingKey, "
                             "SettingValue) VALUES ('p1', ?, 'QMKPendingDataSharingBatch', "
                             "'00000000-0000-0000-0000-000000000001|1|+!planted'), ('p2', ?, "
                             "'QMKPendingDataSharingAttachment', 'bytes')",
                             {story, story}));
                         SyncTest::logRow(a.project->database(), "U", "tblStory", story, "Title");
                     });
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);
    QObject::disconnect(a.sync.get(), &ProjectSync::progressChanged, nullptr, nullptr);
    // The publisher's own copy goes on without them; the uploaded file keeps them.
    ASSERT_TRUE(a.project->database().run(
        "DELETE FROM tblSetting WHERE SettingUUID IN ('p1', 'p2')"));
    ASSERT_TRUE(a.project->database().run("DELETE FROM tblDataChangeLog"));
    Copy b = partnerOf(a);
    ASSERT_TRUE(b.project);
    EXPECT_EQ(scalar(b.project->database(),
                     "SELECT COUNT(*) FROM tblSetting WHERE SettingKey GLOB "
                     "'QMKPendingDataSharing*'"),
              "0");
    EXPECT_EQ(b.logRows(), 0);
}

// An edit made at a step of a push, to a column the batch on its way already carries and to a
// record that batch inserts, goes with the next batch, at every step, made in the step's
// progress signal (before the step's work) and on the turn after it (once the work is done: the
// batch written after "Preparing data for upload..." or while its first record is added): none
// is sealed or removed with the batch that read the older value.
TEST_F(SyncService, AnEditWhileABatchTravelsGoesWithTheNextBatch)
{
    auto shared = ownerAndPartner();
    Copy &a = shared.first, &b = shared.second;
    ASSERT_TRUE(b.project);
    edit(*a.project, "INSERT INTO tblNote (NoteUUID, Title) VALUES ('n1', 'First')", {}, "I",
         "tblNote", "n1");
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);

    // The steps of a push up to the fetch that follows it; at the one chosen both notes are
    // retitled, in the signal or on the turn after it.
    QStringList steps;
    int chosen = -1;
    bool onTheTurnAfter = false;
    int round = 0;
    // The note each round inserts.
    const auto fresh = [&round] { return QStringLiteral("r%1").arg(round); };
    QObject context;
    const auto retitle = [&](const QString &text) {
        for (const QString &key : {QStringLiteral("n1"), fresh()})
            edit(*a.project, "UPDATE tblNote SET Title=? WHERE NoteUUID=?", {"At " + text, key},
                 "U", "tblNote", key.toUtf8().constData(), "Title");
    };
    const auto watch = [&] {
        QObject::connect(a.sync.get(), &ProjectSync::progressChanged, a.sync.get(),
                         [&](const QString &text) {
                             if (text.startsWith("Requesting updates"))
                                 return;
                             if (chosen < 0 && !steps.contains(text))
                                 steps << text;
                             if (chosen < 0 || steps.indexOf(text) != chosen)
                                 return;
                             if (!onTheTurnAfter)
                                 retitle(text);
                             else
                                 QMetaObject::invokeMethod(
                                     &context, [&retitle, text] { retitle(text); },
                                     Qt::QueuedConnection);
                         });
    };
    // Each round: the batch carries a title of n1 and the insert of a new note.
    const auto push = [&] {
        ++round;
        edit(*a.project, "UPDATE tblNote SET Title='Sent' WHERE NoteUUID='n1'", {}, "U",
             "tblNote", "n1", "Title");
        edit(*a.project, "INSERT INTO tblNote (NoteUUID, Title) VALUES (?, 'Sent')", {fresh()},
             "I", "tblNote", fresh().toUtf8().constData());
        watch();
        const SyncOutcome pushed = a.run(&ProjectSync::publish);
        if (a.sync)
            QObject::disconnect(a.sync.get(), &ProjectSync::progressChanged, nullptr, nullptr);
        ASSERT_TRUE(pushed.ok) << qPrintable(pushed.message);
    };
    ASSERT_NO_FATAL_FAILURE(push()); // finds the steps
    // A push shows its steps in this order: the batch is written before the server is prepared.
    ASSERT_EQ(steps.join(" / ").toStdString(),
              "Checking for Updates / Preparing data for upload... / Adding record 1... / "
              "Preparing server... / Uploading data... / Notifying server to process...");
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);
    for (const bool turnAfter : {false, true}) {
        onTheTurnAfter = turnAfter;
        for (chosen = 0; chosen < steps.size(); ++chosen) {
            SCOPED_TRACE(qPrintable(steps[chosen] + (turnAfter ? " (the turn after)" : "")));
            ASSERT_NO_FATAL_FAILURE(push());
            spinUntil([] { return false; }, 10); // an edit queued by the run's last step
            const QString title = "At " + steps[chosen];
            EXPECT_EQ(scalar(a.project->database(),
                             "SELECT Title FROM tblNote WHERE NoteUUID='n1'")
                          .toStdString(),
                      title.toStdString());
            ASSERT_TRUE(a.run(&ProjectSync::publish).ok); // the next batch
            ASSERT_TRUE(b.run(&ProjectSync::downloadChanges).ok);
            EXPECT_EQ(scalar(b.project->database(),
                             "SELECT group_concat(Title) FROM (SELECT Title FROM tblNote WHERE "
                             "NoteUUID IN ('n1', '" + fresh() + "') ORDER BY NoteUUID)")
                          .toStdString(),
                      (title + QLatin1Char(',') + title).toStdString());
        }
    }
}

// An attachment added, its add undone and redone before a batch carried it: the log keeps its
// insert and bytes, and the row reaches partners whole, picture and thumbnail included. A restored
// scene link whose twin is live in the receiving copy leaves one live link there.
TEST_F(SyncService, ARestoredRowTravelsWithItsBytesAndLeavesOneLiveLink)
{
    auto shared = ownerAndPartner();
    Copy &a = shared.first, &b = shared.second;
    ASSERT_TRUE(b.project);
    edit(*a.project,
         "INSERT INTO tblAttachment (AttachmentUUID, Title, AttachmentObject, Thumbnail) VALUES "
         "('a1', 'Map', x'89504E47', x'4A504547')",
         {}, "I", "tblAttachment", "a1");
    edit(*a.project, "SELECT 1", {}, "B", "tblAttachment", "a1", "AttachmentObject");
    edit(*a.project, "SELECT 1", {}, "B", "tblAttachment", "a1", "Thumbnail");
    edit(*a.project, "UPDATE tblAttachment SET DeletedFlag=1 WHERE AttachmentUUID='a1'", {}, "D",
         "tblAttachment", "a1");
    edit(*a.project, "UPDATE tblAttachment SET DeletedFlag=0 WHERE AttachmentUUID='a1'", {}, "R",
         "tblAttachment", "a1");
    EXPECT_EQ(a.logRows(), 3); // the insert and the two files' bytes; the delete went with the restore
    // A link of the same scene and character in each copy; a's own, of the higher key, is
    // deleted and then restored.
    for (Copy *copy : {&a, &b}) {
        const char *key = copy == &a ? "k2" : "k1";
        edit(*copy->project,
             "INSERT INTO tblSceneCardCharacter (SceneCardCharacterUUID, SceneCardUUID, "
             "CharacterUUID) VALUES (?, 's1', 'c1')",
             {QString::fromLatin1(key)}, "I", "tblSceneCardCharacter", key);
    }
    ASSERT_TRUE(b.run(&ProjectSync::publish).ok);
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok); // takes b's k1: a keeps k1 live, k2 deleted
    EXPECT_EQ(scalar(a.project->database(),
                     "SELECT group_concat(SceneCardCharacterUUID) FROM tblSceneCardCharacter "
                     "WHERE DeletedFlag=0"),
              "k1");
    ASSERT_TRUE(b.run(&ProjectSync::downloadChanges).ok);
    edit(*a.project,
         "UPDATE tblSceneCardCharacter SET DeletedFlag=0 WHERE SceneCardCharacterUUID='k2'", {},
         "R", "tblSceneCardCharacter", "k2");
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);
    ASSERT_TRUE(b.run(&ProjectSync::downloadChanges).ok);
    EXPECT_EQ(scalar(b.project->database(),
                     "SELECT Title || DeletedFlag || hex(AttachmentObject) || hex(Thumbnail) "
                     "FROM tblAttachment"),
              "Map089504E474A504547");
    EXPECT_EQ(scalar(b.project->database(),
                     "SELECT group_concat(SceneCardCharacterUUID) FROM tblSceneCardCharacter "
                     "WHERE DeletedFlag=0"),
              "k1");
}

// The owner's log carries an invited partner's writer row: the partner takes the project only
// once the owner has published since the invitation, and then has a row of their own, which
// gives the window its sync items.
TEST_F(SyncService, APartnerTakesTheProjectOnceTheOwnerPublishedSinceTheInvitation)
{
    Copy a = owner();
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);
    Copy b = acceptedPartnerOf(a);
    const QString story = a.project->story().storyUUID();
    const SyncOutcome early = download(b, story);
    EXPECT_FALSE(early.ok);
    EXPECT_TRUE(early.message.contains("The project has not been published")) << qPrintable(early.message);
    EXPECT_FALSE(QFileInfo::exists(b.path));

    // The owner's batch also carries an attachment's bytes, which the download takes too.
    edit(*a.project,
         "INSERT INTO tblAttachment (AttachmentUUID, Title, Thumbnail) VALUES ('a1', 'Map', "
         "x'504E47')",
         {}, "I", "tblAttachment", "a1");
    edit(*a.project, "SELECT 1", {}, "B", "tblAttachment", "a1", "Thumbnail");
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);
    const SyncOutcome taken = download(b, story);
    ASSERT_TRUE(taken.ok) << qPrintable(taken.message);
    b.project = ProjectFile::open(b.path);
    ASSERT_TRUE(b.project);
    EXPECT_TRUE(Writer::userIsMember(b.project->story(), b.member.uuid));
    EXPECT_FALSE(Writer::userIsFileOwner(b.project->story(), b.member.uuid));
    EXPECT_EQ(scalar(b.project->database(), "SELECT Title || Thumbnail FROM tblAttachment"),
              "MapPNG");
}

// A push whose answer was lost: the retry sends the bytes it sent first, which the service
// took already, and an edit made in between to what that batch carried follows in a batch of
// its own.
TEST_F(SyncService, AnEditAfterALostAnswerGoesWithTheNextBatch)
{
    OwnStandin standin(folder.path(QStringLiteral("standin")));
    std::vector<std::unique_ptr<ServiceClient>> stopped; // copies may still point at these
    const auto restart = [&](const QStringList &hooks) {
        stopped.push_back(std::move(client));
        client = standin.start(hooks);
    };
    restart({});
    Copy a = owner();
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);
    Copy b = partnerOf(a);
    ASSERT_TRUE(b.project);
    edit(*a.project, "INSERT INTO tblNote (NoteUUID, Title) VALUES ('n1', 'First')", {}, "I",
         "tblNote", "n1");
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);

    restart({QStringLiteral("--lose-update-answers")});
    a.attach(*client);
    edit(*a.project, "UPDATE tblNote SET Title='Taken' WHERE NoteUUID='n1'", {}, "U", "tblNote",
         "n1", "Title");
    edit(*a.project, "INSERT INTO tblNote (NoteUUID, Title) VALUES ('n2', 'New')", {}, "I",
         "tblNote", "n2");
    EXPECT_FALSE(a.run(&ProjectSync::publish).ok);
    EXPECT_EQ(pendingBatchRows(a.project->database()), "1");

    // Edits of the same column and of the record the lost batch inserted.
    edit(*a.project, "UPDATE tblNote SET Title='After' WHERE NoteUUID='n1'", {}, "U", "tblNote",
         "n1", "Title");
    edit(*a.project, "UPDATE tblNote SET Title='Newer' WHERE NoteUUID='n2'", {}, "U", "tblNote",
         "n2", "Title");
    restart({});
    a.attach(*client);
    b.attach(*client);
    const SyncOutcome pushed = a.run(&ProjectSync::publish);
    ASSERT_TRUE(pushed.ok) << qPrintable(pushed.message);
    EXPECT_EQ(a.logRows(), 0);
    EXPECT_EQ(pendingBatchRows(a.project->database()), "0");
    ASSERT_TRUE(b.run(&ProjectSync::downloadChanges).ok);
    EXPECT_EQ(scalar(b.project->database(),
                     "SELECT group_concat(Title) FROM (SELECT Title FROM tblNote ORDER BY NoteUUID)"),
              "After,Newer");
}

namespace {

// A record family the writers edit: its table and key column, the two text columns a step
// changes, and how a record of it is added, changed and deleted through the record engine.
struct Family {
    QString table;
    QString key;
    QStringList columns;
    std::function<QString(Story &, const QString &, ChangeContext &)> add; // the new key
    std::function<bool(Story &, const QString &, int, const QString &, ChangeContext &)> set;
    std::function<bool(Story &, const QString &, ChangeContext &)> remove;
    bool secondColumnUndone = true; // a new picture is not an undo step
};

template <class T>
Family family(const char *table, const char *key, std::array<const char *, 2> columns,
              std::array<void (T::*)(const QString &), 2> setters)
{
    Family made;
    made.table = QLatin1String(table);
    made.key = QLatin1String(key);
    made.columns = {QLatin1String(columns[0]), QLatin1String(columns[1])};
    made.add = [setter = setters[0]](Story &story, const QString &text, ChangeContext &context) {
        T record;
        (record.*setter)(text);
        return record.insertIntoDatabase(story, true, context) ? record.uuid() : QString();
    };
    made.set = [setters](Story &story, const QString &uuid, int column, const QString &text,
                         ChangeContext &context) {
        Retained<T> record = records<T>(story).retainForUUID(uuid);
        if (!record)
            return false;
        ((*record).*setters[std::size_t(column)])(text);
        return record->save(context);
    };
    made.remove = [](Story &story, const QString &uuid, ChangeContext &context) {
        Retained<T> record = records<T>(story).retainForUUID(uuid);
        return record && record->deleteFromDatabaseWithGroupUUID(BlobStore::newName(), context);
    };
    return made;
}

// Things, characters, notes and attachments; an attachment is added with a picture and its
// thumbnail, and its second column's step stores a new picture.
const std::vector<Family> &families()
{
    static const std::vector<Family> all = [] {
        std::vector<Family> made{
            family<Thing>("tblThing", "ThingUUID", {"Title", "Description"},
                          {&Thing::setTitle, &Thing::setDescription}),
            family<Character>("tblCharacter", "CharacterUUID", {"CharacterName", "Wants"},
                              {&Character::setCharacterName, &Character::setWants}),
            family<Note>("tblNote", "NoteUUID", {"Title", "Note"},
                         {&Note::setTitle, &Note::setNote}),
            family<Attachment>("tblAttachment", "AttachmentUUID", {"Title", "AttachmentObject"},
                               {&Attachment::setTitle, &Attachment::setTitle}),
        };
        Family &attachment = made.back();
        attachment.secondColumnUndone = false;
        const auto picture = [](Story &story, const QString &uuid, const QString &text,
                                ChangeContext &context) {
            Retained<Attachment> record = records<Attachment>(story).retainForUUID(uuid);
            return record && record->saveObjectFromData(("picture " + text).toUtf8(), context)
                   && record->saveThumbnail(("thumbnail " + text).toUtf8(), context);
        };
        attachment.add = [add = attachment.add, picture](Story &story, const QString &text,
                                                        ChangeContext &context) {
            const QString uuid = add(story, text, context);
            return !uuid.isEmpty() && picture(story, uuid, text, context) ? uuid : QString();
        };
        attachment.set = [set = attachment.set, picture](Story &story, const QString &uuid,
                                                        int column, const QString &text,
                                                        ChangeContext &context) {
            return column == 0 ? set(story, uuid, 0, text, context)
                               : picture(story, uuid, text, context);
        };
        return made;
    }();
    return all;
}

// One copy's editing as the window does it: undoable steps of a session over the open project,
// with a record of the values each step left, so that a run can tell what must survive.
struct Writing {
    Copy &copy;
    QString name;
    std::unique_ptr<ProjectSession> session;
    std::unique_ptr<BareWindow> state;
    std::unique_ptr<WindowEffects> window;
    // What each step changed: ("table|key", column) pairs.
    using Touched = std::set<std::pair<QString, QString>>;
    std::vector<Touched> done;
    std::vector<Touched> undone;
    Touched everTouched;
    int counter = 0;

    Writing(Copy &c, QString n) : copy(c), name(std::move(n))
    {
        open();
        copy.beforeReopen = [this] { close(); };
        copy.afterReopen = [this] { open(); };
    }
    ~Writing()
    {
        copy.beforeReopen = {};
        copy.afterReopen = {};
        close();
    }
    void open()
    {
        session = std::make_unique<ProjectSession>(copy.project->story());
        state = std::make_unique<BareWindow>(copy.project->story());
        window = std::make_unique<WindowEffects>(*session, *state);
    }
    void close()
    {
        window.reset();
        session.reset();
        state.reset();
        done.clear(); // a reopened project has no undo steps
        undone.clear();
    }
    QStringList live(const Family &family)
    {
        const QString list = scalar(copy.project->database(),
                                    QStringLiteral("SELECT group_concat(%1) FROM (SELECT %1 FROM "
                                                   "%2 WHERE DeletedFlag=0 ORDER BY %1)")
                                        .arg(family.key, family.table));
        return list.isEmpty() ? QStringList() : list.split(QLatin1Char(','));
    }
    void step(const Touched &touched)
    {
        done.push_back(touched);
        undone.clear();
        everTouched.insert(touched.begin(), touched.end());
    }
    // One random step of a random family: add, change a column, delete, undo or redo.
    void randomStep(std::mt19937 &random)
    {
        const Family &family = families()[random() % families().size()];
        const QStringList live = this->live(family);
        const int kind = int(random() % 6);
        const QString text = QStringLiteral("%1-%2").arg(name).arg(++counter);
        Story &story = copy.project->story();
        if (kind == 4 && session->canUndo()) {
            session->undo(*window);
            everTouched.insert(done.back().begin(), done.back().end());
            undone.push_back(done.back());
            done.pop_back();
            return;
        }
        if (kind == 5 && session->canRedo()) {
            session->redo(*window);
            everTouched.insert(undone.back().begin(), undone.back().end());
            done.push_back(undone.back());
            undone.pop_back();
            return;
        }
        UndoableEdit edit(*session, QStringLiteral("Edit"));
        if (kind == 0 || live.isEmpty()) {
            const QString uuid = family.add(story, text, edit.context());
            ASSERT_FALSE(uuid.isEmpty());
            ASSERT_TRUE(edit.commit());
            const QString record = family.table + QLatin1Char('|') + uuid;
            step({{record, family.columns[0]}, {record, "DeletedFlag"}, {record, family.columns[1]}});
            return;
        }
        const QString uuid = live[qsizetype(random() % live.size())];
        const QString record = family.table + QLatin1Char('|') + uuid;
        if (kind == 3) {
            ASSERT_TRUE(family.remove(story, uuid, edit.context()));
            ASSERT_TRUE(edit.commit());
            step({{record, "DeletedFlag"}});
            return;
        }
        const int column = kind == 1 ? 0 : 1;
        ASSERT_TRUE(family.set(story, uuid, column, text, edit.context()));
        ASSERT_TRUE(edit.commit());
        if (column == 1 && !family.secondColumnUndone) {
            everTouched.insert({record, family.columns[column]});
            return;
        }
        step({{record, family.columns[column]}});
    }
    // A column of a record, "table|key", as text (bytes in hex); "" when the row is missing.
    QString value(const QString &record, const QString &column)
    {
        const QString table = record.section(QLatin1Char('|'), 0, 0);
        const QString uuid = record.section(QLatin1Char('|'), 1);
        const Family *of = nullptr;
        for (const Family &family : families())
            of = family.table == table ? &family : of;
        return scalar(copy.project->database(),
                      QStringLiteral("SELECT IFNULL((SELECT %1 FROM %2 WHERE %3='%4'), '')")
                          .arg(column == QLatin1String("AttachmentObject")
                                   ? QStringLiteral("hex(AttachmentObject) || hex(Thumbnail)")
                                   : column,
                               table, of->key, uuid));
    }
};

// The copy's file as a dump without the change log and with every column of the story table
// that each copy sets for itself set to 0.
QString dumpWithoutPerCopyColumns(Copy &copy, TempFolder &folder)
{
    const QString path = folder.path(QUuid::createUuid().toString(QUuid::WithoutBraces));
    EXPECT_TRUE(copy.project->database().run(QStringLiteral("VACUUM INTO ?"), {path}));
    QStringList zeroed;
    for (const SyncTest::OwnStoryColumn &own : SyncTest::kOwnStoryColumns)
        zeroed << QLatin1String(own.name) + QStringLiteral("=0");
    {
        Database database;
        EXPECT_TRUE(database.open(path));
        EXPECT_TRUE(database.exec(QStringLiteral("UPDATE tblStory SET ") + zeroed.join(',')));
    }
    return tableDump(path, {QStringLiteral("tblDataChangeLog")});
}

// A dump without the change log and the per-copy columns, and without deleted rows only one
// copy holds (a record added and taken back before any batch carried it).
QString sharedDump(Copy &copy, Copy &other, TempFolder &folder)
{
    const QString mine = dumpWithoutPerCopyColumns(copy, folder);
    const QString theirs = dumpWithoutPerCopyColumns(other, folder);
    QSet<QString> theirKeys;
    for (const QString &line : theirs.split(QLatin1Char('\n')))
        theirKeys.insert(line.section(QLatin1Char('|'), 0, 0));
    QStringList kept;
    for (const QString &line : mine.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("== "))) { // its row count may differ
            kept << line.section(QLatin1Char(' '), 0, 1);
            continue;
        }
        if (line.endsWith(QLatin1String("|1"))
            && !theirKeys.contains(line.section(QLatin1Char('|'), 0, 0)))
            continue;
        kept << line;
    }
    return kept.join(QLatin1Char('\n'));
}

} // namespace

// Two copies edited at the same time with undo and redo, in every record family, attachments
// with their pictures among them, each copy editing while the other's run is in flight, and
// synchronised in random order through a service that now and then loses answers, cuts update
// files short or is stopped: in the end every table holds the same rows in both, but for the
// columns each copy keeps for itself, and every value only one copy wrote is there.
TEST_F(SyncService, TwoCopiesEditedAtOnceEndEqualWithNothingLost)
{
    const unsigned seed = qEnvironmentVariableIsSet("QM_SYNC_SEED")
                              ? qEnvironmentVariable("QM_SYNC_SEED").toUInt()
                              : 4;
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    OwnStandin standin(folder.path(QStringLiteral("standin")));
    std::vector<std::unique_ptr<ServiceClient>> stopped; // copies may still point at these
    client = standin.start();
    Copy a = owner();
    ASSERT_TRUE(a.run(&ProjectSync::publish).ok);
    Copy b = partnerOf(a);
    ASSERT_TRUE(b.project);
    Writing writers[] = {Writing(a, "a"), Writing(b, "b")};
    Copy *copies[] = {&a, &b};
    const QStringList faults{QStringLiteral("--lose-update-answers"),
                             QStringLiteral("--truncate-update-files")};
    const auto restart = [&](const QStringList &hooks) {
        stopped.push_back(std::move(client));
        client = standin.start(hooks);
        for (Copy *copy : copies)
            copy->attach(*client);
    };
    bool faulty = false;
    for (int round = 0; round < 30; ++round) {
        for (Writing &writer : writers) {
            const int steps = 1 + int(random() % 3);
            for (int k = 0; k < steps; ++k)
                ASSERT_NO_FATAL_FAILURE(writer.randomStep(random));
        }
        // Now and then the service misbehaves for a round, then comes back whole.
        if (faulty || random() % 6 == 0) {
            faulty = !faulty;
            restart(faulty ? QStringList{faults[qsizetype(random() % faults.size())]}
                           : QStringList{});
        }
        const int syncs = int(random() % 3);
        for (int k = 0; k < syncs; ++k) {
            const int running = int(random() % 2);
            Copy &copy = *copies[running];
            // The other copy edits at some steps of this copy's run.
            Writing &other = writers[1 - running];
            QObject::connect(copy.sync.get(), &ProjectSync::progressChanged, copy.sync.get(),
                             [&other, &random](const QString &) {
                                 if (random() % 3 != 0)
                                     return;
                                 QMetaObject::invokeMethod(
                                     other.copy.sync.get(),
                                     [&other, &random] { other.randomStep(random); },
                                     Qt::QueuedConnection);
                             });
            const SyncOutcome outcome = copy.run(random() % 2 ? &ProjectSync::publish
                                                              : &ProjectSync::downloadChanges);
            if (copy.sync)
                QObject::disconnect(copy.sync.get(), &ProjectSync::progressChanged, nullptr,
                                    nullptr);
            spinUntil([] { return false; }, 20); // the other copy's last queued edit
            ASSERT_TRUE(outcome.ok || faulty) << round << ": " << qPrintable(outcome.message);
        }
    }
    if (faulty)
        restart({});
    // What each copy holds of the values only it wrote, before the last exchanges.
    std::map<std::pair<QString, QString>, std::pair<int, QString>> expected;
    for (int mine = 0; mine < 2; ++mine) {
        for (const auto &touched : writers[mine].everTouched) {
            if (!writers[1 - mine].everTouched.contains(touched))
                expected[touched] = {mine, writers[mine].value(touched.first, touched.second)};
        }
    }
    for (Copy *copy : {&a, &b, &a})
        ASSERT_TRUE(copy->run(&ProjectSync::publish).ok);
    EXPECT_EQ(a.logRows(), 0);
    EXPECT_EQ(b.logRows(), 0);
    const QString ofA = sharedDump(a, b, folder);
    const QString ofB = sharedDump(b, a, folder);
    EXPECT_EQ(ofA, ofB) << qPrintable(dumpDifference(ofA, ofB));
    for (const auto &[touched, written] : expected) {
        const auto &[mine, value] = written;
        const QString what = touched.first + QLatin1Char(' ') + touched.second;
        if (writers[1 - mine].value(touched.first, "DeletedFlag").isEmpty()) {
            // Only a record added and taken back before any batch carried it stays at home.
            EXPECT_EQ(writers[mine].value(touched.first, "DeletedFlag"), "1") << qPrintable(what);
            continue;
        }
        for (Writing &writer : writers)
            EXPECT_EQ(writer.value(touched.first, touched.second), value) << qPrintable(what);
    }
}

// A partner's new story (an episode) reaches this copy with the values this copy gives a new
// story in the columns each copy sets for itself, whatever the partner's copy holds there, and
// with the partner's values in every other column; the partner's change of the main story's
// genre travels too. Both copies then hold the same rows but for those columns.
TEST_F(SyncService, APartnersNewStoryTakesThisCopysOwnColumns)
{
    auto shared = ownerAndPartner();
    Copy &a = shared.first, &b = shared.second;
    ASSERT_TRUE(b.project);
    ChangeContext none;
    Story &main = b.project->story();
    main.setGenreUUID(QStringLiteral("genre-main"));
    ASSERT_TRUE(main.save(none));
    Story episode;
    episode.setStoryGroupUUID(QStringLiteral("group-1"));
    episode.setStoryFileType(1);
    episode.setTitle(QStringLiteral("Pilot"));
    episode.setGenreUUID(QStringLiteral("genre-episode"));
    episode.setStoryNumber(1);
    episode.setSortOrder(1);
    ASSERT_TRUE(episode.insertIntoDatabase(*main.database(), true, none));
    episode.finalizeAllStoryStatements();
    // The partner's window has since moved, zoomed and split its episode its own way; the
    // insert row sends the row as it is now.
    QStringList partnersOwn;
    for (const SyncTest::OwnStoryColumn &own : SyncTest::kOwnStoryColumns) {
        const QString name = QLatin1String(own.name);
        partnersOwn << name + QLatin1Char('=')
                           + (own.real                                     ? "0.5"
                              : name == QLatin1String("PublishedUTCDateTime") ? "'2030-01-02 03:04:05'"
                                                                              : "7");
    }
    ASSERT_TRUE(b.project->database().run(
        QStringLiteral("UPDATE tblStory SET %1 WHERE StoryUUID=?").arg(partnersOwn.join(',')),
        {episode.storyUUID()}));
    ASSERT_TRUE(b.run(&ProjectSync::publish).ok);
    const SyncOutcome fetched = a.run(&ProjectSync::downloadChanges);
    ASSERT_TRUE(fetched.ok) << qPrintable(fetched.message);

    const auto column = [&](const QString &story, const char *name) {
        return scalar(a.project->database(),
                      QStringLiteral("SELECT %1 FROM tblStory WHERE StoryUUID='%2'")
                          .arg(QLatin1String(name), story))
            .toStdString();
    };
    const QString arrived = episode.storyUUID();
    EXPECT_EQ(column(arrived, "Title"), "Pilot");
    EXPECT_EQ(column(arrived, "GenreUUID"), "genre-episode");
    EXPECT_EQ(column(arrived, "StoryGroupUUID"), "group-1");
    EXPECT_EQ(column(arrived, "StoryNumber"), "1");
    EXPECT_EQ(column(a.project->story().storyUUID(), "GenreUUID"), "genre-main");
    for (const SyncTest::OwnStoryColumn &own : SyncTest::kOwnStoryColumns) {
        SCOPED_TRACE(own.name);
        const std::string value = column(arrived, own.name);
        if (own.real)
            EXPECT_EQ(QString::fromStdString(value).toFloat(),
                      QString::fromLatin1(own.newStoryValue).toFloat());
        else
            EXPECT_EQ(value, own.newStoryValue);
    }
    const QString ofA = sharedDump(a, b, folder);
    const QString ofB = sharedDump(b, a, folder);
    EXPECT_EQ(ofA, ofB) << qPrintable(dumpDifference(ofA, ofB));
}
