#pragma once

#include "core/RecordAccessor.h"
#include "master/MasterTheme.h"

#include <QObject>
#include <QString>

#include <functional>

class AppDelegate;
class QAction;
class QMenu;
class ThemeApplier;

// The application side of the preference menus: the Themes submenu (its fixed
// items, then one item per theme by title), the board and notes background
// submenus, the tool-tip toggle and the choice of a theme. The menus are
// shared by every window; their items act on the master data and the current
// theme, and every window recolours on Notice::ThemeChanged. None of
// these changes is undone.
class PreferenceMenus final : public QObject
{
    Q_OBJECT

public:
    enum class Background { Board, Notes };
    static constexpr int kBackgroundStyles = 4;    // none, cork, white cork, chalkboard

    // message shows a modal message alert (title, message).
    using MessagePresenter = std::function<void(const QString &title, const QString &message)>;
    PreferenceMenus(AppDelegate &app, ThemeApplier &themes, MessagePresenter message,
                    QObject *parent = nullptr);
    ~PreferenceMenus() override;

    // Builds the submenus from the master data and installs the commands;
    // nothing while the master data is not open.
    void configureMenus();

    // Rebuilds the themes' items after the fixed items: every live theme by
    // title ignoring case, its tag its index, the current one checked.
    void refreshThemesMenu();
    const RecordList<MasterTheme> &themesForMenu() const { return m_themesForMenu; }
    // The items after the fixed ones, in menu order.
    QList<QAction *> themeItems() const;

    // Makes the theme current (saved in "QMKCurrentMasterTheme"), loads it,
    // posts Notice::ThemeChanged and rebuilds the themes' items. False,
    // with nothing changed, for a UUID that names no theme of the menu or when
    // the setting could not be saved.
    bool chooseTheme(const QString &themeUUID);
    void selectTheme(int tag);

    // The background submenu, built anew: the four styles, the current
    // theme's style checked.
    QMenu *backgroundMenu(Background which) const;
    // Stores the style in the current theme with its picture (none for style
    // 0, the resource's TIFF bytes otherwise), rebuilds the submenu and posts
    // Notice::ThemeChanged so that the boards redraw. Another style leaves
    // the picture alone. False when the theme could not be written.
    bool selectBackground(Background which, int style);

    // Toggles "QMKShowToolTips" ("Y" / "N") and tells the user that the change
    // shows once the project is opened again.
    void toggleShowToolTips(QAction *item);

    // The TIFF bytes of a background style's picture; null for style 0.
    static QByteArray backgroundPicture(int style);

private:
    void rebuildBackgroundMenu(Background which);
    std::shared_ptr<MasterTheme> currentTheme() const;

    AppDelegate &m_app;
    ThemeApplier &m_themes;
    MessagePresenter m_message;
    RecordList<MasterTheme> m_themesForMenu;
    QAction *m_themesDivider = nullptr;     // ends the fixed items of the Themes submenu
};
