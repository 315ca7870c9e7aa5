#pragma once

#include "document/menus/MenuRules.h"

#include <QStringList>

#include <vector>

class MenuRegistry;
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
