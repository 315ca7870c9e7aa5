#include "BlobEngine.h"

#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QThread>
#include <QUrlQuery>

namespace {

// The engine's published development key of its development account.
const QByteArray kAccountKey = QByteArray::fromBase64(
    "Eby8vdM02xNOcqFlqUwJPLlmEtlCDXJ1OUzFT50uSRZ6IFsuFq2UVErCz4I6tq/K1SZFPTOtr/KBHBeksoGMGw==");
const QString kVersion = QStringLiteral("2021-08-06");

QString sign(const QString &stringToSign)
{
    return QString::fromLatin1(QMessageAuthenticationCode::hash(stringToSign.toUtf8(), kAccountKey,
                                                                QCryptographicHash::Sha256)
                                   .toBase64());
}

QString expiry(int seconds = 7200)
{
    return QDateTime::currentDateTimeUtc().addSecs(seconds).toString(
        QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

BlobEngine::BlobEngine(QString portFile, QString caCertificate)
    : m_portFile(std::move(portFile)), m_caCertificate(std::move(caCertificate)),
      m_thread(std::make_unique<QThread>()), m_worker(new QObject)
{
    m_worker->moveToThread(m_thread.get());
    QObject::connect(m_thread.get(), &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
}

BlobEngine::~BlobEngine()
{
    QMetaObject::invokeMethod(
        m_worker, [this] { delete m_network; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

QString BlobEngine::host() const
{
    QFile file(m_portFile);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray port = file.readAll().trimmed();
    if (port.isEmpty())
        return QString();
    return QStringLiteral("127.0.0.1:") + QString::fromLatin1(port) + QLatin1Char('/')
           + accountName();
}

QString BlobEngine::containerQuery(const QString &container) const
{
    const QString permissions = QStringLiteral("rcw");
    const QString se = expiry(m_signatureLifetime);
    const QString canonical =
        QStringLiteral("/blob/") + accountName() + QLatin1Char('/') + container;
    // Permissions, start, expiry, resource, identifier, addresses, protocol, version,
    // resource kind, snapshot, encryption scope and the five reply headers.
    const QStringList fields{permissions,
                             QString(),
                             se,
                             canonical,
                             QString(),
                             QString(),
                             QStringLiteral("https"),
                             kVersion,
                             QStringLiteral("c"),
                             QString(),
                             QString(),
                             QString(),
                             QString(),
                             QString(),
                             QString(),
                             QString()};
    return QStringLiteral("sv=%1&se=%2&sr=c&sp=%3&spr=https&sig=%4")
        .arg(kVersion, encoded(se), permissions, encoded(sign(fields.join(QLatin1Char('\n')))));
}

QString BlobEngine::accountQuery() const
{
    const QString se = expiry();
    const QStringList fields{accountName(),
                             QStringLiteral("rwdlc"),
                             QStringLiteral("b"),
                             QStringLiteral("sco"),
                             QString(),
                             se,
                             QString(),
                             QStringLiteral("https"),
                             kVersion,
                             QString(),
                             QString()};
    return QStringLiteral("sv=%1&ss=b&srt=sco&sp=rwdlc&se=%2&spr=https&sig=%3")
        .arg(kVersion, encoded(se), encoded(sign(fields.join(QLatin1Char('\n')))));
}

BlobEngine::Reply BlobEngine::send(const QByteArray &verb, const QUrl &url, const QByteArray &body,
                                   const QList<QPair<QByteArray, QByteArray>> &headers)
{
    Reply result;
    if (url.isEmpty())
        return result;
    // The call runs on the worker thread with an event loop of its own, so that the service's
    // thread, which is answering a request, only waits.
    QMetaObject::invokeMethod(
        m_worker,
        [&] {
            if (!m_network)
                m_network = new QNetworkAccessManager;
            QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
            ssl.addCaCertificates(m_caCertificate);
            QNetworkRequest request(url);
            request.setSslConfiguration(ssl);
            // A transfer ends with its reply; the limit only stops one that never ends, and is
            // what a machine busy with other work keeps.
            request.setTransferTimeout(5 * 60 * 1000);
            for (const auto &header : headers)
                request.setRawHeader(header.first, header.second);
            QNetworkReply *reply = m_network->sendCustomRequest(request, verb, body);
            QEventLoop loop;
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
            loop.exec();
            result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            result.body = reply->readAll();
            delete reply;
        },
        Qt::BlockingQueuedConnection);
    return result;
}

namespace {

QUrl engineUrl(const QString &host, const QString &path, const QString &query)
{
    if (host.isEmpty())
        return QUrl();
    QUrl url(QStringLiteral("https://") + host + QLatin1Char('/') + path);
    url.setQuery(query);
    return url;
}

} // namespace

BlobEngine::Reply BlobEngine::createContainer(const QString &container)
{
    return send(
        "PUT", engineUrl(host(), container, QStringLiteral("restype=container&") + accountQuery()),
        QByteArray(), {{"Content-Length", "0"}});
}

BlobEngine::Reply BlobEngine::deleteContainer(const QString &container)
{
    return send(
        "DELETE",
        engineUrl(host(), container, QStringLiteral("restype=container&") + accountQuery()),
        QByteArray(), {});
}

BlobEngine::Reply BlobEngine::get(const QString &container, const QString &blob)
{
    return send("GET", engineUrl(host(), container + QLatin1Char('/') + blob, accountQuery()),
                QByteArray(), {});
}

BlobEngine::Reply BlobEngine::put(const QString &container, const QString &blob,
                                  const QByteArray &bytes)
{
    return send("PUT", engineUrl(host(), container + QLatin1Char('/') + blob, accountQuery()),
                bytes, {{"x-ms-blob-type", "BlockBlob"}});
}
