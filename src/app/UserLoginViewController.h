#pragma once

#include "app/UserForgotPasswordViewController.h"
#include "controls/AlertViewController.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class ServiceClient;
class UserDefaults;

// The log-in window: user name and password, Log In, Create Account and Forgot Password. It
// is shown without a nested event loop and ends with finished(result): 0 cancelled, 1
// signed in, 100 create an account, kClosed closed. The password lives only in its field and the request.
class UserLoginViewController final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kCreateAccount = 100;

    UserLoginViewController(ServiceClient &service, UserDefaults &defaults,
                            const QString &supportAddress, QWidget *parent = nullptr);
    ~UserLoginViewController() override;

    // Verify-only: the user name is fixed and no account can be created here.
    void setVerifyOnly(bool verifyOnly);
    bool verifyOnly() const { return m_verifyOnly; }

    void login();
    // The result of closing the window by its close box or Escape: neither cancelled (0) nor
    // signed in (1), so the log-in loop ends with no reminder.
    static constexpr int kClosed = -1;
    void cancel() { done(0); }
    void reject() override { done(kClosed); }
    void createNewAccount() { done(kCreateAccount); }
    void forgotPassword();

    QLineEdit *tfLogin() const { return m_tfLogin; }
    QLineEdit *tfPassword() const { return m_tfPassword; }
    QPushButton *cmdLogin() const { return m_cmdLogin; }
    QPushButton *cmdCreateNewAccount() const { return m_cmdCreateNewAccount; }
    QPushButton *cmdForgotPassword() const { return m_cmdForgotPassword; }
    // The alert shown last (popover or modal) while it is up.
    AlertViewController *currentAlert() const { return m_alert; }
    UserForgotPasswordViewController *forgotPasswordView() const { return m_forgot; }
    bool isCalling() const { return m_calling; }


protected:
    void showEvent(QShowEvent *event) override;

private:
    void controlTextDidChange();
    void showAlert(const QString &name, const QString &titleKey, const QString &message,
                   QWidget *anchor = nullptr);

    ServiceClient &m_service;
    UserDefaults &m_defaults;
    QString m_supportAddress;
    QLineEdit *m_tfLogin = nullptr;
    QLineEdit *m_tfPassword = nullptr;
    QPushButton *m_cmdLogin = nullptr;
    QPushButton *m_cmdCreateNewAccount = nullptr;
    QLabel *m_lblCreateNewAccount = nullptr;
    QPushButton *m_cmdForgotPassword = nullptr;
    QPointer<AlertViewController> m_alert;
    QPointer<UserForgotPasswordViewController> m_forgot;
    bool m_verifyOnly = false;
    bool m_calling = false;
    bool m_appeared = false;
};
