/*
 * Gives a widget an opaque white background and black text by changing two roles in its own
 * palette.
 */
#include "ShellStyle.h"

#include <QPalette>
#include <QWidget>

namespace ShellStyle {

void setWhiteBackground(QWidget *view)
{
    view->setAutoFillBackground(true);
    QPalette white = view->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    view->setPalette(white);
}

} // namespace ShellStyle
