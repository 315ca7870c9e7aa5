#pragma once

#include <QString>

class UserDefaults;

// The addresses of the online services, from the user defaults. Each is empty by default;
// an empty service address keeps every online item hidden and sends nothing.
struct OnlineSettings {
    QString serviceAddress;      // the account service and its update page, "https://host[:port]"
    QString mediaStoreAddress;   // samples, banner pictures, videos
    QString webSiteAddress;      // the maker's web site of the help links
    QString firstProbeAddress;
    QString secondProbeAddress;
    QString supportAddress;      // named in the "please contact" messages
    QString caCertificatePath;   // a further authority to trust, for a private service
    QString blobStoreAddress;    // the blob store: host[:port] and the account path
    bool sendUsageLog = false;

    static OnlineSettings fromDefaults(const UserDefaults &defaults);
    static inline const QString kBlobStoreAddressKey = QStringLiteral("QMKBlobStoreAddress");
    bool isServiceConfigured() const { return !serviceAddress.trimmed().isEmpty(); }
};
