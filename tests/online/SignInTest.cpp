#include "Standin.h"
#include "TestSupport.h"

#include "core/TextScrambler.h"
#include "online/LoginLoop.h"
#include "online/SignIn.h"
#include "platform/UserDefaults.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

struct LoopRecorder {
    QStringList calls;
    LoginLoop::Windows windows()
    {
        return {[this] { calls << "login"; }, [this] { calls << "create"; },
                [this](std::function<void()> closed) {
                    calls << "reminder";
                    closed();
                },
                [this](bool signedIn) { calls << (signedIn ? "menus in" : "menus out"); },
                [this] { calls << "ended"; }};
    }
};

// Creates an account on the stand-in; its member UUID.
QString createAccount(ServiceClient &client, const QString &username, const QString &password)
{
    const ServiceReply reply = Standin::call(
        client, ServiceOperation::addAccount,
        {{"QMKUsername", username}, {"QMKPassword", password}, {"QMK4UserFirstName", "Ann"},
         {"QMK4UserLastName", "Lee"}, {"QMK4UserEmail", "ann@example.test"},
         {"QMKSecretHint", "Pet?"}, {"QMKSecretHintResponse", "Rex"}});
    return reply.isSuccess() ? reply.field(1) : QString();
}

} // namespace

TEST(SignIn, LoginLoopFollowsTheWindowResults)
{
    struct Case {
        const char *name;
        std::vector<std::pair<char, int>> results;   // 'l' log-in window, 'a' account window
        QStringList calls;
    };
    const Case cases[] = {
        {"signed in", {{'l', 1}}, {"login", "menus in", "ended"}},
        {"cancelled shows the reminder once", {{'l', 0}}, {"login", "reminder", "ended"}},
        {"account created", {{'l', 100}, {'a', 1}}, {"login", "create", "menus in", "ended"}},
        {"account cancelled loops back",
         {{'l', 100}, {'a', 0}, {'l', 0}},
         {"login", "create", "login", "reminder", "ended"}},
        {"the close box ends the loop", {{'l', -1}, {'l', 0}}, {"login", "ended"}},
        {"account window closed ends the loop", {{'l', 100}, {'a', -1}, {'l', 0}},
         {"login", "create", "ended"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        UserDefaults defaults(folder.path("defaults.ini"));
        defaults.setObject(QStringLiteral("stale"), UserDefaults::QMK4MemberUUID);
        LoopRecorder recorder;
        LoginLoop loop(defaults, recorder.windows());
        EXPECT_FALSE(loop.start());   // signed in: nothing is shown
        defaults.setObject(QString(), UserDefaults::QMK4MemberUUID);
        ASSERT_TRUE(loop.start());
        for (const auto &[window, result] : c.results) {
            if (window == 'l')
                loop.loginWindowFinished(result);
            else
                loop.accountWindowFinished(result);
        }
        EXPECT_EQ(recorder.calls, c.calls);
        EXPECT_FALSE(loop.isRunning());
        EXPECT_TRUE(defaults.stringForKey(UserDefaults::QMK4MemberUUID).isEmpty());
    }
}

TEST(SignIn, LoginRepliesGiveTheirMessagesAndWriteNothingOnFailure)
{
    struct Case {
        ServiceReply reply;
        const char *message;
    };
    const Case cases[] = {
        {ServiceReply::transportError("refused"),
         "Unable to connect to the server. Be sure you have a good internet connection and try "
         "again."},
        {ServiceReply::classify("Failure|-60026"), "Either the username or password is incorrect."},
        {ServiceReply::classify("Failure|-1"),
         "Unable to log in at this time, please contact help@example.test."},
        {ServiceReply::classify("Failure"),
         "Unable to login at this time, please contact help@example.test."},
        {ServiceReply::classify("Success|m1|a|b"),
         "Unable to login at this time, please contact help@example.test."},
        {ServiceReply::classify("Hello"),
         "Unable to login at this time, please contact help@example.test."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        const auto outcome =
            SignIn::loginOutcome(c.reply, QStringLiteral("ann"), QStringLiteral("help@example.test"));
        EXPECT_FALSE(outcome.signedIn);
        EXPECT_EQ(outcome.message, QString::fromLatin1(c.message));
        EXPECT_TRUE(outcome.writes.empty());
    }
}

TEST(SignIn, SuccessWritesTheFiveDefaultsInOrder)
{
    const ServiceScrambler &scrambler = ServiceScrambler::standard();
    const QString reply = QStringList{"Success", "member-1", scrambler.encrypt("Ann"),
                                      scrambler.encrypt("Lee"), scrambler.encrypt("a@b.test")}
                              .join('|');
    const auto outcome = SignIn::loginOutcome(ServiceReply::classify(reply), QStringLiteral(" ann "),
                                              QString());
    ASSERT_TRUE(outcome.signedIn);
    const SignIn::DefaultWrites expected{
        {"QMKUsername", scrambler.encrypt(" ann ")},
        {"QMK4MemberUUID", "member-1"},
        {"QMK4UserFirstName", "Ann"},
        {"QMK4UserLastName", "Lee"},
        {"QMK4UserEmail", "a@b.test"},
    };
    EXPECT_EQ(outcome.writes, expected);
}

TEST(SignIn, AgainstTheStandinSignsInAndOutWithoutStoringThePassword)
{
    auto client = Standin::client();
    const QString username = Standin::uniqueUsername("signin");
    const QString password = QStringLiteral("pass-word-42");
    const QString member = createAccount(*client, username, password);
    ASSERT_FALSE(member.isEmpty());

    TempFolder folder;
    UserDefaults defaults(folder.path("defaults.ini"));
    const ServiceReply reply = Standin::call(*client, ServiceOperation::verifyAccount,
                                             {{"QMKUsername", username}, {"QMKPassword", password}});
    const auto outcome = SignIn::loginOutcome(reply, username, QString());
    ASSERT_TRUE(outcome.signedIn) << qPrintable(outcome.message);
    SignIn::write(defaults, outcome.writes);
    EXPECT_TRUE(SignIn::isSignedIn(defaults));
    EXPECT_EQ(defaults.stringForKey(UserDefaults::QMK4MemberUUID), member);
    EXPECT_EQ(defaults.stringForKey(UserDefaults::QMK4UserEmail), "ann@example.test");

    SignIn::signOut(defaults);
    EXPECT_FALSE(SignIn::isSignedIn(defaults));
    EXPECT_EQ(SignIn::rememberedUsername(defaults), username);
    EXPECT_EQ(defaults.stringForKey(UserDefaults::QMK4UserFirstName), "Ann");

    const QByteArray file = fileBytes(defaults.fileName());
    EXPECT_FALSE(file.isEmpty());
    EXPECT_FALSE(file.contains(password.toUtf8()));
    EXPECT_FALSE(file.contains(TextScrambler::stringWithEncryption(password).toUtf8()));
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther;
    EXPECT_FALSE(QFile::permissions(defaults.fileName()) & others);

    const ServiceReply wrong = Standin::call(
        *client, ServiceOperation::verifyAccount, {{"QMKUsername", username}, {"QMKPassword", "x"}});
    EXPECT_EQ(wrong.code(), QStringLiteral("-60026"));
}

TEST(SignIn, UntrustedServerSignsNobodyIn)
{
    auto client = Standin::client(false);
    TempFolder folder;
    UserDefaults defaults(folder.path("defaults.ini"));
    const ServiceReply reply = Standin::call(*client, ServiceOperation::verifyAccount,
                                             {{"QMKUsername", "demo"}, {"QMKPassword", "demodemo"}});
    const auto outcome = SignIn::loginOutcome(reply, QStringLiteral("demo"), QString());
    EXPECT_FALSE(outcome.signedIn);
    EXPECT_EQ(outcome.message, SignIn::connectionFailedMessage());
    EXPECT_TRUE(outcome.writes.empty());
}
