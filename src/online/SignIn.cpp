/*
 * Turns a log-in reply into either an alert text or a list of defaults to store, and keeps the
 * sign-in state in the user defaults. loginOutcome only computes: nothing is stored until the
 * caller passes its writes to write. signOut goes through write too, so both paths end with the
 * file's permissions set.
 */
#include "SignIn.h"

#include "platform/StringTable.h"
#include "platform/UserDefaults.h"

#include <QFile>

namespace SignIn {

bool isSignedIn(const UserDefaults &defaults)
{
    return !defaults.stringForKey(UserDefaults::QMK4MemberUUID).isEmpty();
}

QString rememberedUsername(const UserDefaults &defaults)
{
    // This reads with the standard scrambler, so loginOutcome must have scrambled the name with a
    // matching one for it to come back as typed.
    return ServiceScrambler::standard().decrypt(
        defaults.stringForKey(UserDefaults::QMKUsername));
}

QString connectionFailedMessage()
{
    return localizedString(QStringLiteral("Unable to connect to the server. Be sure you have "
                                          "a good internet connection and try again."));
}

QString pleaseContact(const QString &key, const QString &supportAddress)
{
    // The string table trims its keys and texts: the blank before the address is ours.
    return localizedString(key.trimmed()) + QLatin1Char(' ') + supportAddress + QLatin1Char('.');
}

LoginOutcome loginOutcome(const ServiceReply &reply, const QString &typedUsername,
                          const QString &supportAddress, const ServiceScrambler &scrambler)
{
    LoginOutcome outcome;
    switch (reply.status()) {
    case ServiceReply::Status::TransportError:
        outcome.message = connectionFailedMessage();
        return outcome;
    case ServiceReply::Status::Failure:
        outcome.message =
            reply.code() == QLatin1String("-60026")
                ? localizedString(QStringLiteral("Either the username or password is incorrect."))
                : pleaseContact(QStringLiteral("Unable to lgoin at this time, please contact "),
                                supportAddress);
        return outcome;
    case ServiceReply::Status::Success:
        // A success that is too short falls through to the unexpected case: "Success|id|a|b" has 4
        // fields, so it gives a message and no writes.
        if (reply.hasFields(5))
            break;
        [[fallthrough]];
    case ServiceReply::Status::Unexpected:
        outcome.message = pleaseContact(
            QStringLiteral("Unable to login at this time, please contact "), supportAddress);
        return outcome;
    }
    // Only the break above leads here, so fields 1 to 4 exist.
    outcome.signedIn = true;
    // The typed name is scrambled for storage, while the names and e-mail arrive scrambled and are
    // stored plain. The UUID is kept as received.
    outcome.writes = {
        {UserDefaults::QMKUsername, scrambler.encrypt(typedUsername)},
        {UserDefaults::QMK4MemberUUID, reply.field(1)},
        {UserDefaults::QMK4UserFirstName, scrambler.decrypt(reply.field(2))},
        {UserDefaults::QMK4UserLastName, scrambler.decrypt(reply.field(3))},
        {UserDefaults::QMK4UserEmail, scrambler.decrypt(reply.field(4))},
    };
    return outcome;
}

void restrictFile(const UserDefaults &defaults)
{
    QFile::setPermissions(defaults.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void write(UserDefaults &defaults, const DefaultWrites &writes)
{
    for (const auto &[key, value] : writes)
        defaults.setObject(value, key);
    // Permissions apply to the file as it exists at that moment, so the flush comes first; a file
    // it creates would otherwise keep default permissions.
    defaults.synchronize();
    restrictFile(defaults);
}

void signOut(UserDefaults &defaults)
{
    write(defaults, {{UserDefaults::QMK4MemberUUID, QString()}});
}

} // namespace SignIn
