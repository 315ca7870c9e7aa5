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
