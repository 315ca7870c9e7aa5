#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// The edges and resizes of a view that the user moves and resizes with the
// mouse, apart from the widget. Coordinates are top-left (y grows downwards).
namespace ResponderGesture {

enum Edge : int { NoEdge = 0, LeftEdge = 1, RightEdge = 2, BottomEdge = 3, TopEdge = 4 };

// How deep the edge zones are; the corners of that size belong to no edge.
constexpr qreal kEdgeDepth = 5;

// The edge under point in a view of size, tested left, right, top, bottom.
Edge edgeAt(const QPointF &point, const QSizeF &size, bool canResizeHorizontal,
            bool canResizeVertical);

// The frame after dragging edge by delta from start, when the new width (left,
// right) or height (top, bottom) lies within minimum and maximum, bounds
// included; no value otherwise. The opposite edge stays put.
std::optional<QRectF> resizedFrame(const QRectF &start, Edge edge, const QPointF &delta,
                                   const QSizeF &minimum, const QSizeF &maximum);

} // namespace ResponderGesture
