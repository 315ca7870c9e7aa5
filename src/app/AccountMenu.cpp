/*
 * Keeps the account menu items in step with the stored sign-in state and opens the log-in, account
 * and projects windows behind them. The log-in loop asks for its windows through the callbacks
 * given to it in the constructor, and the result of each goes back to the loop once that window
 * has finished. The sign-in state lives in the user defaults, so configureMenus has to run again
 * after a change to it. QPointers track the open windows and turn null by themselves when a window
 * is deleted.
 */
#include "AccountMenu.h"

#include "controls/AlertViewController.h"
#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "app/UserAccountViewController.h"
#include "app/ProjectWindowOpener.h"
#include "app/UserLoginViewController.h"
#include "app/UserProjectsWindow.h"
#include "online/OnlineSettings.h"
#include "online/ServiceClient.h"
#include "online/SignIn.h"
#include "platform/StringTable.h"
#include "platform/UserDefaults.h"

#include <QAction>
#include <QFileDialog>
#include <QStandardPaths>

// The callbacks given to m_loop capture this while the members declared after m_loop, such as the
// window pointers, are not yet constructed. They may therefore run only after construction, which
// holds as long as the loop is started from a later call.
AccountMenu::AccountMenu(MenuRegistry &menus, UserDefaults &defaults, ServiceClient &service,
                         const QString &supportAddress, QObject *parent)
    : QObject(parent), m_menus(menus), m_defaults(defaults), m_service(service),
      m_supportAddress(supportAddress),
      m_loop(defaults, LoginLoop::Windows{
                           [this] { showLoginWindow(); },
                           [this] { showAccountWindow(int(AccountForm::Mode::Create), true); },
                           [this](std::function<void()> closed) {
                               // The loop only needs to know that the message was dismissed, so
                               // the button number is dropped.
                               showModal(QStringLiteral("tempUUID"),
                                         QStringLiteral("Quillmark! Account"),
                                         QStringLiteral("In order to synchronize your files "
                                                        "across devices or add writing partners "
                                                        "to a poject, you must log in to your "
                                                        "account."),
                                         QStringLiteral("OK"), QString(), 1,
                                         [closed = std::move(closed)](int) { closed(); });
                           },
                           [this](bool) { configureMenus(); },
                           [this] { emit loginLoopEnded(); }})
{
    // Without a service no command is installed and the defaults file is not touched.
    if (!m_service.isConfigured())
        return;
    // The file holds the member UUID once someone signs in, or from an earlier run.
    SignIn::restrictFile(m_defaults);
    m_menus.setCommand(MenuItem::menuLogInLogOut, [this](QAction *) { menuLogInLogOutClicked(); });
    m_menus.setCommand(MenuItem::menuUpdateAccountInformation,
                       [this](QAction *) { menuUpdateAccountInformationClicked(); });
    m_menus.setCommand(MenuItem::menuProjects, [this](QAction *) { menuProjectsClicked(); });
}

AccountMenu::~AccountMenu()
{
    // The window was created without a parent, so no parent deletes it. The pointer is null if it
    // has closed and been deleted already.
    if (m_loginWindow)
        m_loginWindow->deleteLater();
    if (m_accountWindow)
        m_accountWindow->deleteLater();
}

void AccountMenu::configureMenus()
{
    const bool online = m_service.isConfigured();
    // Without a configured service the state counts as signed out, even if the defaults still hold
    // a member from an earlier run.
    const bool signedIn = online && SignIn::isSignedIn(m_defaults);
    if (QAction *logIn = m_menus.action(MenuItem::menuLogInLogOut)) {
        logIn->setText(localizedString(signedIn ? QStringLiteral("Log Out")
                                                : QStringLiteral("Log In")));
        logIn->setVisible(online);
    }
    for (MenuItem account : {MenuItem::menuProjects, MenuItem::menuUpdateAccountInformation}) {
        if (QAction *item = m_menus.action(account))
            item->setVisible(signedIn);
    }
    // Emitted on every call, also when the state is the same as before, so receivers must cope
    // with repeats.
    emit signInChanged(signedIn);
}

bool AccountMenu::haveUserLoginToScheduleSystemAccount()
{
    // The order matters: the loop is not started at all when no service is configured.
    return m_service.isConfigured() && m_loop.start();
}

void AccountMenu::showLoginWindow()
{
    auto *window = new UserLoginViewController(m_service, m_defaults, m_supportAddress);
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_loginWindow = window;
    // With this as the context object, neither the handler nor the queued call runs after the menu
    // has been destroyed.
    connect(window, &QDialog::finished, this, [this](int result) {
        // The next window of the loop comes after this one has gone.
        QMetaObject::invokeMethod(this, [this, result] { m_loop.loginWindowFinished(result); },
                                  Qt::QueuedConnection);
    });
    window->show();
}

// Serves both the loop, which creates an account, and the menu item, which verifies one. The flag
// forLoginLoop keeps the loop from being told about a window it did not ask for.
void AccountMenu::showAccountWindow(int mode, bool forLoginLoop)
{
    auto *window = new UserAccountViewController(m_service, m_defaults, m_supportAddress);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setMode(AccountForm::Mode(mode));
    m_accountWindow = window;
    connect(window, &QDialog::finished, this, [this, forLoginLoop](int result) {
        QMetaObject::invokeMethod(this, [this, forLoginLoop, result] {
            if (forLoginLoop)
                m_loop.accountWindowFinished(result);
            // Runs for both uses and after the loop has taken the result, so the items show
            // whatever sign-in state the window and the loop left in the defaults.
            configureMenus();
        }, Qt::QueuedConnection);
    });
    window->show();
}

void AccountMenu::showModal(const QString &name, const QString &title, const QString &message,
                            const QString &button1, const QString &button2, int noButton,
                            std::function<void(int)> answered)
{
    // All texts are looked up here, so callers pass string-table keys such as NOINTERNETCONNECTION
    // and must not localise them first. An empty button2 stays empty instead of being looked up.
    auto *alert = new AlertViewController(name, localizedString(title), localizedString(message),
                                          localizedString(button1),
                                          button2.isEmpty() ? QString() : localizedString(button2),
                                          QString(), 1, noButton);
    // Set before the alert is shown, so alertViewController() already returns it while it is being
    // presented.
    m_alert = alert;
    AppDelegate::showModalAlert(alert, [answered = std::move(answered)](int button) {
        // Callers with nothing to do afterwards pass {}, and calling an empty std::function would
        // throw.
        if (answered)
            answered(button);
    });
}

void AccountMenu::menuLogInLogOutClicked()
{
    if (!SignIn::isSignedIn(m_defaults)) {
        // The result can be ignored: false only means that no new loop was started, for example
        // because one is running already.
        haveUserLoginToScheduleSystemAccount();
        return;
    }
    const QString title = QStringLiteral("Log Out");
    showModal(QStringLiteral("logOut"), title, QStringLiteral("Are you sure you want to log out?"),
              QStringLiteral("YES"), QStringLiteral("NO"), 2, [this, title](int button) {
        // YES is the first button and answers 1; any other number leaves the user signed in.
        if (button != 1)
            return;
        showModal(QStringLiteral("logOut"), title,
                  QStringLiteral("You have been successfully logged out of your account."),
                  QStringLiteral("Ok"), QString(), 2, {});
        SignIn::signOut(m_defaults);
        // Has to follow signOut, because it reads the sign-in state back from the defaults to
        // switch the caption to "Log In" and hide the other two items.
        configureMenus();
    });
}

void AccountMenu::menuUpdateAccountInformationClicked()
{
    // The flag starts as false and changes only through setHasInternetConnection, so a click
    // before the first connection report also gets this message.
    if (!m_hasInternetConnection) {
        showModal(QStringLiteral("messageOnly"), QStringLiteral("Update Account"),
                  QStringLiteral("NOINTERNETCONNECTION"), QStringLiteral("Ok"), QString(), 0, {});
        return;
    }
    // m_accountWindow is shared with the log-in loop, so a create-account window opened by the
    // loop also blocks a second one here.
    if (m_accountWindow)
        return;
    showAccountWindow(int(AccountForm::Mode::Verify), false);
}

void AccountMenu::menuProjectsClicked()
{
    if (!m_hasInternetConnection) {
        showModal(QStringLiteral("messageOnly"), QStringLiteral("My Projects"),
                  QStringLiteral("NOINTERNETCONNECTION"), QStringLiteral("Ok"), QString(), 0, {});
        return;
    }
    // One projects window at a time: a second click brings the open one forward and leaves its
    // settings and account as they were.
    if (m_projectsWindow) {
        m_projectsWindow->raise();
        return;
    }
    // Read anew for each window, so a changed address takes effect the next time My Projects is
    // opened.
    const OnlineSettings settings = OnlineSettings::fromDefaults(m_defaults);
    UserProjectsWindow::Hooks hooks;
    // The answer arrives later through chosen, since open() returns at once.
    hooks.choosePath = [this](const QString &suggested, std::function<void(QString)> chosen) {
        auto *panel = new QFileDialog(m_projectsWindow, localizedString(QStringLiteral("STARTNEWFILETITLE")));
        panel->setAttribute(Qt::WA_DeleteOnClose);
        panel->setAcceptMode(QFileDialog::AcceptSave);
        panel->setNameFilter(QStringLiteral("*.qmkiv"));
        panel->setDefaultSuffix(QStringLiteral("qmkiv"));
        panel->setLabelText(QFileDialog::FileName,
                            localizedString(QStringLiteral("Select a location on your local hard drive.")));
        const QString folder = m_defaults.stringForKey(UserDefaults::QMKLastFileSavePath);
        // Starts in the last save folder, or in the user's documents folder when none is stored.
        panel->setDirectory(folder.isEmpty() ? QStandardPaths::writableLocation(
                                                   QStandardPaths::DocumentsLocation)
                                             : folder);
        panel->selectFile(suggested);
        connect(panel, &QFileDialog::finished, panel, [panel, chosen = std::move(chosen)](int result) {
            // Runs for accept and cancel alike, so chosen gets exactly one answer per finished
            // panel: the first selected file, or an empty string when the user cancelled.
            const QStringList files = panel->selectedFiles();
            chosen(result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
        });
        panel->open();
    };
    hooks.isShownInWindow = [](const QString &path) {
        AppDelegate *app = AppDelegate::shared();
        // Both pointers can be null, the opener until a project window has installed it; the file
        // then counts as not shown.
        return app && app->projectWindowOpener() && app->projectWindowOpener()->showsFile(path);
    };
    hooks.cards = m_projectCards;
    // The account details are gathered here, when the window is created. A later sign-in change in
    // the defaults is not passed on to an open window by this class.
    auto *window = new UserProjectsWindow(
        m_service,
        SyncAccount{m_defaults.stringForKey(UserDefaults::QMK4MemberUUID),
                    SignIn::rememberedUsername(m_defaults),
                    m_defaults.stringForKey(UserDefaults::QMK4UserFirstName),
                    m_defaults.stringForKey(UserDefaults::QMK4UserLastName)},
        SyncSettings{settings.blobStoreAddress, m_supportAddress, QStringLiteral(QM_APP_VERSION)},
        std::move(hooks));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    // The QPointer makes the raise branch above work: it goes null once the closed window is
    // deleted, and the next click builds a new one.
    m_projectsWindow = window;
    window->show();
}
