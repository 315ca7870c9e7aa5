/*
 * Puts the cursor on the viewport, the child widget that shows the rows, not on the view.
 */
#include "CustomTableView.h"

CustomTableView::CustomTableView(QWidget *parent)
    : QTableView(parent)
{
}

void CustomTableView::setTableCursor(std::optional<QCursor> cursor)
{
    m_cursor = std::move(cursor);
    if (m_cursor)
        viewport()->setCursor(*m_cursor);
    else
        viewport()->unsetCursor();
}
