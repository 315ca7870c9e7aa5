#pragma once

#include "online/ServiceEndpoint.h"
#include "online/ServiceOperation.h"
#include "online/ServiceScrambler.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QNetworkRequest>
#include <QPair>
#include <QString>

#include <optional>

// The values of one request under the dictionary keys of the operations table.
using ServiceValues = QHash<QString, QString>;

// One call of the account service as it goes out: a POST of the envelope to the endpoint.
struct ServiceRequest {
    ServiceOperation operation;
    QUrl url;
    QByteArray body;                                // the envelope, UTF-8
    QList<QPair<QByteArray, QByteArray>> headers;   // Host, Content-Type, Content-Length

    // The request for the network access manager: these headers in this order, never
    // answered from a cache.
    QNetworkRequest networkRequest() const;
};

namespace ServiceRequests {

// "&", "<" and ">" as entities: the reverse of TextHelpers::stringByReplacingEscapes, which
// reads them back from a reply.
QString escaped(const QString &text);

// The envelope of operation with its already scrambled items (the function code first), as
// one line. Items have "&", "<" and ">" escaped, which leaves the scrambler's letters and digits as
// they are.
QString envelope(const QString &element, const QString &host, const QStringList &items);

// The request of operation for values; none when a key of the operation is missing from
// values (a key holding the empty text counts as present). Every item, the function code and
// constants included, passes the scrambler; passwords marked so pass it twice.
std::optional<ServiceRequest> build(ServiceOperation operation, const ServiceValues &values,
                                    const ServiceEndpoint &endpoint,
                                    const ServiceScrambler &scrambler = ServiceScrambler::standard());

} // namespace ServiceRequests
