#pragma once

#include "BaseView.h"
#include "ResponderGesture.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QMouseEvent;
class ViewResponder;

// The owner of a ViewResponder hears of every press, drag, release and move.
class ViewResponderDelegate
{
public:
    virtual ~ViewResponderDelegate() = default;
    virtual void viewResponderMouseDown(ViewResponder *view, QMouseEvent *event) = 0;
    virtual void viewResponderMouseDragged(ViewResponder *view, QMouseEvent *event) = 0;
    virtual void viewResponderMouseUp(ViewResponder *view, QMouseEvent *event) = 0;
    virtual void viewResponderMouseMoved(ViewResponder *view, QMouseEvent *event) = 0;
};

// A view that the user drags around its parent and resizes by its edges, within
// a minimum and a maximum size (both (0, 0) at first, so that no resize
// succeeds until the owner sets a maximum).
class ViewResponder : public BaseView
{
    Q_OBJECT

public:
    explicit ViewResponder(QWidget *parent = nullptr);

    ViewResponderDelegate *delegate() const { return m_delegate; }
    void setDelegate(ViewResponderDelegate *delegate) { m_delegate = delegate; }
    bool canMove = false;
    bool canResizeHorizontal = false;
    bool canResizeVertical = false;
    QSizeF minimumSize;
    QSizeF maximumSize;
    bool moving() const { return m_moving; }
    bool resizing() const { return m_edge != ResponderGesture::NoEdge; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    ViewResponderDelegate *m_delegate = nullptr;
    bool m_moving = false;
    ResponderGesture::Edge m_edge = ResponderGesture::NoEdge;
    QPointF m_downInView;
    QPointF m_downInWindow;
    QRectF m_startFrame;
};
