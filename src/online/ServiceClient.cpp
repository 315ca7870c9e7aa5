/*
 * Posts the account service's calls and fetches plain addresses through one shared network access
 * manager. call() builds the request and hands it to send(), which starts a chain of sendHop()
 * calls: a redirect within the origin starts the next hop, and the last hop runs the finished
 * callback, where call() makes a ServiceReply of the network reply. get() stands apart and gives
 * its reply straight to the caller. Both ways use the TLS configuration set up in the constructor.
 */
#include "ServiceClient.h"

#include "online/OnlineSettings.h"
#include "platform/LogSink.h"

#include <QNetworkReply>

namespace {

// As many as the network access manager follows by itself.
constexpr int kMaximumRedirects = 50;

int portOf(const QUrl &url)
{
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443
                                                                                            : 80);
}

bool isSameOrigin(const QUrl &from, const QUrl &to)
{
    return from.scheme().compare(to.scheme(), Qt::CaseInsensitive) == 0
           && from.host().compare(to.host(), Qt::CaseInsensitive) == 0
           && portOf(from) == portOf(to);
}

} // namespace

ServiceClient::ServiceClient(std::optional<ServiceEndpoint> endpoint,
                             const QString &caCertificatePath, QObject *parent)
    : QObject(parent), m_endpoint(std::move(endpoint)),
      m_ssl(QSslConfiguration::defaultConfiguration())
{
    m_ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // The certificate joins the authorities already in the configuration. If it cannot be read,
    // the client goes on with those alone, and a service that depends on the further one fails its
    // TLS handshake.
    if (!caCertificatePath.isEmpty() && !m_ssl.addCaCertificates(caCertificatePath))
        logLine("Error: %s", "the service's authority certificate could not be read");
    // A redirect is followed to the same scheme, host and port only: the service's POST would
    // resend its body, credentials among them, to whatever host a redirect named. Requests with
    // a body follow theirs in send().
    m_network.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

ServiceClient::~ServiceClient() = default;

std::unique_ptr<ServiceClient> ServiceClient::fromDefaults(const UserDefaults &defaults,
                                                           QObject *parent)
{
    const OnlineSettings settings = OnlineSettings::fromDefaults(defaults);
    return std::make_unique<ServiceClient>(ServiceEndpoint::fromAddress(settings.serviceAddress),
                                           settings.caCertificatePath, parent);
}

bool ServiceClient::call(ServiceOperation operation, const ServiceValues &values,
                         QObject *receiver, Done done, int timeout, std::function<void()> sent)
{
    if (!m_endpoint)
        return false;
    const std::optional<ServiceRequest> request =
        ServiceRequests::build(operation, values, *m_endpoint);
    if (!request)
        return false;
    QNetworkRequest networkRequest = request->networkRequest();
    // This limits silence, not the whole call: Qt aborts when no bytes have moved for this long,
    // and a redirect hop starts the count anew.
    networkRequest.setTransferTimeout(timeout > 0 ? timeout : m_timeout);
    send(
        networkRequest, "POST", request->body, receiver,
        [operation, done = std::move(done)](QNetworkReply *reply, const QString &refusal) {
            // A refused redirect arrives on a reply whose own error is NoError, so the refusal has
            // to be tested as well; without it the redirect's body would be parsed as the
            // service's answer.
            const QString failure = !refusal.isEmpty()                          ? refusal
                                    : reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                                                : QString();
            if (!failure.isEmpty()) {
                logLine("Error: %s", qPrintable(failure));
                done(ServiceReply::transportError(failure));
                return;
            }
            done(ServiceReply::fromBody(operation, reply->readAll()));
        },
        std::move(sent));
    // True says that the request was started; a failure from here on reaches the caller through
    // done.
    return true;
}

void ServiceClient::send(QNetworkRequest request, const QByteArray &verb, const QByteArray &body,
                         QObject *receiver, Finished finished, std::function<void()> sent)
{
    request.setSslConfiguration(m_ssl);
    // The network access manager's own following would send the body again through the first
    // request's upload channel, whose late signals then reach the redirected reply now and
    // then (it fails with "Unknown error" though the service answered): each hop here is a
    // request of its own.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // A null QPointer cannot tell "no receiver was given" from "the receiver has died", so the
    // flag carries that difference through the hops.
    sendHop(std::move(request), verb, body, QPointer<QObject>(receiver), receiver != nullptr,
            std::move(finished), std::move(sent), kMaximumRedirects);
}

void ServiceClient::sendHop(QNetworkRequest request, QByteArray verb, QByteArray body,
                            QPointer<QObject> receiver, bool hadReceiver, Finished finished,
                            std::function<void()> sent, int redirectsLeft)
{
    if (hadReceiver && !receiver)
        return;
    QNetworkReply *reply = verb == "GET"    ? m_network.get(request)
                           : verb == "PUT"  ? m_network.put(request, body)
                           : verb == "POST" ? m_network.post(request, body)
                                            : m_network.sendCustomRequest(request, verb, body);
    // The reply is its own context here, so it is freed even when the receiver is gone. Deletion
    // waits for the event loop, which leaves the reply readable in the handler connected below.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    QObject *context = hadReceiver ? receiver.data() : this;
    if (sent)
        connect(reply, &QNetworkReply::requestSent, context, sent);
    // The handler keeps its own copies of the request, verb and body, and is mutable because it
    // rewrites them for the next hop.
    connect(reply, &QNetworkReply::finished, context, [=, this]() mutable {
        if (hadReceiver && !receiver)
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool redirect = reply->error() == QNetworkReply::NoError
                              && (status == 301 || status == 302 || status == 303
                                  || status == 307 || status == 308);
        if (!redirect) {
            finished(reply, QString());
            return;
        }
        const QUrl target =
            request.url().resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
        if (!reply->hasRawHeader("Location") || !target.isValid()) {
            finished(reply, QStringLiteral("A redirect named no address"));
            return;
        }
        // Each hop is compared with the one before it, which keeps the whole chain on the origin
        // of the first request.
        if (!isSameOrigin(request.url(), target)) {
            finished(reply, QStringLiteral("Insecure redirect"));
            return;
        }
        // The count starts at 50 and drops by one a hop, so 50 redirects are followed and the 51st
        // is refused.
        if (redirectsLeft <= 0) {
            finished(reply, QStringLiteral("Too many redirects"));
            return;
        }
        request.setUrl(target);
        // A POST answered with 303 goes on as a GET, while 307 keeps both verb and body. The two
        // headers described the dropped body; a null value removes them from the request.
        if (status != 307 && status != 308 && verb != "GET") {
            verb = "GET";
            body.clear();
            request.setRawHeader("Content-Type", QByteArray());
            request.setRawHeader("Content-Length", QByteArray());
        }
        sendHop(request, verb, body, receiver, hadReceiver, finished, sent, redirectsLeft - 1);
    });
}

// Redirects are followed by the manager itself here, under the same-origin policy set in the
// constructor, and nothing schedules the reply for deletion.
QNetworkReply *ServiceClient::get(const QUrl &url, int timeout)
{
    if (!ServiceAddresses::isAllowedUrl(url)) {
        logLine("Error: %s", "a fetch to an address that is not https was refused");
        return nullptr;
    }
    QNetworkRequest request(url);
    request.setSslConfiguration(m_ssl);
    request.setTransferTimeout(timeout > 0 ? timeout : m_timeout);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    return m_network.get(request);
}
