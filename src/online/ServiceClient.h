#pragma once

#include "online/ServiceEndpoint.h"
#include "online/ServiceReply.h"
#include "online/ServiceRequests.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>

#include <functional>
#include <memory>
#include <optional>

class QNetworkReply;
class UserDefaults;

// Sends the account service's calls and the plain fetches of the online extras through one
// QNetworkAccessManager. Certificates and host names are always checked: the system's
// authorities are trusted, and a further authority certificate may be named for a private
// service. Bodies, replies and the values of a call are never logged.
class ServiceClient final : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMilliseconds = 120000;
    using Done = std::function<void(const ServiceReply &reply)>;

    // endpoint: none leaves the service off (no call is ever sent); caCertificatePath: a PEM
    // file of a further authority to trust, or empty.
    ServiceClient(std::optional<ServiceEndpoint> endpoint, const QString &caCertificatePath,
                  QObject *parent = nullptr);
    ~ServiceClient() override;
    // The client of the addresses in the user defaults.
    static std::unique_ptr<ServiceClient> fromDefaults(const UserDefaults &defaults,
                                                       QObject *parent = nullptr);

    bool isConfigured() const { return m_endpoint.has_value(); }
    const std::optional<ServiceEndpoint> &endpoint() const { return m_endpoint; }
    void setTimeout(int milliseconds) { m_timeout = milliseconds; }
    int timeout() const { return m_timeout; }

    // Builds and posts the call; done(reply) runs on the main thread once the reply is read,
    // only while receiver lives. False, with nothing sent and done never called, when the
    // service is off or a key of the operation is missing from values. timeout 0 takes the
    // client's own. sent, when given, runs on the main thread (while receiver lives) each time
    // the request has gone out whole (again after a lost connection), before the reply: a
    // caller does its own work there while the service does its.
    bool call(ServiceOperation operation, const ServiceValues &values, QObject *receiver,
              Done done, int timeout = 0, std::function<void()> sent = {});

    // A GET of url (https, or http to this machine; anything else is refused with nullptr),
    // with the same certificate checks; the caller owns the reply.
    QNetworkReply *get(const QUrl &url, int timeout = 0);

    // Sends request by verb ("GET", "POST" or "PUT", with body) with the certificate checks and
    // follows a redirect to the same scheme, host and port only, each hop as a request of its
    // own: a 307 or 308 sends the body again, a 301, 302 or 303 goes on as a GET without it.
    // finished(reply, refusal) runs once on the main thread, only while receiver lives, with
    // the last hop's reply, deleted after it returns; refusal names a redirect that was not
    // followed (to another origin, without an address, or one too many), empty otherwise.
    // sent, when given, runs each time a hop has gone out whole, as for call().
    using Finished = std::function<void(QNetworkReply *reply, const QString &refusal)>;
    void send(QNetworkRequest request, const QByteArray &verb, const QByteArray &body,
              QObject *receiver, Finished finished, std::function<void()> sent = {});

    QSslConfiguration sslConfiguration() const { return m_ssl; }
    QNetworkAccessManager &network() { return m_network; }

private:
    void sendHop(QNetworkRequest request, QByteArray verb, QByteArray body,
                 QPointer<QObject> receiver, bool hadReceiver, Finished finished,
                 std::function<void()> sent, int redirectsLeft);

    QNetworkAccessManager m_network;
    std::optional<ServiceEndpoint> m_endpoint;
    QSslConfiguration m_ssl;
    int m_timeout = kDefaultTimeoutMilliseconds;
};
