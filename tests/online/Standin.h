#pragma once

#include "online/ServiceClient.h"

#include <QString>

#include <memory>

// The stand-in service that the CTest fixture started, in the folder that QM_STANDIN_DIR of the
// environment names (CTest sets it for each program).
namespace Standin {

// "https://127.0.0.1:<port>" + path; empty when no stand-in runs.
QString address(const QString &path = QString());
// The authority certificate the fixture made.
QString caCertificate();
// A client of the stand-in that trusts its authority (trusting: false trusts only the
// system's authorities).
std::unique_ptr<ServiceClient> client(bool trusting = true, const QString &path = QString());
// Sends the call and waits for its reply (an unexpected reply when nothing was sent or no
// reply came within waitMilliseconds: a minute, which a loopback service keeps even while other
// tests load it and the machine).
ServiceReply call(ServiceClient &client, ServiceOperation operation, const ServiceValues &values,
                  int waitMilliseconds = 60000);
// The blob store engine's host with its account path, "127.0.0.1:PORT/devstoreaccount1";
// empty when its fixture has not started it.
QString blobHost();
// A user name no other test run has used.
QString uniqueUsername(const char *prefix);

// An account the stand-in made for the test (a failure to make it fails the test): its user
// name (the prefix and a unique tail) and member UUID.
struct Member {
    QString username;
    QString uuid;
};
Member newMember(ServiceClient &client, const char *prefix);

} // namespace Standin
