#pragma once

#include "online/ServiceReply.h"

#include <QString>

// The rules of the forgot-password form, without widgets.
namespace PasswordRecovery {

struct HintOutcome {
    QString hint;      // the hint question on success
    QString message;   // otherwise the alert, after which the form closes
    bool succeeded() const { return message.isEmpty(); }
};

// What a getSecretHint reply leads to; a success needs field 1.
HintOutcome hintOutcome(const ServiceReply &reply, const QString &supportAddress);

struct ResetOutcome {
    QString alertName;   // "successful" closes the form when its button is pressed
    QString message;
    bool succeeded() const { return alertName == QLatin1String("successful"); }
};

ResetOutcome resetOutcome(const ServiceReply &reply, const QString &supportAddress);

// The alert of Proceed with an empty answer.
QString emptyAnswerMessage();

} // namespace PasswordRecovery
