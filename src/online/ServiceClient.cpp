#include "ServiceClient.h"

#include "online/OnlineSettings.h"
#include "platform/LogSink.h"

#include <QNetworkReply>
#include <QPointer>

ServiceClient::ServiceClient(std::optional<ServiceEndpoint> endpoint,
                             const QString &caCertificatePath, QObject *parent)
    : QObject(parent), m_endpoint(std::move(endpoint)),
      m_ssl(QSslConfiguration::defaultConfiguration())
{
    m_ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!caCertificatePath.isEmpty() && !m_ssl.addCaCertificates(caCertificatePath))
        logLine("Error: %s", "the service's authority certificate could not be read");
    // A redirect is followed to the same scheme, host and port only: the service's POST would
    // resend its body, credentials among them, to whatever host a redirect named.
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
    networkRequest.setSslConfiguration(m_ssl);
    networkRequest.setTransferTimeout(timeout > 0 ? timeout : m_timeout);
    QNetworkReply *reply = m_network.post(networkRequest, request->body);
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    QPointer<QObject> alive(receiver);
    if (sent)
        connect(reply, &QNetworkReply::requestSent, receiver ? receiver : this, std::move(sent));
    connect(reply, &QNetworkReply::finished, receiver ? receiver : this,
            [reply, operation, alive, hadReceiver = receiver != nullptr, done] {
                if (hadReceiver && !alive)
                    return;
                if (reply->error() != QNetworkReply::NoError) {
                    logLine("Error: %s", qPrintable(reply->errorString()));
                    done(ServiceReply::transportError(reply->errorString()));
                    return;
                }
                done(ServiceReply::fromBody(operation, reply->readAll()));
            });
    return true;
}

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
