/*
 * Ties the preference menu items to the windows they open and holds those windows. The openers end
 * in openOnce, which raises a window already held or makes one with the open master data; the list
 * openers pass through openList first, to find or add the slot for their list. A slot is emptied
 * when its dialog finishes, so a filled slot stands for an open window. The current theme is
 * loaded before the menus are built, because they mark it, and masterDataReady repeats both steps
 * for a master file that opens later.
 */
#include "Preferences.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "app/preferences/BeatSheetStylesWindow.h"
#include "app/preferences/ConvertVersion3FileWindow.h"
#include "app/preferences/PreferenceListWindow.h"
#include "viewmodels/cardlists/PreferenceListScope.h"
#include "app/preferences/PreferenceMenus.h"
#include "app/preferences/ThemeApplier.h"
#include "app/preferences/ThemesManagementWindow.h"
#include "master/MasterData.h"
#include "platform/StringTable.h"

Preferences::Preferences(AppDelegate &app, MessagePresenter message, QObject *parent)
    : QObject(parent), m_app(app), m_message(std::move(message)),
      m_themes(std::make_unique<ThemeApplier>([&app] { return app.masterData(); })),
      m_menus(std::make_unique<PreferenceMenus>(app, *m_themes, m_message))
{
}

Preferences::~Preferences() = default;

void Preferences::install()
{
    m_themes->install();
    m_themes->refreshMasterTheme();
    m_menus->configureMenus();
    // The unique connection keeps a second install() from connecting twice. Qt supports it for
    // member functions but not for lambdas.
    connect(&m_app, &AppDelegate::masterDataReady, this, &Preferences::masterDataReady,
            Qt::UniqueConnection);
    m_app.menus().setCommand(MenuItem::mnuFConvertV3File, [this](QAction *) { convertV3File(); });
    m_app.menus().setCommand(MenuItem::mnuQMKGTManageThemes, [this](QAction *) { manageThemes(); });
    m_app.menus().setCommand(MenuItem::mnuQMKGBeatSheetStyles,
                             [this](QAction *) { manageGlobalBeatSheetStyles(); });
    for (const MenuRegistry::ItemInfo &info : MenuRegistry::items()) {
        // The project's list items are of the same kind and differ only by the head they stand
        // under; ProjectPreferenceMenus answers those.
        if (info.kind != MenuRegistry::Kind::List
            || !isUnder(info.item, MenuItem::mnuQMKGlobalPreferences))
            continue;
        const int listType = info.tag;
        m_app.menus().setCommand(info.item, [this, listType](QAction *) { manageGlobalList(listType); });
    }
}

void Preferences::masterDataReady()
{
    m_themes->refreshMasterTheme();
    m_menus->configureMenus();
}

bool Preferences::isUnder(MenuItem item, MenuItem head)
{
    // The climb starts at the item's parent, so an item does not count as being under itself, and
    // it ends at an item without a parent.
    for (std::optional<MenuItem> parent = MenuRegistry::info(item).parent; parent;
         parent = MenuRegistry::info(*parent).parent) {
        if (*parent == head)
            return true;
    }
    return false;
}

template <class Window, class Make>
void Preferences::openOnce(std::unique_ptr<Window, DeleteLater> &held, Make make)
{
    if (held) {
        held->raise();
        held->activateWindow();
        return;
    }
    MasterData *master = m_app.masterData();
    if (!master)
        return;
    held.reset(make(*master));
    // The lambda keeps a reference to the slot, so the slot must not move while its window is
    // open. Members and std::list nodes keep their addresses; the elements of a vector would not.
    // The dialog is still emitting its signal here, which is why the slots use the DeleteLater
    // deleter.
    connect(held.get(), &QDialog::finished, this, [&held] { held.reset(); });
    held->show();
}

template <class Make>
void Preferences::openList(int listType, const ProjectSession *session, Make make)
{
    // The loop below dereferences each slot without a test, so the empty ones have to go first.
    m_listWindows.remove(nullptr);      // the slots of closed lists
    for (auto &held : m_listWindows) {
        // Type and session together identify a list: list 5 of the master file (null session) and
        // list 5 of a project are separate windows.
        if (held->listType() == listType && held->scope().session == session) {
            openOnce(held, make);       // brings it forward
            return;
        }
    }
    // New slots go to the back, which lets listWindow() find the latest window by searching
    // backwards. If no master data is open the slot stays empty, and the next call removes it.
    openOnce(m_listWindows.emplace_back(), make);
}

void Preferences::manageGlobalList(int listType)
{
    openList(listType, nullptr, [listType](MasterData &master) {
        return new PreferenceListWindow(listType, PreferenceListScope::ofMaster(master));
    });
}

void Preferences::manageProjectList(int listType, ProjectSession &session, QWidget *window)
{
    // The reference to the session lives on in the window's scope, so closeProjectList must run
    // before the session is destroyed.
    openList(listType, &session, [listType, &session, window](MasterData &master) {
        return new PreferenceListWindow(listType, PreferenceListScope::ofProject(session, master),
                                        window);
    });
}

PreferenceListWindow *Preferences::listWindow() const
{
    for (auto held = m_listWindows.rbegin(); held != m_listWindows.rend(); ++held) {
        if (*held)
            return held->get();
    }
    return nullptr;
}

PreferenceListWindow *Preferences::listWindow(int listType) const
{
    // The search runs from the oldest window and ignores the scope, so with a global and a project
    // window of one type the one opened first is returned.
    for (const auto &held : m_listWindows) {
        if (held && held->listType() == listType)
            return held.get();
    }
    return nullptr;
}

void Preferences::closeProjectList(const ProjectSession &session)
{
    if (m_stylesWindow && m_stylesWindow->scope().session == &session) {
        m_stylesWindow->hide();
        m_stylesWindow.reset();
    }
    for (auto &held : m_listWindows) {
        // Master lists have a null session, so they stay open. Slots are emptied and not erased,
        // which keeps the loop's iteration valid.
        if (!held || held->scope().session != &session)
            continue;
        held->hide();       // the list stores its place now
        held.reset();
    }
}

void Preferences::convertV3File()
{
    AppDelegate &app = m_app;
    openOnce(m_convertWindow, [&app](MasterData &master) {
        return new ConvertVersion3FileWindow(
            master.path(), [&app](const QString &path) { app.openConvertedFile(path); });
    });
}

void Preferences::manageThemes()
{
    openOnce(m_themesWindow,
             [this](MasterData &master) { return new ThemesManagementWindow(master, *m_menus); });
}

void Preferences::manageGlobalBeatSheetStyles()
{
    openOnce(m_stylesWindow, [](MasterData &master) {
        return new BeatSheetStylesWindow(PreferenceListScope::ofMaster(master),
                                         localizedString(QStringLiteral("BEATSHEETSTYLES")));
    });
}

void Preferences::manageProjectBeatSheetStyles(ProjectSession &session, Story &thisStory,
                                               QWidget *window)
{
    // The slot is shared with the global styles: if an editor is open, it comes forward with the
    // scope it has, and this function is not called.
    openOnce(m_stylesWindow, [&session, &thisStory, window](MasterData &master) {
        return new BeatSheetStylesWindow(PreferenceListScope::ofProject(session, master),
                                         localizedString(QStringLiteral("BEATSHEETSTYLES")),
                                         &thisStory, window);
    });
}
