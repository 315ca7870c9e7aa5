#include "Preferences.h"

#include "app/AppDelegate.h"
#include "app/preferences/PreferenceMenus.h"
#include "app/preferences/ThemeApplier.h"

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
}
