/*
 * Reports hover to the delegate after the base class has handled the event, and applies an
 * optional cursor.
 */
#include "CustomButton.h"

CustomButton::CustomButton(QWidget *parent)
    : QPushButton(parent)
{
}

// Passing std::nullopt drops the button's own cursor, so the parent's shows again.
void CustomButton::setButtonCursor(std::optional<QCursor> cursor)
{
    m_cursor = std::move(cursor);
    if (m_cursor)
        setCursor(*m_cursor);
    else
        unsetCursor();
}

void CustomButton::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    if (m_delegate)
        m_delegate->customButtonMouseEntered(this);
}

void CustomButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    if (m_delegate)
        m_delegate->customButtonMouseExited(this);
}
