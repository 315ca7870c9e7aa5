/*
 * Hands a text field's mouse events to its delegate so that the field can act as a drag handle.
 */
#include "DraggingCustomTextField.h"

#include <QMouseEvent>

DraggingCustomTextField::DraggingCustomTextField(QWidget *parent)
    : CustomTextField(parent)
{
    setCursor(Qt::ArrowCursor);
    setMouseTracking(true);
}

void DraggingCustomTextField::mousePressEvent(QMouseEvent *event)
{
    CustomTextField::mousePressEvent(event);
    if (delegate())
        delegate()->mouseDownFrom(event, this);
}

void DraggingCustomTextField::mouseMoveEvent(QMouseEvent *event)
{
    // Moves without the left button are left to the parent. Drags are not passed to the base
    // class, so its own move handling does not run.
    if (!(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    event->accept();
    if (delegate())
        delegate()->mouseDraggedFrom(event, this);
}

void DraggingCustomTextField::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (delegate())
        delegate()->mouseUpFrom(event, this);
}
