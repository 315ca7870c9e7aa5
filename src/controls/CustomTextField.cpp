#include "CustomTextField.h"

#include <QFocusEvent>
#include <QMouseEvent>

CustomTextField::CustomTextField(QWidget *parent)
    : QLineEdit(parent)
{
    // Clicks do not focus the field; the owner does when it wants editing.
    setFocusPolicy(Qt::TabFocus);
}

void CustomTextField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (!text().isEmpty() && selectedText().size() == text().size()) {
        deselect();
        setCursorPosition(int(text().size()));
    }
    if (m_delegate)
        m_delegate->customTextFieldBecameFirstResponder(this);
}

void CustomTextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (m_delegate)
        m_delegate->customTextFieldDidResignFirstResponder(this);
}

void CustomTextField::mousePressEvent(QMouseEvent *event)
{
    if (hasFocus()) {
        QLineEdit::mousePressEvent(event);  // being edited: the click places the cursor
        return;
    }
    event->accept();
    m_clickCount = m_clicks.press(event->globalPosition().toPoint());
    if (!m_delegate)
        return;
    if (!m_selectable)
        m_delegate->customTextFieldBecameFirstResponder(this);
    m_delegate->userClicked(this);
}

void CustomTextField::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (hasFocus()) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    mousePressEvent(event);
}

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
