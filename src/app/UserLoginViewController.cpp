/*
 * Collects a user name and password, has the service verify them and ends the dialog with a result
 * code for its owner. login() checks the fields, sends one request at a time and, on success,
 * writes the sign-in values to the defaults before a modal message whose answer ends the dialog
 * with 1. m_calling and the two texts together decide whether Log In is enabled. The
 * forgotten-password form opens as a child and leaves this window up.
 */
#include "UserLoginViewController.h"

#include "app/AccountAlerts.h"
#include "app/UserForgotPasswordViewController.h"
#include "online/ServiceClient.h"
#include "online/SignIn.h"
#include "platform/StringTable.h"
#include "platform/UserDefaults.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

UserLoginViewController::UserLoginViewController(ServiceClient &service, UserDefaults &defaults,
                                                 const QString &supportAddress, QWidget *parent)
    : QDialog(parent), m_service(service), m_defaults(defaults), m_supportAddress(supportAddress)
{
    setObjectName(QStringLiteral("userLoginWindowController"));
    setWindowTitle(localizedString(QStringLiteral("Log In")));
    setWindowModality(Qt::ApplicationModal);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    m_tfLogin = new QLineEdit(this);
    m_tfLogin->setObjectName(QStringLiteral("tfLogin"));
    m_tfPassword = new QLineEdit(this);
    m_tfPassword->setObjectName(QStringLiteral("tfPassword"));
    m_tfPassword->setEchoMode(QLineEdit::Password);
    m_cmdLogin = new QPushButton(localizedString(QStringLiteral("Log In")), this);
    m_cmdLogin->setObjectName(QStringLiteral("cmdLogin"));
    m_cmdLogin->setDefault(true);
    auto *cancelButton = new QPushButton(localizedString(QStringLiteral("Cancel")), this);
    cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCreateNewAccount = new QPushButton(localizedString(QStringLiteral("Create Account")), this);
    m_cmdCreateNewAccount->setObjectName(QStringLiteral("cmdCreateNewAccount"));
    m_lblCreateNewAccount = new QLabel(localizedString(QStringLiteral("No account yet?")), this);
    m_cmdForgotPassword = new QPushButton(localizedString(QStringLiteral("Forgot Password")), this);
    m_cmdForgotPassword->setObjectName(QStringLiteral("cmdForgotPassword"));

    auto *form = new QFormLayout;
    form->addRow(localizedString(QStringLiteral("Username")), m_tfLogin);
    form->addRow(localizedString(QStringLiteral("Password")), m_tfPassword);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdForgotPassword);
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(m_cmdLogin);
    auto *create = new QHBoxLayout;
    create->addWidget(m_lblCreateNewAccount);
    create->addWidget(m_cmdCreateNewAccount);
    create->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(create);
    layout->addLayout(buttons);

    connect(m_tfLogin, &QLineEdit::textChanged, this, [this] { controlTextDidChange(); });
    connect(m_tfPassword, &QLineEdit::textChanged, this, [this] { controlTextDidChange(); });
    connect(m_cmdLogin, &QPushButton::clicked, this, [this] { login(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_cmdCreateNewAccount, &QPushButton::clicked, this, [this] { createNewAccount(); });
    connect(m_cmdForgotPassword, &QPushButton::clicked, this, [this] { forgotPassword(); });

    m_tfLogin->setText(SignIn::rememberedUsername(m_defaults));
    // Needed when no name is remembered: setting an empty text on an empty field emits no
    // textChanged, and Log In would stay enabled.
    controlTextDidChange();
}

UserLoginViewController::~UserLoginViewController()
{
    // An alert still up would otherwise outlast the window it reports on.
    if (m_alert)
        m_alert->dismiss();
}

// Goes one way: true hides the account creation row and locks the name, while false only clears
// the flag and restores no widget. The name must already be in its field, since it can't be typed
// afterwards.
void UserLoginViewController::setVerifyOnly(bool verifyOnly)
{
    m_verifyOnly = verifyOnly;
    if (!verifyOnly)
        return;
    m_cmdCreateNewAccount->hide();
    m_lblCreateNewAccount->hide();
    m_tfLogin->setEnabled(false);
}

void UserLoginViewController::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events can come more than once; the focus and the help belong to the first one only.
    if (m_appeared)
        return;
    m_appeared = true;
    // With a name filled in, only the password is left to type.
    if (!m_tfLogin->text().isEmpty())
        m_tfPassword->setFocus();
    if (m_defaults.boolForKey(UserDefaults::PresentedUserAccountHelp))
        return;
    // Recorded before the popover is up, so the help is not offered again even if the window
    // closes before the timer fires.
    m_defaults.setBool(true, UserDefaults::PresentedUserAccountHelp);
    m_defaults.synchronize();
    const QString help = localizedString(QStringLiteral("Creating a Quillmark! account will allow "
                                                        "you to sync your files across devices."))
                         + QStringLiteral("\n\n")
                         + localizedString(QStringLiteral("You will also be able to share your "
                                                          "project with your writing partners."));
    // After the window is placed, so that the popover finds its anchor on screen.
    QTimer::singleShot(0, this, [this, help] {
        // The timer has this window as its context, so the call is dropped if the window is
        // destroyed first.
        showAlert(QStringLiteral("messageOnly"), QStringLiteral("Quillmark! Community"), help,
                  m_cmdCreateNewAccount);
    });
}

void UserLoginViewController::controlTextDidChange()
{
    // The texts are not trimmed, so a password of one space counts as filled in. A request under
    // way keeps the button off whatever the fields hold.
    m_cmdLogin->setEnabled(!m_calling && !m_tfLogin->text().isEmpty()
                           && !m_tfPassword->text().isEmpty());
}

void UserLoginViewController::showAlert(const QString &name, const QString &titleKey,
                                        const QString &message, QWidget *anchor)
{
    if (m_alert)
        m_alert->dismiss();
    // Without an anchor the popover points at Log In, as for the messages of login(); the first
    // help passes the Create Account button instead.
    m_alert = AccountAlerts::showPopover(anchor ? anchor : m_cmdLogin, name, titleKey, message);
}

void UserLoginViewController::login()
{
    // Kept as the untranslated key, because showAlert takes a key; the modal message below
    // translates it itself.
    const QString title = QStringLiteral("Log In");
    if (m_tfLogin->text().isEmpty()) {
        showAlert(QStringLiteral("messageOnly"), title,
                  localizedString(QStringLiteral("You must enter your username.")));
        return;
    }
    if (m_tfPassword->text().isEmpty()) {
        showAlert(QStringLiteral("messageOnly"), title,
                  localizedString(QStringLiteral("You must enter your password.")));
        return;
    }
    // Tested after the fields, so an empty field is reported even while a request is running.
    if (m_calling)
        return;
    const ServiceValues values{{QStringLiteral("QMKUsername"), m_tfLogin->text()},
                               {QStringLiteral("QMKPassword"), m_tfPassword->text()}};
    const bool sent = m_service.call(ServiceOperation::verifyAccount, values, this,
                                     [this, title](const ServiceReply &reply) {
        // Cleared for success and failure alike, so that another attempt is possible after a
        // refused log-in.
        m_calling = false;
        controlTextDidChange();
        const SignIn::LoginOutcome outcome =
            SignIn::loginOutcome(reply, m_tfLogin->text(), m_supportAddress);
        if (!outcome.signedIn) {
            showAlert(QStringLiteral("messageOnly"), title, outcome.message);
            return;
        }
        // Written before the message, so the values are already in the defaults when finished(1)
        // reaches the owner of the window.
        SignIn::write(m_defaults, outcome.writes);
        m_alert = AccountAlerts::showModal(
            localizedString(title),
            localizedString(QStringLiteral("You have successfully logged in to your account.")),
            [self = QPointer<UserLoginViewController>(this)] {
                if (self)
                    self->done(1);
            });
    });
    if (!sent)
        return;
    // Set only for a request that was sent, since the reply is what clears it.
    m_calling = true;
    controlTextDidChange();
}

void UserLoginViewController::forgotPassword()
{
    if (m_tfLogin->text().isEmpty()) {
        showAlert(QStringLiteral("blankLogin"), QStringLiteral("Forgot Password"),
                  localizedString(QStringLiteral("Please enter your login.")));
        return;
    }
    // One form at a time: m_forgot is a QPointer, and it becomes null again when the closed form
    // deletes itself, which allows the next one to open.
    if (m_forgot)
        return;
    m_forgot = new UserForgotPasswordViewController(m_service, m_tfLogin->text(), m_supportAddress,
                                                    this);
    m_forgot->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so no nested event loop runs here.
    m_forgot->open();
}
