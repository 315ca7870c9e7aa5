/*
 * Works out which edge of a view a point would drag and what frame that drag gives, without
 * touching a widget; the edge found by edgeAt is what resizedFrame takes.
 */
#include "ResponderGesture.h"

namespace ResponderGesture {

Edge edgeAt(const QPointF &p, const QSizeF &size, bool canResizeHorizontal,
            bool canResizeVertical)
{
    const qreal w = size.width();
    const qreal h = size.height();
    // Corners belong to no edge, so one drag changes one dimension only.
    const bool besideCornersY = p.y() > kEdgeDepth && p.y() < h - kEdgeDepth;
    const bool besideCornersX = p.x() > kEdgeDepth && p.x() < w - kEdgeDepth;
    if (canResizeHorizontal && besideCornersY) {
        if (p.x() <= kEdgeDepth)
            return LeftEdge;
        if (p.x() >= w - kEdgeDepth)
            return RightEdge;
    }
    if (canResizeVertical && besideCornersX) {
        if (p.y() <= kEdgeDepth)
            return TopEdge;
        if (p.y() >= h - kEdgeDepth)
            return BottomEdge;
    }
    return NoEdge;
}

std::optional<QRectF> resizedFrame(const QRectF &start, Edge edge, const QPointF &delta,
                                   const QSizeF &minimum, const QSizeF &maximum)
{
    QRectF frame = start;
    switch (edge) {
    case LeftEdge:
        // Moving the left edge leaves the right one in place: from x 100 and width 200, a delta of
        // -30 gives x 70 and width 230. The delta counts from the start frame, not from the
        // previous step.
        frame.setLeft(start.left() + delta.x());
        break;
    case RightEdge:
        frame.setWidth(start.width() + delta.x());
        break;
    case TopEdge:
        frame.setTop(start.top() + delta.y());
        break;
    case BottomEdge:
        frame.setHeight(start.height() + delta.y());
        break;
    case NoEdge:
        return std::nullopt;
    }
    const bool horizontal = edge == LeftEdge || edge == RightEdge;
    const qreal extent = horizontal ? frame.width() : frame.height();
    const qreal low = horizontal ? minimum.width() : minimum.height();
    const qreal high = horizontal ? maximum.width() : maximum.height();
    // A size outside the limits is refused, not clamped; the limits themselves are allowed.
    if (extent < low || extent > high)
        return std::nullopt;
    return frame;
}

} // namespace ResponderGesture
