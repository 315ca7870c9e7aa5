/*
 * Turns mouse events into moving or resizing a view inside its parent. A press picks the gesture
 * from the point and the permissions, an edge winning over a move; moves with the left button down
 * carry it out, and the release ends it. The delegate hears of an event after the view has acted
 * on it.
 */
#include "ViewResponder.h"

#include <QMouseEvent>

ViewResponder::ViewResponder(QWidget *parent)
    : BaseView(parent)
{
    // Without tracking, Qt sends moves only while a button is down, and the hover cursors would
    // not appear.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
}

void ViewResponder::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    m_downInView = event->position();
    m_downInWindow = event->scenePosition();
    m_startFrame = frame(this);
    m_edge = ResponderGesture::edgeAt(m_downInView, QSizeF(size()), canResizeHorizontal,
                                      canResizeVertical);
    if (m_edge == ResponderGesture::NoEdge && canMove) {
        m_moving = true;
        setCursor(Qt::ClosedHandCursor);
    }
    if (m_delegate)
        m_delegate->viewResponderMouseDown(this, event);
}

void ViewResponder::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    const bool dragging = event->buttons() & Qt::LeftButton;
    if (dragging && m_moving) {
        // The view moves under the pointer, so each shift counts from its current place: pressed
        // at x 10 and now at 13, it moves by 3 and the pointer is at 10 again.
        const QPointF shift = event->position() - m_downInView;
        setFrame(this, frame(this).translated(shift));
    } else if (dragging && resizing()) {
        // Worked out from the frame at the press and in window coordinates, since the view's own
        // coordinates shift when its left or top edge moves. A refused size leaves the last
        // accepted frame.
        const auto resized =
            ResponderGesture::resizedFrame(m_startFrame, m_edge,
                                           event->scenePosition() - m_downInWindow, minimumSize,
                                           maximumSize);
        if (resized) {
            setFrame(this, *resized);
            const bool horizontal = m_edge == ResponderGesture::LeftEdge
                                    || m_edge == ResponderGesture::RightEdge;
            setCursor(horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        } else {
            setCursor(Qt::ArrowCursor);
        }
    }
    if (dragging) {
        // A drag that neither moves nor resizes goes unreported.
        if ((m_moving || resizing()) && m_delegate)
            m_delegate->viewResponderMouseDragged(this, event);
        return;
    }
    if (m_moving || resizing())
        return;
    // Hovering: show which edge a press would take.
    switch (ResponderGesture::edgeAt(event->position(), QSizeF(size()), canResizeHorizontal,
                                     canResizeVertical)) {
    case ResponderGesture::LeftEdge:
    case ResponderGesture::RightEdge:
        setCursor(Qt::SizeHorCursor);
        break;
    case ResponderGesture::TopEdge:
    case ResponderGesture::BottomEdge:
        setCursor(Qt::SizeVerCursor);
        break;
    case ResponderGesture::NoEdge:
        setCursor(Qt::ArrowCursor);
        break;
    }
    if (m_delegate)
        m_delegate->viewResponderMouseMoved(this, event);
}

void ViewResponder::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Cleared before the delegate is called, so moving() and resizing() are already false there.
    m_moving = false;
    m_edge = ResponderGesture::NoEdge;
    setCursor(Qt::ArrowCursor);
    if (m_delegate)
        m_delegate->viewResponderMouseUp(this, event);
}

void ViewResponder::leaveEvent(QEvent *event)
{
    setCursor(Qt::ArrowCursor);
    BaseView::leaveEvent(event);
}
