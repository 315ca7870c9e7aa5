#pragma once

#include "core/RecordAccessor.h"
#include "records/beatsheets/BeatSheetStyle.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class MenuRegistry;
class QMenu;
class Story;
class StoryMenuRows;

// The Story menu's New Blank Beat Sheet submenu and the toolbar's beats and
// series pop-up menus. The submenu lists the project's live beat-sheet styles
// by title; an entry's tag is the index of its style in the list kept here,
// which holds its records until the next rebuild.
class BeatSheetMenus
{
public:
    // The commands the entries give; addBlank takes a style tag, or kCurrentStyle.
    struct Commands {
        std::function<void(int tag)> addBlank;
        std::function<void()> copy;
        std::function<void()> deleteCurrent;
        std::function<void()> addGroup;
        std::function<void()> addStory;
        std::function<void()> deleteGroup;
    };
    // The pop-up's blank entry: a beat sheet of the current one's style.
    static constexpr int kCurrentStyle = -1;

    BeatSheetMenus(MenuRegistry &menus, Commands commands);

    // Reads the live styles anew and hangs a new submenu on the New Blank Beat
    // Sheet item; project nullptr: an empty submenu. False when the styles
    // could not be read (the submenu is then empty). Nothing is read while the
    // submenu hangs there and rows hold the styles unchanged since its read.
    bool rebuild(Story *project, StoryMenuRows *rows);
    void releaseStyles()
    {
        m_read = false;
        m_styles.release();
    }
    // The style behind a tag: "" when the tag is outside the list or the style
    // was deleted after the menu was built.
    QString styleUUIDForTag(int tag) const;
    // What a New Blank Beat Sheet entry's tag asks for: its style, "" for the
    // current beat sheet's (kCurrentStyle), none for a tag outside the list
    // or naming a style deleted since.
    std::optional<QString> styleForTag(int tag) const;
    QMenu *submenu() const { return m_submenu; }

    // The beats button's menu: the blank entry, then copy and delete when shown.
    std::unique_ptr<QMenu> beatsPopUp(bool copyShown, bool deleteShown) const;
    // A series button's menu, with the keys of the story file type: add group,
    // add story, and delete group when shown. Empty for another type.
    std::unique_ptr<QMenu> seriesPopUp(qint64 storyFileType, bool deleteShown) const;

private:
    MenuRegistry &m_menus;
    Commands m_commands;
    RecordList<BeatSheetStyle> m_styles;
    QPointer<QMenu> m_submenu;      // the registry's
    bool m_read = false;            // whether the submenu's read of a project succeeded
};
