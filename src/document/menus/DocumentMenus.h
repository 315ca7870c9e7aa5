#pragma once

#include "app/MenuRegistry.h"
#include "document/menus/MenuRules.h"
#include "document/menus/TypeMenus.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BeatAreaCommands;
class BeatSheetMenus;
class Document;
class LoglineMenus;
class MenuPassCache;
class ProjectSession;
class QAction;
class QMenu;
class QWidget;
class StoryMenuRows;

// The menus of one project window: the menu answers of its sections in the
// order they are asked, the configuration pass that sets the menu and toolbar
// items for what the window shows, the Story menu's type, logline and
// beat-sheet submenus, and the toolbar's pop-up menus while one is open.
class DocumentMenus final : public QObject
{
    Q_OBJECT

public:
    struct Hooks {
        std::function<BeatAreaCommands *()> beatArea;   // none without a laid-out project
        std::function<bool()> syncRuns;                 // a publish or download goes on
        std::function<bool()> resignFocus;              // ends the edit in progress
    };
    DocumentMenus(Document &document, Hooks hooks);
    ~DocumentMenus() override;

    // Registers the menu answers of a section of the window: they are asked
    // first while the keyboard focus is inside root (the innermost section's,
    // when roots nest). An owner without a widget (root nullptr) is asked
    // whenever the window is key, after the focused section and before the
    // document's own answers. A section whose root is gone is not asked.
    // The answers must be removed before they go.
    void addSection(QWidget *root, const MenuAnswers *answers);
    void removeSection(const MenuAnswers *answers);
    // The items refused now, the focused section, the owners without a
    // widget, then last.
    std::vector<const MenuAnswers *> answerChain(const MenuAnswers &last) const;

    // Whether the window shows a laid-out project (not the start page).
    void setProjectShown(bool shown) { m_projectShown = shown; }
    bool projectShown() const { return m_projectShown; }
    // Sets the menu and toolbar items for what the key window shows: a project
    // when projectShown, else the start page. The items this pass disables
    // stay disabled until the next pass.
    void configure(bool projectShown);
    void configure() { configure(m_projectShown); }
    // The loglines menus of the shown story, built again by a configuration
    // pass after their rows changed.
    void configureLoglines();
    // Follows the rows of the project's Story menu lists from now on, in
    // every change of the session: a change they show configures the menus
    // again, if the window shows the project. Until then, and after
    // release(), every pass reads its lists anew.
    void follow(ProjectSession &session);
    // Checks the notes layout menu item of the layout on show.
    static void checkNotesLayout(int code);
    // What the menu and toolbar rules read of the window now.
    MenuRules::State state(bool projectShown) const;
    bool toolbarItemEnabled(ToolbarItem item) const;
    bool toolbarDropEnabled(ToolbarItem item) const;
    // Gives the project's records back and stops following its rows, before
    // it closes.
    void release();

    TypeMenus &typeMenus() const { return *m_typeMenus; }
    // What an entry of a type submenu runs: the window's first table that
    // answers the entries of its submenu adds an object of the type the tag
    // names, once the edit in progress ended. A tag outside the list, or naming
    // a type deleted since, adds nothing.
    void chooseType(TypeMenus::Family family, int tag) const;
    LoglineMenus &loglineMenus() const { return *m_loglineMenus; }
    BeatSheetMenus &beatSheetMenus() const { return *m_beatSheetMenus; }

    // The toolbar's beats and series pop-up menus, built anew at each request.
    std::unique_ptr<QMenu> beatsPopUp() const;
    std::unique_ptr<QMenu> seriesPopUp() const;
    // Opens a pop-up menu under the toolbar button of item (at the mouse
    // without one), kept until the next; an empty menu is not opened.
    void popUp(std::unique_ptr<QMenu> menu, QAction *item);
    void popUpAt(std::unique_ptr<QMenu> menu, const QPoint &position);

private:
    struct Section {
        QPointer<QWidget> root;
        bool hasRoot = false;
        const MenuAnswers *answers = nullptr;
    };

    Document &m_document;
    Hooks m_hooks;
    bool m_projectShown = false;
    std::vector<Section> m_sections;
    // The items the last configuration pass disabled, and those refused now:
    // asked first, so that no other owner enables them.
    std::vector<MenuItem> m_configuredOff;
    mutable MenuAnswers m_vetoes;
    MenuAnswers m_toolbarAnswers;       // the toolbar items that pop these menus up
    // What a configuration pass read of the window, for its toolbar items.
    std::optional<MenuRules::State> m_passState;
    std::unique_ptr<StoryMenuRows> m_rows;  // of the project followed
    std::unique_ptr<TypeMenus> m_typeMenus;
    std::unique_ptr<MenuPassCache> m_passCache;
    std::unique_ptr<LoglineMenus> m_loglineMenus;
    std::unique_ptr<BeatSheetMenus> m_beatSheetMenus;
    std::unique_ptr<QMenu> m_popUp;     // the last pop-up menu opened
};
