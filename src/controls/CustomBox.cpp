/*
 * Draws a resize grip over an ordinary group box; the stored colour decides at each repaint
 * whether it appears.
 */
#include "CustomBox.h"

#include "CustomView.h"
#include "Geometry.h"

#include <QPainter>

CustomBox::CustomBox(QWidget *parent)
    : QGroupBox(parent)
{
}

void CustomBox::addResizingWithColor(const QColor &color)
{
    m_resizingColor = color;
    update();
}

void CustomBox::paintEvent(QPaintEvent *event)
{
    QGroupBox::paintEvent(event);
    if (!m_resizingColor.isValid())
        return;
    // Three strokes from (W - d, 0) to (W, d) counted from the bottom left.
    const qreal w = width();
    const qreal h = height();
    std::vector<DrawPlan::Step> steps;
    // In a box 100 wide and 50 high, d = 5 gives the stroke from (95, 50) to (100, 45) in widget
    // coordinates; a larger d lies further from the corner.
    for (qreal d : {5, 8, 11}) {
        steps.push_back({DrawPlan::Step::Kind::StrokeLine,
                         {},
                         {Geometry::flippedPoint({w - d, 0}, h), Geometry::flippedPoint({w, d}, h)},
                         DrawPlan::halfTransparent(m_resizingColor),
                         1,
                         0});
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintDrawPlan(painter, steps);
}
