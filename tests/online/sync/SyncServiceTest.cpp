#include "Standin.h"
#include "SyncTestSupport.h"
#include "TableDump.h"
#include "TestSupport.h"

#include "core/DataChangeLog.h"
#include "core/Database.h"
#include "core/Story.h"
#include "core/StoryDatabaseTables.h"
#include "online/sync/ProjectDownload.h"
#include "online/sync/BlobStore.h"
#include "online/sync/ProjectSync.h"
#include "projectfile/ProjectFile.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QProcess>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

using SyncTest::scalar;

namespace {

struct Member {
    QString username;
    QString uuid;
};

Member newMember(ServiceClient &client, const char *prefix)
{
    Member member{Standin::uniqueUsername(prefix), QString()};
    const ServiceReply reply = Standin::call(client, ServiceOperation::addAccount,
                                             {{"QMKUsername", member.username},
                                              {"QMKPassword", "secret"},
                                              {"QMK4UserFirstName", "First"},
                                              {"QMK4UserLastName", "Last"},
                                              {"QMK4UserEmail", "a@example.invalid"},
                                              {"QMKSecretHint", "h"},
                                              {"QMKSecretHintResponse", "r"}});
    EXPECT_TRUE(reply.isSuccess());
    member.uuid = reply.field(1);
    return member;
}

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
        EXPECT_TRUE(spinUntil([&] { return outcome.has_value(); }, 60000));
        QObject::disconnect(sync.get(), &ProjectSync::finished, nullptr, nullptr);
        if (outcome && outcome->reopen) {
            sync.reset();
            project.reset();
            project = ProjectFile::open(path);
            EXPECT_TRUE(project);
            if (project)
                attach(*client, settingsInUse);
        }
        return outcome.value_or(SyncOutcome{});
    }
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
        EXPECT_TRUE(spinUntil([&] { return outcome.has_value(); }, 60000));
        return outcome.value_or(SyncOutcome{});
    }

    // A new member whom the owner invited and who accepted; nothing downloaded yet.
    Copy acceptedPartnerOf(Copy &owner)
    {
        Copy copy;
        copy.member = newMember(*client, "partner");
        copy.path = folder.path(QStringLiteral("partner.qmkiv"));
        const QString story = owner.project->story().storyUUID();
        EXPECT_TRUE(Standin::call(*client, ServiceOperation::inviteWritingPartner,
                                  {{"QMK4MemberUUID", owner.member.uuid},
                                   {"QMKStoryUUID", story},
                                   {"QMKUsername", copy.member.username}})
                        .isSuccess());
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

    // The partner accepts the owner's invitation and downloads the project.
    Copy partnerOf(Copy &owner)
    {
        Copy copy = acceptedPartnerOf(owner);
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

// A stand-in of the test's own over a data folder of its own, beside the shared blob store
// engine, so that it can be stopped mid-flow or started again with a failure hook.
class OwnStandin
{
public:
    explicit OwnStandin(QString data) : m_data(std::move(data)) { QDir().mkpath(m_data); }
    ~OwnStandin() { stop(); }

    // Starts it (stopping a running one) and returns a client of it.
    std::unique_ptr<ServiceClient> start(const QStringList &hooks = {})
    {
        stop();
        const QDir shared = QFileInfo(Standin::caCertificate()).dir();
        m_process.setProgram(QStringLiteral(QM_STANDIN_PROGRAM));
        m_process.setArguments(
            QStringList{"--data", m_data, "--cert", shared.filePath("server.pem"), "--key",
                        shared.filePath("server.key"), "--port-file",
                        QDir(m_data).filePath("port"), "--blob-port-file",
                        shared.filePath("blobstore/port"), "--blob-ca", shared.filePath("ca.pem")}
            + hooks);
        m_process.start();
        QString port;
        while (port.isEmpty() && m_process.waitForReadyRead(10000))
            port = QString::fromLatin1(m_process.readAllStandardOutput().trimmed());
        EXPECT_FALSE(port.isEmpty()) << "the stand-in did not start";
        return std::make_unique<ServiceClient>(
            ServiceEndpoint::fromAddress(QStringLiteral("https://127.0.0.1:") + port),
            Standin::caCertificate());
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QString m_data;
    QProcess m_process;
};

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
    SyncOutcome fetched = a.run(&ProjectSync::downloadChanges); // pushes first
    ASSERT_TRUE(fetched.ok) << qPrintable(fetched.message);
    EXPECT_TRUE(fetched.reopen);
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
    ASSERT_TRUE(b.project->database().run(
        "INSERT INTO tblWriter (WriterUUID, MemberUUID, Username) VALUES ('w-b', ?, 'b')",
        {b.member.uuid}));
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
    EXPECT_EQ(
        scalar(b.project->database(), "SELECT DeletedFlag FROM tblWriter WHERE WriterUUID='w-b'"),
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
    };

    {
        SCOPED_TRACE("expired signature");
        restart({QStringLiteral("--signature-lifetime"), QStringLiteral("-3600")});
        a.attach(*client);
        failsAndKeeps(a, &ProjectSync::publish, before, 1);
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
