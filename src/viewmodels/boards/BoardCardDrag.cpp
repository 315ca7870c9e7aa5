/*
 * Turns pointer travel into a card's new place or size and into the values a record stores,
 * working only from its arguments. During a drag, moveStep clamps the card on both axes and names
 * a rectangle to show, and scrolledOrigin turns that rectangle into the view's new top left. A
 * resize stays in zoomed points until storedSize divides the zoom out. On release,
 * releaseFractions measures against the canvas or against one story's cell. No state is kept
 * between calls, so the caller holds the press position and the visible part.
 */
#include "viewmodels/boards/BoardCardDrag.h"

#include "records/board/Board.h"
#include "viewmodels/boards/BoardCanvasGeometry.h"

#include <algorithm>
#include <cmath>

namespace BoardCardDrag {

namespace {

// One axis of a move: the new position and the scroll target's start and
// length on that axis.
struct Axis {
    float position;
    qreal scrollStart;
    qreal scrollLength;
};

// start, length: the card on this axis before the step; delta the travel;
// lowLimit, highLimit the clamps of the card's start; visibleStart,
// visibleLength the shown part; hidden: the card stuck out at the press.
Axis moveAxis(qreal start, qreal length, qreal delta, qreal highLimit, qreal visibleStart,
              qreal visibleLength, qreal visibleTop, bool hidden, qreal extent)
{
    // The first test that applies wins: the low clamp, then the high clamp, then the view's near
    // and far sides.
    const float wanted = float(start + delta);
    if (wanted < kEdge)
        return {kEdge, 0, visibleLength};
    if (wanted >= highLimit) {
        const float clamped = float(highLimit);
        // The target starts past the card's far side, and scrolledOrigin cuts it back to the
        // canvas's end. On a canvas 1000 wide with a view of 400 and a card of 200, the card stops
        // at 796, the target starts at 996 and the origin becomes 600.
        return {clamped, clamped + length, visibleLength};
    }
    if (visibleTop > wanted)
        return {wanted, wanted, visibleLength};
    // A card that was wholly shown at the press takes the view along.
    if (delta > 0 && !hidden && wanted + extent > visibleTop + visibleLength)
        return {wanted, wanted, length};
    // The target equals what is shown, so scrolledOrigin returns the same start for a view inside
    // the canvas.
    return {wanted, visibleStart, visibleLength};
}

} // namespace

MoveStep moveStep(const MoveInput &in)
{
    const QRectF &f = in.frame;
    const QRectF &v = in.visible;
    // A view scrolled to the very top counts its top as the edge's 4 points,
    // so that dragging up there scrolls nothing.
    const qreal visibleTop = v.y() == 0 ? kEdge : v.y();
    // The counted part of the card stops 2 points above the beat strip. On a canvas 1000 high at
    // strip zoom 1, a counted height of 200 gives 766, and an object card's 78 gives 888.
    const qreal bottomLimit = in.canvas.height() - in.bottomHeight - 32.0 * in.storyZoom - 2;
    const Axis y = moveAxis(f.y(), f.height(), in.delta.y(), bottomLimit, v.y(), v.height(),
                            visibleTop, in.hiddenBelow, in.bottomHeight);
    const qreal rightLimit = in.canvas.width() - f.width() - kEdge;
    const qreal visibleLeft = v.x();
    const Axis x = moveAxis(f.x(), f.width(), in.delta.x(), rightLimit, v.x(), v.width(),
                            visibleLeft, in.hiddenRight, f.width());
    return {QPointF(x.position, y.position),
            QRectF(x.scrollStart, y.scrollStart, x.scrollLength, y.scrollLength)};
}

QPointF scrolledOrigin(const QRectF &visible, const QRectF &target, const QSizeF &canvas)
{
    const auto axis = [](qreal shownStart, qreal shownLength, qreal start, qreal length,
                         qreal extent) {
        qreal origin = shownStart;
        // A target as long as the view takes this branch too, which is how moveAxis asks for an
        // exact start.
        if (length >= shownLength || start < shownStart)
            origin = start;
        else if (start + length > shownStart + shownLength)
            origin = start + length - shownLength;
        // The inner max keeps the upper bound from falling below 0 when the view is larger than
        // the canvas; std::clamp needs its bounds in order.
        return std::clamp(origin, 0.0, std::max(0.0, extent - shownLength));
    };
    return QPointF(axis(visible.x(), visible.width(), target.x(), target.width(), canvas.width()),
                   axis(visible.y(), visible.height(), target.y(), target.height(),
                        canvas.height()));
}

bool inResizeCorner(const QPointF &point, const QSizeF &cardSize)
{
    // Only the inner sides are tested, so the point is expected to lie on the card.
    return point.x() >= cardSize.width() - kResizeCorner
           && point.y() > cardSize.height() - kResizeCorner;
}

namespace {

float usableZoom(float zoom)
{
    // The result is used as a divisor, so zero, negative, infinite and NaN zooms count as 1.
    return std::isfinite(zoom) && zoom > 0 ? zoom : 1.0f;
}

} // namespace

QSizeF resizedSize(const QSizeF &sizeAtPress, const QPointF &delta, const QSizeF &currentSize,
                   float boardZoom)
{
    const float zoom = usableZoom(boardZoom);
    qreal width = sizeAtPress.width() + delta.x();
    // A side that would get too small keeps its current length instead of snapping to the minimum.
    // At zoom 2 the minimum width is 375, so 400 at the press with a travel of -30 gives 370 and
    // the width stays as it is.
    if (width < kMinimumWidth * zoom)
        width = currentSize.width();
    qreal height = sizeAtPress.height() + qreal(float(delta.y()));
    if (height < kMinimumHeight * zoom)
        height = currentSize.height();
    return QSizeF(std::trunc(width), std::trunc(height));
}

StoredSize storedSize(const QSizeF &zoomedSize, float boardZoom)
{
    const float zoom = usableZoom(boardZoom);
    return {qint64(std::trunc(zoomedSize.width() / zoom)),
            qint64(std::trunc(zoomedSize.height() / zoom))};
}

bool inLabelResizeCorner(const QPointF &point, const QSizeF &cardSize)
{
    return point.x() >= cardSize.width() - kLabelResizeCorner
           && point.y() >= cardSize.height() - kLabelResizeCorner;
}

StoredSize labelSize(const QSizeF &sizeAtPress, const QPointF &delta, float boardZoom)
{
    const StoredSize wanted = storedSize(sizeAtPress + QSizeF(delta.x(), delta.y()), boardZoom);
    // At zoom 2, a 200 x 60 label shrunk by 60 and 20 becomes 70 x 20, which is raised to 77 x 27.
    // Negative sizes end at the minimum too.
    return {std::max(wanted.width, kLabelMinimumWidth),
            std::max(wanted.height, kLabelMinimumHeight)};
}

namespace {

std::optional<QPointF> finite(const std::optional<QPointF> &fractions)
{
    if (!fractions)
        return std::nullopt;
    // The check follows the narrowing because the records take single-precision fractions.
    const float left = float(fractions->x());
    const float top = float(fractions->y());
    if (!std::isfinite(left) || !std::isfinite(top))
        return std::nullopt;
    return QPointF(left, top);
}

} // namespace

std::optional<BoardCanvasGeometry::Cell> storyCell(const Board &board, const QString &storyUUID)
{
    // The three lists run in parallel by group, and the shortest one ends the search.
    for (std::size_t g = 0; g < board.storyGroups.size() && g < board.storyGroupsData.size()
                            && g < board.storyGroupStories.size();
         ++g) {
        for (const auto &story : board.storyGroupStories[g]) {
            if (!story || story->storyUUID() != storyUUID)
                continue;
            const Story_Data *data = board.storyGroupStoryDataForStoryUUID(storyUUID);
            // A story without layout data gets a column of no width.
            return BoardCanvasGeometry::Cell{data ? data->left : 0, data ? data->right : 0,
                                             board.storyGroupsData[g].normalLayoutTop,
                                             board.storyGroupsData[g].normalLayoutBottom};
        }
    }
    return std::nullopt;
}

std::optional<QPointF> releaseFractions(const Board &board, bool storyGroupBoard,
                                        const QString &storyUUID, const QPointF &origin)
{
    if (!storyGroupBoard) {
        const BoardCanvasGeometry::Canvas canvas = BoardCanvasGeometry::canvasFor(
            board.boardWidth(), board.boardHeight(), board.layoutZoom());
        return finite(BoardCanvasGeometry::fractionsForPoint(canvas, origin));
    }
    const std::optional<BoardCanvasGeometry::Cell> cell =
        storyCell(board, storyUUID);
    if (!cell)
        return std::nullopt;
    return finite(BoardCanvasGeometry::fractionsInCell(*cell, origin));
}

std::optional<std::size_t> sequenceUnderScene(const QRectF &sceneFrame,
                                              const std::vector<QRectF> &sequenceFrames)
{
    // A scene at x 100, y 50 and 200 wide gives a square from 190 to 210 across and 50 to 70 down.
    // Frames that merely touch it do not intersect.
    const QRectF spot(sceneFrame.x() + sceneFrame.width() * 0.5 - 10, sceneFrame.y(), 20, 20);
    for (std::size_t i = 0; i < sequenceFrames.size(); ++i) {
        if (sequenceFrames[i].intersects(spot))
            return i;
    }
    return std::nullopt;
}

} // namespace BoardCardDrag
