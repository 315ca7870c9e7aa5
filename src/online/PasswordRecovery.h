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
    bool reset = false;  // the service mailed a temporary password
    QString message;
    bool succeeded() const { return reset; }
    // The name of the alert that tells it.
    QString alertName() const
    {
        return reset ? QStringLiteral("successful") : QStringLiteral("messageOnly");
    }
};

ResetOutcome resetOutcome(const ServiceReply &reply, const QString &supportAddress);

// The alert of Proceed with an empty answer.
QString emptyAnswerMessage();

} // namespace PasswordRecovery
