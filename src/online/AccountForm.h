#pragma once

#include "online/ServiceOperation.h"
#include "online/ServiceReply.h"
#include "online/ServiceRequests.h"

#include <QString>

#include <optional>

// The rules of the account form, without widgets: its modes, the checks of each mode, the
// request each mode sends and what each reply leads to.
namespace AccountForm {

enum class Mode { Create = 1, Verify = 3, Update = 4 };

enum class Field {
    Username, Password, NewPassword, ConfirmPassword, FirstName, LastName, Email, SecretHint,
    SecretWord,
};

struct Fields {
    QString username, password, newPassword, confirmPassword;
    QString firstName, lastName, email, secretHint, secretWord;
};

struct Alert {
    QString title;     // localised
    QString message;   // localised
    std::optional<Field> focus;
};

// The alert of the first check of mode that fields fail; none when all pass. Lengths count
// UTF-16 units and nothing is trimmed.
std::optional<Alert> firstFailedCheck(Mode mode, const Fields &fields);

// The request that Save sends in mode, and its values; memberUUID is the stored member UUID
// (update mode only; none means the request cannot be built).
ServiceOperation saveOperation(Mode mode);
ServiceValues saveValues(Mode mode, const Fields &fields, const std::optional<QString> &memberUUID);
// The values of the account-information request.
ServiceValues accountInfoValues(const Fields &fields, const QString &memberUUID);

struct ReplyOutcome {
    enum class Next { StayOpen, Created, Verified, InfoReceived, Updated };
    Next next = Next::StayOpen;
    std::optional<Alert> alert;   // shown first; Created and Updated end the form after it
    QString memberUUID;           // Created, Verified: field 1
    Fields info;                  // InfoReceived: names, e-mail and hint question
};

// What the reply of operation (addAccount, verifyAccount, getAccountInfo, updateAccount)
// leads to.
ReplyOutcome replyOutcome(ServiceOperation operation, const ServiceReply &reply,
                          const QString &supportAddress);

} // namespace AccountForm
