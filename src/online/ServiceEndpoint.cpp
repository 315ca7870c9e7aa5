/*
 * Decides which addresses may be contacted and turns the address setting into the service's
 * endpoint. fromAddress() applies the same isAllowedUrl() rule that ServiceClient::get() uses for
 * its fetches.
 */
#include "ServiceEndpoint.h"

#include "platform/LogSink.h"

#include <QHostAddress>

namespace {

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // No name is looked up: a host that is not a literal IP address gives a null QHostAddress and
    // counts as remote.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

bool ServiceAddresses::isAllowedUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

std::optional<ServiceEndpoint> ServiceEndpoint::fromAddress(const QString &address)
{
    if (address.trimmed().isEmpty())
        return std::nullopt;
    QUrl base(address.trimmed(), QUrl::StrictMode);
    if (!ServiceAddresses::isAllowedUrl(base) || base.hasQuery() || base.hasFragment()) {
        logLine("Error: %s", "the account service address is refused: https is required, "
                             "http only to this machine");
        return std::nullopt;
    }
    ServiceEndpoint endpoint;
    endpoint.host = base.host(QUrl::FullyEncoded);
    if (base.port() != -1)
        endpoint.host += QLatin1Char(':') + QString::number(base.port());
    QString path = base.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    base.setPath(path + QStringLiteral("/QMKCompany.asmx"));
    endpoint.url = base;
    return endpoint;
}
