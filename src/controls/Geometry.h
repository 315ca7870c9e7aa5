#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Frames of the views. Qt counts y from the top of the parent; frames and drawing
// coordinates written with the origin at the bottom left are converted here, once,
// and nowhere else.
namespace Geometry {

// A frame given with its origin at the bottom left of a parent parentHeight tall,
// as a frame with its origin at the top left (y' = parentHeight - y - h). The
// conversion is its own inverse.
QRectF flippedRect(const QRectF &frame, qreal parentHeight);

// A point in bottom-left coordinates as a point in top-left ones (a frame of
// height 0).
QPointF flippedPoint(const QPointF &point, qreal parentHeight);

// Autoresizing masks: which margins and sizes of a child follow its parent's
// size. The bits are those of the platform the layouts were designed on; the
// bottom and top margins are named for a parent whose y runs upwards.
enum AutoresizingMask : unsigned {
    NotSizable = 0,
    MinXMargin = 1,       // flexible left margin
    WidthSizable = 2,
    MaxXMargin = 4,       // flexible right margin
    MinYMargin = 8,       // flexible bottom margin
    HeightSizable = 16,
    MaxYMargin = 32,      // flexible top margin
};

// The frame (top-left origin) of a child when its parent goes from oldSize to
// newSize. Along each axis the change is shared by the flexible parts (margins
// and size named in mask) in proportion to their extents, or equally when they
// all measure 0; an axis with no flexible part keeps the child where it is.
QRectF autoresizedFrame(const QRectF &frame, const QSizeF &oldSize, const QSizeF &newSize,
                        unsigned mask);

} // namespace Geometry
