#include "Standin.h"

#include "online/PasswordRecovery.h"

#include <gtest/gtest.h>

TEST(PasswordRecovery, RepliesGiveTheHintOrTheirAlerts)
{
    const QString support = QStringLiteral("help@x.test");
    const auto hint = PasswordRecovery::hintOutcome(ServiceReply::classify("Success|Pet?"), support);
    EXPECT_TRUE(hint.succeeded());
    EXPECT_EQ(hint.hint, "Pet?");
    EXPECT_EQ(PasswordRecovery::hintOutcome(ServiceReply::classify("Failure|-60026"), support).message,
              "Unable to find your username. If you don't have an account, create one. Or, "
              "contact help@x.test.");
    for (const char *fallback : {"Success", "Failure|-1", "Nothing"})
        EXPECT_EQ(PasswordRecovery::hintOutcome(ServiceReply::classify(fallback), support).message,
                  "Unable to connect to the server at this time, please contact help@x.test.");

    const auto wrong = PasswordRecovery::resetOutcome(ServiceReply::classify("Failure|-60026"), support);
    EXPECT_FALSE(wrong.succeeded());
    EXPECT_EQ(wrong.alertName(), "messageOnly");
    EXPECT_EQ(wrong.message, "The answer you entered is incorrect. If you think this is in error, "
                             "please contact help@x.test.");
    EXPECT_EQ(PasswordRecovery::resetOutcome(ServiceReply::transportError("x"), support).message,
              "Unable to connect to the server at this time, please contact help@x.test.");
    EXPECT_TRUE(PasswordRecovery::resetOutcome(ServiceReply::classify("Success"), support).succeeded());
}

TEST(PasswordRecovery, HintAndResetAgainstTheStandin)
{
    auto client = Standin::client();
    const QString username = Standin::uniqueUsername("recover");
    ASSERT_TRUE(Standin::call(*client, ServiceOperation::addAccount,
                              {{"QMKUsername", username}, {"QMKPassword", "secret1"},
                               {"QMK4UserFirstName", "A"}, {"QMK4UserLastName", "B"},
                               {"QMK4UserEmail", "a@b"}, {"QMKSecretHint", "Pet?"},
                               {"QMKSecretHintResponse", "Rex"}})
                    .isSuccess());

    const auto hint = PasswordRecovery::hintOutcome(
        Standin::call(*client, ServiceOperation::getSecretHint, {{"QMKUsername", username}}), {});
    EXPECT_EQ(hint.hint, "Pet?");
    EXPECT_FALSE(PasswordRecovery::hintOutcome(
                     Standin::call(*client, ServiceOperation::getSecretHint,
                                   {{"QMKUsername", username + "-unknown"}}),
                     {})
                     .succeeded());

    const auto reset = [&](const QString &answer) {
        return PasswordRecovery::resetOutcome(
            Standin::call(*client, ServiceOperation::forgotPassword,
                          {{"QMKUsername", username}, {"QMKSecretHintResponse", answer}}),
            {});
    };
    EXPECT_FALSE(reset("rex").succeeded());   // sent as typed: case counts
    EXPECT_FALSE(reset(" Rex").succeeded());
    EXPECT_TRUE(reset("Rex").succeeded());
}
