#include "document/guide/HighlighterView.h"

#include "controls/QtColor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

HighlighterView::HighlighterView(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("HighlighterView"));
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void HighlighterView::setHighlightRect(const QRectF &rect)
{
    m_highlightRect = rect;
    update();
}

QColor HighlighterView::dimColour()
{
    return QtColor::fromColorString(QStringLiteral("0|0|0|128"));
}

void HighlighterView::paintEvent(QPaintEvent *)
{
    // The cut-out is left out of the dark fill, so that the window under it
    // shows as it is: a child widget shares its window's pixels and cannot
    // clear them to transparent.
    QPainterPath dark;
    dark.setFillRule(Qt::OddEvenFill);
    dark.addRect(QRectF(rect()));
    if (!m_highlightRect.isEmpty())
        dark.addRect(m_highlightRect.intersected(QRectF(rect())));
    QPainter painter(this);
    painter.fillPath(dark, dimColour());
}

void HighlighterView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void HighlighterView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void HighlighterView::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void HighlighterView::wheelEvent(QWheelEvent *event)
{
    event->accept();
}
