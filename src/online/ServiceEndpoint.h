#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Where the account service is reached: the address setting ("https://host[:port]" with an
// optional path before the service page) turned into the endpoint of every call.
struct ServiceEndpoint {
    QUrl url;       // the address + "/QMKCompany.asmx"
    QString host;   // host[:port], sent as the Host header and named in the envelope

    // The endpoint of address; none for an empty address (the online features are off), for
    // a scheme other than https or http, and for http to a host that is not a loopback
    // address (plain http is for a service on this machine only). A refusal other than the
    // empty address is logged.
    static std::optional<ServiceEndpoint> fromAddress(const QString &address);
};

namespace ServiceAddresses {

// Whether url may be fetched: https to any host, http to a loopback host only.
bool isAllowedUrl(const QUrl &url);

} // namespace ServiceAddresses
