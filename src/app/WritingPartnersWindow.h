#pragma once

#include <QDialog>

#include <functional>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class ServiceClient;
class Story;

// The writing partners of a published project: the owner manages them (invites by account
// user name, removes the one selected), every other member sees the list. Invitations and
// removals change the project's writer rows only after the service's success.
class WritingPartnersWindow final : public QDialog
{
    Q_OBJECT

public:
    WritingPartnersWindow(Story &project, ServiceClient &service, const QString &memberUUID,
                          const QString &supportAddress, bool managing, QWidget *parent = nullptr);

    // How the window asks before a removal; by default a modal alert with "Remove" and "No".
    using Confirm = std::function<void(const QString &title, const QString &message,
                                       std::function<void()> confirmed)>;
    void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }

    void refresh();
    void invite();
    // Asks, then removes the selected partner through the service.
    void removeSelected();
    QListWidget *list() const { return m_list; }
    QLineEdit *usernameField() const { return m_username; }
    // The last message shown in the window.
    QString message() const;

private:
    void tell(const QString &text);
    void remove(const QString &writerUUID, const QString &memberUUID);

    Story &m_project;
    ServiceClient &m_service;
    QString m_memberUUID;
    QString m_supportAddress;
    bool m_managing;
    Confirm m_confirm;
    QListWidget *m_list = nullptr;
    QLineEdit *m_username = nullptr;
    QPushButton *m_invite = nullptr;
    QPushButton *m_remove = nullptr;
    QLabel *m_message = nullptr;
};
