/*
 * Takes a snapshot of the online addresses and the usage-log switch from the user defaults; a
 * default changed later shows only after fromDefaults() runs again.
 */
#include "OnlineSettings.h"

#include "platform/UserDefaults.h"

OnlineSettings OnlineSettings::fromDefaults(const UserDefaults &defaults)
{
    OnlineSettings settings;
    // The text is taken as stored: isServiceConfigured() trims it for its own test, and
    // ServiceEndpoint::fromAddress() trims and checks it.
    settings.serviceAddress = defaults.stringForKey(UserDefaults::QMKAccountServiceAddress);
    settings.mediaStoreAddress = defaults.stringForKey(UserDefaults::QMKMediaStoreAddress);
    settings.webSiteAddress = defaults.stringForKey(UserDefaults::QMKWebSiteAddress);
    settings.firstProbeAddress = defaults.stringForKey(UserDefaults::QMKFirstProbeAddress);
    settings.secondProbeAddress = defaults.stringForKey(UserDefaults::QMKSecondProbeAddress);
    settings.supportAddress = defaults.stringForKey(UserDefaults::QMKSupportAddress);
    settings.caCertificatePath = defaults.stringForKey(UserDefaults::QMKServiceCACertificate);
    settings.blobStoreAddress = defaults.stringForKey(kBlobStoreAddressKey);
    settings.sendUsageLog = defaults.boolForKey(UserDefaults::QMKSendUsageLog);
    return settings;
}
