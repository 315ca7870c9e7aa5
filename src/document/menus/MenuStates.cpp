#include "MenuStates.h"

#include "app/MenuRegistry.h"

#include <QAction>

void applyMenuStates(MenuRegistry &menus, const std::vector<MenuRules::ItemState> &items,
                     std::vector<MenuItem> *disabled)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuRules::ItemState &item = items[i];
        QAction *action = menus.action(MenuItem(i));
        if (!action)
            continue;
        if (item.visible)
            action->setVisible(*item.visible);
        if (item.checked)
            action->setChecked(*item.checked);
        if (item.title)
            action->setText(*item.title);
        if (!item.enabled)
            continue;
        action->setEnabled(*item.enabled);
        if (!*item.enabled && disabled)
            disabled->push_back(MenuItem(i));
    }
}
