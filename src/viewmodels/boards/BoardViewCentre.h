#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class Board;
struct CardListRow;

// Where a new scene card, board label or sequence goes: the point at the
// centre of the visible part of the canvas, moved clear of the objects already
// there, and the column, page and fractions stored for it.
namespace BoardViewCentre {

// New scene cards, labels and sequences are 250 x 175 board units at zoom 1.
inline constexpr double kNewObjectWidth = 250;
inline constexpr double kNewSequenceHeight = 175;

// The top-left corner of a new object centred in the visible rectangle (in
// zoomed canvas points): half the zoomed width left of the centre, and 87
// canvas points above it at every zoom. An empty rectangle gives the corner
// of an object centred at the origin.
QPointF visibleCentre(const QRectF &visible, double zoom);

// The canvas frames (zoomed) of the cards, labels and sequences standing on
// the board, placed as the canvas places them.
std::vector<QRectF> takenFrames(const Board &board, bool storyGroupBoard);
// point moved right, 4 zoomed points clear, past each taken frame whose
// corner stands within 20 zoomed points of it, so that objects added at one
// centre stand side by side instead of on top of each other; objects standing
// elsewhere leave it where it is, at the centre of the view.
QPointF freeSpot(std::vector<QRectF> taken, const QPointF &point, double zoom);
// The same among the objects of the board.
QPointF freeSpot(const Board &board, const QPointF &point, bool storyGroupBoard);

struct Place {
    // The column (or member story) key and the page; unset when the point
    // lies in no column.
    std::optional<QString> beatBoardSectionUUID;
    std::optional<qint64> pageNumber;
    // Fractions of the zoomed board (or, on a story-group board, of the
    // member story's lane and its group's band); unset for a list anchor of
    // another kind. Always finite.
    std::optional<double> percentageLeft;
    std::optional<double> percentageTop;
};

// The place of a new object at point on the laid-out canvas. A single-story
// board answers the column and page under the point and fractions of its
// zoomed size; a story-group board the member story under the point, with
// fractions of its lane and band (only fractions of the board when no story
// lies there). A board of zero size or zoom gives fractions 0.
Place canvasPlace(const Board &board, const QPointF &point, bool storyGroupBoard);

// The place of a new object shown in the board list directly after anchor,
// the list's first visible row that is not a divider: beside a card, label or
// sequence (its column and page, its fractions plus 0.005), at the start of a
// column (its column, its adjusted first page, its left and its act's top as
// fractions of the zoomed board), or at the start of a member story's lane.
// Any other anchor leaves every field unset.
Place listPlace(const Board &board, const CardListRow &anchor);

} // namespace BoardViewCentre
