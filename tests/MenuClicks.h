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
inline void clickMenuBarSubmenuItem(QWidget *window, QAction *item)
{
    ASSERT_NE(item, nullptr);
    QMenuBar *bar = window->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    QAction *heading = nullptr;
    QList<QAction *> path;
    for (QAction *action : bar->actions()) {
        if (!heading && action->menu() && submenusTo(action->menu(), item, path))
            heading = action;
    }
    ASSERT_NE(heading, nullptr) << item->text().toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(heading).center());
    QMenu *menu = heading->menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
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
