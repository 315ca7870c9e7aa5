#include "AppFixture.h"
#include "Standin.h"
#include "TestSupport.h"

#include "app/AccountMenu.h"
#include "app/AppDelegate.h"
#include "app/StartPageWindow.h"
#include "controls/AlertViewController.h"
#include "app/MenuRegistry.h"
#include "app/UserAccountViewController.h"
#include "app/UserForgotPasswordViewController.h"
#include "app/UserLoginViewController.h"
#include "platform/UserDefaults.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using AccountForm::Field;

namespace {

// An account on the stand-in, created for one test.
struct Account {
    QString username = Standin::uniqueUsername("win");
    QString password = QStringLiteral("pass-word-1");
    QString member;
    explicit Account(ServiceClient &client)
    {
        // username and password already have their values here, since member initialisers run
        // before the constructor's body. Field 0 of the reply is the result word and field 1 the
        // new member's UUID.
        member = Standin::call(client, ServiceOperation::addAccount,
                               {{"QMKUsername", username}, {"QMKPassword", password},
                                {"QMK4UserFirstName", "Ann"}, {"QMK4UserLastName", "Lee"},
                                {"QMK4UserEmail", "ann@example.test"}, {"QMKSecretHint", "Pet?"},
                                {"QMKSecretHintResponse", "Rex"}})
                     .field(1);
    }
};

// The order of the members matters: defaults needs the folder's path when it is built, and is
// destroyed before the folder. The help is marked as already shown, so that its alert does not get
// in the way of the one a test waits for.
struct Fixture {
    TempFolder folder;
    UserDefaults defaults{folder.path("defaults.ini")};
    std::unique_ptr<ServiceClient> client = Standin::client();
    Fixture() { defaults.setBool(true, UserDefaults::PresentedUserAccountHelp); }
};

// Takes a function instead of a pointer because the alert does not exist yet when the wait begins.
// Returns false if none appears in time.
bool waitForAlert(const std::function<AlertViewController *()> &alert)
{
    return spinUntil([&alert] { return alert() != nullptr; });
}

} // namespace

TEST(AccountWindows, LogInIsEnabledOnlyWithBothFieldsAndWhileNoCallRuns)
{
    Fixture f;
    UserLoginViewController login(*f.client, f.defaults, "help@x.test");
    EXPECT_FALSE(login.cmdLogin()->isEnabled());
    login.tfLogin()->setText("ann");
    EXPECT_FALSE(login.cmdLogin()->isEnabled());
    login.tfPassword()->setText("x");
    EXPECT_TRUE(login.cmdLogin()->isEnabled());
    login.tfLogin()->clear();
    EXPECT_FALSE(login.cmdLogin()->isEnabled());

    // No account has this name, so the service must refuse it. The password field still holds the
    // "x" from above, which makes both fields filled.
    login.tfLogin()->setText("nobody-here");
    login.login();
    EXPECT_TRUE(login.isCalling());
    // The call is still running although both fields are filled, so the button must be off for
    // that reason alone. It comes back once the call has ended.
    EXPECT_FALSE(login.cmdLogin()->isEnabled());
    ASSERT_TRUE(spinUntil([&login] { return !login.isCalling(); }));
    ASSERT_NE(login.currentAlert(), nullptr);
    EXPECT_EQ(login.currentAlert()->message(), "Either the username or password is incorrect.");
    EXPECT_TRUE(login.cmdLogin()->isEnabled());
    // A refused log-in must leave no trace in the defaults: a stored member UUID would count as
    // signed in.
    EXPECT_FALSE(f.defaults.holdsKey(UserDefaults::QMK4MemberUUID));
    EXPECT_FALSE(f.defaults.holdsKey(UserDefaults::QMKUsername));
}

TEST(AccountWindows, SuccessfulLogInEndsTheWindowWithOneAfterItsAlert)
{
    Fixture f;
    Account account(*f.client);
    UserLoginViewController login(*f.client, f.defaults, QString());
    // -1 stands for "not finished yet", so the checks below can tell an open window from one that
    // ended with 0 or 1.
    int result = -1;
    QObject::connect(&login, &QDialog::finished, [&result](int r) { result = r; });
    login.show();
    login.tfLogin()->setText(account.username);
    login.tfPassword()->setText(account.password);
    login.login();
    ASSERT_TRUE(spinUntil([&login] { return !login.isCalling(); }));
    ASSERT_NE(login.currentAlert(), nullptr);
    EXPECT_EQ(login.currentAlert()->message(), "You have successfully logged in to your account.");
    // The log-in has succeeded, but the window must stay until its alert is answered.
    EXPECT_EQ(result, -1);
    login.currentAlert()->alertPanelButtonClicked(1);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(f.defaults.stringForKey(UserDefaults::QMK4MemberUUID), account.member);
}

TEST(AccountWindows, HelpShowsOnceAndForgotPasswordNeedsAUserName)
{
    // Does not use Fixture, whose defaults already say that the help was shown.
    TempFolder folder;
    UserDefaults defaults(folder.path("defaults.ini"));
    auto client = Standin::client();
    {
        // The inner block destroys the first window, so the second can learn only from the
        // defaults that the help was shown.
        UserLoginViewController login(*client, defaults, QString());
        login.show();
        ASSERT_TRUE(waitForAlert([&login] { return login.currentAlert(); }));
        EXPECT_EQ(login.currentAlert()->title(), "Quillmark! Community");
        login.currentAlert()->alertPanelButtonClicked(1);
    }
    EXPECT_TRUE(defaults.boolForKey(UserDefaults::PresentedUserAccountHelp));
    UserLoginViewController again(*client, defaults, QString());
    again.show();
    // The condition is never true, so this simply runs the event loop for 100 ms and gives an
    // unwanted alert time to appear.
    spinUntil([] { return false; }, 100);
    EXPECT_EQ(again.currentAlert(), nullptr);

    // The user name field is still empty, so an alert comes at once and no recovery window is
    // made.
    again.forgotPassword();
    ASSERT_NE(again.currentAlert(), nullptr);
    EXPECT_EQ(again.currentAlert()->alertName(), "blankLogin");
    EXPECT_EQ(again.forgotPasswordView(), nullptr);

    // In this mode the user can neither change the user name nor go off to create another account.
    again.setVerifyOnly(true);
    EXPECT_FALSE(again.tfLogin()->isEnabled());
    EXPECT_TRUE(again.cmdCreateNewAccount()->isHidden());
}

TEST(AccountWindows, RecoveryShowsTheHintAndClosesAfterTheReset)
{
    Fixture f;
    Account account(*f.client);
    // Another user name is remembered: the recovery is for the one typed.
    f.defaults.setObject(ServiceScrambler::standard().encrypt("someone-else"), UserDefaults::QMKUsername);
    UserLoginViewController login(*f.client, f.defaults, "help@x.test");
    login.tfLogin()->setText(account.username);
    login.forgotPassword();
    UserForgotPasswordViewController *forgot = login.forgotPasswordView();
    ASSERT_NE(forgot, nullptr);
    // The hint comes from the service and belongs to the typed account, which proves that the
    // remembered "someone-else" was not used.
    ASSERT_TRUE(spinUntil([forgot] { return forgot->lblSecretHint()->text() == "Pet?"; }));
    EXPECT_EQ(forgot->tfSecretAnswer()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(forgot->cmdProceed()->isEnabled());

    // The account was created with "Rex", so this answer differs only in case and must be refused.
    // The window stays open for another try.
    forgot->tfSecretAnswer()->setText("rex");
    forgot->proceed();
    ASSERT_TRUE(spinUntil([forgot] { return forgot->currentAlert() != nullptr; }));
    EXPECT_EQ(forgot->currentAlert()->alertName(), "messageOnly");
    forgot->currentAlert()->alertPanelButtonClicked(1);
    EXPECT_TRUE(forgot->isVisible());

    int result = -1;
    QObject::connect(forgot, &QDialog::finished, [&result](int r) { result = r; });
    forgot->tfSecretAnswer()->setText("Rex");
    forgot->proceed();
    // Checks the name as well as the pointer, so that an alert other than the one for success does
    // not end the wait.
    ASSERT_TRUE(spinUntil([forgot] {
        return forgot->currentAlert() && forgot->currentAlert()->alertName() == "successful";
    }));
    forgot->currentAlert()->alertPanelButtonClicked(1);
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST(AccountWindows, VerifyInformAndUpdateThroughTheForm)
{
    Fixture f;
    Account account(*f.client);
    // The form takes its user name from the defaults, so they have to be filled before it is
    // built.
    f.defaults.setObject(ServiceScrambler::standard().encrypt(account.username), UserDefaults::QMKUsername);
    f.defaults.setObject(account.member, UserDefaults::QMK4MemberUUID);
    UserAccountViewController form(*f.client, f.defaults, QString());
    form.setMode(AccountForm::Mode::Verify);
    EXPECT_FALSE(form.field(Field::Username)->isEnabled());   // the signed-in user name is fixed
    EXPECT_EQ(form.field(Field::Username)->text(), account.username);
    EXPECT_EQ(form.cmdSave()->text(), "Log In");
    EXPECT_EQ(form.field(Field::SecretWord)->echoMode(), QLineEdit::Password);

    form.field(Field::Password)->setText(account.password);
    // One update() in Verify mode checks the password and then fetches the account's details. The
    // button's change to "Update" is the sign that the form has moved on to the other mode.
    form.update();
    EXPECT_FALSE(form.cmdSave()->isEnabled());
    ASSERT_TRUE(spinUntil([&form] { return form.cmdSave()->text() == "Update"; }));
    EXPECT_EQ(form.mode(), AccountForm::Mode::Update);
    EXPECT_EQ(form.field(Field::Email)->text(), "ann@example.test");
    EXPECT_EQ(form.field(Field::SecretHint)->text(), "Pet?");
    EXPECT_TRUE(form.field(Field::SecretWord)->text().isEmpty());

    // The secret word is not filled in from the service, so it is still empty. The form's own
    // check catches that, and the alert is there without any spinning.
    form.update();   // the secret word is asked for again
    ASSERT_NE(form.currentAlert(), nullptr);
    EXPECT_EQ(form.currentAlert()->message(), "The secret word cannot be blank.");
    form.currentAlert()->alertPanelButtonClicked(1);

    int result = -1;
    QObject::connect(&form, &QDialog::finished, [&result](int r) { result = r; });
    form.field(Field::SecretWord)->setText("Rex");
    form.field(Field::FirstName)->setText("Anne");
    form.update();
    ASSERT_TRUE(spinUntil([&form] {
        return form.currentAlert() && form.currentAlert()->title() == "Update Account";
    }));
    form.currentAlert()->alertPanelButtonClicked(1);
    EXPECT_EQ(result, 1);
    // The changed first name must also reach the defaults, not only the service.
    EXPECT_EQ(f.defaults.stringForKey(UserDefaults::QMK4UserFirstName), "Anne");
}

TEST(AccountWindows, StartUpLoopRemindsOnceAndLogOutKeepsTheUserName)
{
    Fixture f;
    // Writes the defaults to disk first, so that there is a file whose permissions can be changed.
    f.defaults.synchronize();
    QFile::setPermissions(f.defaults.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    MenuRegistry menus;
    AccountMenu account(menus, f.defaults, *f.client, QString());
    // The AccountMenu constructor has taken away the read permission for others that was just
    // granted.
    EXPECT_FALSE(QFile::permissions(f.defaults.fileName()) & QFile::ReadOther);
    account.configureMenus();
    EXPECT_EQ(menus.action(MenuItem::menuLogInLogOut)->text(), "Log In");
    EXPECT_FALSE(menus.action(MenuItem::menuUpdateAccountInformation)->isVisible());

    // Opens the log-in window for a signed-out user. Cancelling it brings a single reminder; once
    // that is answered, the loop is over.
    account.haveUserLoginToScheduleSystemAccount();
    ASSERT_NE(account.loginWindow(), nullptr);
    account.loginWindow()->cancel();
    ASSERT_TRUE(spinUntil([&account] {
        return account.alertViewController() != nullptr;
    }));
    EXPECT_EQ(account.alertViewController()->alertName(), "tempUUID");
    account.alertViewController()->alertPanelButtonClicked(1);
    spinUntil([] { return false; }, 50);
    EXPECT_EQ(account.alertViewController(), nullptr);   // shown once, nothing follows

    // Signs in by writing the defaults directly, without the service. The menu does not follow by
    // itself, so configureMenus has to run again.
    f.defaults.setObject("member-7", UserDefaults::QMK4MemberUUID);
    f.defaults.setObject(ServiceScrambler::standard().encrypt("ann"), UserDefaults::QMKUsername);
    account.configureMenus();
    EXPECT_EQ(menus.action(MenuItem::menuLogInLogOut)->text(), "Log Out");
    account.menuLogInLogOutClicked();
    ASSERT_NE(account.alertViewController(), nullptr);
    account.alertViewController()->alertPanelButtonClicked(2);   // NO changes nothing
    EXPECT_EQ(f.defaults.stringForKey(UserDefaults::QMK4MemberUUID), "member-7");
    account.menuLogInLogOutClicked();
    // Button 1 confirms. The member UUID goes, which is what signs the user out, while the
    // encrypted user name stays for the next log-in.
    account.alertViewController()->alertPanelButtonClicked(1);
    EXPECT_TRUE(f.defaults.stringForKey(UserDefaults::QMK4MemberUUID).isEmpty());
    EXPECT_EQ(f.defaults.stringForKey(UserDefaults::QMKUsername),
              ServiceScrambler::standard().encrypt("ann"));
    // This time the test has not called configureMenus, so logging out must have brought the menu
    // up to date itself.
    EXPECT_EQ(menus.action(MenuItem::menuLogInLogOut)->text(), "Log In");
    EXPECT_EQ(account.loginWindow(), nullptr);   // no log-in window after a log-out
}

TEST(AccountWindows, WithoutAServiceAddressTheAccountItemsStayHidden)
{
    TempFolder folder;
    UserDefaults defaults(folder.path("defaults.ini"));
    // A client without an address stands for an installation with no account service. The log-in
    // loop must then end without opening a window.
    ServiceClient off(std::nullopt, QString());
    MenuRegistry menus;
    AccountMenu account(menus, defaults, off, QString());
    account.configureMenus();
    account.haveUserLoginToScheduleSystemAccount();
    EXPECT_FALSE(menus.action(MenuItem::menuLogInLogOut)->isVisible());
    EXPECT_EQ(account.loginWindow(), nullptr);
}

// Launched signed out, the start page waits for the log-in loop: the log-in window's close box
// ends the loop with no reminder, Cancel ends it once the reminder is answered; either way the
// start page opens only then.
TEST(AccountWindows, TheStartPageOpensOnceTheLogInLoopHasEnded)
{
    for (const bool closeBox : {true, false}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        // Each round has its own folder, so neither round sees defaults or files from the other.
        // It is declared before app and so outlives it.
        TempFolder home;
        const QString masterPath = home.path("Quillmark4MasterData.qmkma");
        ASSERT_TRUE(makeMasterFile(masterPath));
        auto defaults = std::make_unique<UserDefaults>(home.path("d.ini"));
        defaults->setObject(masterPath, UserDefaults::QMK4MasterFilePath);
        defaults->setObject(Standin::address(), UserDefaults::QMKAccountServiceAddress);
        defaults->setObject(Standin::caCertificate(), UserDefaults::QMKServiceCACertificate);
        defaults->setBool(true, UserDefaults::PresentedUserAccountHelp);
        // The defaults move into the app here, so they must be complete by now, and the local
        // pointer is empty afterwards.
        AppDelegate app(std::move(defaults));
        launchWithoutDelays(app, home.root());
        AccountMenu &account = app.accountMenu();
        ASSERT_NE(account.loginWindow(), nullptr);
        EXPECT_TRUE(account.loginWindow()->isVisible());
        // The start page must wait while the log-in window is open.
        EXPECT_EQ(app.startPageWindow(), nullptr);

        if (closeBox) {
            account.loginWindow()->close();
        } else {
            // Clicks the real button, found by its object name, so the test also covers its
            // connection to the cancel action.
            QTest::mouseClick(account.loginWindow()->findChild<QPushButton *>("cmdCancel"),
                              Qt::LeftButton);
            ASSERT_TRUE(waitForAlert([&account] { return account.alertViewController(); }));
            EXPECT_EQ(account.alertViewController()->alertName(), "tempUUID");
            // Gives a start page that came too early 50 ms to show itself before the check.
            spinUntil([] { return false; }, 50);
            EXPECT_EQ(app.startPageWindow(), nullptr) << "not while the reminder is up";
            account.alertViewController()->alertPanelButtonClicked(1);
        }
        // The start page opens from the event loop after the log-in loop has ended, so both ways
        // of closing need this wait.
        ASSERT_TRUE(spinUntil([&app] { return app.startPageWindow() != nullptr; }));
        EXPECT_TRUE(app.startPageWindow()->isVisible());
        EXPECT_EQ(account.loginWindow(), nullptr);
        if (closeBox) {
            EXPECT_EQ(account.alertViewController(), nullptr) << "the close box reminds of nothing";
        }
        EXPECT_EQ(app.menus().action(MenuItem::menuLogInLogOut)->text(), "Log In");
    }
}
