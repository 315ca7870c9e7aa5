/*
 * Content-level popovers get a main window's central widget, otherwise the window itself, or null
 * once it is gone.
 */
#include "views/fullviews/FullViewHost.h"

#include <QMainWindow>

QWidget *FullViewHost::contentWidget() const
{
    auto *main = qobject_cast<QMainWindow *>(m_window.data());
    return main && main->centralWidget() ? main->centralWidget() : m_window.data();
}
