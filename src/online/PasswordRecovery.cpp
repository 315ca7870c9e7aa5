/*
 * Turns the replies of the two recovery steps, fetching the hint question and sending its answer,
 * into outcomes with the text to show. Both steps test the specific failure code first and fall
 * back to a general "unable to connect" message.
 */
#include "PasswordRecovery.h"

#include "online/SignIn.h"
#include "platform/StringTable.h"

namespace PasswordRecovery {
namespace {

QString unableToConnect(const QString &supportAddress)
{
    return SignIn::pleaseContact(
        QStringLiteral("Unable to connect to the server at this time, please contact "),
        supportAddress);
}

} // namespace

HintOutcome hintOutcome(const ServiceReply &reply, const QString &supportAddress)
{
    if (reply.status() == ServiceReply::Status::TransportError)
        return {{}, SignIn::connectionFailedMessage()};
    // The same code means an unknown username here and a wrong answer in resetOutcome(), so the
    // two texts cannot be shared.
    if (reply.isFailure() && reply.code() == QLatin1String("-60026"))
        return {{}, SignIn::pleaseContact(QStringLiteral("Unable to find your username. If you "
                                                         "don't have an account, create one. "
                                                         "Or, contact "),
                                          supportAddress)};
    if (!reply.hasFields(2))
        return {{}, unableToConnect(supportAddress)};
    // The empty message is what makes succeeded() true, so a hint must not be returned together
    // with a text.
    return {reply.field(1), {}};
}

ResetOutcome resetOutcome(const ServiceReply &reply, const QString &supportAddress)
{
    if (reply.isFailure() && reply.code() == QLatin1String("-60026"))
        return {false,
                SignIn::pleaseContact(QStringLiteral("The answer you entered is incorrect. If you "
                                                     "think this is in error, please contact "),
                                      supportAddress)};
    // Transport errors end here too, with the same text as other failure codes; hintOutcome()
    // gives them a message of their own.
    if (!reply.isSuccess())
        return {false, unableToConnect(supportAddress)};
    return {true,
            localizedString(QStringLiteral("An email has been sent to you with a temporary "
                                           "password. You can log in with it and reset your "
                                           "password."))};
}

QString emptyAnswerMessage()
{
    return localizedString(QStringLiteral("Please answer your secret hint question."));
}

} // namespace PasswordRecovery
