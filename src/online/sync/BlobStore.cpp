/*
 * Moves whole files to and from the blob store over HTTPS. signatureQuery takes the signature out
 * of a reply field, address builds the URL with it, and put or get hands that URL to send. send
 * checks the address and starts the transfer, and finish turns the network reply into the Transfer
 * that done receives.
 */
#include "BlobStore.h"

#include "online/ServiceClient.h"
#include "online/ServiceEndpoint.h"

#include <QNetworkReply>
#include <QUuid>

namespace BlobStore {

std::optional<QString> signatureQuery(const QString &field)
{
    const qsizetype at = field.indexOf(QLatin1Char('?'));
    if (at < 0)
        return std::nullopt;
    QString query = field.mid(at + 1);
    query.replace(QLatin1String("&amp;"), QLatin1String("&"));
    if (query.isEmpty())
        return std::nullopt;
    return query;
}

bool isPlainName(const QString &name)
{
    if (name.isEmpty() || name.size() > 255 || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        // isLetterOrNumber accepts letters of other scripts, hence the extra limit to codes below
        // 128: "é" is refused.
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-')
            && c != QLatin1Char('.') && c != QLatin1Char('_'))
            return false;
    }
    // A lone "." passes the loop, but in a URL path it means the current folder and not a name.
    return name != QLatin1String(".");
}

namespace {

void finish(QNetworkReply *reply, const QString &refusal, bool isPut, const Done &done)
{
    Transfer transfer;
    // Without an HTTP answer the attribute is empty and toInt gives 0, which selects the "could
    // not be reached" text below.
    transfer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!refusal.isEmpty() || reply->error() != QNetworkReply::NoError) {
        // The reply's own text names the address, whose query is the signature.
        transfer.error =
            transfer.status
                ? QStringLiteral("the blob store answered HTTP %1").arg(transfer.status)
                : QStringLiteral("the blob store could not be reached (network error %1)")
                      .arg(int(reply->error()));
        done(transfer);
        return;
    }
    if (isPut) {
        transfer.ok = transfer.status == 201;
    } else {
        transfer.body = reply->readAll();
        // Without a Content-Length there is nothing to compare, so status 200 is enough. With one,
        // 900 bytes of a named 1000 are not ok. The body is filled either way, so callers must
        // test ok first.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        transfer.ok = transfer.status == 200
                      && (!length.isValid() || length.toLongLong() == transfer.body.size());
    }
    if (!transfer.ok)
        transfer.error = QStringLiteral("the blob store answered HTTP %1").arg(transfer.status);
    done(transfer);
}

QNetworkRequest request(const QUrl &url)
{
    QNetworkRequest request(url);
    // The limit is on silence, not on total time: Qt aborts after ten minutes in which no bytes
    // move, so a large file may take longer.
    request.setTransferTimeout(kTimeoutMilliseconds);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    return request;
}

void send(ServiceClient &client, const QUrl &url, const QByteArray *bytes, QObject *receiver,
          Done done)
{
    // The invalid URL that address returns for bad names is caught here too. done then runs before
    // put or get returns, so the caller's state must be ready before the call.
    if (!url.isValid() || url.scheme() != QLatin1String("https")
        || !ServiceAddresses::isAllowedUrl(url)) {
        Transfer refused;
        refused.error = QStringLiteral("the blob store address is refused");
        done(refused);
        return;
    }
    QNetworkRequest networkRequest = request(url);
    // The pointer, not the size, tells PUT from GET: an empty array is still a PUT.
    if (bytes) {
        networkRequest.setRawHeader("x-ms-blob-type", "BlockBlob");
        networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, bytes->size());
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader,
                                 QByteArray("application/octet-stream"));
    }
    client.send(networkRequest, bytes ? QByteArray("PUT") : QByteArray("GET"),
                bytes ? *bytes : QByteArray(), receiver,
                [isPut = bytes != nullptr, done = std::move(done)](QNetworkReply *reply,
                                                                   const QString &refusal) {
                    finish(reply, refusal, isPut, done);
                });
}

} // namespace

QUrl address(const QString &host, const QString &container, const QString &blob,
             const QString &query)
{
    if (host.isEmpty() || !isPlainName(container) || !isPlainName(blob))
        return QUrl();
    QUrl url(QStringLiteral("https://") + host + QLatin1Char('/') + container + QLatin1Char('/')
                 + blob,
             QUrl::StrictMode);
    // A "?" inside host would start the query early and push the container and blob names into it.
    if (!url.isValid() || url.host().isEmpty() || url.hasQuery())
        return QUrl();
    // A malformed query makes the URL invalid, which send then refuses.
    url.setQuery(query, QUrl::StrictMode);
    return url;
}

QString newName()
{
    // 32 hex digits and 4 hyphens, all of which isPlainName accepts.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

void put(ServiceClient &client, const QUrl &url, const QByteArray &bytes, QObject *receiver,
         Done done)
{
    send(client, url, &bytes, receiver, std::move(done));
}

void get(ServiceClient &client, const QUrl &url, QObject *receiver, Done done)
{
    send(client, url, nullptr, receiver, std::move(done));
}

} // namespace BlobStore
