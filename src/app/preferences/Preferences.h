#pragma once

#include "platform/DeleteLater.h"
#include "platform/MenuItem.h"

#include <QObject>
#include <QString>

#include <functional>
#include <list>
#include <memory>

class AppDelegate;
class ConvertVersion3FileWindow;
class PreferenceListWindow;
class ThemesManagementWindow;
class BeatSheetStylesWindow;
class ProjectSession;
class PreferenceMenus;
class QWidget;
class Story;
class ThemeApplier;

// The application's preferences: the theme appliers of the current theme,
// the preference menus and the commands that open the preference windows.
// One for the application, made by the shell that opens project windows.
class Preferences final : public QObject
{
    Q_OBJECT

public:
    // A modal message to the user (title, message).
    using MessagePresenter = std::function<void(const QString &title, const QString &message)>;
    Preferences(AppDelegate &app, MessagePresenter message, QObject *parent = nullptr);
    ~Preferences() override;

    // Installs the appliers and the commands and, once the master data is open,
    // loads the current theme and builds the menus. Safe to call again.
    void install();

    ThemeApplier &themes() const { return *m_themes; }
    PreferenceMenus &menus() const { return *m_menus; }
    AppDelegate &app() const { return m_app; }

    // File > Convert Previous-Version File: opens the conversion window, or
    // brings the open one forward; nothing while the master data is not open.
    void convertV3File();
    ConvertVersion3FileWindow *convertWindow() const { return m_convertWindow.get(); }

    // The list preferences window of a list type (the tag of its menu item):
    // the master file's list, or the project's of the session, over window.
    // Each list opens a window of its own; asking for an open list brings its
    // window forward. (The project's scene colour codes are not modal, so
    // other lists can be asked for while they are open.)
    void manageGlobalList(int listType);
    void manageProjectList(int listType, ProjectSession &session, QWidget *window);
    // The list window opened last that is still open, or that of the list type.
    PreferenceListWindow *listWindow() const;
    PreferenceListWindow *listWindow(int listType) const;
    // Closes the list windows and the style editor of the session's project,
    // before the session goes.
    void closeProjectList(const ProjectSession &session);

    // Manage Themes: opens the theme manager, or brings it forward.
    void manageThemes();
    ThemesManagementWindow *themesWindow() const { return m_themesWindow.get(); }

    // The global beat-sheet styles: opens the style editor, or brings it forward.
    void manageGlobalBeatSheetStyles();
    // The project's beat-sheet styles of the session, over window; thisStory is
    // the story the window shows. One style editor is open at a time.
    void manageProjectBeatSheetStyles(ProjectSession &session, Story &thisStory, QWidget *window);
    BeatSheetStylesWindow *stylesWindow() const { return m_stylesWindow.get(); }

    // Whether the menu item stands under the head item (its submenus included).
    static bool isUnder(MenuItem item, MenuItem head);

private:
    // A master file made by the first-run set-up comes after install(): the
    // theme and the menus that list its themes and backgrounds are read then.
    void masterDataReady();

    // Brings the held window forward, or makes it with the master data (nothing
    // while the master data is not open) and shows it; it goes when it closes.
    template <class Window, class Make>
    void openOnce(std::unique_ptr<Window, DeleteLater> &held, Make make);
    // The same for the list of the type in the scope's session (none: the master list).
    template <class Make>
    void openList(int listType, const ProjectSession *session, Make make);

    AppDelegate &m_app;
    MessagePresenter m_message;
    std::unique_ptr<ThemeApplier> m_themes;
    std::unique_ptr<PreferenceMenus> m_menus;
    std::unique_ptr<ConvertVersion3FileWindow, DeleteLater> m_convertWindow;
    // The list windows in the order they were opened, empty once closed; a
    // list keeps its slot's place while its window is open.
    std::list<std::unique_ptr<PreferenceListWindow, DeleteLater>> m_listWindows;
    std::unique_ptr<ThemesManagementWindow, DeleteLater> m_themesWindow;
    std::unique_ptr<BeatSheetStylesWindow, DeleteLater> m_stylesWindow;
};
