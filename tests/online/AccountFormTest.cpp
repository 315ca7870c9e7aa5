#include "Standin.h"

#include "online/AccountForm.h"

#include <gtest/gtest.h>

using AccountForm::Field;
using AccountForm::Mode;

namespace {

// Fields that pass the checks of Create, so that a case can break one thing and know which check
// fails. The user name has exactly the minimum of four characters and the password exactly the
// minimum of six. newPassword is not set, which matters for Update.
AccountForm::Fields validFields()
{
    AccountForm::Fields f;
    f.username = "abcd";
    f.password = "secret";
    f.confirmPassword = "secret";
    f.firstName = "Ann";
    f.lastName = "Lee";
    f.email = "ann@example.test";
    f.secretHint = "Pet?";
    f.secretWord = "Rex";
    return f;
}

} // namespace

// Each case starts from valid fields, applies its own edit and expects either no alert or one
// particular field and message.
TEST(AccountForm, ChecksStopAtTheFirstFailedField)
{
    struct Case {
        const char *name;
        Mode mode;
        std::function<void(AccountForm::Fields &)> edit;
        std::optional<Field> focus;   // none: every check passes
        const char *message;
    };
    // The modes check different sets of fields. Verify looks at the user name and password only,
    // so an empty e-mail passes there. Update accepts an empty password but still checks
    // newPassword when it is given, and reports it under Field::Password. The two names share one
    // check, so an empty last name puts the focus on FirstName. Where a password is too short, the
    // confirmation is shortened with it, so that the length is the only thing wrong.
    const Case cases[] = {
        {"user name of 3", Mode::Create, [](auto &f) { f.username = "abc"; }, Field::Username,
         "The Username cannot be blank and must be at least four characters."},
        {"user name of 4", Mode::Create, [](auto &) {}, std::nullopt, ""},
        {"blanks count", Mode::Verify, [](auto &f) { f.username = "    "; }, std::nullopt, ""},
        {"password of 5", Mode::Create, [](auto &f) { f.password = f.confirmPassword = "12345"; },
         Field::Password, "The Password cannot be blank and must be at least six characters."},
        {"password of 5, verify", Mode::Verify, [](auto &f) { f.password = "12345"; },
         Field::Password, "The Password cannot be blank and must be at least six characters."},
        {"password of 6, verify only checks two", Mode::Verify,
         [](auto &f) { f.email = f.firstName = ""; }, std::nullopt, ""},
        {"confirmation differs", Mode::Create, [](auto &f) { f.confirmPassword = "secreT"; },
         Field::ConfirmPassword, "The Confirmation password doesn't match the password."},
        {"empty hint", Mode::Create, [](auto &f) { f.secretHint = ""; }, Field::SecretHint,
         "The secret word hint/question cannot be blank."},
        {"empty secret word", Mode::Create, [](auto &f) { f.secretWord = ""; }, Field::SecretWord,
         "The secret word cannot be blank."},
        {"last name empty", Mode::Create, [](auto &f) { f.lastName = ""; }, Field::FirstName,
         "Please enter your first and last name."},
        {"e-mail without @", Mode::Create, [](auto &f) { f.email = "ann.example.test"; },
         Field::Email, "Please enter a valid email address."},
        {"e-mail without @, update", Mode::Update, [](auto &f) { f.email = "x"; }, Field::Email,
         "Please enter a valid email address."},
        {"any @ passes", Mode::Update, [](auto &f) { f.email = "@"; f.confirmPassword = ""; },
         std::nullopt, ""},
        {"update: empty new password with empty confirmation", Mode::Update,
         [](auto &f) { f.password = ""; f.confirmPassword = ""; }, std::nullopt, ""},
        {"update: new password of 5", Mode::Update,
         [](auto &f) { f.newPassword = f.confirmPassword = "12345"; }, Field::Password,
         "The Password cannot be blank and must be at least six characters."},
        {"update: new password unconfirmed", Mode::Update,
         [](auto &f) { f.newPassword = "123456"; f.confirmPassword = ""; }, Field::ConfirmPassword,
         "The Confirmation password doesn't match the password."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AccountForm::Fields fields = validFields();
        // In Update the confirmation belongs to newPassword, which is empty in the valid fields,
        // so the "secret" meant for Create has to go. This comes before the edit, which may set a
        // confirmation of its own.
        if (c.mode == Mode::Update)
            fields.confirmPassword.clear();
        c.edit(fields);
        const auto alert = AccountForm::firstFailedCheck(c.mode, fields);
        // Must hold before the alert is read below: without it, a missing alert would be
        // dereferenced in a case that expects one.
        ASSERT_EQ(alert.has_value(), c.focus.has_value());
        if (!alert)
            continue;
        EXPECT_EQ(alert->focus, c.focus);
        EXPECT_EQ(alert->message, QString::fromLatin1(c.message));
    }
}

// Feeds reply texts through ServiceReply::classify and then AccountForm::replyOutcome, the same
// path that real replies take in the last test.
TEST(AccountForm, ReplyOutcomesFollowEachRequestsTable)
{
    using Next = AccountForm::ReplyOutcome::Next;
    using Op = ServiceOperation;
    struct Case {
        Op operation;
        const char *reply;
        Next next;
        const char *message;   // "" for no alert
    };
    // The same code means different things to different requests: -60026 gives a general failure
    // for addAccount, a wrong user name or password for verifyAccount, and an account not found
    // for getAccountInfo. "Success" alone is enough for updateAccount but not for addAccount,
    // which needs the member field after it. getAccountInfo refuses a reply of 5 fields and
    // accepts the one of 9, even though its fourth field is empty.
    const Case cases[] = {
        {Op::addAccount, "Failure|-60024", Next::StayOpen, "The username you entered is already taken."},
        {Op::addAccount, "Failure|-60026", Next::StayOpen,
         "Unable to add the account at this time, please contact help@x.test."},
        {Op::addAccount, "Success", Next::StayOpen,
         "Unable to create an account at this time, please contact help@x.test."},
        {Op::addAccount, "Success|m9", Next::Created,
         "You have successfully created your account. Be sure to keep your username and password "
         "in a safe place."},
        {Op::verifyAccount, "Failure|-60026", Next::StayOpen, "The username or password is incorrect."},
        {Op::verifyAccount, "What", Next::StayOpen,
         "Unable to edit the account at this time, please contact help@x.test."},
        {Op::verifyAccount, "Success|m9", Next::Verified, ""},
        {Op::getAccountInfo, "Failure|-60026", Next::StayOpen, "The account cannot be found."},
        {Op::getAccountInfo, "Success|m9|u|x|Ann", Next::StayOpen,
         "Unable to update your account at this time, please contact help@x.test."},
        {Op::getAccountInfo, "Success|m9|u||Ann|Lee|a@x|Pet?|Rex", Next::InfoReceived, ""},
        {Op::updateAccount, "Failure|-60040", Next::StayOpen, "The username cannot be found."},
        {Op::updateAccount, "Failure|-60026|Success", Next::StayOpen, "The username cannot be found."},
        {Op::updateAccount, "Failure|-5", Next::StayOpen,
         "Unable to update the account at this time, please contact help@x.test."},
        {Op::updateAccount, "Success", Next::Updated,
         "You have successfully updated your account. Be sure to keep your username and password "
         "in a safe place."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(operationInfo(c.operation).builder) + " " + c.reply);
        // The last argument is the contact address, which turns up in the general failure
        // messages.
        const auto outcome = AccountForm::replyOutcome(
            c.operation, ServiceReply::classify(QString::fromLatin1(c.reply)), "help@x.test");
        EXPECT_EQ(outcome.next, c.next);
        // An outcome without an alert is turned into an empty text, which equals the "" of the
        // table.
        EXPECT_EQ(outcome.alert ? outcome.alert->message : QString(), QString::fromLatin1(c.message));
    }
    // Counting from 0, the first name is field 4 of this reply and the hint is field 7. Field 8
    // holds "Rex", yet the secret word must come out empty, so the user has to type it again.
    const auto info = AccountForm::replyOutcome(
        Op::getAccountInfo, ServiceReply::classify("Success|m9|u||Ann|Lee|a@x|Pet?|Rex"), {});
    EXPECT_EQ(info.info.firstName, "Ann");
    EXPECT_EQ(info.info.secretHint, "Pet?");
    EXPECT_TRUE(info.info.secretWord.isEmpty());   // never filled in from the service
}

// Follows one account through its life. The steps cannot be reordered: verifying needs the account
// created, the next two requests need the member UUID from verifying, and the last step needs the
// changed password.
TEST(AccountForm, CreateVerifyInformAndUpdateAgainstTheStandin)
{
    auto client = Standin::client();
    AccountForm::Fields fields = validFields();
    // A name of its own for each run keeps the first addAccount from meeting an account that
    // already exists.
    fields.username = Standin::uniqueUsername("acct");

    // Sends one request and interprets its reply. The contact address is left empty because no
    // message checked here contains it.
    auto send = [&client](ServiceOperation operation, const ServiceValues &values) {
        return AccountForm::replyOutcome(operation, Standin::call(*client, operation, values), {});
    };
    using Next = AccountForm::ReplyOutcome::Next;
    const auto created = send(ServiceOperation::addAccount,
                              AccountForm::saveValues(Mode::Create, fields, std::nullopt));
    ASSERT_EQ(created.next, Next::Created);
    // Sending the same values again must fail, which also shows that the first request really
    // stored the account.
    EXPECT_EQ(send(ServiceOperation::addAccount,
                   AccountForm::saveValues(Mode::Create, fields, std::nullopt))
                  .alert->message,
              "The username you entered is already taken.");

    const auto verified = send(ServiceOperation::verifyAccount,
                               AccountForm::saveValues(Mode::Verify, fields, std::nullopt));
    ASSERT_EQ(verified.next, Next::Verified);
    // Both requests must name the same member, since the UUID from verifying is used for
    // everything that follows.
    EXPECT_EQ(verified.memberUUID, created.memberUUID);

    const auto info = send(ServiceOperation::getAccountInfo,
                           AccountForm::accountInfoValues(fields, verified.memberUUID));
    ASSERT_EQ(info.next, Next::InfoReceived);
    EXPECT_EQ(info.info.email, fields.email);

    // A copy, so that fields keeps the original values. Its password is still the old "secret";
    // the new one goes into newPassword with a matching confirmation.
    AccountForm::Fields update = fields;
    update.secretWord = "Fido";
    update.lastName = "Lee-Park";
    update.newPassword = update.confirmPassword = "new-secret";
    ASSERT_FALSE(AccountForm::firstFailedCheck(Mode::Update, update));
    // Without a member UUID the key is left out of the values altogether. The request below passes
    // one.
    EXPECT_FALSE(AccountForm::saveValues(Mode::Update, update, std::nullopt)
                     .contains(QStringLiteral("QMK4MemberUUID")));
    const auto updated = send(ServiceOperation::updateAccount,
                              AccountForm::saveValues(Mode::Update, update, verified.memberUUID));
    EXPECT_EQ(updated.next, Next::Updated);

    // Logging in with the new password proves that the service took over the change, not just that
    // it answered with success.
    fields.password = "new-secret";
    EXPECT_EQ(send(ServiceOperation::verifyAccount,
                   AccountForm::saveValues(Mode::Verify, fields, std::nullopt))
                  .next,
              Next::Verified);
}
