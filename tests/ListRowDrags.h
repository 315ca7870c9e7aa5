#pragma once

#include "views/cardlists/CardListView.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

#include <memory>

// A writer's drag of one row of a card list, dropped in the same list: the
// drag the row's press and move start (CardListView::beginRowDrag), moved
// over the list's viewport and dropped just inside the top of the row it
// lands above (toRow: the row count drops it at the end), then ended as the
// platform ends it. The offscreen platform runs no drag of its own, so the
// events it would deliver are sent here. Answers whether the list took the
// drop; the events it posted are handled before it returns.
inline bool dragRowWithinList(CardListView &view, int row, int toRow)
{
    QMimeData *started = view.beginRowDrag(row);
    if (!started)
        return false;
    const std::unique_ptr<QMimeData> mime(started);
    const int rows = view.model() ? view.model()->rowCount() : 0;
    const QRect target = toRow < rows ? view.rowRect(toRow) : view.rowRect(rows - 1);
    const QPoint point(target.center().x(), toRow < rows ? target.top() + 2 : target.bottom() - 2);
    QWidget *viewport = view.viewport();
    QDragEnterEvent enter(point, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(point, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    bool taken = false;
    if (move.isAccepted()) {
        QDropEvent drop(QPointF(point), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        taken = drop.isAccepted();
    }
    view.endRowDrag();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return taken;
}
