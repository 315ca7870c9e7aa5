/*
 * Computes view frames without touching any widget or keeping state: one part turns y upside down
 * within a parent, the other fits a child's frame to its parent's new size. Resizing treats each
 * axis by itself, through the same sharing function.
 */
#include "Geometry.h"

#include <array>

namespace Geometry {

QRectF flippedRect(const QRectF &frame, qreal parentHeight)
{
    // In a parent 100 tall, y 10 with height 20 becomes 100 - 10 - 20 = 70, and 70 turns back into
    // 10.
    return QRectF(frame.x(), parentHeight - frame.y() - frame.height(), frame.width(),
                  frame.height());
}

QPointF flippedPoint(const QPointF &point, qreal parentHeight)
{
    return flippedRect(QRectF(point, QSizeF(0, 0)), parentHeight).topLeft();
}

namespace {

// Shares delta among the three parts of one axis (leading margin, size,
// trailing margin) that are flexible. Returns the new leading margin and size.
std::array<qreal, 2> shareAxis(qreal leading, qreal size, qreal trailing, qreal delta,
                               bool leadingFlexible, bool sizeFlexible, bool trailingFlexible)
{
    const std::array<qreal, 3> extents{leading, size, trailing};
    const std::array<bool, 3> flexible{leadingFlexible, sizeFlexible, trailingFlexible};
    qreal total = 0;
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        if (!flexible[i])
            continue;
        total += extents[i];
        ++count;
    }
    if (count == 0)
        return {leading, size};
    std::array<qreal, 3> shares{};
    for (int i = 0; i < 3; ++i) {
        if (!flexible[i])
            continue;
        // Extents 10, 60 and 30 with the last two flexible and delta 30 have total 90: the size
        // gains 20, the trailing margin 10. The test avoids dividing by 0, and shares equally too
        // when a child reaching past its parent makes the total negative.
        shares[i] = total > 0 ? delta * extents[i] / total : delta / count;
    }
    // The trailing margin's share is left out, as it follows from the other two and the parent's
    // size.
    return {leading + shares[0], size + shares[1]};
}

} // namespace

QRectF autoresizedFrame(const QRectF &frame, const QSizeF &oldSize, const QSizeF &newSize,
                        unsigned mask)
{
    // QRectF::right() is exactly x + width, unlike QRect's, so the difference is the true right
    // margin.
    const auto [x, width] = shareAxis(frame.x(), frame.width(),
                                      oldSize.width() - frame.right(),
                                      newSize.width() - oldSize.width(), mask & MinXMargin,
                                      mask & WidthSizable, mask & MaxXMargin);
    // Top-left y: the top margin leads, the bottom margin trails.
    const auto [y, height] = shareAxis(frame.y(), frame.height(),
                                       oldSize.height() - frame.bottom(),
                                       newSize.height() - oldSize.height(), mask & MaxYMargin,
                                       mask & HeightSizable, mask & MinYMargin);
    return QRectF(x, y, width, height);
}

} // namespace Geometry
