/*
 * Puts computed states on the registry's shared actions and builds submenus whose entries carry an
 * index tag. The pass walks a vector in which a state's position is the number of its menu item.
 * The submenu functions first decide whether what hangs on an item can stay, and only otherwise
 * build and hang a new menu. A tag is the title's index, so it finds the right record only while
 * the caller's list keeps the order of the titles.
 */
#include "MenuStates.h"

#include "app/MenuRegistry.h"

#include <QAction>
#include <QMenu>

#include <memory>

namespace {

// Whether the registry's validation sets the item's enabled state: its
// commands, check and list items.
bool validatedByRegistry(MenuItem item)
{
    const MenuRegistry::Kind kind = MenuRegistry::info(item).kind;
    return kind == MenuRegistry::Kind::Command || kind == MenuRegistry::Kind::Check
           || kind == MenuRegistry::Kind::List;
}

} // namespace

void applyMenuStates(MenuRegistry &menus, const std::vector<MenuRules::ItemState> &items,
                     std::vector<MenuItem> *disabled)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The vector has to be in MenuItem order. An item without an action is skipped, so it is
        // not added to disabled either.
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
        // An enabled validated item takes the state its owner answers at the
        // validation that follows the pass; setting it here first would only
        // flip it back and forth.
        if (!item.enabled || (*item.enabled && validatedByRegistry(MenuItem(i))))
            continue;
        action->setEnabled(*item.enabled);
        if (!*item.enabled && disabled)
            disabled->push_back(MenuItem(i));
    }
}

bool showsEntries(const MenuRegistry &menus, MenuItem item, const QMenu *menu,
                  const QStringList &titles)
{
    if (!menu || menus.submenu(item) != menu)
        return false;
    QStringList shown;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            shown << action->text();
    }
    return shown == titles;
}

bool showsCurrentList(const MenuRegistry &menus, MenuItem item, const QMenu *submenu,
                      const StoryMenuRows *rows, StoryMenuRows::List list)
{
    // No titles are compared here: the stale mark stands for the contents, so the rows must be
    // marked read after the read that filled submenu.
    return rows && !rows->isStale(list) && submenu && menus.submenu(item) == submenu;
}

void hangTaggedEntries(MenuRegistry &menus, MenuItem item, QPointer<QMenu> &submenu,
                       const QString &objectName, const QStringList &titles,
                       const std::function<void(int tag)> &chosen)
{
    if (showsEntries(menus, item, submenu, titles))
        return;                         // the same entries: the submenu stays
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(objectName);
    addTaggedEntries(*menu, titles, chosen);
    // The pointer is taken before the move empties menu. As a QPointer it becomes null by itself
    // once that menu is destroyed.
    submenu = menu.get();
    menus.replaceSubmenu(item, std::move(menu));
}

QAction *addTaggedEntry(QMenu &menu, const QString &title, int tag, std::function<void()> chosen)
{
    QAction *entry = menu.addAction(title);
    entry->setData(tag);
    QObject::connect(entry, &QAction::triggered, entry, [chosen = std::move(chosen)] {
        if (chosen)
            chosen();
    });
    return entry;
}

void addTaggedEntries(QMenu &menu, const QStringList &titles,
                      const std::function<void(int tag)> &chosen)
{
    for (int tag = 0; tag < titles.size(); ++tag) {
        // The tag and the function are captured by value, because an entry is chosen long after
        // this loop and its arguments are gone.
        addTaggedEntry(menu, titles[tag], tag, [chosen, tag] {
            if (chosen)
                chosen(tag);
        });
    }
}
