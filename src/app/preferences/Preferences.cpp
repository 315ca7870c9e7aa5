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
    m_app.menus().setCommand(MenuItem::mnuFConvertV3File, [this](QAction *) { convertV3File(); });
    m_app.menus().setCommand(MenuItem::mnuQMKGTManageThemes, [this](QAction *) { manageThemes(); });
    m_app.menus().setCommand(MenuItem::mnuQMKGBeatSheetStyles,
                             [this](QAction *) { manageGlobalBeatSheetStyles(); });
    for (const MenuRegistry::ItemInfo &info : MenuRegistry::items()) {
        if (info.kind != MenuRegistry::Kind::List
            || !isUnder(info.item, MenuItem::mnuQMKGlobalPreferences))
            continue;
        const int listType = info.tag;
        m_app.menus().setCommand(info.item, [this, listType](QAction *) { manageGlobalList(listType); });
    }
}

bool Preferences::isUnder(MenuItem item, MenuItem head)
{
    for (std::optional<MenuItem> parent = MenuRegistry::info(item).parent; parent;
         parent = MenuRegistry::info(*parent).parent) {
        if (*parent == head)
            return true;
    }
    return false;
}

bool Preferences::raiseListWindow()
{
    if (!m_listWindow)
        return false;
    m_listWindow->raise();
    m_listWindow->activateWindow();
    return true;
}

void Preferences::showListWindow(PreferenceListWindow *window)
{
    m_listWindow.reset(window);
    connect(window, &QDialog::finished, this, [this] { m_listWindow.reset(); });
    window->show();
}

void Preferences::manageGlobalList(int listType)
{
    MasterData *master = m_app.masterData();
    if (raiseListWindow() || !master)
        return;
    showListWindow(new PreferenceListWindow(listType, PreferenceListScope::ofMaster(*master)));
}

void Preferences::manageProjectList(int listType, ProjectSession &session, QWidget *window)
{
    MasterData *master = m_app.masterData();
    if (raiseListWindow() || !master)
        return;
    showListWindow(new PreferenceListWindow(listType, PreferenceListScope::ofProject(session, *master),
                                            window));
}

void Preferences::convertV3File()
{
    if (m_convertWindow) {
        m_convertWindow->raise();
        m_convertWindow->activateWindow();
        return;
    }
    MasterData *master = m_app.masterData();
    if (!master)
        return;
    AppDelegate &app = m_app;
    m_convertWindow.reset(new ConvertVersion3FileWindow(
        master->path(), [&app](const QString &path) { app.openConvertedFile(path); }));
    connect(m_convertWindow.get(), &QDialog::finished, this, [this] { m_convertWindow.reset(); });
    m_convertWindow->show();
}

void Preferences::manageThemes()
{
    if (m_themesWindow) {
        m_themesWindow->raise();
        m_themesWindow->activateWindow();
        return;
    }
    MasterData *master = m_app.masterData();
    if (!master)
        return;
    m_themesWindow.reset(new ThemesManagementWindow(*master, *m_menus));
    connect(m_themesWindow.get(), &QDialog::finished, this, [this] { m_themesWindow.reset(); });
    m_themesWindow->show();
}

void Preferences::manageGlobalBeatSheetStyles()
{
    if (m_stylesWindow) {
        m_stylesWindow->raise();
        m_stylesWindow->activateWindow();
        return;
    }
    MasterData *master = m_app.masterData();
    if (!master)
        return;
    m_stylesWindow.reset(new BeatSheetStylesWindow(*master));
    connect(m_stylesWindow.get(), &QDialog::finished, this, [this] { m_stylesWindow.reset(); });
    m_stylesWindow->show();
}
