/*
 * Turns the contents of the account form into a service request, and the reply to it into an alert
 * and a next step. One mode picks the checks in firstFailedCheck, the operation in saveOperation
 * and the values in saveValues, so the three have to be called with the same mode. saveValues and
 * accountInfoValues check nothing themselves and rely on the checks having passed. The reply then
 * goes to replyOutcome with the operation that was sent, because that operation selects both the
 * texts and the meaning of the reply's fields. Nothing is kept between calls.
 */
#include "AccountForm.h"

#include "online/SignIn.h"
#include "platform/StringTable.h"

namespace AccountForm {
namespace {

// Localises both texts, so callers hand in the plain English wording. A message that has already
// been put together goes through titled instead.
Alert alert(const char *title, const char *message, std::optional<Field> focus = std::nullopt)
{
    return {localizedString(QString::fromUtf8(title)), localizedString(QString::fromUtf8(message)),
            focus};
}

// The four in this text and the size test in firstFailedCheck state the same limit separately;
// change them together.
Alert usernameAlert()
{
    return alert("Create Account",
                 "The Username cannot be blank and must be at least four characters.",
                 Field::Username);
}

// Shared by the password and the new password. The six is repeated in the size tests of
// firstFailedCheck and has to agree with them.
Alert passwordAlert()
{
    return alert("Create Account",
                 "The Password cannot be blank and must be at least six characters.",
                 Field::Password);
}

// The checks after the passwords, shared by create and update mode.
std::optional<Alert> contactCheck(const Fields &fields)
{
    // The order of these tests decides which alert is shown when several fields are blank, since
    // only the first failure is returned.
    if (fields.secretHint.isEmpty())
        return alert("Add/Edit Account", "The secret word hint/question cannot be blank.",
                     Field::SecretHint);
    if (fields.secretWord.isEmpty())
        return alert("Add/Edit Account", "The secret word cannot be blank.", Field::SecretWord);
    if (fields.firstName.isEmpty() || fields.lastName.isEmpty())
        return alert("Edit Account", "Please enter your first and last name.", Field::FirstName);
    // Only a blank address or one without "@" is caught here: "anna" fails, "anna@" passes.
    if (fields.email.isEmpty() || !fields.email.contains(QLatin1Char('@')))
        return alert("Edit Account", "Please enter a valid email address.", Field::Email);
    return std::nullopt;
}

Alert nonMatchingAlert()
{
    return alert("Create Account", "The Confirmation password doesn't match the password.",
                 Field::ConfirmPassword);
}

// Localises the title only. The message arrives finished, for example with the support address
// already in it, and would no longer match an entry as a whole.
Alert titled(const char *title, const QString &message, std::optional<Field> focus = std::nullopt)
{
    return {localizedString(QString::fromUtf8(title)), message, focus};
}

// One request's reply table: its title, the codes with their own message, the general
// failure and the fallback.
struct ReplyTable {
    const char *title;
    // Compared as text with the reply's code, minus sign included.
    std::vector<std::pair<QString, const char *>> codes;
    // Applies to the messages in codes only; the general failure and the fallback move no focus.
    std::optional<Field> codeFocus;
    const char *otherCode;        // "please contact" texts, the support address follows
    // Used when the reply reports no failure but holds fewer fields than the operation needs.
    const char *neither;
};

ReplyTable tableFor(ServiceOperation operation)
{
    switch (operation) {
    case ServiceOperation::addAccount:
        return {"Create Account",
                {{QStringLiteral("-60024"), "The username you entered is already taken."}},
                std::nullopt,
                "Unable to add the account at this time, please contact ",
                "Unable to create an account at this time, please contact "};
    case ServiceOperation::verifyAccount:
        return {"Edit Account",
                {{QStringLiteral("-60026"), "The username or password is incorrect."}},
                std::nullopt,
                "Unable to edit the account at this time, please contact ",
                "Unable to edit the account at this time, please contact "};
    case ServiceOperation::getAccountInfo:
        return {"Edit Account",
                {{QStringLiteral("-60026"), "The account cannot be found."}},
                Field::Username,
                "Unable to retrieve the account information at this time, please contact ",
                "Unable to update your account at this time, please contact "};
    // Stands for updateAccount, and also catches an operation that has no table of its own.
    default:
        return {"Update Account",
                {{QStringLiteral("-60026"), "The username cannot be found."},
                 {QStringLiteral("-60040"), "The username cannot be found."}},
                Field::Username,
                "Unable to update the account at this time, please contact ",
                "Unable to update your account at this time, please contact "};
    }
}

} // namespace

// The username test comes before the switch because it holds in each mode. Example in create mode:
// "anna" with password "secret" passes both length tests, but the confirmation "Secret" differs in
// case and gives the non-matching alert, so contactCheck is not reached.
std::optional<Alert> firstFailedCheck(Mode mode, const Fields &fields)
{
    if (fields.username.size() < 4)
        return usernameAlert();
    switch (mode) {
    case Mode::Verify:
        if (fields.password.size() < 6)
            return passwordAlert();
        return std::nullopt;
    case Mode::Create:
        if (fields.password.size() < 6)
            return passwordAlert();
        if (fields.password != fields.confirmPassword)
            return nonMatchingAlert();
        return contactCheck(fields);
    case Mode::Update:
        // An empty new password is accepted here, and then the confirmation must be empty as well.
        // "abc" fails on length, while an empty one confirmed with "abcdef" fails on the
        // comparison below.
        if (!fields.newPassword.isEmpty() && fields.newPassword.size() < 6)
            return passwordAlert();
        if (fields.newPassword != fields.confirmPassword)
            return nonMatchingAlert();
        return contactCheck(fields);
    }
    // Every enumerator returns above; this is reached only by a number cast to Mode that names
    // none of them.
    return std::nullopt;
}

ServiceOperation saveOperation(Mode mode)
{
    switch (mode) {
    case Mode::Create:
        return ServiceOperation::addAccount;
    case Mode::Verify:
        return ServiceOperation::verifyAccount;
    case Mode::Update:
        // Leaves the switch so that update and a value outside the enum share the return below,
        // and the function yields an operation on each path.
        break;
    }
    return ServiceOperation::updateAccount;
}

ServiceValues saveValues(Mode mode, const Fields &fields, const std::optional<QString> &memberUUID)
{
    // In update mode this is the password field as it stands; the replacement travels separately
    // as QMKNewPassword.
    ServiceValues values{{QStringLiteral("QMKUsername"), fields.username},
                         {QStringLiteral("QMKPassword"), fields.password}};
    // Verifying sends the two credentials alone, so contact fields that happen to be filled in are
    // not transmitted.
    if (mode == Mode::Verify)
        return values;
    values.insert(QStringLiteral("QMK4UserFirstName"), fields.firstName);
    values.insert(QStringLiteral("QMK4UserLastName"), fields.lastName);
    values.insert(QStringLiteral("QMK4UserEmail"), fields.email);
    values.insert(QStringLiteral("QMKSecretHint"), fields.secretHint);
    // The secret word travels under the key for the hint's response, not under one named after the
    // field.
    values.insert(QStringLiteral("QMKSecretHintResponse"), fields.secretWord);
    if (mode == Mode::Update) {
        // Inserted even when empty, so the key is present in each update request.
        values.insert(QStringLiteral("QMKNewPassword"), fields.newPassword);
        // Without a stored UUID the key is left out rather than inserted empty, which keeps its
        // absence visible.
        if (memberUUID)
            values.insert(QStringLiteral("QMK4MemberUUID"), *memberUUID);
    }
    return values;
}

ServiceValues accountInfoValues(const Fields &fields, const QString &memberUUID)
{
    return {{QStringLiteral("QMKUsername"), fields.username},
            {QStringLiteral("QMKPassword"), fields.password},
            {QStringLiteral("QMK4MemberUUID"), memberUUID}};
}

// Works from the least usable reply to the most usable: no connection, a reported failure, too few
// fields, then success. The early returns leave next at StayOpen, so the form stays up behind the
// alert.
ReplyOutcome replyOutcome(ServiceOperation operation, const ServiceReply &reply,
                          const QString &supportAddress)
{
    const ReplyTable table = tableFor(operation);
    ReplyOutcome outcome;
    if (reply.status() == ServiceReply::Status::TransportError) {
        outcome.alert = titled(table.title, SignIn::connectionFailedMessage());
        return outcome;
    }
    if (reply.isFailure()) {
        // A listed code gets its own message and focus. For addAccount, "-60024" reports a taken
        // username, and any other code falls through to the general text with the support address.
        for (const auto &[code, message] : table.codes) {
            if (reply.code() == code) {
                outcome.alert = alert(table.title, message, table.codeFocus);
                return outcome;
            }
        }
        outcome.alert = titled(table.title, SignIn::pleaseContact(
                                                QString::fromUtf8(table.otherCode), supportAddress));
        return outcome;
    }
    // The account information is read up to the hint question (field 7): the secret word
    // is never filled in from the service.
    const qsizetype needed = operation == ServiceOperation::getAccountInfo ? 8
                             : operation == ServiceOperation::updateAccount ? 1
                                                                            : 2;
    // Fields count from 0, so the number needed is the highest index read below plus one: 8 for
    // field 7, 2 for field 1. Raise it whenever a case reads a further field.
    if (!reply.hasFields(needed)) {
        outcome.alert = titled(table.title, SignIn::pleaseContact(
                                                QString::fromUtf8(table.neither), supportAddress));
        return outcome;
    }
    switch (operation) {
    case ServiceOperation::addAccount:
        outcome.next = ReplyOutcome::Next::Created;
        outcome.memberUUID = reply.field(1);
        outcome.alert = alert(table.title,
                              "You have successfully created your account. Be sure to keep your "
                              "username and password in a safe place.");
        break;
    // Success carries no alert here, unlike creating and updating, so the caller has next alone to
    // act on.
    case ServiceOperation::verifyAccount:
        outcome.next = ReplyOutcome::Next::Verified;
        outcome.memberUUID = reply.field(1);
        break;
    case ServiceOperation::getAccountInfo:
        outcome.next = ReplyOutcome::Next::InfoReceived;
        // Only these four members of info are filled. The username, the passwords and the secret
        // word stay empty, so copying info over the whole form would wipe what was typed.
        outcome.info.firstName = reply.field(4);
        outcome.info.lastName = reply.field(5);
        outcome.info.email = reply.field(6);
        outcome.info.secretHint = reply.field(7);
        break;
    default:
        outcome.next = ReplyOutcome::Next::Updated;
        outcome.alert = alert(table.title,
                              "You have successfully updated your account. Be sure to keep your "
                              "username and password in a safe place.");
        break;
    }
    return outcome;
}

} // namespace AccountForm
