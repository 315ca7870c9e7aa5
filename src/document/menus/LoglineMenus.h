#pragma once

#include "core/RecordAccessor.h"
#include "records/project/Logline.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class MenuRegistry;
class QMenu;
class Story;
class StoryMenuRows;

// The loglines menus of a project window: the Story menu's My Other Loglines
// submenu and the pop-up of the toolbar's and the title pane's loglines
// buttons. Both list the shown story's loglines that are not current, in text
// order without regard to case; an entry's tag is its logline's index in the
// list kept here, which holds those records until the next rebuild.
class LoglineMenus
{
public:
    // A logline entry was chosen (its tag), or a command of the pop-up: the
    // kinds 1 to 4 add a logline, 5 deletes the current one.
    using Chosen = std::function<void(int tag)>;
    static constexpr int kDeleteCurrent = 5;

    LoglineMenus(MenuRegistry &menus, Chosen logline, Chosen command);

    // Reads the shown story's loglines anew and hangs a new submenu on the
    // Story menu. project nullptr: an empty one. False when the loglines could
    // not be read (the submenu is then empty). Nothing is read while the
    // submenu hangs there for the same story and rows hold the loglines
    // unchanged since its read.
    bool rebuild(Story *project, Story *shown, StoryMenuRows *rows);
    // Gives the records back, before the project closes.
    void release();
    // The logline behind a tag; nullptr outside the list.
    Logline *loglineForTag(int tag) const;
    QMenu *submenu() const { return m_submenu; }
    // The pop-up: My other loglines (a submenu of the same entries), the four
    // add entries, and the delete entry when there is another logline.
    std::unique_ptr<QMenu> popUpMenu() const;

private:
    // The entries' titles, in the order of the loglines held.
    QStringList entryTitles() const;

    MenuRegistry &m_menus;
    Chosen m_logline;
    Chosen m_command;
    RecordList<Logline> m_loglines;
    QPointer<QMenu> m_submenu;
    // The story the submenu was read for, when its read succeeded.
    const Story *m_builtForShown = nullptr;
};
