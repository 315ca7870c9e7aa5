/*
 * Writes a reply to disk as its bytes arrive and settles the result once, in replyFinished.
 * m_failed marks a download whose bytes must be discarded, m_done one that is settled; an object
 * serves a single download.
 */
#include "FileDownload.h"

#include "online/ServiceClient.h"
#include "platform/LogSink.h"

#include <QNetworkReply>

FileDownload::FileDownload(ServiceClient &client, const QUrl &url, const QString &targetPath,
                           QObject *parent)
    : QObject(parent), m_client(client), m_url(url), m_file(targetPath)
{
}

FileDownload::~FileDownload()
{
    // Nobody hears of a download that goes away with its owner.
    if (m_reply) {
        // abort emits finished at once, which would otherwise run replyFinished on an object being
        // destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
    if (!m_done)
        m_file.cancelWriting();
}

bool FileDownload::start()
{
    if (m_reply || m_done)
        return false;
    if (!m_file.open(QIODevice::WriteOnly)) {
        logLine("Error: %s", qPrintable(m_file.errorString()));
        return false;
    }
    m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_reply = m_client.get(m_url, kTimeoutMilliseconds);
    if (!m_reply) {
        m_file.cancelWriting();
        m_done = true;
        return false;
    }
    m_reply->setParent(this);
    connect(m_reply, &QNetworkReply::readyRead, this, &FileDownload::readAvailable);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &FileDownload::progress);
    connect(m_reply, &QNetworkReply::finished, this, &FileDownload::replyFinished);
    return true;
}

void FileDownload::readAvailable()
{
    if (!m_reply->isOpen())
        return;   // aborted
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Read before the status test, so the body of an error page is drained and dropped instead of
    // piling up in the reply.
    const QByteArray bytes = m_reply->readAll();
    if (status != 200 || m_failed)
        return;
    if (m_file.write(bytes) != bytes.size())
        m_failed = true;
}

void FileDownload::cancel()
{
    if (m_done)
        return;
    // Set before abort, because replyFinished runs inside that call.
    m_failed = true;
    if (m_reply)
        m_reply->abort();
}

void FileDownload::replyFinished()
{
    if (m_done)
        return;
    // Collects bytes still waiting, so that the size test below sees the whole body.
    readAvailable();
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = !m_failed && m_reply->error() == QNetworkReply::NoError && status == 200
                    && m_file.size() > 0;
    m_reply->deleteLater();
    // Set before the signal, so a handler that calls cancel changes nothing.
    m_done = true;
    if (!ok || !m_file.commit()) {
        m_file.cancelWriting();
        emit finished(false);
        return;
    }
    emit finished(true);
}
