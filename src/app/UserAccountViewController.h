#pragma once

#include "controls/AlertViewController.h"
#include "online/AccountForm.h"

#include <QDialog>
#include <QPointer>

#include <map>

class QLabel;
class QLineEdit;
class QPushButton;
class ServiceClient;
class UserDefaults;

// The account form: create an account (mode 1), or sign in again (verify, mode 3) and then
// edit the account (update, mode 4). It ends with finished(1) once an account was created or
// updated, finished(0) on Cancel. Passwords and the secret word are typed unseen and are
// never filled in from the service or stored.
class UserAccountViewController final : public QDialog
{
    Q_OBJECT

public:
    UserAccountViewController(ServiceClient &service, UserDefaults &defaults,
                              const QString &supportAddress, QWidget *parent = nullptr);
    ~UserAccountViewController() override;

    void setMode(AccountForm::Mode mode);
    AccountForm::Mode mode() const { return m_mode; }
    // The result of closing the window by its close control or Escape: neither created
    // (1) nor cancelled (0), so a log-in loop ends with no change.
    static constexpr int kClosed = -1;

    // The Save button: the checks of the mode, then its request.
    void update();
    void cancel() { done(0); }
    void reject() override { done(kClosed); }

    QLineEdit *field(AccountForm::Field field) const { return m_fields.at(field); }
    QPushButton *cmdSave() const { return m_cmdSave; }
    QLabel *lblShield() const { return m_lblShield; }
    AlertViewController *currentAlert() const { return m_alert; }
    bool isCalling() const { return m_calling; }

private:
    AccountForm::Fields fields() const;
    void send(ServiceOperation operation, const ServiceValues &values);
    void handleReply(ServiceOperation operation, const ServiceReply &reply);
    void showAlert(const AccountForm::Alert &alert, std::function<void()> then = {});
    void applyUpdateLayout();
    void setCalling(bool calling);

    ServiceClient &m_service;
    UserDefaults &m_defaults;
    QString m_supportAddress;
    AccountForm::Mode m_mode = AccountForm::Mode::Create;
    std::map<AccountForm::Field, QLineEdit *> m_fields;
    std::map<AccountForm::Field, QLabel *> m_labels;
    QLabel *m_lblShield = nullptr;
    QPushButton *m_cmdSave = nullptr;
    QPointer<AlertViewController> m_alert;
    bool m_calling = false;
};
