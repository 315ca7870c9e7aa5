/*
 * Counts presses and runs the matching action at once, so a double click runs the single action
 * first and then the double one.
 */
#include "CustomLabel.h"

#include <QMouseEvent>

CustomLabel::CustomLabel(QWidget *parent)
    : QLabel(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void CustomLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    const int count = m_clicks.press(event->globalPosition().toPoint());
    if (count == 1 && m_singleAction)
        m_singleAction();
    else if (count == 2 && m_doubleAction)
        m_doubleAction();
}

void CustomLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Without this the second press would go uncounted.
    mousePressEvent(event);
}
