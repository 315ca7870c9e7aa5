#pragma once

#include "online/ServiceReply.h"
#include "online/ServiceRequests.h"
#include "online/sync/ChangeBatch.h"
#include "online/sync/UpdateApply.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Database;
class ProjectFile;
class ServiceClient;
class QTemporaryDir;
class QThreadPool;

// Who is signed in, as the user defaults tell it (read on the main thread by the caller).
struct SyncAccount {
    QString memberUUID; // empty when nobody is signed in
    QString username;   // unscrambled
    QString firstName;
    QString lastName;
};

struct SyncSettings {
    QString blobHost; // host[:port] and the account path, "127.0.0.1:10000/devstoreaccount1"
    QString supportAddress;
    QString appVersion; // this application's short version
};

// What a run ends with: the alert to show (none when message is empty), and whether the
// project must be closed and opened again because its file changed underneath it (an applied
// update, or the first publish's purge of deleted rows, after which no undo step applies).
struct SyncOutcome {
    QString title;
    QString message;
    bool ok = false;
    bool reopen = false;
};

// The publishing and change sync of one open project: the first publish, pushing the change
// log as a batch, fetching partners' batches, the badge check and the version gate. Every
// step runs from the main thread; only the apply of an update file (in one transaction) and
// the commit of a push's pending batch run on a worker, each on a connection of its own. One
// run at a time; each ends in finished().
class ProjectSync final : public QObject
{
    Q_OBJECT

public:
    ProjectSync(ProjectFile &project, ServiceClient &client, SyncAccount account,
                SyncSettings settings, QObject *parent = nullptr);
    ~ProjectSync() override;

    bool isRunning() const { return m_running; }

    // The publish command once the user agreed: the version gate, then the first publish or
    // the push of the change log followed by the fetch of partners' changes.
    void publish();
    // The download command once the user agreed: the version gate, then, while the change
    // log holds rows, the push first (a copy never fetches over its own unsent changes), else
    // the fetch.
    void downloadChanges();
    // The badges: no request for an unpublished project or without a member.
    void checkForUpdates();
    // The upload badge alone, from the change log, without asking the service.
    void refreshUploadBadge();
    // The owner agreed to unpublish this copy after the service no longer knows the project.
    void confirmUnpublish();

    // The key of the project setting that holds a batch sent but not yet confirmed: its UUID
    // and the highest log row it carried, "uuid|row".
    static const QString kPendingBatchKey;

    // A batch on its way as the project keeps it until the service answers: "uuid|row", the
    // highest log row it carried, the bytes it sends and its attachment files by name.
    struct KeptBatch {
        QString identity; // empty: none
        qint64 lastRow = 0;
        QByteArray text;
        std::vector<std::pair<QString, QByteArray>> attachments;
    };

signals:
    void progressChanged(const QString &text);
    void finished(const SyncOutcome &outcome);
    // Partners' batches were applied to the file: the rows they wrote, before finished().
    void changesApplied(const RecordChanges &changes);
    // The upload badge is red while the change log holds rows of a published project; the
    // download badge while the service holds partners' batches this copy has not applied.
    void uploadBadgeChanged(bool waiting);
    void downloadBadgeChanged(bool waiting);
    // The service no longer knows the project or this member; for the owner the local copy
    // would be unpublished, which waits for confirmUnpublish().
    void unpublishAsked();
    // A badge check ended: answered is false when the service could not be asked or its
    // answer could not be read.
    void checked(bool answered);

private:
    enum class Action { Publish, Download };
    void versionGate(Action action);
    void firstPublish();
    // A push's batch as written from the change log, with the pending batch setting the run
    // found and the UUID the batch goes under; failure: why it could not be written.
    struct PreparedBatch {
        bool ok = false;
        QString failure;
        QString pending;
        QString batchUUID;
        ChangeBatch::Batch batch;
    };
    PreparedBatch prepareBatch();
    // A push of the change log: none when nothing is logged, else the batch, written once the
    // request for its container has gone out.
    void pushChanges(bool thenFetch);
    // sentRows: the log rows of a batch the service took, removed once the answer is in.
    void fetchChanges(qint64 uploadedBatch, bool afterPush, qint64 sentRows = 0);
    void applyUpdate(std::shared_ptr<UpdateFile::Content> content,
                     std::shared_ptr<UpdateApply::AttachmentBytes> attachments, qint64 lastBatch,
                     const QString &container, bool afterPush);
    void fetchAttachments(std::shared_ptr<UpdateFile::Content> content, int index,
                          std::shared_ptr<UpdateApply::AttachmentBytes> bytes,
                          const QString &container, const QString &query, qint64 lastBatch,
                          bool afterPush);
    void sendBatch(bool thenFetch);
    void finishPush(qint64 batchNumber, qint64 lastRow, bool thenFetch);
    // Removes the log rows up to lastRow and the pending batch, and with lastBatch stores the
    // copy's last batch number, in one transaction; false (nothing changed) when it failed.
    bool commitPush(qint64 lastRow, std::optional<qint64> lastBatch);

    bool call(ServiceOperation operation, const ServiceValues &values,
              std::function<void(const ServiceReply &)> done, int timeout = 0,
              std::function<void()> sent = {});
    void progress(const QString &key);
    void end(const QString &title, const QString &message, bool ok, bool reopen = false);
    void endWithConnectionFailure(const QString &title);
    QString pleaseContact(const QString &key) const;
    qint64 logRowCount(bool *ok) const;
    // Replaces the kept batch (none: an empty identity); reopen > 0 opens the log rows up to it
    // again.
    bool savePendingBatch(const KeptBatch &kept, qint64 reopen = 0);
    // A kept batch as the run's batch, its attachment files written into the run's folder.
    bool readKeptBatch(const QByteArray &text, qint64 lastRow, ChangeBatch::Batch &batch);
    // Runs next once the pending batch being written on a worker is in (at once when none is).
    void afterPendingCommit(std::function<void()> next);
    QString pendingBatch(bool *ok) const;
    bool unpublishLocally();
    // Holds the log rows up to lastRow for the batch that carries them (0: none), so that an
    // edit made while it travels goes with the next batch (DataChangeLog::holdWrittenRows).
    void holdWrittenRows(qint64 lastRow);
    // The connection of the worker that keeps a push's batch, opened on the worker ahead of its
    // first job; dropped at the end of the run.
    std::shared_ptr<Database> workerConnection();

    ProjectFile &m_project;
    ServiceClient &m_client;
    SyncAccount m_account;
    SyncSettings m_settings;
    bool m_running = false;
    bool m_purged = false;
    bool m_resending = false; // the push sends a batch the service may have taken already
    std::unique_ptr<QTemporaryDir> m_folder; // the run's private files (mode 0700)
    bool m_pendingCommitRunning = false;
    std::function<void()> m_afterPendingCommit;
    const Database *m_heldLog = nullptr; // the connection whose log rows a batch holds
    std::shared_ptr<Database> m_workerDatabase; // see workerConnection()
    // One thread, its jobs in the order started; destroyed first, so that it waits for them.
    std::unique_ptr<QThreadPool> m_worker;
};
