#pragma once

#include "online/ServiceReply.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class UserDefaults;

// The sign-in state in the user defaults: the member UUID (non-empty means signed in), the
// scrambled user name, the account's names and e-mail. No password is ever stored.
namespace SignIn {

using DefaultWrites = std::vector<std::pair<QString, QString>>;

bool isSignedIn(const UserDefaults &defaults);
// The user name of the last sign-in, unscrambled; empty when nobody signed in.
QString rememberedUsername(const UserDefaults &defaults);

// What the log-in reply tells.
struct LoginOutcome {
    bool signedIn = false;
    QString message;          // the alert of a failed log-in (localised); empty on success
    DefaultWrites writes;     // on success: the five defaults, in the order they are written
};

// The outcome of a verifyAccount reply for the user name as the field reads now; the
// support address ends the "please contact" messages. A success needs the member UUID and
// the three scrambled fields behind it.
LoginOutcome loginOutcome(const ServiceReply &reply, const QString &typedUsername,
                          const QString &supportAddress,
                          const ServiceScrambler &scrambler = ServiceScrambler::standard());

// Writes the pairs in order, synchronises, and keeps the file readable by the user only.
void write(UserDefaults &defaults, const DefaultWrites &writes);
// Clears the member UUID only: the user name, names and e-mail stay for the next log-in.
void signOut(UserDefaults &defaults);
// The settings file readable and writable by its owner only: it holds the member UUID.
void restrictFile(const UserDefaults &defaults);

// "Unable to connect to the server. Be sure ..." (localised).
QString connectionFailedMessage();
// The localised text of key followed by the support address and ".".
QString pleaseContact(const QString &key, const QString &supportAddress);

} // namespace SignIn
