#pragma once

#include <QObject>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>

#include <memory>

class QNetworkReply;
class ServiceClient;

// One download into a file, off the main thread's way: the bytes go to a temporary file
// beside the target, which is renamed into place only when the server answered 200 with a
// non-empty body and every byte was written. Otherwise, and on cancel, nothing is left.
class FileDownload final : public QObject
{
    Q_OBJECT

public:
    static constexpr int kTimeoutMilliseconds = 600000;

    FileDownload(ServiceClient &client, const QUrl &url, const QString &targetPath,
                 QObject *parent = nullptr);
    ~FileDownload() override;

    // False, with finished(false) never sent, when the address is refused or the target
    // cannot be written.
    bool start();
    void cancel();
    QString targetPath() const { return m_file.fileName(); }

signals:
    void progress(qint64 received, qint64 total);
    // succeeded: the file is in place.
    void finished(bool succeeded);

private:
    void readAvailable();
    void replyFinished();

    ServiceClient &m_client;
    QUrl m_url;
    QSaveFile m_file;
    QPointer<QNetworkReply> m_reply;
    bool m_failed = false;
    bool m_done = false;
};
