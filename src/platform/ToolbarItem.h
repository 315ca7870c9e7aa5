#pragma once

#include "platform/MenuItem.h"

#include <QString>

#include <cstddef>
#include <iterator>
#include <optional>

// Every item a project window's toolbar can show, as toolbarItems.def lists them.
// Code names an item by its value; its name is the objectName of its action.
enum class ToolbarItem : int {
#define QM_TOOLBAR_ITEM(name, titleKey, overflowTitle, kind, menuItem) name,
#include "platform/toolbarItems.def"
};

namespace ToolbarItems {

enum class Kind { Space, Menu, Command, Drop, Own };

struct Info {
    ToolbarItem item;
    const char *name;
    const char *titleKey;
    const char *overflowTitle;          // "" for none
    Kind kind;
    std::optional<MenuItem> menuItem;   // the menu item a Menu item stands for
};

namespace detail {
using enum MenuItem;
inline constexpr std::nullopt_t none = std::nullopt;
inline constexpr Info kItems[] = {
#define QM_TOOLBAR_ITEM(name, titleKey, overflowTitle, kind, menuItem)                 \
    {ToolbarItem::name, #name, titleKey, overflowTitle, Kind::kind,                    \
     std::optional<MenuItem>(menuItem)},
#include "platform/toolbarItems.def"
};
} // namespace detail

inline constexpr int kCount = int(std::size(detail::kItems));

constexpr const Info &info(ToolbarItem item)
{
    return detail::kItems[std::size_t(item)];
}

// The item whose name is name; none for a name of no item.
inline std::optional<ToolbarItem> forName(const QString &name)
{
    for (const Info &row : detail::kItems) {
        if (name == QLatin1String(row.name))
            return row.item;
    }
    return std::nullopt;
}

} // namespace ToolbarItems
