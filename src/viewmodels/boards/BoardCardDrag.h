#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "viewmodels/boards/BoardCanvasGeometry.h"

#include <optional>
#include <vector>

class Board;

// Moving and resizing a card on the board canvas, as plain functions: the
// clamps at the canvas's edges, the rectangle the canvas scrolls to, the
// minimum size of a resize and what a release stores. Canvas points are
// board points times the board's zoom, y growing downward.
namespace BoardCardDrag {

// A card stays this far inside the canvas's top, left and right edges.
inline constexpr float kEdge = 4;
// At most this much of an object card's top counts at the bottom edge, so
// that tracking entries shown below a card may hang further down.
inline constexpr qreal kObjectCardBottomHeight = 78;
// The corner that starts a resize, at every zoom.
inline constexpr qreal kResizeCorner = 18;
// The smallest zoomed size of a resized card at zoom 1.
inline constexpr qreal kMinimumWidth = 187.5;
inline constexpr qreal kMinimumHeight = 131.25;

struct MoveInput {
    QRectF frame;               // the card's frame before this step
    QSizeF canvas;              // the canvas's size
    QPointF delta;              // pointer now less pointer at the press
    QRectF visible;             // the part of the canvas shown
    float storyZoom = 1;        // the beat strip's zoom along the bottom
    bool hiddenBelow = false;   // the card stuck out below at the press
    bool hiddenRight = false;   // ... or to the right
    // The height counted at the bottom edge: the whole card, or
    // min(height, 78) for object cards.
    qreal bottomHeight = 0;
};

struct MoveStep {
    QPointF origin;             // the card's new top left (single precision)
    QRectF scrollTo;            // the rectangle to bring into view
};

// One pointer move of a card dragged by its title bar.
MoveStep moveStep(const MoveInput &input);

// The top left of the visible rectangle after the least scroll that brings
// target into it; a target larger than the view aligns its top left. The
// answer stays inside the canvas.
QPointF scrolledOrigin(const QRectF &visible, const QRectF &target, const QSizeF &canvas);

// Whether a press at point (in the card's coordinates) lies in the card's
// bottom-right resize corner.
bool inResizeCorner(const QPointF &point, const QSizeF &cardSize);

// The card's zoomed size during a resize: the size at the press grown by the
// pointer's travel, each side kept where it is when it would go below the
// minimum at the board's zoom; truncated to whole points.
QSizeF resizedSize(const QSizeF &sizeAtPress, const QPointF &delta, const QSizeF &currentSize,
                   float boardZoom);

// The size stored for a zoomed size: each side ÷ zoom, truncated.
struct StoredSize {
    qint64 width = 0;
    qint64 height = 0;
    bool operator==(const StoredSize &) const = default;
};
StoredSize storedSize(const QSizeF &zoomedSize, float boardZoom);

// A board label's resize corner: the 10 x 10 square at its bottom right.
inline constexpr qreal kLabelResizeCorner = 10;
// The smallest size stored for a label, at every zoom.
inline constexpr qint64 kLabelMinimumWidth = 77;
inline constexpr qint64 kLabelMinimumHeight = 27;

bool inLabelResizeCorner(const QPointF &point, const QSizeF &cardSize);

// The size stored for a label resized from its zoomed size at the press by
// the pointer's travel: each side ÷ zoom, truncated, and at least 77 x 27.
StoredSize labelSize(const QSizeF &sizeAtPress, const QPointF &delta, float boardZoom);

// The cell of a member story on a story-group board: its column and its
// group's band; none when no group of the board holds that story.
std::optional<BoardCanvasGeometry::Cell> storyCell(const Board &board, const QString &storyUUID);

// The fractions stored for a card's top left at origin: of the canvas on a
// single-story board; of the member story's column and its group's band
// (storyUUID) on a story-group board. None when there is no place to store:
// no such member story, a canvas or cell of no size, or a fraction that is
// not finite.
std::optional<QPointF> releaseFractions(const Board &board, bool storyGroupBoard,
                                        const QString &storyUUID, const QPointF &origin);

// A scene card moved onto a sequence: the sequence whose frame meets the
// 20 x 20 square at the middle of the card's top edge, the first of them in
// the order given; none when none does.
std::optional<std::size_t> sequenceUnderScene(const QRectF &sceneFrame,
                                              const std::vector<QRectF> &sequenceFrames);

} // namespace BoardCardDrag
