#pragma once

#include "controls/AlertViewController.h"
#include "controls/TrashDropDelegate.h"
#include "controls/ShownAlert.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class InvitePartnerPanel;
class QLineEdit;
class QPushButton;
class ServiceClient;
class Story;
class WriterListView;

// The writing partners of a published project as writer cards. The owner manages them:
// Invite opens the invite panel, and a partner's card dragged onto the trash is removed
// after a question. Every other member only sees the list. The project's writer rows change
// only after the service's success.
class WritingPartnersWindow final : public QDialog, public TrashDropDelegate
{
    Q_OBJECT

public:
    WritingPartnersWindow(Story &project, ServiceClient &service, const QString &memberUUID,
                          const QString &supportAddress, bool managing, QWidget *parent = nullptr);
    ~WritingPartnersWindow() override;

    // How a failed removal is told; by default a modal alert with "Ok".
    using Tell = std::function<void(const QString &title, const QString &message)>;
    void setTell(Tell tell) { m_tell = std::move(tell); }

    // The add button: the invite panel in the owner's window, nothing otherwise.
    void addItem();
    // Reads the partners again, as after an invitation.
    void refresh();

    WriterListView *list() const { return m_list; }
    CustomImageView *trash() const { return m_imgTrash; }
    QPushButton *addButton() const { return m_cmdAdd; }
    InvitePartnerPanel *invitePanel() const { return m_panel; }
    // The question shown in a popover at the trash, while it is shown.
    AlertViewController *currentAlert() const { return m_alert.current(); }

private:
    // The trash takes this list's own drag of a writer row; the drop asks
    // whether to remove the partner.
    bool trashTakes(const QString &dragged) const override;
    void trashReceived(const QString &dragged) override;

    // The writer a string dropped on the trash names: only this list's own drag of one of
    // its writer rows, and only in the owner's window; "" for anything else.
    QString writerOfTrashDrag(const QString &dragged) const;
    void remove(const QString &writerUUID);

    Story &m_project;
    ServiceClient &m_service;
    QString m_memberUUID;
    QString m_supportAddress;
    bool m_managing;
    Tell m_tell;
    WriterListView *m_list = nullptr;
    QPushButton *m_cmdAdd = nullptr;
    CustomImageView *m_imgTrash = nullptr;
    QPointer<InvitePartnerPanel> m_panel;
    ShownAlert m_alert;
};

// The owner's invite panel over the partners window: a user name and the Invite button.
// Every outcome is told in a popover at the field or the button; after a success its Ok
// closes the panel and emits invited.
class InvitePartnerPanel final : public QDialog
{
    Q_OBJECT

public:
    InvitePartnerPanel(Story &project, ServiceClient &service, const QString &memberUUID,
                       const QString &supportAddress, QWidget *parent);
    ~InvitePartnerPanel() override;

    void invite();
    QLineEdit *usernameField() const { return m_tfUsername; }
    QPushButton *inviteButton() const { return m_cmdInvite; }
    AlertViewController *currentAlert() const { return m_alert.current(); }

signals:
    void invited();

private:
    // A message in a popover at anchor; answered runs once its Ok closed it.
    void showAlert(QWidget *anchor, const QString &name, const QString &message,
                   std::function<void(int button)> answered = {});

    Story &m_project;
    ServiceClient &m_service;
    QString m_memberUUID;
    QString m_supportAddress;
    QLineEdit *m_tfUsername = nullptr;
    QPushButton *m_cmdInvite = nullptr;
    ShownAlert m_alert;
};
