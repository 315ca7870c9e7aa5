#pragma once

#include <QRectF>

#include <algorithm>

// Arithmetic the full views' layouts share.
namespace FieldFrames {

// The frame of a field at x, width wide, from top down to bottom; a negative
// width or height counts as 0.
inline QRectF between(double x, double top, double width, double bottom)
{
    return QRectF(x, top, std::max(0.0, width), std::max(0.0, bottom - top));
}

} // namespace FieldFrames
