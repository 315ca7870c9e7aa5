#pragma once

#include "document/menus/MenuRules.h"
#include "viewmodels/menus/StoryMenuRows.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

class MenuRegistry;
class QAction;
class QMenu;

// Sets the states of one configuration pass on the application's shared
// actions: visibility, check marks, titles and enabled states, leaving what the
// pass does not answer. The items it disables are added to disabled, when
// given, so that their owners' answers cannot enable them again. Assumes the
// registry validates its items next (validateAll): a command, check or list
// item the pass enables is left for that validation to set.
void applyMenuStates(MenuRegistry &menus, const std::vector<MenuRules::ItemState> &items,
                     std::vector<MenuItem> *disabled = nullptr);

// Whether the registry still hangs menu on the item and its entries (separators
// left out) carry these titles in order: a rebuild would make the same submenu,
// whose entries' tags then index the rebuilt list as before.
bool showsEntries(const MenuRegistry &menus, MenuItem item, const QMenu *menu,
                  const QStringList &titles);

// Whether submenu still shows the story list as it stands: the registry hangs
// it on item, and the list's rows have not changed since they were read for
// it. False without rows (no project window to follow the list).
bool showsCurrentList(const MenuRegistry &menus, MenuItem item, const QMenu *submenu,
                      const StoryMenuRows *rows, StoryMenuRows::List list);

// Hangs on item a new submenu named objectName of one entry per title (see
// addTaggedEntries), unless submenu already shows these titles there
// (showsEntries); submenu is then the one the registry shows.
void hangTaggedEntries(MenuRegistry &menus, MenuItem item, QPointer<QMenu> &submenu,
                       const QString &objectName, const QStringList &titles,
                       const std::function<void(int tag)> &chosen);

// An entry of menu that carries tag as its data; choosing it calls chosen,
// when there is one.
QAction *addTaggedEntry(QMenu &menu, const QString &title, int tag, std::function<void()> chosen);
// One entry per title, tagged with its index, choosing which calls chosen(tag).
void addTaggedEntries(QMenu &menu, const QStringList &titles,
                      const std::function<void(int tag)> &chosen);
