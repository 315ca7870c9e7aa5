#pragma once

#include "document/menus/MenuRules.h"

#include <QStringList>

#include <vector>

class MenuRegistry;
class QMenu;
class Story;

// Sets the states of one configuration pass on the application's shared
// actions: visibility, check marks, titles and enabled states, leaving what the
// pass does not answer. The items it disables are added to disabled, when
// given, so that their owners' answers cannot enable them again. Assumes the
// registry validates its items next (validateAll): a command, check or list
// item the pass enables is left for that validation to set.
void applyMenuStates(MenuRegistry &menus, const std::vector<MenuRules::ItemState> &items,
                     std::vector<MenuItem> *disabled = nullptr);

// The project file as its connection has seen it, for menus built from its
// records: the stamp changes with every write through the connection (an
// edit, an undo, a rolled-back attempt) and with every commit of another
// connection that this one has read since. Equal stamps of one project: the
// records read the same as when the menu was built.
struct ProjectStamp {
    const Story *project = nullptr;
    qint64 changes = 0;
    unsigned dataVersion = 0;
    bool operator==(const ProjectStamp &) const = default;
};
// The project's stamp now; project nullptr: the stamp of no project.
ProjectStamp projectStamp(const Story *project);

// Whether the registry still hangs menu on the item and its entries (separators
// left out) carry these titles in order: a rebuild would make the same submenu,
// whose entries' tags then index the rebuilt list as before.
bool showsEntries(const MenuRegistry &menus, MenuItem item, const QMenu *menu,
                  const QStringList &titles);
