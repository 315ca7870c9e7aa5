#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

// The writer's click on the window's menu bar, on the menu that holds item,
// then on item in the open menu. The focus stays where it was, as it does for
// a writer who picks a menu item.
inline void clickMenuBarItem(QWidget *window, QAction *item)
{
    ASSERT_NE(item, nullptr);
    QMenuBar *bar = window->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    QAction *heading = nullptr;
    for (QAction *action : bar->actions()) {
        if (action->menu() && action->menu()->actions().contains(item))
            heading = action;
    }
    ASSERT_NE(heading, nullptr) << item->text().toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(heading).center());
    QMenu *menu = heading->menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    ASSERT_TRUE(item->isEnabled()) << item->text().toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

// The submenu items from menu down to the menu that holds item; false when
// item is in none of them.
inline bool submenusTo(QMenu *menu, QAction *item, QList<QAction *> &path)
{
    for (QAction *action : menu->actions()) {
        if (action == item)
            return true;
        if (action->menu()) {
            path << action;
            if (submenusTo(action->menu(), item, path))
                return true;
            path.removeLast();
        }
    }
    return false;
}

// The writer's click on the window's menu bar, through the submenus that lead
// to item (Preferences > Themes > a theme, say), then on item.
// The writer's click on the heading of the menu bar whose menu leads to item; path: the
// submenus on the way. The menu shown, or nullptr when no heading leads to item.
inline QMenu *clickMenuBarHeadingTo(QMenuBar *bar, QAction *item, QList<QAction *> &path)
{
    QAction *heading = nullptr;
    for (QAction *action : bar->actions()) {
        if (!heading && action->menu() && submenusTo(action->menu(), item, path))
            heading = action;
    }
    if (!heading)
        return nullptr;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(heading).center());
    QMenu *menu = heading->menu();
    return QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
}

inline void clickMenuBarSubmenuItem(QWidget *window, QAction *item)
{
    ASSERT_NE(item, nullptr);
    QMenuBar *bar = window->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    QList<QAction *> path;
    QMenu *menu = clickMenuBarHeadingTo(bar, item, path);
    ASSERT_NE(menu, nullptr) << item->text().toStdString();
    for (QAction *submenu : path) {
        const QPoint at = menu->actionGeometry(submenu).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, {}, at);
        menu = submenu->menu();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << submenu->text().toStdString();
    }
    ASSERT_TRUE(item->isEnabled()) << item->text().toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}
