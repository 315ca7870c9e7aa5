#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Board;
class BoardEntity;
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

// The room a new label is given when its place is chosen, before its card
// has measured it: a label of one or two lines at zoom 1.
inline constexpr double kNewLabelHeight = 75;

// The canvas frames (zoomed) of the given entities standing on the board and
// of its labels and sequences, placed as the canvas places them.
std::vector<QRectF> takenFrames(const Board &board, bool storyGroupBoard,
                                const std::vector<std::shared_ptr<BoardEntity>> &entities);
// The board's cells in zoomed canvas points: each column of each act band
// (a single story), or each member story's column of its group's band.
std::vector<QRectF> cells(const Board &board, bool storyGroupBoard);

// What the choice of a new object's place reads.
struct Room {
    std::vector<QRectF> cells;          // where objects stand (see cells)
    std::vector<QRectF> taken;          // the objects standing there
    std::vector<QRectF> kept;           // the titles shown that a card would hide
    std::vector<QRectF> aboveCards;     // the titles shown above every card
    QRectF canvas;                      // the whole canvas
};
// The top-left corner of a new object of size (zoomed) whose place the
// writer looks at: corner is its corner centred in the view (visibleCentre),
// the column it lies in the one under the view's centre. The object goes to a
// free place wholly in visible when there is one: of the column under the
// centre before the others, nearest to corner, either on the column's grid
// (its left and top 4 zoomed points in from the cell's, objects side by side
// 4 zoomed points apart) or 4 zoomed points right of and below the view's
// edge or an object or title in view; where no such place clears the titles
// above the cards too, one that passes under them. With none, the free grid
// place with the most of it in view. Free is over no taken object and no kept
// title, and inside the canvas. With no free place anywhere (or no cells),
// corner moved right past the objects standing at it.
QPointF freeSpot(const Room &room, const QRectF &visible, const QPointF &corner,
                 const QSizeF &size, double zoom);
// The titles shown over the canvas, told apart as Room holds them.
struct Titles {
    std::vector<QRectF> kept;
    std::vector<QRectF> aboveCards;
};
// The same among the cells and objects of the board, with the titles shown
// free.
QPointF freeSpot(const Board &board, bool storyGroupBoard, const Titles &titles,
                 const QRectF &visible, const QSizeF &size);
// The room of the board's cells, the given entities (those on the board) with
// its labels and sequences, the titles and the whole canvas, zoomed.
Room roomOf(const Board &board, bool storyGroupBoard, const Titles &titles,
            const std::vector<std::shared_ptr<BoardEntity>> &entities);

// The titles shown over the canvas with its view at visible (some follow the view).
using TitlesAt = std::function<Titles(const QRectF &visible)>;
struct Spot {
    QPointF corner;                     // the new object's top left (zoomed)
    QRectF view;                        // the view that shows it
};
// The place of a new object of size (unzoomed) and the view that shows it:
// visible, where the object finds a place in it whole (freeSpot); else the
// nearest view that has a free place whole, with the titles it shows (the
// view scrolled the least to show the place found first, then views half a
// view apart, up to three in each direction). With none, the place found
// first and the view that shows it.
Spot freeSpotAndView(const Board &board, bool storyGroupBoard, const TitlesAt &titlesAt,
                     const QRectF &visible, const QSizeF &size);

// The fractions of the free place (freeSpot, the whole canvas taken as in
// view) nearest to the point at fractions wished for a new card of size
// (unzoomed) on a single story's board, among the cards placed on the board;
// the fractions wished when the board has no size.
QPointF freeFractionsNear(const Board &board, const std::vector<std::shared_ptr<BoardEntity>> &placed,
                          const QPointF &wished, const QSizeF &size);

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

// The first count free places on the grid of a member story's cell
// (freeSpot's grid) for new objects of size (unzoomed) on a story-group
// board, in the order the board reads in (down each grid column, from the
// left one), that read after the fractions after of the story's cell (none:
// any): over no taken object and no title of room, inside its canvas. Where
// the grid holds too few, its rows come closer (each place over the bottom
// of the one above it) until count fit, down to a seventh of a row apart;
// then as many as fit there. The room's cells are not read. None when the
// story has no cell.
std::vector<Place> freePlacesInStoryColumn(const Board &board, const QString &storyUUID,
                                           const Room &room, const std::optional<QPointF> &after,
                                           const QSizeF &size, std::size_t count);

// The place of a new object shown in the board list directly after anchor,
// the list's first visible row that is not a divider: beside a card, label or
// sequence (its column and page, its fractions plus 0.005), at the start of a
// column (its column, its adjusted first page, its left and its act's top as
// fractions of the zoomed board), or at the start of a member story's lane.
// Any other anchor leaves every field unset.
Place listPlace(const Board &board, const CardListRow &anchor);

} // namespace BoardViewCentre
