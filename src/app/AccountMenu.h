#pragma once

#include "controls/AlertViewController.h"
#include "app/UserAccountViewController.h"
#include "app/UserLoginViewController.h"
#include "online/LoginLoop.h"

#include <QObject>
#include <QPointer>

#include <memory>

class MenuRegistry;
class ProjectCards;
class ServiceClient;
class UserDefaults;

// The account items of the application menu (Log In / Log Out, My Projects, Update Account)
// and the log-in loop behind them. Without an account service address the items stay hidden
// and nothing is shown or sent.
class AccountMenu final : public QObject
{
    Q_OBJECT

public:
    AccountMenu(MenuRegistry &menus, UserDefaults &defaults, ServiceClient &service,
                const QString &supportAddress, QObject *parent = nullptr);
    ~AccountMenu() override;

    // The items from the sign-in state.
    void configureMenus();
    // The log-in loop; nothing (false) when signed in, when no service is configured or while
    // the loop runs already. loginLoopEnded() follows once its last window has closed.
    bool haveUserLoginToScheduleSystemAccount();
    void menuLogInLogOutClicked();
    void menuUpdateAccountInformationClicked();
    // My Projects: the member's shared projects and invitations.
    void menuProjectsClicked();
    // The cards of the My Projects list, from the card layer.
    void setProjectCards(std::shared_ptr<ProjectCards> cards) { m_projectCards = std::move(cards); }

    void setHasInternetConnection(bool connected) { m_hasInternetConnection = connected; }
    bool hasInternetConnection() const { return m_hasInternetConnection; }

    UserLoginViewController *loginWindow() const { return m_loginWindow; }
    UserAccountViewController *accountWindow() const { return m_accountWindow; }
    // The modal alert the menu showed last, while it is up.
    AlertViewController *alertViewController() const { return m_alert; }

signals:
    void signInChanged(bool signedIn);
    void loginLoopEnded();

private:
    void showLoginWindow();
    void showAccountWindow(int mode, bool forLoginLoop);
    void showModal(const QString &name, const QString &title, const QString &message,
                   const QString &button1, const QString &button2, int noButton,
                   std::function<void(int)> answered);

    MenuRegistry &m_menus;
    UserDefaults &m_defaults;
    ServiceClient &m_service;
    QString m_supportAddress;
    LoginLoop m_loop;
    QPointer<UserLoginViewController> m_loginWindow;
    QPointer<UserAccountViewController> m_accountWindow;
    QPointer<QDialog> m_projectsWindow;
    std::shared_ptr<ProjectCards> m_projectCards;
    QPointer<AlertViewController> m_alert;
    bool m_hasInternetConnection = false;
};
