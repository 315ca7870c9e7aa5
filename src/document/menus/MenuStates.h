#pragma once

#include "document/menus/MenuRules.h"

#include <vector>

class MenuRegistry;

// Sets the states of one configuration pass on the application's shared
// actions: visibility, check marks, titles and enabled states, leaving what the
// pass does not answer. The items it disables are added to disabled, when
// given, so that their owners' answers cannot enable them again.
void applyMenuStates(MenuRegistry &menus, const std::vector<MenuRules::ItemState> &items,
                     std::vector<MenuItem> *disabled = nullptr);
