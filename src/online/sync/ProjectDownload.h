#pragma once

#include "online/sync/ProjectSync.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace DatabaseFiles {
class TemporaryFile;
}
class QTemporaryDir;

// Downloads a shared project into a new project file: the project's published file and an
// update file of every batch since, from the account service and the blob store. The file is
// built under a temporary name beside the target, checked (structure, schema, no triggers or
// views), brought up to date, given every record (attachment rows of kind "B" aside) and the
// last batch number in one transaction, and only then renamed into place. Nothing is opened.
class ProjectDownload final : public QObject
{
    Q_OBJECT

public:
    ProjectDownload(ServiceClient &client, SyncAccount account, SyncSettings settings,
                    QObject *parent = nullptr);
    ~ProjectDownload() override;

    // isShownInWindow tells whether a window shows a file at a path: such a target is refused.
    void download(const QString &storyUUID, const QString &targetPath,
                  const std::function<bool(const QString &)> &isShownInWindow);
    bool isRunning() const { return m_running; }

signals:
    void progressChanged(const QString &text);
    void finished(const SyncOutcome &outcome);

private:
    void build(const QString &container, const QString &fileName, const QString &query,
               const QString &publishedBlob, qint64 lastBatch);
    // Reads the update file on a worker, then fetches the attachment files its records name.
    void apply(const QByteArray &updateFile, const QString &container, const QString &query,
               qint64 lastBatch);
    void fetchAttachments(std::shared_ptr<UpdateFile::Content> content, const QString &container,
                          const QString &query, qint64 lastBatch);
    void finishBuild(std::shared_ptr<UpdateFile::Content> content,
                     std::shared_ptr<UpdateApply::AttachmentBytes> attachments,
                     const QString &container, qint64 lastBatch);
    // The applied file goes into place and the service is told.
    void finishApplied(const UpdateApply::Result &result, const QString &container);
    void end(const QString &message, bool ok);

    ServiceClient &m_client;
    SyncAccount m_account;
    SyncSettings m_settings;
    bool m_running = false;
    std::unique_ptr<DatabaseFiles::TemporaryFile> m_file;
};
