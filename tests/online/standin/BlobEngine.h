#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QObject;
class QThread;

// The stand-in service's side of the blob store engine: signature queries made with the
// engine's development account key, and plain blocking calls to the engine for the service's
// own reads and writes (the stand-in answers one request at a time anyway). The calls run on
// one worker thread that keeps its connection to the engine open between them.
class BlobEngine
{
public:
    // portFile: where the engine's fixture wrote its port (read at each use, since the engine
    // may start after the stand-in); caCertificate: the authority of the engine's certificate.
    BlobEngine(QString portFile, QString caCertificate);
    ~BlobEngine();
    BlobEngine(const BlobEngine &) = delete;
    BlobEngine &operator=(const BlobEngine &) = delete;

    // "127.0.0.1:PORT/devstoreaccount1"; empty while no engine runs.
    QString host() const;

    // A container signature (read, create, write) that expires in two hours (or the lifetime
    // set; a negative one hands out signatures that have already expired), in its query form
    // with the parameters joined by "&".
    QString containerQuery(const QString &container) const;
    void setSignatureLifetime(int seconds) { m_signatureLifetime = seconds; }

    struct Reply {
        int status = 0;
        QByteArray body;
    };
    Reply createContainer(const QString &container);
    Reply deleteContainer(const QString &container);
    Reply get(const QString &container, const QString &blob);
    Reply put(const QString &container, const QString &blob, const QByteArray &bytes);

    static QString accountName() { return QStringLiteral("devstoreaccount1"); }

private:
    QString accountQuery() const;
    Reply send(const QByteArray &verb, const QUrl &url, const QByteArray &body,
               const QList<QPair<QByteArray, QByteArray>> &headers);

    QString m_portFile;
    QString m_caCertificate;
    int m_signatureLifetime = 7200;
    std::unique_ptr<QThread> m_thread;
    QObject *m_worker = nullptr;              // lives on m_thread
    QNetworkAccessManager *m_network = nullptr; // made on m_thread at the first call
};
