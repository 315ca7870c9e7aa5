#include "BaseTextField.h"

#include "platform/LogSink.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

BaseTextField::BaseTextField(QWidget *parent)
    : QLineEdit(parent)
{
    setFocusPolicy(Qt::TabFocus);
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
    QLineEdit::focusInEvent(event);
}

void BaseTextField::mousePressEvent(QMouseEvent *event)
{
    if (hasFocus()) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    event->accept();
    m_clickCount = m_clicks.press(event->globalPosition().toPoint());
    if (m_userClicked)
        m_userClicked(this);
}

void BaseTextField::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (hasFocus()) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    mousePressEvent(event);
}

void BaseTextField::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}
