#pragma once

#include "controls/DragPayload.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <utility>

// The deepest widget of the window under the point of widget, and the point
// in its own coordinates, as the platform finds where a mouse event goes.
inline std::pair<QWidget *, QPoint> widgetUnder(QWidget *widget, QPoint at)
{
    QWidget *window = widget->window();
    const QPoint inWindow = widget->mapTo(window, at);
    QWidget *under = window->childAt(inWindow);
    if (!under)
        under = window;
    return {under, under->mapFrom(window, inWindow)};
}

// A writer's drag with the mouse, in the real window: the press on the widget
// under the point, a move with the button held that starts the view's own
// drag, and the platform's drag loop, which the offscreen platform does not
// run, carried out here: the drag enters, moves over and drops on the widget
// under the point where the mouse lets go, as the platform delivers a drag.
// Whether the drop was taken; the events it posted are handled before it
// returns.
inline bool dragWithTheMouse(QWidget *from, QPoint at, QWidget *to, QPoint dropAt)
{
    const auto [pressed, pressAt] = widgetUnder(from, at);
    bool dropped = false;
    bool started = false;
    const QPointer<QWidget> target = to;
    DragPayload::setDragLoop([&](QDrag &drag, Qt::DropActions actions) {
        started = true;
        if (!target)
            return Qt::IgnoreAction;
        const auto [under, point] = widgetUnder(target, dropAt);
        QMimeData *mime = drag.mimeData();
        QDragEnterEvent enter(point, actions, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(under, &enter);
        if (!enter.isAccepted())
            return Qt::IgnoreAction;
        QDragMoveEvent move(point, actions, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(under, &move);
        if (!move.isAccepted())
            return Qt::IgnoreAction;
        QDropEvent drop(QPointF(point), actions, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(under, &drop);
        dropped = drop.isAccepted();
        return dropped ? drop.dropAction() : Qt::IgnoreAction;
    });
    QTest::mousePress(pressed, Qt::LeftButton, {}, pressAt);
    // Moves in steps, as a hand does, until the view's drag starts.
    const QPointer<QWidget> guard = pressed;
    for (int step = 1; step <= 4 && guard && !started; ++step) {
        const QPoint by(0, step * QApplication::startDragDistance());
        QMouseEvent move(QEvent::MouseMove, QPointF(pressAt + by),
                         QPointF(pressed->mapToGlobal(pressAt + by)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pressed, &move);
    }
    DragPayload::setDragLoop({});
    // The platform's loop took the release; the test's mouse is let go too.
    if (guard)
        QTest::mouseRelease(guard, Qt::LeftButton, {}, pressAt);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return started && dropped;
}
