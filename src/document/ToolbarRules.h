#pragma once

#include "platform/MenuItem.h"
#include "platform/ToolbarItem.h"

#include <QString>

#include <optional>
#include <vector>

// The items of a project window's toolbar for the story on show and the
// signed-in user's standing in the project, in order.
namespace ToolbarRules {

// One item as the toolbar shows it; its row in toolbarItems.def gives the rest.
struct Item {
    ToolbarItem item;
    QString identifier;         // the row's name: the objectName of its action
    QString image;              // empty: the item's own picture
    QString label;              // the string-table key of its label: the row's, or the rules'
    QString overflowTitle;      // the text-only overflow menu's title, when it has one
    std::optional<MenuItem> menuItem;   // the menu item whose command the item gives
};

struct Input {
    qint64 storyFileType = 1;   // 1 single story, 2 TV series, 3 series, 4 novel by chapter
    qint64 projectType = 1;     // 1 movie, 2 one-hour TV, 3 novel, 4 half-hour TV
    QString memberUUID;         // the signed-in user; empty when signed out
    bool showsMainStory = true; // false in a window on a member story
    bool published = false;
    bool userIsWriter = false;
    bool operator==(const Input &) const = default;
};

struct Toolbar {
    std::vector<Item> items;
    int downloadIndex = -1;     // positions of the two sync items, -1 when absent
    int uploadIndex = -1;
    bool showsWritingPartners = false;  // the writing-partner menu item and its divider
    bool checksSharing = false;         // whether the change check runs now
};

inline const QString kFlexibleSpace = QStringLiteral("NSToolbarFlexibleSpaceItem");

Toolbar toolbarFor(const Input &input);

// The menu item that the toolbar item named identifier stands for: an add
// command, or the Story menu's type submenu that the item pops up. None for
// the items with menus or drops of their own (loglines, structure, show/hide,
// full view, sync, holding area, trash), for spaces and for no item's name.
std::optional<MenuItem> menuItemFor(const QString &identifier);

} // namespace ToolbarRules
