#pragma once

#include "core/WindowKinds.h"

#include <QRectF>

#include <vector>

// Where the full object view puts its slider cards, the selection line over
// the card shown, and the full view between the title and the slider. Frames
// are in the view's coordinates, y growing downwards.
namespace SliderLayout {

// The designed height of a slider card; it scales with the zoom.
inline constexpr qreal kItemHeight = 80.0;

// count cards side by side along the bottom edge of a view width by height,
// each width / count wide. Scenes of a board step by width / count in single
// precision, and their last card takes what is left of the width, so that the
// slider ends exactly at the right edge. None for count 0.
std::vector<QRectF> itemFrames(FullViewKind kind, qreal width, qreal height, int count,
                               qreal zoom);

// The bar 3 high, 8 above the card's top edge, 4 in from its left edge and
// 3 in from its right edge.
QRectF selectionLine(const QRectF &card);

// The full view: sideMargin from either side, 10 below the title's bottom
// edge and ending 30 above the slider's top. Without cards the slider's top is
// where a card's would be; the height is never below 0.
QRectF fullViewFrame(qreal width, qreal height, qreal titleBottom, qreal sideMargin,
                     const std::vector<QRectF> &items, qreal zoom);

} // namespace SliderLayout
