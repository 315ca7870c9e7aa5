/*
 * Counts and reports clicks while the field lacks the focus, and otherwise leaves them to
 * QLineEdit.
 */
#include "ClickableLineEdit.h"

#include <QMouseEvent>

ClickableLineEdit::ClickableLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void ClickableLineEdit::mousePressEvent(QMouseEvent *event)
{
    if (hasFocus()) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    event->accept();
    m_clickCount = m_clicks.press(event->globalPosition().toPoint());
    reportClick();
}

void ClickableLineEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (hasFocus()) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    // Qt delivers the second press of a double click as this event, so it is forwarded to be
    // counted.
    mousePressEvent(event);
}
