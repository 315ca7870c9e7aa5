/*
 * Puts the start page in a scroll area under the shared menu bar; the page is made first, since
 * the window's width follows from it.
 */
#include "StartPageWindow.h"

#include "app/MenuRegistry.h"
#include "app/OpenProjectOptionsViewController.h"
#include "platform/StringTable.h"

#include <QMenuBar>
#include <QScrollArea>

StartPageWindow::StartPageWindow(MasterData &store, const MenuRegistry &menus, QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(localizedString(QStringLiteral("APPLICATION_NAME")));
    menus.installMenuBar(menuBar());
    auto *scroll = new QScrollArea(this);
    m_startPage = new OpenProjectOptionsViewController(store, scroll);
    scroll->setWidget(m_startPage);
    // The page keeps the size it gives itself, so one taller than the window scrolls instead of
    // being squeezed.
    scroll->setWidgetResizable(false);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setBackgroundRole(QPalette::Base);
    setCentralWidget(scroll);
    resize(m_startPage->width() + 40, 640);
}
