/*
 * Runs one form that creates an account, or logs in and then edits one. A click on the save button
 * checks the fields, builds the values for the current mode and sends them; the reply's outcome
 * decides whether the form stays open, moves on or closes. Editing takes two calls in a row: the
 * log-in is verified, then the account information is fetched, and only its arrival lays out the
 * form for an update. While a call is out, a further save is ignored. What the service accepts is
 * written to the user defaults, from which a later form takes its user name.
 */
#include "UserAccountViewController.h"

#include "app/AccountAlerts.h"
#include "controls/AlertViewController.h"
#include "online/ServiceClient.h"
#include "online/SignIn.h"
#include "platform/StringTable.h"
#include "platform/UserDefaults.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using AccountForm::Field;
using AccountForm::Mode;

namespace {

// What the form needs to build one line: the field it stands for, the edit's object name, the
// label to look up and whether typing is masked.
struct FieldRow {
    Field field;
    const char *objectName;
    const char *label;
    bool secret;
};

// The order is the order on screen. Every field must have a row, since fields() and the focus
// after an alert look edits up with at() and expect to find them.
constexpr FieldRow kFieldRows[] = {
    {Field::Username, "tfUsername", "Username", false},
    {Field::Password, "tfPassword", "Password", true},
    {Field::NewPassword, "tfNewPassword", "New Password", true},
    {Field::ConfirmPassword, "tfConfirmPassword", "Confirm Password", true},
    {Field::FirstName, "tfFirstName", "First Name", false},
    {Field::LastName, "tfLastName", "Last Name", false},
    {Field::Email, "tfEmail", "Email", false},
    {Field::SecretHint, "tfSecretHint", "Secret Word Hint", false},
    {Field::SecretWord, "tfSecretWord", "Secret Word", true},
};

} // namespace

UserAccountViewController::UserAccountViewController(ServiceClient &service,
                                                     UserDefaults &defaults,
                                                     const QString &supportAddress,
                                                     QWidget *parent)
    : QDialog(parent), m_service(service), m_defaults(defaults), m_supportAddress(supportAddress)
{
    setObjectName(QStringLiteral("userAccountWindowController"));
    setWindowTitle(localizedString(QStringLiteral("My Account")));
    setWindowModality(Qt::ApplicationModal);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));

    auto *heading = new QLabel(localizedString(QStringLiteral("Your Quillmark! Account")), this);
    m_lblShield = new QLabel(localizedString(QStringLiteral("Log in with your username and "
                                                            "password to edit your account.")),
                             this);
    auto *form = new QFormLayout;
    for (const FieldRow &row : kFieldRows) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(row.objectName));
        if (row.secret)
            edit->setEchoMode(QLineEdit::Password);
        auto *label = new QLabel(localizedString(QString::fromLatin1(row.label)), this);
        form->addRow(label, edit);
        m_fields[row.field] = edit;
        m_labels[row.field] = label;
    }
    m_cmdSave = new QPushButton(this);
    m_cmdSave->setObjectName(QStringLiteral("cmdSave"));
    m_cmdSave->setDefault(true);
    auto *cancelButton = new QPushButton(localizedString(QStringLiteral("Cancel")), this);
    cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(m_cmdSave);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_lblShield);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(m_cmdSave, &QPushButton::clicked, this, [this] { update(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });

    // A remembered user name is filled in and the cursor goes to the password, the first thing
    // left to type.
    m_fields[Field::Username]->setText(SignIn::rememberedUsername(m_defaults));
    if (!m_fields[Field::Username]->text().isEmpty())
        m_fields[Field::Password]->setFocus();
    setMode(Mode::Create);
}

// The alert is shown without this dialog as its parent, so one that is still open is dismissed
// here.
UserAccountViewController::~UserAccountViewController()
{
    if (m_alert)
        m_alert->dismiss();
}

// Lays out the form for creating or verifying. Update is only recorded, because its rows wait for
// the account information, which applyUpdateLayout() follows.
void UserAccountViewController::setMode(Mode mode)
{
    m_mode = mode;
    if (mode == Mode::Update)
        return;   // the update layout follows the account information
    const bool verify = mode == Mode::Verify;
    m_cmdSave->setText(localizedString(verify ? QStringLiteral("Log In") : QStringLiteral("Create")));
    m_lblShield->setVisible(verify);
    // Hidden in both modes handled here; only the update layout shows it.
    for (Field hidden : {Field::NewPassword}) {
        m_fields[hidden]->hide();
        m_labels[hidden]->hide();
    }
    m_fields[Field::ConfirmPassword]->setVisible(!verify);
    m_labels[Field::ConfirmPassword]->setVisible(!verify);
    // Verify mode asks only for the user name and password; the rest follows the update.
    for (Field contact : {Field::FirstName, Field::LastName, Field::Email, Field::SecretHint,
                          Field::SecretWord}) {
        m_fields[contact]->setVisible(!verify);
        m_labels[contact]->setVisible(!verify);
    }
    // Verifying signs in again as the signed-in user: the user name is not for changing.
    m_fields[Field::Username]->setEnabled(!verify);
    m_fields[Field::Password]->setEnabled(true);
}

// Shows every row, with the user name and password locked. Their text stays in the disabled edits,
// so fields() still delivers the log-in that was just verified.
void UserAccountViewController::applyUpdateLayout()
{
    m_cmdSave->setText(QStringLiteral("Update"));
    m_lblShield->hide();
    for (const FieldRow &row : kFieldRows) {
        m_fields[row.field]->show();
        m_labels[row.field]->show();
    }
    m_fields[Field::Username]->setEnabled(false);
    m_fields[Field::Password]->setEnabled(false);
}

// Reads every edit, hidden and disabled ones included; which values matter is decided by the
// mode's checks. It uses at() because the lookup must work on a const object.
AccountForm::Fields UserAccountViewController::fields() const
{
    AccountForm::Fields f;
    f.username = m_fields.at(Field::Username)->text();
    f.password = m_fields.at(Field::Password)->text();
    f.newPassword = m_fields.at(Field::NewPassword)->text();
    f.confirmPassword = m_fields.at(Field::ConfirmPassword)->text();
    f.firstName = m_fields.at(Field::FirstName)->text();
    f.lastName = m_fields.at(Field::LastName)->text();
    f.email = m_fields.at(Field::Email)->text();
    f.secretHint = m_fields.at(Field::SecretHint)->text();
    f.secretWord = m_fields.at(Field::SecretWord)->text();
    return f;
}

void UserAccountViewController::setCalling(bool calling)
{
    m_calling = calling;
    // The button shows the state, while update() tests the flag itself and so also holds for a
    // call that did not come from the button.
    m_cmdSave->setEnabled(!calling);
}

// Sets the focus and then runs the follow-up once the alert is answered, but only if the dialog
// still exists. Follow-ups passed in can therefore use the dialog without testing it again.
void UserAccountViewController::showAlert(const AccountForm::Alert &alert,
                                          std::function<void()> then)
{
    QPointer<UserAccountViewController> self(this);
    const std::optional<Field> focus = alert.focus;
    m_alert = AccountAlerts::showModal(alert.title, alert.message, [self, focus, then] {
        if (!self)
            return;
        if (focus)
            self->m_fields.at(*focus)->setFocus();
        if (then)
            then();
    });
}

void UserAccountViewController::update()
{
    if (m_calling)
        return;
    const AccountForm::Fields current = fields();
    // The first failed check is shown alone, and nothing goes to the service until all of them
    // pass.
    if (const auto failed = AccountForm::firstFailedCheck(m_mode, current)) {
        showAlert(*failed);
        return;
    }
    // Without a member UUID the update cannot be built, and nothing is sent.
    std::optional<QString> member;
    const QString stored = m_defaults.stringForKey(UserDefaults::QMK4MemberUUID);
    if (!stored.isEmpty())
        member = stored;
    send(AccountForm::saveOperation(m_mode), AccountForm::saveValues(m_mode, current, member));
}

void UserAccountViewController::send(ServiceOperation operation, const ServiceValues &values)
{
    const bool sent = m_service.call(operation, values, this,
                                     [this, operation](const ServiceReply &reply) {
        // Cleared before the reply is handled, because handling a verified log-in sends the next
        // call. In the other order, this line would end the busy state of that second call.
        setCalling(false);
        handleReply(operation, reply);
    });
    // A call that was not sent brings no reply to clear the busy state, so it is not entered.
    if (sent)
        setCalling(true);
}

void UserAccountViewController::handleReply(ServiceOperation operation, const ServiceReply &reply)
{
    using Next = AccountForm::ReplyOutcome::Next;
    const AccountForm::ReplyOutcome outcome =
        AccountForm::replyOutcome(operation, reply, m_supportAddress);
    QPointer<UserAccountViewController> self(this);
    switch (outcome.next) {
    case Next::StayOpen:
        if (outcome.alert)
            showAlert(*outcome.alert);
        return;
    case Next::Created: {
        const AccountForm::Fields typed = fields();
        // The member UUID comes from the reply, the rest from what was typed.
        SignIn::write(m_defaults,
                      {{UserDefaults::QMKUsername, ServiceScrambler::standard().encrypt(typed.username)},
                       {UserDefaults::QMK4MemberUUID, outcome.memberUUID},
                       {UserDefaults::QMK4UserFirstName, typed.firstName},
                       {UserDefaults::QMK4UserLastName, typed.lastName},
                       {UserDefaults::QMK4UserEmail, typed.email}});
        // The outcome must carry an alert here and for an update, as it is used untested. The
        // dialog closes with result 1, accepted, only after the alert is answered.
        showAlert(*outcome.alert, [self] { self->done(1); });
        return;
    }
    case Next::Verified:
        m_mode = Mode::Update;
        SignIn::write(m_defaults, {{UserDefaults::QMK4MemberUUID, outcome.memberUUID}});
        // The second call of the log-in: the credentials still in the form go out with the UUID
        // just received, and the reply comes back here as InfoReceived.
        send(ServiceOperation::getAccountInfo,
             AccountForm::accountInfoValues(fields(), outcome.memberUUID));
        return;
    case Next::InfoReceived:
        m_mode = Mode::Update;
        // The edits are filled before they are shown. The secret word is not among the values
        // filled in.
        m_fields[Field::FirstName]->setText(outcome.info.firstName);
        m_fields[Field::LastName]->setText(outcome.info.lastName);
        m_fields[Field::Email]->setText(outcome.info.email);
        m_fields[Field::SecretHint]->setText(outcome.info.secretHint);
        applyUpdateLayout();
        return;
    case Next::Updated: {
        const AccountForm::Fields typed = fields();
        // The user name and UUID are left as stored, since the user name is locked during an
        // update.
        SignIn::write(m_defaults, {{UserDefaults::QMK4UserFirstName, typed.firstName},
                                   {UserDefaults::QMK4UserLastName, typed.lastName},
                                   {UserDefaults::QMK4UserEmail, typed.email}});
        showAlert(*outcome.alert, [self] { self->done(1); });
        return;
    }
    }
}
