/*
 * Publishes a project and then exchanges changes with writing partners through the account service
 * and the blob store. publish() and downloadChanges() both pass versionGate(), which picks a first
 * publish, a push followed by a fetch, or a fetch alone; each step continues in a reply handler
 * until end() closes the run. The main thread uses the project's own connection, while kept
 * batches and partners' updates normally go through a second one on a single-thread worker. A
 * pushed batch is saved in the project before the service is told to process it, so an unanswered
 * push can be repeated under the same UUID.
 */
#include "ProjectSync.h"

#include "core/ChangeContext.h"
#include "core/DataChangeLog.h"
#include "core/DateHelpers.h"
#include "core/DateText.h"
#include "core/Story.h"
#include "core/StoryDatabaseTables.h"
#include "core/VersionCompare.h"
#include "online/ServiceClient.h"
#include "online/SignIn.h"
#include "online/sync/BlobStore.h"
#include "online/sync/ChangeBatch.h"
#include "online/sync/ProjectSnapshot.h"
#include "online/sync/SharingRules.h"
#include "platform/BackgroundRunner.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "projectfile/ProjectFile.h"
#include "records/project/Writer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUuid>

const QString ProjectSync::kPendingBatchKey = QStringLiteral("QMKPendingDataSharingBatch");

namespace {

const QString kPublishTitle = QStringLiteral("Publish Project");
const QString kDownloadTitle = QStringLiteral("Download Changes");
const QString kPushTitle = QStringLiteral("Push Changes");
// The blob store refused a signature: it expired while the transfer waited, or was not valid.
const QString kUploadRefused = QStringLiteral(
    "The server did not accept the upload in time. Your changes are kept; please try again.");
// A push the service took, followed by a fetch that could not reach it.
const QString kPushedNotFetched = QStringLiteral(
    "Your changes were published, but your writing partners' changes could not be downloaded: "
    "the server could not be reached. Please download changes again later.");
const QString kDownloadRefused = QStringLiteral(
    "The server did not allow the download in time. Your project is unchanged; please try "
    "again.");

// The result text behind "Failure" and its bar, as the failure alerts quote it.
QString reasonOf(const ServiceReply &reply)
{
    // Drops the first field and puts the bars back between the others, so a reason that held a bar
    // itself comes out whole: the fields "Failure", "12" and "text" give "12|text".
    return reply.fields().mid(1).join(QLatin1Char('|'));
}

// Field index of a success read as an integer; none when it is missing or no number.
std::optional<qint64> integerField(const ServiceReply &reply, qsizetype index)
{
    // Index 1 needs at least two fields. Text that is no number leaves ok false, so a reply
    // "Success" with an empty or wordy field gives none rather than 0, which callers could take
    // for a real batch number.
    bool ok = false;
    const qint64 value = reply.field(index).toLongLong(&ok);
    if (!reply.hasFields(index + 1) || !ok)
        return std::nullopt;
    return value;
}

QByteArray readWhole(const QString &path, bool *ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    // readAll() does not report an error itself and may return a part of the file, so the device's
    // error state is tested afterwards. A caller has to look at ok before using the bytes.
    QByteArray bytes = *ok ? file.readAll() : QByteArray();
    *ok = *ok && file.error() == QFileDevice::NoError;
    return bytes;
}

} // namespace

ProjectSync::ProjectSync(ProjectFile &project, ServiceClient &client, SyncAccount account,
                         SyncSettings settings, QObject *parent)
    : QObject(parent), m_project(project), m_client(client), m_account(std::move(account)),
      m_settings(std::move(settings)), m_worker(std::make_unique<QThreadPool>())
{
    // One thread makes the jobs run one after another. The shared worker connection depends on it:
    // it is opened by one job and used by later ones without a lock.
    m_worker->setMaxThreadCount(1);
}

// Covers an object destroyed in the middle of a run, when end() has not lifted the hold on the log
// rows.
ProjectSync::~ProjectSync()
{
    DataChangeLog::holdWrittenRows(m_heldLog, 0);
}

// Lifts the old hold before setting the new one, so at most one database is held through this
// object. 0 just lifts it and leaves m_heldLog null, which is how end() uses it.
void ProjectSync::holdWrittenRows(qint64 lastRow)
{
    DataChangeLog::holdWrittenRows(m_heldLog, 0);
    m_heldLog = lastRow > 0 ? &m_project.database() : nullptr;
    DataChangeLog::holdWrittenRows(m_heldLog, lastRow);
}

std::shared_ptr<Database> ProjectSync::workerConnection()
{
    // One connection per run, made on first use and dropped by end(). Each job holds its own
    // shared pointer to it, so a job still running when end() resets the member keeps a live
    // object. A failed open is not reported here; the jobs that use the connection test isOpen()
    // and try again.
    if (!m_workerDatabase) {
        // Opened on the worker at once, ahead of the job that needs it: the worker runs its
        // jobs in the order they were started.
        m_workerDatabase = std::make_shared<Database>();
        BackgroundRunner::start(m_worker.get(),
                                [database = m_workerDatabase, path = m_project.path()] {
                                    database->open(path, Database::Mode::ReadWrite);
                                });
    }
    return m_workerDatabase;
}

// ---- common steps ---------------------------------------------------------------------------

bool ProjectSync::call(ServiceOperation operation, const ServiceValues &values,
                       std::function<void(const ServiceReply &)> done, int timeout,
                       std::function<void()> sent)
{
    return m_client.call(operation, values, this, std::move(done), timeout, std::move(sent));
}

void ProjectSync::progress(const QString &key)
{
    emit progressChanged(localizedString(key));
}

// The common exit of publish and download runs. The run's state is cleared before finished() is
// emitted, so a slot may start the next command straight away. An empty message stays empty and is
// not looked up in the string table.
void ProjectSync::end(const QString &title, const QString &message, bool ok, bool reopen)
{
    m_folder.reset(); // every temporary file of the run goes with its folder
    m_workerDatabase.reset();
    m_running = false;
    holdWrittenRows(0);
    // A first publish that has purged deleted rows asks for a reopen through m_purged, even when a
    // later step of it failed, because the purge was already committed.
    reopen = reopen || std::exchange(m_purged, false);
    emit finished(SyncOutcome{localizedString(title),
                              message.isEmpty() ? QString() : localizedString(message), ok,
                              reopen});
}

void ProjectSync::endWithConnectionFailure(const QString &title)
{
    end(title, SignIn::connectionFailedMessage(), false);
}

// The keys end in a space, as the address is appended without a separator.
QString ProjectSync::pleaseContact(const QString &key) const
{
    return localizedString(key) + m_settings.supportAddress;
}

// Returns 0 for an empty log and for a failed read alike; ok tells them apart.
qint64 ProjectSync::logRowCount(bool *ok) const
{
    Statement statement(m_project.database(),
                        QStringLiteral("SELECT COUNT(*) FROM tblDataChangeLog"));
    *ok = statement.stepRow();
    if (!*ok)
        logLine("Error: %s", qPrintable(statement.errorMessage()));
    return *ok ? statement.columnInteger(0) : 0;
}

QString ProjectSync::pendingBatch(bool *ok) const
{
    // Three outcomes: a value with ok true, an empty string with ok true when nothing is pending,
    // and an empty string with ok false when the read failed. Taking the last for "nothing
    // pending" would send the same rows under a new UUID.
    Statement statement(m_project.database(),
                        QStringLiteral("SELECT SettingValue FROM tblSetting WHERE StoryUUID=? AND "
                                       "SettingKey=? ORDER BY SettingUUID"));
    statement.bind(1, m_project.story().storyUUID());
    statement.bind(2, kPendingBatchKey);
    if (statement.stepRow()) {
        *ok = true;
        return statement.columnText(0);
    }
    *ok = statement.isValid() && !statement.stepFailed();
    if (!*ok)
        logLine("Error: %s", qPrintable(statement.errorMessage()));
    return QString();
}

namespace {

// The attachment files of the pending batch, one setting each: its file name as the key of
// the row, its bytes as the value.
const QString kPendingAttachmentKey = QStringLiteral("QMKPendingDataSharingAttachment");

// Saved with plain statements, so that the change log does not carry it to partners; the old
// batch goes and the new one comes in one savepoint, so the file commits once. The new one is
// stored with the bytes it sends and seals the log rows it carries; none (an empty identity)
// opens the rows of the old one again when reopen is set.
bool writePendingBatch(Database &database, const QString &story,
                       const ProjectSync::KeptBatch &kept, qint64 reopen = 0)
{
    // A savepoint rather than a transaction of its own, because commitPush() and
    // unpublishLocally() call this inside a transaction, where SQLite does not accept another
    // BEGIN. Each failure returns before release().
    SavePoint savepoint(database, "qm_pending_batch");
    if (!savepoint.isActive()
        || !database.run(
            QStringLiteral("DELETE FROM tblSetting WHERE StoryUUID=? AND SettingKey IN (?,?)"),
            {story, ProjectSync::kPendingBatchKey, kPendingAttachmentKey})
        || (reopen > 0 && !DataChangeLog::seal(database, reopen, false)))
        return false;
    if (!kept.identity.isEmpty()) {
        const QString sql = QStringLiteral("INSERT INTO tblSetting (SettingUUID,StoryUUID,"
                                           "SettingKey,SettingValue) VALUES (?,?,?,?)");
        // The value is the identity, a bar and the batch text, for example "uuid|41|" followed by
        // the text; prepareBatch() splits it at the second bar. This row gets a new UUID as its
        // key, while an attachment row uses its blob name there, which readKeptBatch() turns back
        // into a file name.
        if (!database.run(sql, {BlobStore::newName(), story, ProjectSync::kPendingBatchKey,
                                kept.identity + QLatin1Char('|')
                                    + QString::fromUtf8(kept.text)}))
            return false;
        for (const auto &[name, bytes] : kept.attachments) {
            if (!database.run(sql, {name, story, kPendingAttachmentKey, bytes}))
                return false;
        }
        if (!DataChangeLog::seal(database, kept.lastRow))
            return false;
    }
    return savepoint.release();
}

} // namespace

// Works on the project's own connection. SQLite lets one connection write at a time, so this is
// meant for moments when the worker is not committing; giveUp() waits for that through
// afterPendingCommit().
bool ProjectSync::savePendingBatch(const KeptBatch &kept, qint64 reopen)
{
    return writePendingBatch(m_project.database(), m_project.story().storyUUID(), kept, reopen);
}

// Runs next at once when no commit is under way, otherwise from the commit's completion handler.
// There is room for one waiting step: a second call before the commit ends would replace the
// first.
void ProjectSync::afterPendingCommit(std::function<void()> next)
{
    if (m_pendingCommitRunning)
        m_afterPendingCommit = std::move(next);
    else
        next();
}

namespace {

// Sets a column of the main story row with a plain statement (no log row, no undo) and the
// story object's value to match.
bool setStoryPublished(Database &database, Story &story, const QString &held)
{
    // An empty date means "not published" and is written as the stored form for no date, not as an
    // empty text.
    const QString stored =
        held.isEmpty() ? DateHelpers::kEmptyStoredDate
                       : DateText::storedFromHeld(DataType::DateTime, held).value_or(QString());
    if (!database.run(
            QStringLiteral("UPDATE tblStory SET PublishedUTCDateTime=? WHERE StoryUUID=?"),
            {stored, story.storyUUID()}))
        return false;
    // The object follows only after the row was written, and its dirty flags are cleared so that
    // it does not look edited. A rollback of a surrounding transaction does not undo this;
    // firstPublish() and commitPush() reset the object themselves when their transaction fails.
    story.setPublishedUTCDateTime(held);
    story.clearAllDirtyFlags();
    return true;
}

bool setStoryLastBatch(Database &database, Story &story, qint64 batch)
{
    if (!database.run(QStringLiteral("UPDATE tblStory SET LastDataSharingBatchIDDownloaded=? "
                                     "WHERE StoryUUID=?"),
                      {batch, story.storyUUID()}))
        return false;
    story.setLastDataSharingBatchIDDownloaded(batch);
    story.clearAllDirtyFlags();
    return true;
}

} // namespace

// ---- the commands ---------------------------------------------------------------------------

void ProjectSync::publish()
{
    if (m_running)
        return;
    // Set before the login test, because end() is the exit for a refusal as well and clears it
    // again.
    m_running = true;
    if (m_account.memberUUID.isEmpty()) {
        end(kPublishTitle, QStringLiteral("You must be logged in to publish a project."), false);
        return;
    }
    versionGate(Action::Publish);
}

void ProjectSync::downloadChanges()
{
    if (m_running)
        return;
    m_running = true;
    if (m_account.memberUUID.isEmpty()) {
        end(kDownloadTitle, QStringLiteral("You must be logged in to download changes."), false);
        return;
    }
    // The publishing date doubles as the project's state: empty means it was never published or
    // was unpublished.
    if (m_project.story().publishedUTCDateTime().isEmpty()) {
        end(kDownloadTitle,
            QStringLiteral("The project must be published before changes can be downloaded."),
            false);
        return;
    }
    versionGate(Action::Download);
}

// Start of each run after the login tests. It makes the run's folder, asks the service for the
// current app version and, once that allows it, chooses the path to take.
void ProjectSync::versionGate(Action action)
{
    progress(QStringLiteral("Checking for Updates"));
    const QString title = action == Action::Publish ? kPublishTitle : kDownloadTitle;
    // A fresh folder per run; end() deletes it with what is left in it. Whether it could be made
    // is tested in the reply handler, before a step puts a file there.
    m_folder = std::make_unique<QTemporaryDir>();
    // A push keeps its batch and a fetch applies its changes through the worker's connection:
    // opened while the version is asked for, it is ready when the batch is written or the
    // update file has come.
    if (!m_project.story().publishedUTCDateTime().isEmpty())
        workerConnection();
    const bool sent = call(
        ServiceOperation::getCurrentAppVersion,
        {{QStringLiteral("QMK4Product"), QStringLiteral("QUILLMARK4")},
         {QStringLiteral("QMKPlatform"), QStringLiteral("2")}},
        [this, action, title](const ServiceReply &reply) {
            if (reply.status() == ServiceReply::Status::TransportError) {
                endWithConnectionFailure(title);
                return;
            }
            if (!reply.hasFields(2) || reply.field(1).isEmpty()) {
                end(title, QString(), false);
                return;
            }
            // The service's version is the first argument, so 1 means it is newer than this app
            // and the run stops. Equal and older versions go on.
            if (VersionCompare::compareVersionWithVersion(reply.field(1), m_settings.appVersion)
                == 1) {
                end(QStringLiteral("App Update"),
                    QStringLiteral("An update is available for the app. You must update before "
                                   "proceeding."),
                    false);
                return;
            }
            if (!m_folder->isValid()) {
                end(title, QStringLiteral("A temporary folder could not be made."), false);
                return;
            }
            bool ok = false;
            const qint64 rows = logRowCount(&ok);
            if (!ok) {
                end(title, m_project.database().failureText(), false);
                return;
            }
            // An unpublished project is published whole. Otherwise local changes go out before
            // partners' changes come in: a download with 3 logged rows pushes first and then
            // fetches, one with an empty log only fetches. Publish goes to pushChanges() even with
            // an empty log, since a kept batch may still be waiting there.
            if (m_project.story().publishedUTCDateTime().isEmpty()) {
                firstPublish();
            } else if (action == Action::Publish || rows > 0) {
                pushChanges(true);
            } else {
                fetchChanges(0, false);
            }
        });
    // When the call does not start, the run ends here; otherwise m_running would block each later
    // command.
    if (!sent)
        endWithConnectionFailure(title);
}

// ---- first publish --------------------------------------------------------------------------

void ProjectSync::firstPublish()
{
    // The first publish commits the local changes, asks the service for a container, uploads a
    // snapshot, has the service parse it and stores the batch number it returns. The publishing
    // date is written before the upload so that the uploaded copy carries it.
    progress(QStringLiteral("Preparing file for upload..."));
    Story &story = m_project.story();
    Database &database = m_project.database();
    const QString published =
        DateHelpers::stringForTransportingFromUTCDate(QDateTime::currentDateTimeUtc());
    {
        // The owner row, the publishing date and the purge of deleted rows stand or fall
        // together.
        Transaction transaction(database);
        // ok is threaded through the whole block: after the first failure the later statements are
        // skipped and commit() is not reached.
        bool ok = transaction.isActive();
        // The owner row is added only if there is none, so a project published again keeps its
        // owner. The user name is set by a separate statement, and anything logged on the way
        // disappears with the log below.
        if (ok && !Writer::getOwnerWritingPartner(story)) {
            ChangeContext none;
            ok = Writer::insertOwnerRow(story, m_account.memberUUID, m_account.firstName,
                                        m_account.lastName, none)
                 && database.run(QStringLiteral("UPDATE tblWriter SET Username=? WHERE "
                                                "FileOwnerFlag=1 AND MemberUUID=?"),
                                 {m_account.username, m_account.memberUUID});
        }
        // Rows marked as deleted are removed for good, so that they are not uploaded. The table
        // names come from the program's own list, which is why they can be put into the SQL text.
        for (const QString &table : StoryDatabaseTables::tablesList()) {
            if (!ok)
                break;
            ok = database.exec(QStringLiteral("DELETE FROM %1 WHERE DeletedFlag = 1").arg(table));
        }
        // The log is emptied because the uploaded file already holds the current records; rows
        // left in it would be pushed a second time. The commit stands last in the chain.
        ok = ok && database.exec(QStringLiteral("DELETE FROM tblDataChangeLog"))
             && setStoryPublished(database, story, published) && transaction.commit();
        if (!ok) {
            // The rollback restores the file but not the objects in memory, so the date is taken
            // back and the cached records are dropped.
            story.setPublishedUTCDateTime(QString());
            story.clearAllDirtyFlags();
            story.removeAllObjects();
            end(kPublishTitle, database.failureText(), false);
            return;
        }
    }
    story.removeAllObjects(); // cached records of purged rows
    m_purged = true;          // the run ends in a reopen: undo steps no longer apply

    // Needed once the transaction above is committed: a failure must clear the publishing date
    // again, or the next run would push changes to a project the service does not have. The purge
    // of deleted rows is not undone by it.
    const auto unpublish = [this] {
        setStoryPublished(m_project.database(), m_project.story(), QString());
    };
    const QString container = BlobStore::newName();
    const QString fileName = BlobStore::newName();
    progress(QStringLiteral("Preparing server..."));
    const ServiceValues values{
        {QStringLiteral("QMK4MemberUUID"), m_account.memberUUID},
        {QStringLiteral("QMKStoryUUID"), story.storyUUID()},
        {QStringLiteral("QMKStoryTitle"), story.title()},
        {QStringLiteral("QMKContainerUUID"), container},
        {QStringLiteral("QMKStoryFileType"), QString::number(story.storyFileType())},
        {QStringLiteral("QMKProjectType"), QString::number(story.projectType())}};
    const bool sent = call(
        ServiceOperation::prepareToPublishProject, values, [=, this](const ServiceReply &reply) {
            if (reply.status() == ServiceReply::Status::TransportError) {
                unpublish();
                endWithConnectionFailure(kPublishTitle);
                return;
            }
            // The signature is read only from a success; a failed reply and an unreadable
            // signature are handled alike.
            const std::optional<QString> query =
                reply.isSuccess() ? BlobStore::signatureQuery(reply.field(1)) : std::nullopt;
            if (!query) {
                unpublish();
                end(kPublishTitle,
                    pleaseContact(QStringLiteral("Unable to prepare to upload the "
                                                 "initial file. Please contact ")),
                    false);
                return;
            }
            progress(QStringLiteral("Uploading data to server..."));
            // The upload reads a copy made through SQLite's backup interface, never the live file.
            const QString snapshot = QDir(m_folder->path()).filePath(fileName);
            QString error;
            // The copy is read into memory and deleted at once, whether or not the read worked.
            // read stays true only if both the snapshot and the reading succeeded.
            bool read = ProjectSnapshot::write(m_project.database(), snapshot, &error);
            const QByteArray bytes = read ? readWhole(snapshot, &read) : QByteArray();
            QFile::remove(snapshot);
            if (!read) {
                logLine("Error: %s", qPrintable(error));
                unpublish();
                end(kPublishTitle,
                    QStringLiteral("Unable to complete the publishing process due to: %1")
                        .arg(error),
                    false);
                return;
            }
            const QUrl url = BlobStore::address(m_settings.blobHost, container, fileName, *query);
            BlobStore::put(m_client, url, bytes, this, [=, this](const BlobStore::Transfer &put) {
                if (!put.ok) {
                    logLine("Error: %s", qPrintable(put.error));
                    unpublish();
                    // Status 0 is treated as no answer from the store and gives the connection
                    // message; a real HTTP status shows the store's error text.
                    if (put.status == 0)
                        endWithConnectionFailure(kPublishTitle);
                    else
                        end(kPublishTitle,
                            QStringLiteral("Unable to complete the publishing process due to: %1")
                                .arg(put.error),
                            false);
                    return;
                }
                progress(
                    QStringLiteral("Server processing data...\nThis could take a few minutes."));
                // The service finds the uploaded file by the same container and file names that
                // built the address above.
                const ServiceValues parse{
                    {QStringLiteral("QMKStoryUUID"), m_project.story().storyUUID()},
                    {QStringLiteral("QMKPublishBatchUUID"), BlobStore::newName()},
                    {QStringLiteral("QMK4MemberUUID"), m_account.memberUUID},
                    {QStringLiteral("QMKContainerUUID"), container},
                    {QStringLiteral("QMKPublishedFileUUID"), fileName}};
                const bool parsed = call(
                    ServiceOperation::parsePublishedFile, parse,
                    [=, this](const ServiceReply &reply) {
                        if (reply.status() == ServiceReply::Status::TransportError) {
                            unpublish();
                            endWithConnectionFailure(kPublishTitle);
                            return;
                        }
                        const std::optional<qint64> batch = integerField(reply, 1);
                        if (!batch) {
                            unpublish();
                            end(kPublishTitle,
                                QStringLiteral(
                                    "Unable to complete the publishing process due to: %1")
                                    .arg(reasonOf(reply)),
                                false);
                            return;
                        }
                        // The service has accepted the project by now, so a local failure here
                        // does not unpublish it: the date stays and only the batch number is
                        // missing.
                        if (!setStoryLastBatch(m_project.database(), m_project.story(), *batch)) {
                            end(kPublishTitle, m_project.database().failureText(), false);
                            return;
                        }
                        emit uploadBadgeChanged(false);
                        emit downloadBadgeChanged(false);
                        end(kPublishTitle, QStringLiteral("Publish completed successfully."),
                            true);
                    },
                    600000);
                // Not started means the service was not asked to parse the upload, so the date is
                // cleared as for the earlier failures.
                if (!parsed) {
                    unpublish();
                    endWithConnectionFailure(kPublishTitle);
                }
            });
        });
    if (!sent) {
        unpublish();
        endWithConnectionFailure(kPublishTitle);
    }
}

// ---- pushing changes ------------------------------------------------------------------------

ProjectSync::PreparedBatch ProjectSync::prepareBatch()
{
    // Decides what to send: the bytes kept from an unconfirmed push, the same log rows written
    // again, or a new batch. It does not end the run; a failure is returned in the result and
    // sendBatch() reports it.
    progress(QStringLiteral("Preparing data for upload..."));
    PreparedBatch prepared;
    bool ok = false;
    const QString stored = pendingBatch(&ok);
    if (!ok) {
        prepared.failure = m_project.database().failureText();
        return prepared;
    }
    // A batch sent before but never confirmed goes again under its UUID, which the service
    // takes once: the bytes it sent first when they were kept, else the rows it carried.
    const qsizetype bodyAt = stored.indexOf(QLatin1Char('|'), stored.indexOf(QLatin1Char('|')) + 1);
    // The stored value is "uuid|row" or "uuid|row|text", and bodyAt is the position of the second
    // bar, or -1. From "abc|41|xyz" it is 6, which leaves "abc|41" here and "xyz" as the text
    // below. Bars inside the text do no harm, since only the first two are looked for.
    prepared.pending = bodyAt < 0 ? stored : stored.left(bodyAt);
    const QStringList pendingParts = prepared.pending.split(QLatin1Char('|'));
    // Needs two parts and a row number above 0. An empty setting splits into one part and so
    // starts a new batch.
    const bool resend = pendingParts.size() == 2 && pendingParts[1].toLongLong() > 0;
    prepared.batchUUID = resend ? pendingParts[0] : BlobStore::newName();
    // 0 tells the writer to take the whole log; a resend stops at the row the first sending
    // reached.
    const qint64 maxRow = resend ? pendingParts[1].toLongLong() : 0;
    // Tells finishPush() that the log may hold newer rows this batch did not carry.
    m_resending = resend;
    // With the kept text, the same bytes go out again even if the records were edited since. A
    // value without text falls through and is written anew, limited to maxRow.
    if (resend && bodyAt >= 0) {
        prepared.ok = readKeptBatch(stored.mid(bodyAt + 1).toUtf8(), maxRow, prepared.batch);
        if (!prepared.ok)
            prepared.failure = m_project.database().failureText();
        else
            holdWrittenRows(maxRow);
        return prepared;
    }

    // The count shows at the first row and every hundredth: a batch is written in far less
    // time than a text per row could be read.
    const QString format = localizedString(QStringLiteral("Adding record %1..."));
    // Attachment files are written into the run's folder, from where sendBatch() reads them for
    // keeping and for the upload.
    ChangeBatch::Result written = ChangeBatch::write(
        m_project.story(), m_folder->path(), ServiceScrambler::standard(),
        [this, &format](int k) {
            if (k == 1 || k % 100 == 0)
                emit progressChanged(format.arg(k));
        },
        maxRow);
    prepared.ok = written.ok;
    prepared.failure = written.message;
    prepared.batch = std::move(written.batch);
    // From here until the batch is sealed, an edit of what it carried goes with the next one.
    if (prepared.ok)
        holdWrittenRows(prepared.batch.lastLogRowId);
    return prepared;
}

bool ProjectSync::readKeptBatch(const QByteArray &text, qint64 lastRow, ChangeBatch::Batch &batch)
{
    // Rebuilds a batch from its settings rows: the text as given and each attachment as a file in
    // the run's folder, so that the upload treats it like a batch just written. On a false return
    // the batch is incomplete and must not be sent.
    batch.text = text;
    batch.lastLogRowId = lastRow;
    batch.recordCount = 1; // sent as it was kept; its records are not counted again
    Statement statement(m_project.database(),
                        QStringLiteral("SELECT SettingUUID, SettingValue FROM tblSetting WHERE "
                                       "StoryUUID=? AND SettingKey=? ORDER BY rowid"));
    statement.bind(1, m_project.story().storyUUID());
    statement.bind(2, kPendingAttachmentKey);
    while (statement.stepRow()) {
        // The name becomes a file of the run's folder: only a blob name is taken.
        const QString name = statement.columnText(0);
        const QByteArray bytes = statement.columnBlob(1);
        // Requires a valid UUID of exactly 36 characters, the form without braces; the braced form
        // has 38 and is refused. This keeps path separators and other text in a settings row from
        // choosing where the file goes.
        if (QUuid::fromString(name).isNull() || name.size() != 36) {
            logLine("Error: %s", "a kept attachment file has no valid name");
            return false;
        }
        const QString path = QDir(m_folder->path()).filePath(name);
        QFile file(path);
        // NewOnly makes a name that occurs twice fail the batch instead of overwriting the first
        // file.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size())
            return false;
        batch.attachmentFiles << path;
    }
    // The loop also stops when a step fails, so the end of the rows is told apart from an error
    // here. Otherwise a batch could go out without some of its attachments.
    if (!statement.isValid() || statement.stepFailed()) {
        logLine("Error: %s", qPrintable(statement.errorMessage()));
        return false;
    }
    return true;
}

void ProjectSync::pushChanges(bool thenFetch)
{
    // ok covers both reads: the second runs only if the first worked, and then reports through the
    // same flag.
    bool ok = false;
    const qint64 rows = logRowCount(&ok);
    const bool kept = ok && !pendingBatch(&ok).isEmpty();
    if (!ok) {
        end(kPublishTitle, m_project.database().failureText(), false);
        return;
    }
    // A kept batch is sent even when the log is empty, because the service may not have taken it.
    // Without thenFetch an empty push ends quietly, with no message.
    if (rows == 0 && !kept) { // nothing to send: take partners' changes
        if (thenFetch)
            fetchChanges(0, false);
        else
            end(kPublishTitle, QString(), true);
        return;
    }
    sendBatch(thenFetch);
}

void ProjectSync::sendBatch(bool thenFetch)
{
    // New names for each attempt, also for a resend: what the service recognises again is the
    // batch UUID, not the container or the file.
    const QString container = BlobStore::newName();
    const QString fileName = BlobStore::newName();
    const QString prepareFailure = pleaseContact(
        QStringLiteral("Unable to prepare to upload the data updates. Please contact "));
    const ServiceValues values{{QStringLiteral("QMK4MemberUUID"), m_account.memberUUID},
                               {QStringLiteral("QMKStoryUUID"), m_project.story().storyUUID()},
                               {QStringLiteral("QMKContainerUUID"), container}};
    // The batch is written as soon as the request for the container has gone out, while the
    // service makes it: writing only reads the project. Its steps show first, then "Preparing
    // server..." while the container is awaited. Before the service is told, the batch
    // is kept as pending in the project, and until the service has answered a resend goes
    // under the same UUID. It is kept once written, on a connection of a worker's own, so the
    // file's commit overlaps the container request and the upload instead of adding to the
    // wait; the service is told only once it is in. A run that ends before the service is told
    // puts the previous value back. failure: why it could not be kept.
    struct Pending {
        // Set by the first keep() that has something to store, so a later call returns without a
        // second commit.
        bool written = false;
        std::optional<QString> failure;
    };
    // Shared by all the handlers below and empty until write() has run. They outlive this method,
    // so it cannot be a plain local.
    auto prepared = std::make_shared<std::optional<PreparedBatch>>();
    auto pending = std::make_shared<Pending>();
    // The batch's "uuid|row" as the pending setting holds it, once it is written.
    const auto pendingValue = [prepared] {
        // For example "uuid|57" for a batch that reaches log row 57. The optional must be filled
        // before this is called.
        return (*prepared)->batchUUID + QLatin1Char('|')
               + QString::number((*prepared)->batch.lastLogRowId);
    };
    const auto keep = [=, this] {
        const PreparedBatch &batch = **prepared;
        // Nothing is stored for a failed batch or for one without records. The exchange sets the
        // flag as it tests it, so from then on the batch counts as handled.
        if (!batch.ok || batch.batch.recordCount == 0 || std::exchange(pending->written, true)
            || pendingValue() == batch.pending) // a kept batch sent again stays as it is
            return;
        // Kept with the bytes it sends, so that a resend sends them again; the attachment files
        // are read before their puts remove them.
        auto kept = std::make_shared<KeptBatch>(
            KeptBatch{pendingValue(), batch.batch.lastLogRowId, batch.batch.text, {}});
        // Read on the main thread, before the job starts, because the upload chain deletes each
        // file once it has taken it. A file that cannot be read leaves a failure for notify(), so
        // the service is not told about a batch that could not be kept.
        for (const QString &file : batch.batch.attachmentFiles) {
            bool read = false;
            kept->attachments.emplace_back(QFileInfo(file).fileName(), readWhole(file, &read));
            if (!read) {
                pending->failure = QStringLiteral("An attachment file could not be read for "
                                                  "upload.");
                return;
            }
        }
        // The flag takes the result of the start itself, so it is true only while a commit is
        // really under way. notify() and giveUp() wait for that through afterPendingCommit().
        m_pendingCommitRunning = runInBackground(
            this,
            [path = m_project.path(), story = m_project.story().storyUUID(), kept,
             database = workerConnection()] {
                std::optional<QString> failure;
                // Opens the connection only if the job queued by workerConnection() did not manage
                // to. The failure text is read here, on the thread that used the connection.
                if ((!database->isOpen() && !database->open(path, Database::Mode::ReadWrite))
                    || !writePendingBatch(*database, story, *kept))
                    failure = database->failureText();
                return failure;
            },
            [this, pending](const std::optional<QString> &failure) {
                pending->failure = failure;
                m_pendingCommitRunning = false;
                // The waiting step is taken out of the member before it runs, so it runs once and
                // may itself set a new one.
                if (m_afterPendingCommit)
                    std::exchange(m_afterPendingCommit, {})();
            },
            m_worker.get());
        // If the worker could not take the job, the batch is kept at once on the project's own
        // connection, and a waiting step need not wait.
        if (!m_pendingCommitRunning && !savePendingBatch(*kept))
            pending->failure = m_project.database().failureText();
    };
    const auto write = [=, this] {
        // Called when the request has gone out and again from the reply. The first call does the
        // work; the second finds the batch there and returns, so the log is read once per push.
        if (*prepared)
            return;
        *prepared = prepareBatch();
        if ((*prepared)->ok)
            progress(QStringLiteral("Preparing server..."));
        keep();
    };
    // The service was never told: a batch this run kept goes, and its rows take later changes
    // again. One sent again stays kept.
    const auto giveUp = [=, this](const std::function<void()> &ending) {
        // Waits for a running commit first, as otherwise the worker could store the batch after it
        // was taken back. It removes only a batch this run stored successfully: one with the same
        // identity as the earlier pending value was there before and stays. ending runs in either
        // case.
        afterPendingCommit([=, this] {
            if (*prepared && pending->written && !pending->failure
                && pendingValue() != (*prepared)->pending
                && !savePendingBatch(KeptBatch{}, (*prepared)->batch.lastLogRowId))
                logLine("Error: %s", qPrintable(m_project.database().failureText()));
            ending();
        });
    };
    const bool sent =
        call(ServiceOperation::prepareToSendUpdate, values, [=, this](const ServiceReply &reply) {
            if (reply.status() == ServiceReply::Status::TransportError) {
                giveUp([this] { endWithConnectionFailure(kPublishTitle); });
                return;
            }
            // Without a signature nothing can be uploaded, so the batch is given up and its rows
            // wait for the next push.
            const std::optional<QString> query =
                reply.isSuccess() ? BlobStore::signatureQuery(reply.field(1)) : std::nullopt;
            if (!query) {
                giveUp([=, this] { end(kPublishTitle, prepareFailure, false); });
                return;
            }
            write(); // at once, when the request's going out was not told
            const PreparedBatch &batch = **prepared;
            if (!batch.ok) {
                end(kPublishTitle, batch.failure, false);
                return;
            }
            const qint64 lastRow = batch.batch.lastLogRowId;
            // Row 0 means the log held nothing to read, unlike the next case, where rows were read
            // but none gave a record.
            if (lastRow == 0) { // nothing logged: take partners' changes
                if (thenFetch)
                    fetchChanges(0, false);
                else
                    end(kPublishTitle, QString(), true);
                return;
            }
            if (batch.batch.recordCount == 0) { // every row named something gone
                // There is nothing to upload, yet the rows have to leave the log or they would be
                // tried again on each push. Batch number 0 stands for "no batch uploaded" in the
                // fetch that may follow.
                finishPush(0, lastRow, thenFetch);
                return;
            }
            const QString batchUUID = batch.batchUUID;
            const QByteArray text = batch.batch.text;
            const QStringList attachmentFiles = batch.batch.attachmentFiles;
            keep();
            progress(QStringLiteral("Uploading data..."));
            // The batch, then each attachment file in the order the records named them; every
            // put must be taken (HTTP 201) before the service is told.
            auto queue = std::make_shared<QStringList>(attachmentFiles);
            auto next = std::make_shared<std::function<void()>>();
            // Any failed put gives the batch up, since the service has not been told of it. Status
            // 0 is reported as no connection, 403 as a refused signature, and other results with
            // the contact text.
            const auto fail = [=, this](const BlobStore::Transfer &put) {
                logLine("Error: %s", qPrintable(put.error));
                giveUp([=, this] {
                    if (put.status == 0)
                        endWithConnectionFailure(kPublishTitle);
                    else if (put.status == 403)
                        end(kPublishTitle, kUploadRefused, false);
                    else
                        end(kPublishTitle, prepareFailure, false);
                });
            };
            // The service is told once every put was taken and the pending batch is in.
            const auto notify = [=, this] {
                // Telling the service about a batch that is not stored would leave nothing to
                // repeat if its answer were lost, so the run stops here instead.
                if (pending->failure) {
                    end(kPublishTitle, *pending->failure, false);
                    return;
                }
                progress(QStringLiteral("Notifying server to process..."));
                const ServiceValues parse{
                    {QStringLiteral("QMKStoryUUID"), m_project.story().storyUUID()},
                    {QStringLiteral("QMKPublishBatchUUID"), batchUUID},
                    {QStringLiteral("QMK4MemberUUID"), m_account.memberUUID},
                    {QStringLiteral("QMKContainerUUID"), container},
                    {QStringLiteral("QMKPublishedFileUUID"), fileName}};
                const bool parsed =
                    call(ServiceOperation::parseUpdateFile, parse,
                         [=, this](const ServiceReply &reply) {
                             // This failure and the one below do not call giveUp(). The service
                             // may already have taken the batch, so it stays stored and the next
                             // push sends it again under the same UUID.
                             if (reply.status() == ServiceReply::Status::TransportError) {
                                 endWithConnectionFailure(kPublishTitle);
                                 return;
                             }
                             const std::optional<qint64> number = integerField(reply, 1);
                             if (!number) {
                                 end(kPublishTitle,
                                     pleaseContact(
                                         QStringLiteral("Server was unable to parse the updates. "
                                                        "Please contact ")),
                                     false);
                                 return;
                             }
                             finishPush(*number, lastRow, thenFetch);
                         });
                // Here the request did not start, so the service does not know the batch and it
                // can be given up.
                if (!parsed)
                    giveUp([this] { endWithConnectionFailure(kPublishTitle); });
            };
            // Each put holds the chain strongly while its reply is awaited; the chain itself holds
            // only a weak reference to itself.
            const std::weak_ptr<std::function<void()>> weak = next;
            *next = [=, this] {
                // The uploads are finished when the queue is empty, but the commit on the worker
                // may still be running, so notify() waits for it.
                if (queue->isEmpty()) {
                    afterPendingCommit(notify);
                    return;
                }
                // The bytes are in memory before the file is deleted, so the put does not need it.
                // The blob name is the file's own name, the one the batch text refers to.
                const QString path = queue->takeFirst();
                bool read = false;
                const QByteArray bytes = readWhole(path, &read);
                QFile::remove(path);
                const QUrl url = BlobStore::address(m_settings.blobHost, container,
                                                    QFileInfo(path).fileName(), *query);
                BlobStore::put(m_client, url, bytes, this,
                               [=, self = weak.lock()](const BlobStore::Transfer &put) {
                                   // read is tested together with the put: bytes from a file that
                                   // could not be read whole count as a failed upload even if the
                                   // store accepted them.
                                   if (!put.ok || !read) {
                                       fail(put);
                                       return;
                                   }
                                   (*self)();
                               });
            };
            // The batch text goes first, and its reply starts the chain of attachments. With two
            // attachments there are three puts, each begun after the one before it succeeded.
            BlobStore::put(m_client,
                           BlobStore::address(m_settings.blobHost, container, fileName, *query),
                           text, this, [=](const BlobStore::Transfer &put) {
                               if (!put.ok) {
                                   fail(put);
                                   return;
                               }
                               (*next)();
                           });
        },
        200000, write);
    if (!sent)
        endWithConnectionFailure(kPublishTitle);
}

void ProjectSync::finishPush(qint64 batchNumber, qint64 lastRow, bool thenFetch)
{
    // A batch sent again is confirmed first; changes logged after it was written follow in a
    // batch of their own before anything is fetched.
    if (std::exchange(m_resending, false)) {
        if (!commitPush(lastRow, std::nullopt)) {
            end(kPublishTitle, m_project.database().failureText(), false);
            return;
        }
        bool ok = false;
        // Suppose a repeated batch carried rows up to 41 and the log now ends at 45. The commit
        // removes the rows up to 41, four remain, and pushChanges() sends them as a new batch.
        // This does not loop: the pending value is gone, so that batch is no resend and
        // m_resending is false when it returns here.
        if (logRowCount(&ok) > 0) {
            pushChanges(thenFetch);
            return;
        }
        // The rows are already gone, and 0 tells fetchChanges() that there is nothing left to
        // commit.
        lastRow = 0;
    }
    // The sent rows go when the fetch that follows has its answer, in the same commit as the
    // batch number when nothing waits, so a push writes the project file once more, not twice.
    if (thenFetch) {
        // From here on fetchChanges() is responsible for removing the rows, whatever answer it
        // gets.
        fetchChanges(batchNumber, true, lastRow);
        return;
    }
    if (!commitPush(lastRow, std::nullopt)) {
        end(kPublishTitle, m_project.database().failureText(), false);
        return;
    }
    end(kPushTitle, QStringLiteral("Changes pushed successfully."), true);
}

// Confirms a push locally: the sent log rows, the stored batch and, if given, the new batch number
// change in one transaction. If they could part, a crash might leave rows to be sent again, or a
// stored batch without its rows.
bool ProjectSync::commitPush(qint64 lastRow, std::optional<qint64> lastBatch)
{
    Database &database = m_project.database();
    Story &story = m_project.story();
    const qint64 previousBatch = story.lastDataSharingBatchIDDownloaded();
    {
        Transaction transaction(database);
        // The conditions run from left to right and stop at the first failure, with the commit
        // last. The empty KeptBatch deletes the stored batch and its attachments; no rows need to
        // be reopened, since they were removed just before.
        if (!transaction.isActive() || !ChangeBatch::removeSentRows(story, lastRow)
            || !savePendingBatch(KeptBatch{})
            || (lastBatch && !setStoryLastBatch(database, story, *lastBatch))
            || !transaction.commit()) {
            // setStoryLastBatch() has changed the story object by the time a commit can fail, so
            // the old number is put back to match the file.
            if (story.lastDataSharingBatchIDDownloaded() != previousBatch) {
                story.setLastDataSharingBatchIDDownloaded(previousBatch);
                story.clearAllDirtyFlags();
            }
            return false;
        }
    }
    bool ok = false;
    // Counted again rather than set to false: changes made while the batch was under way are still
    // in the log and keep the badge on.
    emit uploadBadgeChanged(logRowCount(&ok) > 0);
    return true;
}

// ---- fetching partners' changes -------------------------------------------------------------

void ProjectSync::fetchChanges(qint64 uploadedBatch, bool afterPush, qint64 sentRows)
{
    // Asks for partners' batches since the last one taken. uploadedBatch is the number of the
    // batch just pushed, or 0; sentRows above 0 is the last log row of a push whose rows still
    // have to be removed here.
    progress(QStringLiteral("Requesting updates from server..."));
    Story &story = m_project.story();
    const QString container = BlobStore::newName();
    const QString fileName = BlobStore::newName();
    const qint64 lastBatch = story.lastDataSharingBatchIDDownloaded();
    const ServiceValues values{
        {QStringLiteral("QMK4MemberUUID"), m_account.memberUUID},
        {QStringLiteral("QMKStoryUUID"), story.storyUUID()},
        {QStringLiteral("QMKLastUploadedBatchID"), QString::number(uploadedBatch)},
        {QStringLiteral("QMKLastDownloadedBatchID"), QString::number(lastBatch)},
        {QStringLiteral("QMKContainerUUID"), container},
        {QStringLiteral("QMKPublishedFileUUID"), fileName}};
    const QString failureFormat =
        localizedString(QStringLiteral("Unable to complete the downloading process due to: %@"));
    const auto failedWith = [failureFormat](const QString &reason) {
        QString message = failureFormat;
        return message.replace(QLatin1String("%@"), reason);
    };
    const bool sent =
        call(ServiceOperation::requestUpdates, values, [=, this](const ServiceReply &reply) {
            // After a push with nothing waiting, the removal is put off to the branch below, where
            // the new batch number can join the same transaction. With any other answer, a lost
            // connection included, the rows go now.
            const bool nothingWaits =
                reply.isSuccess() && reply.field(1) == QLatin1String("-60063");
            // Whatever the answer, the batch the service took leaves the log first.
            if (sentRows > 0 && !(afterPush && nothingWaits)
                && !commitPush(sentRows, std::nullopt)) {
                end(kPublishTitle, m_project.database().failureText(), false);
                return;
            }
            if (reply.status() == ServiceReply::Status::TransportError) {
                // A push that was taken is told apart from a failed download, so the user does not
                // think the changes were lost.
                if (afterPush)
                    end(kPushTitle, kPushedNotFetched, false);
                else
                    endWithConnectionFailure(kDownloadTitle);
                return;
            }
            if (!reply.isSuccess()) {
                end(kDownloadTitle, failedWith(SharingRules::downloadFailureReason(reply)), false);
                return;
            }
            if (reply.field(1) == QLatin1String("-60063")) {
                if (afterPush) {
                    // The number only moves forward. With 40 stored and 41 uploaded it becomes 41;
                    // after a push without records uploadedBatch is 0, and 40 stays.
                    const std::optional<qint64> newLast =
                        uploadedBatch > m_project.story().lastDataSharingBatchIDDownloaded()
                            ? std::optional<qint64>(uploadedBatch)
                            : std::nullopt;
                    // With rows still to remove, commitPush() stores the number too. Without them,
                    // as after a repeated batch, the number is written alone, or nothing is
                    // written when it does not change.
                    const bool stored =
                        sentRows > 0 ? commitPush(sentRows, newLast)
                                     : !newLast
                                           || setStoryLastBatch(m_project.database(),
                                                                m_project.story(), *newLast);
                    if (!stored) {
                        end(kPushTitle, m_project.database().failureText(), false);
                        return;
                    }
                    emit uploadBadgeChanged(false);
                    emit downloadBadgeChanged(false);
                    end(kPushTitle, QStringLiteral("Changes pushed successfully."), true);
                } else {
                    emit uploadBadgeChanged(false);
                    emit downloadBadgeChanged(false);
                    end(kDownloadTitle, QStringLiteral("No changes to download."), true);
                }
                return;
            }
            // A reply with changes carries the signature in field 1 and the new last batch number
            // in field 2. Both are required before anything is downloaded.
            const std::optional<QString> query = BlobStore::signatureQuery(reply.field(1));
            const std::optional<qint64> newLast = integerField(reply, 2);
            if (!query || !newLast) {
                end(kDownloadTitle, failedWith(reasonOf(reply)), false);
                return;
            }
            progress(QStringLiteral("Downloading data from server..."));
            const QUrl url = BlobStore::address(m_settings.blobHost, container, fileName, *query);
            BlobStore::get(m_client, url, this, [=, this](const BlobStore::Transfer &got) {
                if (!got.ok) {
                    logLine("Error: %s", qPrintable(got.error));
                    // Status 0 means the store was not reached and 403 that the signature was
                    // refused; anything else shows the store's own error. Nothing has been applied
                    // at this point.
                    if (got.status == 0)
                        endWithConnectionFailure(kDownloadTitle);
                    else if (got.status == 403)
                        end(kDownloadTitle, kDownloadRefused, false);
                    else
                        end(kDownloadTitle, failedWith(got.error), false);
                    return;
                }
                // The whole file goes into the run's private folder and is read whole once it
                // is written there, before anything is applied, on a worker: unscrambling a
                // large file would hold up the window.
                const QString path = QDir(m_folder->path()).filePath(fileName);
                const bool reading = runInBackground(
                    this,
                    [path, body = got.body] {
                        // A short write or a failed flush counts as a failed download, and the
                        // reason is returned in the content's error. The records are parsed from
                        // the bytes in memory.
                        QFile file(path);
                        const bool ok = file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
                                        && file.write(body) == body.size() && file.flush();
                        auto content = std::make_shared<UpdateFile::Content>();
                        if (ok)
                            *content = UpdateFile::read(body);
                        else
                            content->error = file.errorString();
                        return content;
                    },
                    [=, this](const std::shared_ptr<UpdateFile::Content> &content) {
                        if (!content->ok) {
                            end(kDownloadTitle, failedWith(content->error), false);
                            return;
                        }
                        // The search for attachments starts at record 0 with an empty byte map,
                        // which is passed along and filled from reply to reply.
                        fetchAttachments(content, 0,
                                         std::make_shared<UpdateApply::AttachmentBytes>(),
                                         container, *query, *newLast, afterPush);
                    });
                if (!reading)
                    end(kDownloadTitle,
                        QStringLiteral("Unable to apply the downloaded changes. Your project is "
                                       "unchanged; please try again."),
                        false);
            });
        },
        600000);
    if (!sent) {
        // The request did not start, but the service has already confirmed the push, so the rows
        // are removed all the same. Left in place, they would be sent again.
        if (sentRows > 0 && !commitPush(sentRows, std::nullopt)) {
            end(kPublishTitle, m_project.database().failureText(), false);
            return;
        }
        endWithConnectionFailure(kDownloadTitle);
    }
}

void ProjectSync::fetchAttachments(std::shared_ptr<UpdateFile::Content> content, int index,
                                   std::shared_ptr<UpdateApply::AttachmentBytes> bytes,
                                   const QString &container, const QString &query,
                                   qint64 lastBatch, bool afterPush)
{
    // Skips the records that name no attachment file. With the codes 0, 0, -999, 0 the index stops
    // at 2; the reply goes on from 3, passes the end at 4 and starts the apply. Each reply fetches
    // at most one file, so they arrive in record order.
    while (index < int(content->records.size())
           && content->records[std::size_t(index)].attachmentCode == 0)
        ++index;
    if (index >= int(content->records.size())) {
        applyUpdate(content, bytes, lastBatch, container, afterPush);
        return;
    }
    const QString name = content->records[std::size_t(index)].attachmentName;
    const QUrl url = BlobStore::address(m_settings.blobHost, container, name, query);
    BlobStore::get(m_client, url, this, [=, this](const BlobStore::Transfer &got) {
        // A 404 is let through, because a missing attachment must not block the other changes.
        // Other failures end the run before a record is applied.
        if (!got.ok && got.status != 404) {
            logLine("Error: %s", qPrintable(got.error));
            if (got.status == 403)
                end(kDownloadTitle, kDownloadRefused, false);
            else
                endWithConnectionFailure(kDownloadTitle);
            return;
        }
        if (got.ok)
            bytes->insert(name, got.body); // an attachment the store does not have: NULL
        fetchAttachments(content, index + 1, bytes, container, query, lastBatch, afterPush);
    });
}

void ProjectSync::applyUpdate(std::shared_ptr<UpdateFile::Content> content,
                              std::shared_ptr<UpdateApply::AttachmentBytes> attachments,
                              qint64 lastBatch, const QString &container, bool afterPush)
{
    // The path and UUIDs are copied here so that the job does not read the story or the account,
    // which belong to the main thread.
    const QString path = m_project.path();
    const QString storyUUID = m_project.story().storyUUID();
    const QString memberUUID = m_account.memberUUID;
    const BackgroundRunner::MainThreadPost post(this);
    const QString format = localizedString(QStringLiteral("Processing %1 of %2 records."));
    const bool started = runInBackground(
        this,
        [=, this, connection = workerConnection()] {
            // The worker's own connection, opened ahead; the one transaction holds every record
            // and the new batch number.
            Database &database = *connection;
            UpdateApply::Result result;
            // Opens the connection if the earlier attempt failed. Returning early leaves result.ok
            // unset, so the handler reports the failure.
            if (!database.isOpen() && !database.open(path, Database::Mode::ReadWrite)) {
                result.error = database.errorMessage();
                return result;
            }
            UpdateApply::Options options;
            options.lastBatch = lastBatch;
            options.mainStoryUUID = storyUUID;
            options.memberUUID = memberUUID;
            options.progress = [&post, format, this](int k, int n) {
                // The first, the last and each hundredth record are shown, so 250 records give
                // four texts: 1, 100, 200 and 250.
                if (k == 1 || k == n || k % 100 == 0)
                    post([this, text = format.arg(k).arg(n)] { emit progressChanged(text); });
            };
            result = UpdateApply::apply(database, *content, *attachments, options);
            // Closed on the worker before the result is reported, so this connection does not hold
            // the file when the project is reopened.
            database.close();
            return result;
        },
        [=, this](const UpdateApply::Result &result) {
            if (!result.ok) {
                logLine("Error: %s", qPrintable(result.error));
                end(kDownloadTitle,
                    QStringLiteral("Unable to apply the downloaded changes. Your project is "
                                   "unchanged; please try again."),
                    false);
                return;
            }
            // The worker wrote through another connection, so the records cached in the story are
            // out of date and are dropped. The batch number is set on the object alone, as the
            // apply has stored it in the file.
            m_project.story().removeAllObjects();
            m_project.story().setLastDataSharingBatchIDDownloaded(
                result.lastBatch.value_or(lastBatch));
            m_project.story().clearAllDirtyFlags();
            // Emitted after the story is brought up to date, so a slot that reads it sees the new
            // state.
            emit changesApplied(result.changes);
            emit uploadBadgeChanged(false);
            emit downloadBadgeChanged(false);
            progress(QStringLiteral("Requesting server cleanup."));
            const bool sent = call(
                ServiceOperation::doneDownloadingUpdates,
                {{QStringLiteral("QMKContainerUUID"), container}},
                [this](const ServiceReply &reply) {
                    // The changes are already in the project, so a failed cleanup is still
                    // reported as ok and still asks for a reopen; only the text differs.
                    if (!reply.isSuccess()) {
                        end(kDownloadTitle,
                            pleaseContact(
                                QStringLiteral("Unable to finalize server cleanup but your "
                                               "file has been successfully downloaded. "
                                               "Please contact "))
                                + QLatin1Char('.'),
                            true, true);
                        return;
                    }
                    end(kDownloadTitle,
                        QStringLiteral("Updates have been successfully downloaded.\n\nThe project "
                                       "will be closed and reopened."),
                        true, true);
                });
            if (!sent)
                end(kDownloadTitle, QStringLiteral("Updates have been successfully downloaded.\n\nThe project will be closed and reopened."), true, true);
        },
        m_worker.get());
    if (!started)
        end(kDownloadTitle, QStringLiteral("Unable to apply the downloaded changes. Your project is unchanged; please try again."), false);
    (void)afterPush;
}

// ---- badges ---------------------------------------------------------------------------------

void ProjectSync::checkForUpdates()
{
    // Sets the badges without touching m_running or calling end(), so it reports through checked()
    // instead of finished(). checked(false) means the state at the service could not be learned.
    Story &story = m_project.story();
    if (story.publishedUTCDateTime().isEmpty() || m_account.memberUUID.isEmpty()) {
        emit uploadBadgeChanged(false);
        emit downloadBadgeChanged(false);
        emit checked(true);
        return;
    }
    bool ok = false;
    const bool uploadWaiting = logRowCount(&ok) > 0;
    const ServiceValues values{{QStringLiteral("QMKStoryUUID"), story.storyUUID()},
                               {QStringLiteral("QMKLastDownloadedBatchID"),
                                QString::number(story.lastDataSharingBatchIDDownloaded())},
                               {QStringLiteral("QMK4MemberUUID"), m_account.memberUUID}};
    const bool sent = call(
        ServiceOperation::anyDataUpdates, values,
        [this, uploadWaiting](const ServiceReply &reply) {
            if (reply.status() == ServiceReply::Status::TransportError) {
                emit checked(false); // no network: the badges keep their colours
                return;
            }
            // The service answers with this code when the project is no longer shared with this
            // member. An owner is asked first and nothing is changed yet; anyone else has the own
            // writer row removed and the badges cleared.
            if (reply.isFailure() && reply.code() == QLatin1String("-60026")) {
                Story &story = m_project.story();
                if (Writer::userIsFileOwner(story, m_account.memberUUID)) {
                    emit checked(true);
                    emit unpublishAsked(); // the log stays until the owner agrees
                    return;
                }
                if (const auto own = Writer::getWriterForMemberUUID(story, m_account.memberUUID)) {
                    if (!own->quickDelete())
                        logLine("Error: %s",
                                "the removed partner's own writer row was not deleted");
                }
                emit uploadBadgeChanged(false);
                emit downloadBadgeChanged(false);
                emit checked(true);
                return;
            }
            // A reply without a number leaves the download badge as it is and reports
            // checked(false).
            const std::optional<qint64> waiting = integerField(reply, 1);
            if (waiting)
                emit downloadBadgeChanged(*waiting != 0);
            emit checked(waiting.has_value());
        },
        600000);
    // The upload badge depends on the local log alone, so it is set without waiting for the reply.
    emit uploadBadgeChanged(uploadWaiting);
    if (!sent)
        emit checked(false);
}

void ProjectSync::refreshUploadBadge()
{
    bool ok = false;
    // An unpublished project shows no upload badge whatever its log holds, and the log is not read
    // for it.
    const bool waiting = !m_project.story().publishedUTCDateTime().isEmpty()
                         && logRowCount(&ok) > 0;
    emit uploadBadgeChanged(waiting);
}

// The owner's answer to unpublishAsked(). The badges go off because an unpublished project has
// nothing to exchange.
void ProjectSync::confirmUnpublish()
{
    if (!unpublishLocally())
        logLine("Error: %s", "the project could not be unpublished");
    emit uploadBadgeChanged(false);
    emit downloadBadgeChanged(false);
}

bool ProjectSync::unpublishLocally()
{
    Story &story = m_project.story();
    Database &database = m_project.database();
    Transaction transaction(database);
    // Clears the date, the other writers, the log and the stored batch in one transaction, so a
    // later first publish starts without remains of the old sharing. The savepoint inside
    // savePendingBatch() nests in this transaction.
    const bool ok = transaction.isActive() && setStoryPublished(database, story, QString())
                    && Writer::deleteNonOwnerWritingPartners(story)
                    && database.exec(QStringLiteral("DELETE FROM tblDataChangeLog"))
                    && savePendingBatch(KeptBatch{}) && transaction.commit();
    // Records changed in memory before the rollback would no longer match the file, so the cache
    // is dropped.
    if (!ok)
        story.removeAllObjects();
    return ok;
}
