/*
 * Keeps the Themes submenu, the two background submenus and the tool-tip setting in step with the
 * master data. Choosing a theme or a background stores the choice, rebuilds the menu it came from
 * and posts Notice::ThemeChanged. A theme item carries an index into m_themesForMenu, so that list
 * and the items must be rebuilt together, which refreshThemesMenu does; a background item carries
 * its style number directly.
 */
#include "PreferenceMenus.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "app/preferences/ThemeApplier.h"
#include "master/MasterData.h"
#include "platform/LogSink.h"
#include "platform/NotificationCenter.h"
#include "platform/PlatformResources.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QFile>
#include <QMenu>

namespace {

const QString kCurrentTheme = QStringLiteral("QMKCurrentMasterTheme");
const QString kShowToolTips = QStringLiteral("QMKShowToolTips");
// Marks the actions made for themes, so that a rebuild finds and removes just these and leaves the
// fixed items and the divider in place.
const char *const kThemeItemProperty = "qmThemeItem";

struct BackgroundStyle {
    const char *titleKey;
    const char *picture;            // the resource picture, none for style 0
};

// The position in this table is the style number stored in the theme, so reordering the rows would
// change the meaning of saved themes. Style 2, for example, is captioned WHITECORK and reads
// WhiteCorkBackground.tiff.
constexpr BackgroundStyle kStyles[PreferenceMenus::kBackgroundStyles] = {
    {"NONE", nullptr},
    {"CORK", "CorkBackground"},
    {"WHITECORK", "WhiteCorkBackground"},
    {"CHALKBOARD", "ChalkboardBackground"},
};

MenuItem backgroundItem(PreferenceMenus::Background which)
{
    return which == PreferenceMenus::Background::Board ? MenuItem::mnuQMKGTCorkForBoards
                                                       : MenuItem::mnuQMKGTCorkForNotes;
}

} // namespace

PreferenceMenus::PreferenceMenus(AppDelegate &app, ThemeApplier &themes, MessagePresenter message,
                                 QObject *parent)
    : QObject(parent), m_app(app), m_themes(themes), m_message(std::move(message))
{
}

PreferenceMenus::~PreferenceMenus() = default;

void PreferenceMenus::configureMenus()
{
    MenuRegistry &menus = m_app.menus();
    // The tool-tip command is installed even without master data, as its handler looks for the
    // store at each click. The submenus are filled from the store and have to wait for a later
    // call.
    menus.setCommand(MenuItem::mnuQMKGPShowToolTips,
                     [this](QAction *item) { toggleShowToolTips(item); });
    if (!m_app.masterData())
        return;
    rebuildBackgroundMenu(Background::Board);
    rebuildBackgroundMenu(Background::Notes);
    refreshThemesMenu();
}

QList<QAction *> PreferenceMenus::themeItems() const
{
    QList<QAction *> items;
    if (QMenu *menu = m_app.menus().submenu(MenuItem::mnuQMKGThemes)) {
        for (QAction *action : menu->actions()) {
            if (action->property(kThemeItemProperty).toBool())
                items << action;
        }
    }
    return items;
}

void PreferenceMenus::refreshThemesMenu()
{
    QMenu *menu = m_app.menus().submenu(MenuItem::mnuQMKGThemes);
    MasterData *store = m_app.masterData();
    if (!menu || !store)
        return;
    // themeItems() returns a list of its own, so removing actions from the menu does not disturb
    // the loop. The deletion is deferred because this can run inside the triggered signal of one
    // of these items (selectTheme, then chooseTheme, then here), and the sender must outlive its
    // signal.
    for (QAction *item : themeItems()) {
        menu->removeAction(item);
        item->deleteLater();
    }
    if (!m_themesDivider) {
        // The fixed items end with a divider of ours; the themes follow it.
        m_themesDivider = menu->addSeparator();
        m_themesDivider->setObjectName(QStringLiteral("themesDivider"));
    }
    m_themesForMenu.release();
    // A failed read is only logged; the items are then built from whatever the list holds.
    if (!records<MasterTheme>(*store).retainAll(m_themesForMenu))
        logLine("Error: %s", "the themes of the Themes menu could not be read");
    // Sorting must come before the tags are given out, since a tag is the theme's index in the
    // sorted list: the second title gets tag 1, and selectTheme(1) reads m_themesForMenu[1].
    MasterOrdering::sortByTitle(m_themesForMenu);
    const QString current = m_themes.currentThemeUUID();
    for (std::size_t i = 0; i < m_themesForMenu.size(); ++i) {
        const std::shared_ptr<MasterTheme> &theme = m_themesForMenu[i];
        QAction *item = menu->addAction(theme->title());
        const int tag = int(i);
        item->setData(tag);
        item->setProperty(kThemeItemProperty, true);
        item->setCheckable(true);
        item->setChecked(theme->masterThemeUUID() == current);
        connect(item, &QAction::triggered, this, [this, tag] { selectTheme(tag); });
    }
}

void PreferenceMenus::selectTheme(int tag)
{
    // The negative case is tested first, because the cast to size_t would turn -1 into a huge
    // number.
    if (tag < 0 || std::size_t(tag) >= m_themesForMenu.size())
        return;
    chooseTheme(m_themesForMenu[std::size_t(tag)]->masterThemeUUID());
}

bool PreferenceMenus::chooseTheme(const QString &themeUUID)
{
    MasterData *store = m_app.masterData();
    if (!store || themeUUID.isEmpty())
        return false;
    // Nothing is reloaded or announced until the setting is stored, so a failed save leaves the
    // running theme as it was.
    if (!store->saveMasterSettingValue(themeUUID, kCurrentTheme))
        return false;
    // The applier is reloaded before the menu is rebuilt, because refreshThemesMenu takes the
    // theme to check from it.
    m_themes.refreshMasterTheme();
    NotificationCenter::shared().post(Notice::ThemeChanged);
    refreshThemesMenu();
    return true;
}

std::shared_ptr<MasterTheme> PreferenceMenus::currentTheme() const
{
    MasterData *store = m_app.masterData();
    // Null both while the master data is closed and while no theme is current; callers have to
    // test for it.
    if (!store || m_themes.currentThemeUUID().isEmpty())
        return nullptr;
    return records<MasterTheme>(*store).getForUUID(m_themes.currentThemeUUID());
}

QMenu *PreferenceMenus::backgroundMenu(Background which) const
{
    return m_app.menus().submenu(backgroundItem(which));
}

void PreferenceMenus::rebuildBackgroundMenu(Background which)
{
    const std::shared_ptr<MasterTheme> theme = currentTheme();
    // Without a theme, -1 equals no style number, so no item is checked. A stored style outside 0
    // to 3 has the same effect.
    const qint64 current = !theme ? -1
                           : which == Background::Board ? theme->boardBackgroundStyle()
                                                        : theme->notesBackgroundStyle();
    auto menu = std::make_unique<QMenu>();
    for (int style = 0; style < kBackgroundStyles; ++style) {
        QAction *item = menu->addAction(localizedString(QString::fromLatin1(kStyles[style].titleKey)));
        item->setData(style);
        item->setCheckable(true);
        item->setChecked(style == current);
        connect(item, &QAction::triggered, this,
                [this, which, style] { selectBackground(which, style); });
    }
    m_app.menus().replaceSubmenu(backgroundItem(which), std::move(menu));
}

QByteArray PreferenceMenus::backgroundPicture(int style)
{
    // Style 0 has no picture name, and a number outside the table must not index it; both end here
    // with a null array.
    if (style < 1 || style >= kBackgroundStyles)
        return QByteArray();
    // The resources must be registered before a ":/" path can be opened.
    registerPlatformResources();
    QFile file(QStringLiteral(":/images/themes/%1.tiff").arg(QLatin1String(kStyles[style].picture)));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool PreferenceMenus::selectBackground(Background which, int style)
{
    const std::shared_ptr<MasterTheme> theme = currentTheme();
    if (!theme)
        return false;
    if (which == Background::Board)
        theme->setBoardBackgroundStyle(style);
    else
        theme->setNotesBackgroundStyle(style);
    ChangeContext none;
    bool written = theme->save(none);
    // The picture follows only once the style itself is saved. Style 0 passes a null array, style
    // 3 the bytes of the chalkboard picture; the result then depends on the picture's save as
    // well.
    if (written && style >= 0 && style < kBackgroundStyles) {
        const QByteArray picture = backgroundPicture(style);
        written = which == Background::Board ? theme->saveBoardBackgroundImage(picture)
                                             : theme->saveNotesBackgroundImage(picture);
    }
    // This runs after a failed write too. A checkable action flips its own mark when clicked and
    // the items form no exclusive group, so the rebuild is what leaves a single mark, on the
    // theme's style.
    rebuildBackgroundMenu(which);
    NotificationCenter::shared().post(Notice::ThemeChanged);
    return written;
}

void PreferenceMenus::toggleShowToolTips(QAction *item)
{
    MasterData *store = m_app.masterData();
    if (!store)
        return;
    bool ok = false;
    const QString value = store->masterSettingValueForKey(kShowToolTips, &ok);
    // A failed read must stop here, or it would pass for a value other than "Y" and switch the
    // tool tips on.
    if (!ok)
        return;
    // Anything but "Y" counts as off: "N" or an empty value becomes "Y", and "Y" becomes "N".
    const bool on = value != QLatin1String("Y");
    const bool saved =
        store->saveMasterSettingValue(on ? QStringLiteral("Y") : QStringLiteral("N"), kShowToolTips);
    m_themes.showToolTipsChanged();
    if (!saved)
        return;
    if (item)
        item->setChecked(on);
    if (m_message)
        m_message(localizedString(QStringLiteral("CHANGEDTOOLTIPS")),
                  localizedString(QStringLiteral("CLOSEANDOPENPROJECT")));
}
