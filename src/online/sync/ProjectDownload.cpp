/*
 * Runs a download as a chain of asynchronous steps: ask the service for a container, fetch the
 * published file or create empty tables, fetch and read the update file, fetch the attachments one
 * after another, apply it all on a worker and rename the result into place. Each step starts the
 * next from its reply handler and hands on the container name, the blob query and the last batch
 * number. m_file owns the file being built and m_running bars a second run; download() sets both
 * and end() clears both. Each path through the chain therefore has to reach end(), or later
 * downloads are ignored.
 */
#include "ProjectDownload.h"

#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "core/StoryDatabaseTables.h"
#include "online/ServiceClient.h"
#include "online/SignIn.h"
#include "online/sync/BlobStore.h"
#include "online/sync/SharingRules.h"
#include "platform/BackgroundRunner.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"

#include <QFile>

namespace {

const QString kTitle = QStringLiteral("Download Project");

// The placeholder is "%@", which QString::arg does not know, so it is replaced by hand in a local
// copy. With the reason "the project file is damaged" the untranslated text ends in "due to: the
// project file is damaged".
QString failedWith(const QString &reason)
{
    QString message =
        localizedString(QStringLiteral("Unable to complete the downloading process due to: %@"));
    return message.replace(QLatin1String("%@"), reason);
}

// Whether an opened file from elsewhere is a sound project file that holds no code of its
// own: structure, no triggers or views, schema brought up to date and complete.
QString checkDownloadedFile(Database &database)
{
    // The steps are ordered: page structure first, then the search for triggers and views, and
    // only then statements that change the file. The upgrade below writes to tables, and a trigger
    // brought along in the file would run with those writes.
    if (database.quickCheck() != DatabaseFailure::None)
        return QStringLiteral("the project file is damaged");
    Statement code(database, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type IN "
                                            "('trigger', 'view')"));
    if (!code.stepRow())
        return database.errorMessage();
    if (code.columnInteger(0) != 0)
        return QStringLiteral("the project file holds triggers or views");
    // Finished before the upgrade, because a SELECT still open on the connection can make SQLite
    // refuse schema changes.
    code.finalize();
    // The upgrade comes before the completeness check, so a file with an older schema is judged by
    // the tables it has afterwards.
    const SchemaResult upgraded = StoryDatabaseTables::updateTablesInDatabase(database);
    if (!upgraded.ok)
        return QStringLiteral("the project file is not a project file this version can read");
    if (!StoryDatabaseTables::checkTablesInDatabase(database).ok)
        return QStringLiteral("the project file is incomplete");
    // An empty string means accepted; build() tests it with isEmpty().
    return QString();
}

} // namespace

ProjectDownload::ProjectDownload(ServiceClient &client, SyncAccount account, SyncSettings settings,
                                 QObject *parent)
    : QObject(parent), m_client(client), m_account(std::move(account)),
      m_settings(std::move(settings))
{}

ProjectDownload::~ProjectDownload() = default;

// The common exit of a run, for success and failure alike. After a successful finishApplied() the
// file has already been moved, so dropping m_file here discards only a file that did not get that
// far.
void ProjectDownload::end(const QString &message, bool ok)
{
    m_file.reset(); // a file not moved into place goes with its journal
    // Cleared before the signal, so that a slot of finished() can start another download.
    m_running = false;
    emit finished(SyncOutcome{localizedString(kTitle),
                              message.isEmpty() ? QString() : localizedString(message), ok,
                              false});
}

void ProjectDownload::download(const QString &storyUUID, const QString &targetPath,
                               const std::function<bool(const QString &)> &isShownInWindow)
{
    if (m_running)
        return;
    m_running = true;
    // An empty function counts as "not shown". The test comes before the temporary file is made,
    // so a refused target leaves nothing beside it.
    if (isShownInWindow && isShownInWindow(targetPath)) {
        end(QStringLiteral("The project cannot be saved over a file that is open in a window. "
                           "Choose another name."),
            false);
        return;
    }
    m_file = std::make_unique<DatabaseFiles::TemporaryFile>(targetPath);
    const QString container = BlobStore::newName();
    const QString fileName = BlobStore::newName();
    emit progressChanged(localizedString(QStringLiteral("Requesting data from server...")));
    // Both batch numbers are 0 because the new copy holds no batch yet; ProjectSync sends its real
    // numbers in the same two fields. The container and file names are made here, and the later
    // fetches use the same names to build their addresses.
    const ServiceValues values{{QStringLiteral("QMK4MemberUUID"), m_account.memberUUID},
                               {QStringLiteral("QMKStoryUUID"), storyUUID},
                               {QStringLiteral("QMKLastUploadedBatchID"), QStringLiteral("0")},
                               {QStringLiteral("QMKLastDownloadedBatchID"), QStringLiteral("0")},
                               {QStringLiteral("QMKContainerUUID"), container},
                               {QStringLiteral("QMKPublishedFileUUID"), fileName}};
    const bool sent = m_client.call(
        ServiceOperation::requestUpdates, values, this,
        [=, this](const ServiceReply &reply) {
            if (reply.status() == ServiceReply::Status::TransportError) {
                end(SignIn::connectionFailedMessage(), false);
                return;
            }
            // A successful reply is read as: field 1 the signature for the blob store, field 2 the
            // last batch number, field 3 the name of the published file, which may be empty.
            // Without a usable signature or number the run ends before anything is fetched.
            const std::optional<QString> query =
                reply.isSuccess() ? BlobStore::signatureQuery(reply.field(1)) : std::nullopt;
            bool numbered = false;
            const qint64 last = reply.field(2).toLongLong(&numbered);
            if (!query || !numbered) {
                end(failedWith(SharingRules::downloadFailureReason(reply)), false);
                return;
            }
            build(container, fileName, *query, reply.field(3), last);
        },
        1200000);
    // When the call does not start, the run has to end here; otherwise m_running would stay set.
    if (!sent)
        end(SignIn::connectionFailedMessage(), false);
}

void ProjectDownload::build(const QString &container, const QString &fileName,
                            const QString &query, const QString &publishedBlob, qint64 lastBatch)
{
    // Shared by both branches below, since the update file is needed whether the base is a
    // downloaded file or freshly created tables. It captures by value because it is also called
    // from a later reply, after build() has returned.
    const auto fetchUpdate = [=, this] {
        emit progressChanged(localizedString(QStringLiteral("Downloading data from server...")));
        BlobStore::get(m_client,
                       BlobStore::address(m_settings.blobHost, container, fileName, query), this,
                       [=, this](const BlobStore::Transfer &got) {
                           if (!got.ok) {
                               end(failedWith(got.error), false);
                               return;
                           }
                           apply(got.body, container, query, lastBatch);
                       });
    };
    // With no published file the base is an empty project, and the records come from the update
    // file alone. close() is part of the condition because finishBuild() later opens the same path
    // on another connection, so a failed close must stop the run.
    if (publishedBlob.isEmpty()) {
        Database database;
        if (!database.open(m_file->path())
            || !StoryDatabaseTables::createTablesInDatabase(database).ok
            || !StoryDatabaseTables::updateTablesInDatabase(database).ok || !database.close()) {
            end(failedWith(database.errorMessage()), false);
            return;
        }
        fetchUpdate();
        return;
    }
    emit progressChanged(localizedString(QStringLiteral("Downloading data from server...")));
    BlobStore::get(
        m_client, BlobStore::address(m_settings.blobHost, container, publishedBlob, query), this,
        [=, this](const BlobStore::Transfer &got) {
            if (!got.ok) {
                end(failedWith(got.error), false);
                return;
            }
            // The bytes go over the temporary file, not the target. A short write or a failed
            // flush ends the run, so a truncated file is not opened as a database.
            QFile file(m_file->path());
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                || file.write(got.body) != got.body.size() || !file.flush()) {
                end(failedWith(file.errorString()), false);
                return;
            }
            file.close();
            Database database;
            if (!database.open(m_file->path(), Database::Mode::ReadWrite)) {
                end(failedWith(QStringLiteral("the project file cannot be opened")), false);
                return;
            }
            // The check has to pass before the two deletes run, as they rely on tblSetting and
            // tblDataChangeLog being there. The pattern matches both keys that ProjectSync stores
            // for a kept batch, QMKPendingDataSharingBatch and QMKPendingDataSharingAttachment.
            QString refused = checkDownloadedFile(database);
            // The publisher's own pending batch and change log are no part of the project: a
            // first push must never send them as this copy's own.
            if (refused.isEmpty()
                && (!database.run(QStringLiteral("DELETE FROM tblSetting WHERE SettingKey GLOB "
                                                 "'QMKPendingDataSharing*'"))
                    || !database.run(QStringLiteral("DELETE FROM tblDataChangeLog"))))
                refused = database.errorMessage();
            // Closed on refusal too, before end() drops the temporary file and before the worker
            // opens it again.
            database.close();
            if (!refused.isEmpty()) {
                logLine("Error: %s", qPrintable(refused));
                end(failedWith(refused), false);
                return;
            }
            fetchUpdate();
        });
}

void ProjectDownload::apply(const QByteArray &updateFile, const QString &container,
                            const QString &query, qint64 lastBatch)
{
    // Read on a worker: unscrambling a large file would hold up the window.
    const bool started = runInBackground(
        this,
        [updateFile] { return std::make_shared<UpdateFile::Content>(UpdateFile::read(updateFile)); },
        [=, this](const std::shared_ptr<UpdateFile::Content> &content) {
            if (!content->ok) {
                end(failedWith(content->error), false);
                return;
            }
            fetchAttachments(content, container, query, lastBatch);
        });
    if (!started)
        end(failedWith(QStringLiteral("the download could not be applied")), false);
}

void ProjectDownload::fetchAttachments(std::shared_ptr<UpdateFile::Content> content,
                                       const QString &container, const QString &query,
                                       qint64 lastBatch)
{
    // Shared pointers, because the step below runs once per reply, long after this method has
    // returned, and each run must see the same shrinking name list and growing byte map.
    auto attachments = std::make_shared<UpdateApply::AttachmentBytes>();
    auto names = std::make_shared<QStringList>();
    for (const UpdateFile::Record &record : content->records) {
        if (record.attachmentCode)
            *names << record.attachmentName;
    }
    // Each fetch step holds the chain strongly while its reply is awaited; the chain itself
    // holds only a weak reference to itself.
    auto next = std::make_shared<std::function<void()>>();
    const std::weak_ptr<std::function<void()>> weak = next;
    *next = [=, this] {
        // Attachments are fetched one at a time. With the names a and b, the first call takes a,
        // its reply calls again and takes b, and the next call finds the list empty and goes on to
        // finishBuild().
        if (names->isEmpty()) {
            finishBuild(content, attachments, container, lastBatch);
            return;
        }
        const QString name = names->takeFirst();
        BlobStore::get(m_client, BlobStore::address(m_settings.blobHost, container, name, query),
                       this, [=, this, self = weak.lock()](const BlobStore::Transfer &got) {
                           // A 404 does not stop the download: nothing is inserted for that name,
                           // and the apply works without its bytes. Other failures end the run.
                           if (!got.ok && got.status != 404) {
                               end(failedWith(got.error), false);
                               return;
                           }
                           if (got.ok)
                               attachments->insert(name, got.body);
                           (*self)();
                       });
    };
    (*next)();
}

void ProjectDownload::finishBuild(std::shared_ptr<UpdateFile::Content> content,
                                  std::shared_ptr<UpdateApply::AttachmentBytes> attachments,
                                  const QString &container, qint64 lastBatch)
{
    // The apply runs on a worker, on a connection of its own, so that the window stays live;
    // every record, attachment records among them, and the last batch go in one transaction.
    const BackgroundRunner::MainThreadPost post(this);
    const QString format = localizedString(QStringLiteral("Processing %1 of %2 records..."));
    const bool started = runInBackground(
        this,
        [=, this, path = m_file->path(), member = m_account.memberUUID] {
            // The connection is opened, used and closed inside the job. The path and member UUID
            // were copied on the main thread, so the job does not reach into m_file or m_account.
            Database database;
            UpdateApply::Options options;
            options.lastBatch = lastBatch;
            options.memberUUID = member;
            options.wholeProject = true;
            // Reports the first record, the last and each hundredth: for 250 records that is 1,
            // 100, 200 and 250. The signal is posted to the main thread because this runs on the
            // worker.
            options.progress = [&post, format, this](int k, int n) {
                if (k == 1 || k == n || k % 100 == 0)
                    post([this, text = format.arg(k).arg(n)] { emit progressChanged(text); });
            };
            UpdateApply::Result result;
            if (database.open(path, Database::Mode::ReadWrite))
                result = UpdateApply::apply(database, *content, *attachments, options);
            else
                result.error = database.errorMessage();
            // A failed close turns success into failure, since the next step would rename this
            // file over the target.
            if (!database.close() && result.ok) {
                result.ok = false;
                result.error = database.errorMessage();
            }
            return result;
        },
        [=, this](const UpdateApply::Result &result) { finishApplied(result, container); });
    if (!started)
        end(failedWith(QStringLiteral("the download could not be applied")), false);
}

void ProjectDownload::finishApplied(const UpdateApply::Result &result, const QString &container)
{
    if (!result.ok) {
        end(failedWith(result.error), false);
        return;
    }
    QString error;
    // The target appears or is replaced only here, after the records are applied and the
    // connection is closed. Up to this point a failure leaves an existing file at the target as it
    // was.
    if (!m_file->moveIntoPlace(DatabaseFiles::TemporaryFile::Replace::Existing, &error)) {
        logLine("Error: %s", qPrintable(error));
        end(failedWith(error), false);
        return;
    }
    emit progressChanged(localizedString(QStringLiteral("Requesting server cleanup...")));
    const bool sent = m_client.call(
        ServiceOperation::doneDownloadingUpdates,
        {{QStringLiteral("QMKContainerUUID"), container}}, this,
        [this](const ServiceReply &reply) {
            // The file is already in place, so a failed cleanup changes only the wording; the
            // outcome is still reported as ok.
            if (!reply.isSuccess())
                end(localizedString(
                        QStringLiteral("Unable to finalize server cleanup but your file "
                                       "has been successfully downloaded. Please contact "))
                        + m_settings.supportAddress,
                    true);
            else
                end(QStringLiteral("Your file has been successfully downloaded."), true);
        });
    if (!sent)
        end(QStringLiteral("Your file has been successfully downloaded."), true);
}
