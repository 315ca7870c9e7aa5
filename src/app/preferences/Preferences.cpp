#include "Preferences.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "app/preferences/ConvertVersion3FileWindow.h"
#include "app/preferences/PreferenceMenus.h"
#include "app/preferences/ThemeApplier.h"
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
