/*
 * Asks for the hint question as soon as the dialog is shown, then sends the typed answer and
 * reports the result at the Proceed button. Control runs through service callbacks: showEvent
 * fills the label, or closes the form after a modal message, while proceed either closes the form
 * or returns the focus to the answer field. m_calling marks a reset request under way and,
 * together with the text of the field, decides whether Proceed is enabled.
 */
#include "UserForgotPasswordViewController.h"

#include "app/AccountAlerts.h"
#include "online/PasswordRecovery.h"
#include "online/ServiceClient.h"
#include "platform/StringTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

UserForgotPasswordViewController::UserForgotPasswordViewController(ServiceClient &service,
                                                                   const QString &username,
                                                                   const QString &supportAddress,
                                                                   QWidget *parent)
    : QDialog(parent), m_service(service), m_username(username), m_supportAddress(supportAddress)
{
    setWindowTitle(localizedString(QStringLiteral("Forgot Password")));
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    m_lblSecretHint = new QLabel(localizedString(QStringLiteral("Your secret hint question")), this);
    m_lblSecretHint->setObjectName(QStringLiteral("lblSecretHint"));
    // The answer is a secret: it is typed unseen and never filled in.
    m_tfSecretAnswer = new QLineEdit(this);
    m_tfSecretAnswer->setObjectName(QStringLiteral("tfSecretAnswer"));
    m_tfSecretAnswer->setEchoMode(QLineEdit::Password);
    m_cmdProceed = new QPushButton(localizedString(QStringLiteral("Proceed")), this);
    m_cmdProceed->setObjectName(QStringLiteral("cmdProceed"));
    m_cmdProceed->setDefault(true);
    auto *cancelButton = new QPushButton(localizedString(QStringLiteral("Cancel")), this);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(m_cmdProceed);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblSecretHint);
    layout->addWidget(m_tfSecretAnswer);
    layout->addLayout(buttons);

    connect(m_tfSecretAnswer, &QLineEdit::textChanged, this, [this] { controlTextDidChange(); });
    connect(m_cmdProceed, &QPushButton::clicked, this, [this] { proceed(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
    // A field that starts empty has emitted no textChanged, so without this first call Proceed
    // would begin enabled.
    controlTextDidChange();
}

UserForgotPasswordViewController::~UserForgotPasswordViewController()
{
    // m_alert is a QPointer and is null here if the alert has already been deleted; one still up
    // is taken down with the form.
    if (m_alert)
        m_alert->dismiss();
}

void UserForgotPasswordViewController::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_service.call(ServiceOperation::getSecretHint, {{QStringLiteral("QMKUsername"), m_username}},
                   this, [this](const ServiceReply &reply) {
        const PasswordRecovery::HintOutcome outcome =
            PasswordRecovery::hintOutcome(reply, m_supportAddress);
        if (outcome.succeeded()) {
            m_lblSecretHint->setText(outcome.hint);
            return;
        }
        // Without a hint question there is nothing to answer, so the form closes once this message
        // is answered. The guard pointer covers a form deleted while the modal alert is still up.
        m_alert = AccountAlerts::showModal(
            localizedString(QStringLiteral("Reset Password")), outcome.message,
            [self = QPointer<UserForgotPasswordViewController>(this)] {
                if (self)
                    self->reject();
            });
    });
}

void UserForgotPasswordViewController::controlTextDidChange()
{
    m_cmdProceed->setEnabled(!m_calling && !m_tfSecretAnswer->text().isEmpty());
}

void UserForgotPasswordViewController::showAlert(const QString &name, const QString &titleKey,
                                                 const QString &message, bool closesForm)
{
    // m_alert tracks a single alert, so the earlier one is taken down before its pointer is
    // overwritten.
    if (m_alert)
        m_alert->dismiss();
    m_alert = AccountAlerts::showPopover(m_cmdProceed, name, titleKey, message);
    connect(m_alert, &AlertViewController::answered, this, [this, closesForm] {
        if (closesForm)
            accept();
        else
            m_tfSecretAnswer->setFocus();
    });
}

void UserForgotPasswordViewController::proceed()
{
    // Proceed is disabled for an empty field, but proceed() is public and can be called without
    // the button.
    if (m_tfSecretAnswer->text().isEmpty()) {
        showAlert(QStringLiteral("messageOnly"), QStringLiteral("Forgot Password"),
                  PasswordRecovery::emptyAnswerMessage(), false);
        return;
    }
    if (m_calling)
        return;
    const ServiceValues values{{QStringLiteral("QMKUsername"), m_username},
                               {QStringLiteral("QMKSecretHintResponse"), m_tfSecretAnswer->text()}};
    const bool sent = m_service.call(ServiceOperation::forgotPassword, values, this,
                                     [this](const ServiceReply &reply) {
        // Cleared before the result is shown, so that Proceed works again after a wrong answer.
        m_calling = false;
        controlTextDidChange();
        const PasswordRecovery::ResetOutcome outcome =
            PasswordRecovery::resetOutcome(reply, m_supportAddress);
        showAlert(outcome.alertName(), QStringLiteral("Reset Password"), outcome.message,
                  outcome.succeeded());
    });
    if (!sent)
        return;
    // The reply handler is the one place that clears this flag, so it is set only once the call
    // reports the request as sent; otherwise Proceed could stay disabled.
    m_calling = true;
    controlTextDidChange();
}
