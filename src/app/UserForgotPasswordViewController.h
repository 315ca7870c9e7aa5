#pragma once

#include "controls/AlertViewController.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class ServiceClient;

// The forgot-password form: it asks the service for the hint question of the user name typed
// in the log-in window, and sends the typed answer with Proceed; a right answer has the
// service mail a temporary password. Nothing is stored on the machine.
class UserForgotPasswordViewController final : public QDialog
{
    Q_OBJECT

public:
    UserForgotPasswordViewController(ServiceClient &service, const QString &username,
                                     const QString &supportAddress, QWidget *parent = nullptr);
    ~UserForgotPasswordViewController() override;

    QString username() const { return m_username; }
    void proceed();

    QLabel *lblSecretHint() const { return m_lblSecretHint; }
    QLineEdit *tfSecretAnswer() const { return m_tfSecretAnswer; }
    QPushButton *cmdProceed() const { return m_cmdProceed; }
    AlertViewController *currentAlert() const { return m_alert; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void controlTextDidChange();
    // A popover at Proceed; its Ok closes the form after a reset, and otherwise
    // leaves the answer field to be typed again.
    void showAlert(const QString &name, const QString &titleKey, const QString &message,
                   bool closesForm);

    ServiceClient &m_service;
    QString m_username;
    QString m_supportAddress;
    QLabel *m_lblSecretHint = nullptr;
    QLineEdit *m_tfSecretAnswer = nullptr;
    QPushButton *m_cmdProceed = nullptr;
    QPointer<AlertViewController> m_alert;
    bool m_calling = false;
};
