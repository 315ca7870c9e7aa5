#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class ServiceClient;

// The blob store the change batches, published files and update files pass through: one PUT
// ("x-ms-blob-type: BlockBlob", the body's length) or GET per file, to an address signed by a
// query that the account service hands out.
namespace BlobStore {

// The signature query of a reply field: the text behind its first "?", with the "&amp;"
// between its parameters read as "&". None when the field holds no "?" or nothing behind it.
// Every parameter is kept: a signature without its expiry or resource does not verify.
std::optional<QString> signatureQuery(const QString &field);

// Whether a name stays inside its container: ASCII letters, digits, "-", "." and "_", no
// "..", at most 255 characters.
bool isPlainName(const QString &name);

// "https://" + host + "/" + container + "/" + blob + "?" + query. host carries the account
// path ("127.0.0.1:10000/devstoreaccount1"). Invalid when a name is empty or is no plain name.
QUrl address(const QString &host, const QString &container, const QString &blob,
             const QString &query);

// A new 36-character lower-case UUID: container, file and batch names.
QString newName();

struct Transfer {
    bool ok = false;
    int status = 0;  // the HTTP status, 0 without a reply
    QString error;   // for the log; never the address, which carries the signature
    QByteArray body; // of a GET
};
using Done = std::function<void(const Transfer &)>;

// Puts bytes as a block blob; ok only on HTTP 201. done runs on the main thread while
// receiver lives.
void put(ServiceClient &client, const QUrl &url, const QByteArray &bytes, QObject *receiver,
         Done done);
// Gets a blob whole; ok only on HTTP 200 with every byte its Content-Length names.
void get(ServiceClient &client, const QUrl &url, QObject *receiver, Done done);

inline constexpr int kTimeoutMilliseconds = 600000;

} // namespace BlobStore
