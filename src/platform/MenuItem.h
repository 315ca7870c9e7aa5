#pragma once

#include <cstddef>
#include <iterator>

// Every item of the application's menu bar, in menu order, as menuItems.def lists
// them. Code names an item by its value; the item's name text is only what Qt's
// objectName carries and the key of its title in the string table, and no code
// tells items apart by it.
enum class MenuItem : int {
#define QM_MENU(name, outlet) name,
#define QM_MENU_ITEM(name, parent, kind, tag, settingKey, checkedValue, outlet) name,
#include "platform/menuItems.def"
};

namespace MenuItems {

namespace detail {
inline constexpr const char *kNames[] = {
#define QM_MENU(name, outlet) #name,
#define QM_MENU_ITEM(name, parent, kind, tag, settingKey, checkedValue, outlet) #name,
#include "platform/menuItems.def"
};
} // namespace detail

inline constexpr int kCount = int(std::size(detail::kNames));

// The item's outlet name (ours for the few items that no outlet names): the
// objectName of its action and of its submenu.
constexpr const char *outletName(MenuItem item)
{
    return detail::kNames[std::size_t(item)];
}

// The string-table key of the item's title: titles are keyed by outlet name.
constexpr const char *titleKey(MenuItem item)
{
    return outletName(item);
}

} // namespace MenuItems
