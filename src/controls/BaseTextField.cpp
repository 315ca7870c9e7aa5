/*
 * Hands clicks counted by the base class to a handler, if one is set, and keeps the background
 * colour in the palette.
 */
#include "BaseTextField.h"

#include "platform/LogSink.h"

#include <QKeyEvent>
#include <QPalette>

BaseTextField::BaseTextField(QWidget *parent)
    : ClickableLineEdit(parent)
{
}

QColor BaseTextField::backgroundColor() const
{
    return palette().color(QPalette::Base);
}

void BaseTextField::setBackgroundColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

void BaseTextField::focusInEvent(QFocusEvent *event)
{
    logLine("become");
    ClickableLineEdit::focusInEvent(event);
}

void BaseTextField::reportClick()
{
    if (m_userClicked)
        m_userClicked(this);
}

void BaseTextField::keyReleaseEvent(QKeyEvent *event)
{
    // Accepting the event without passing it on keeps the release from reaching the parent widget.
    event->accept();
}
