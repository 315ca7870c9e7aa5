/*
 * Chooses where a new object lands on a board and turns that point into the key, page and
 * fractions stored for it. The board-level functions first gather a Room from the board's layout
 * data, so the board must have been laid out before. freeSpot then lists candidate corners per
 * cell, ranks them and takes the first free one; freeSpotAndView repeats that for neighbouring
 * views, and canvasPlace converts a corner into a Place. Positions are in zoomed canvas points
 * throughout, while sizes reach the board-level functions unzoomed and are multiplied by the zoom
 * there. Nothing is kept between calls.
 */
#include "viewmodels/boards/BoardViewCentre.h"

#include "core/Story.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"
#include "viewmodels/boards/BoardCanvasGeometry.h"
#include "viewmodels/boards/BoardCanvasLayout.h"
#include "viewmodels/boards/BoardCardDrag.h"
#include "viewmodels/cardlists/CardListRow.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Added to both fractions of the anchor, so that the new object does not cover it exactly: on a
// board 7500 points wide it stands 37.5 points further right.
constexpr double kAnchorOffset = 0.005;
// Where a column holds too few places side by side, rows come as close as a
// seventh of a place apart: the top of each card stays in view.
constexpr int kMostOverlapping = 7;

// A quotient that is stored: 0 where the divisor is not a usable size.
double fraction(double value, double size)
{
    // Written as a negation so that NaN is caught as well as 0 and negative sizes.
    if (!(size > 0) || !std::isfinite(size))
        return 0;
    const double result = value / size;
    // An infinite or NaN value passes the test above, so the quotient is tested too; this keeps
    // the fractions of a Place finite.
    return std::isfinite(result) ? result : 0;
}

// The board's zoom as it is, which may be 0: callers that need a usable factor put 1 in its place
// themselves, the others rely on fraction() or on an empty canvas.
double zoomOf(const Board &board)
{
    return double(board.layoutZoom());
}

// A template because cards, labels and sequences offer the same four getters; the key, page and
// fractions are taken over without looking at the layout.
template <class T>
BoardViewCentre::Place besideObject(const T &object)
{
    BoardViewCentre::Place place;
    place.beatBoardSectionUUID = object.beatBoardSectionUUID();
    place.pageNumber = object.pageNumber();
    place.percentageLeft = double(object.percentageLeft()) + kAnchorOffset;
    place.percentageTop = double(object.percentageTop()) + kAnchorOffset;
    return place;
}

} // namespace

namespace BoardViewCentre {

QPointF visibleCentre(const QRectF &visible, double zoom)
{
    // Only the horizontal shift grows with the zoom. A view of 1000 x 800 at the origin gives
    // (375, 313) at zoom 1 and (250, 313) at zoom 2. freeSpot adds the same two offsets back to
    // find the centre, so both must change together.
    const double x = visible.x() + visible.width() * 0.5 - (kNewObjectWidth / 2) * zoom;
    const double y = visible.y() + visible.height() * 0.5 - 87;
    return QPointF(x, y);
}

std::vector<QRectF> takenFrames(const Board &board, bool storyGroupBoard,
                                const std::vector<std::shared_ptr<BoardEntity>> &entities)
{
    const double z = zoomOf(board);
    std::vector<QRectF> taken;
    const auto take = [&](const BoardObject &object) {
        const QRectF frame = BoardCanvasLayout::addedFrame(
            board, object, BoardCanvasLayout::storedPoint(board, object, storyGroupBoard));
        // The frame's corner is already in zoomed canvas points, its size is not: 250 x 75 at zoom
        // 2 becomes 500 x 150 at the same corner.
        taken.push_back(QRectF(frame.topLeft(), frame.size() * z));
    };
    // The entities come from the caller and may hold null ones; those not standing on the board
    // take no room. Labels below have no such flag test and each count as taken.
    for (const auto &entity : entities) {
        if (entity && entity->onBoardFlag() == 1)
            take(entity);
    }
    for (const auto &label : board.boardLabels)
        take(label);
    for (const auto &sequence : board.boardSequences) {
        if (sequence->onBoardFlag() == 1)
            take(sequence);
    }
    return taken;
}

namespace {

// A cell's rectangle, right inclusive; none for a cell of no width or height.
std::optional<QRectF> cellRect(qint64 left, qint64 right, qint64 top, qint64 bottom)
{
    // A column from 0 to 299 becomes a rectangle 300 wide, because its last point belongs to it;
    // the bottom gets no such extra point. Equal left and right count as no width.
    if (right <= left || bottom <= top)
        return std::nullopt;
    return QRectF(QPointF(double(left), double(top)), QPointF(double(right) + 1, double(bottom)));
}

} // namespace

std::vector<QRectF> cells(const Board &board, bool storyGroupBoard)
{
    std::vector<QRectF> found;
    const auto add = [&found](qint64 left, qint64 right, qint64 top, qint64 bottom) {
        if (const std::optional<QRectF> cell = cellRect(left, right, top, bottom))
            found.push_back(*cell);
    };
    if (storyGroupBoard) {
        // The groups and their stories are matched by index, so the loop ends with the shorter
        // list. A story without column data gives no cell.
        for (std::size_t g = 0; g < board.storyGroupsData.size() && g < board.storyGroupStories.size();
             ++g) {
            for (const auto &story : board.storyGroupStories[g]) {
                const Story_Data *column =
                    story ? board.storyGroupStoryDataForStoryUUID(story->storyUUID()) : nullptr;
                if (column)
                    add(column->left, column->right, board.storyGroupsData[g].normalLayoutTop,
                        board.storyGroupsData[g].normalLayoutBottom);
            }
        }
        return found;
    }
    // Sections and acts are matched with their layout data by index, again up to the shorter list.
    // A section gets a cell only in the band of its own act, not in every band it could cross.
    for (std::size_t i = 0; i < board.acts.size() && i < board.actsData.size(); ++i) {
        for (std::size_t j = 0;
             j < board.beatBoardSections.size() && j < board.beatBoardSectionsData.size(); ++j) {
            if (board.beatBoardSections[j]->actUUID() == board.acts[i]->actUUID())
                add(board.beatBoardSectionsData[j].left, board.beatBoardSectionsData[j].right,
                    board.actsData[i].normalLayoutTop, board.actsData[i].normalLayoutBottom);
        }
    }
    return found;
}

namespace {

double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

double distance(const QRectF &cell, const QPointF &point)
{
    // At most one of the outer terms is above 0 on each axis, so a point inside the cell has
    // distance 0, and one 40 points right of it, level with it, has distance 40.
    const double dx = std::max({cell.left() - point.x(), 0.0, point.x() - cell.right()});
    const double dy = std::max({cell.top() - point.y(), 0.0, point.y() - cell.bottom()});
    return std::hypot(dx, dy);
}

// The cell's grid: places side by side from its top left, gap apart, down
// each grid column from the left one; the first always, the others while
// they fit in the cell. Rows rowStep apart (a step shorter than the height
// and the gap lays each place over the bottom of the one above it).
std::vector<QRectF> gridPlaces(const QRectF &cell, const QSizeF &size, double gap, double rowStep)
{
    std::vector<QRectF> places;
    // Both steps must be above 0 for the loops to end; callers ensure it with a gap of 4 times a
    // zoom above 0. In a cell from 0 to 600, objects 250 wide with gap 4 stand at 4 and 258; a
    // third would end at 762, so the loop stops. The first place is not tested, so in a small cell
    // it can stick out.
    for (double x = cell.left() + gap;; x += size.width() + gap) {
        for (double y = cell.top() + gap;; y += rowStep) {
            places.push_back(QRectF(QPointF(x, y), size));
            if (y + rowStep + size.height() > cell.bottom())
                break;
        }
        if (x + 2 * size.width() + gap > cell.right())
            break;
    }
    return places;
}

bool meetsNone(const QRectF &place, const std::vector<QRectF> &others)
{
    // Rectangles that merely share an edge do not intersect, so touching places count as free.
    return std::none_of(others.begin(), others.end(),
                        [&place](const QRectF &other) { return place.intersects(other); });
}

// corner moved right, 4 zoomed points clear, past each taken frame whose
// corner stands within 20 zoomed points of it.
QPointF besideTheOnesAt(std::vector<QRectF> taken, const QPointF &corner, double zoom)
{
    constexpr double kNear = 20;
    constexpr double kGap = 4;
    // Sorting by left edge lets one pass follow a chain of objects. At zoom 1, with corner at 100
    // and frames 250 wide at 100 and 354 on the same height, the corner moves to 354, meets the
    // second frame there and ends at 608. The list is taken by value because it is reordered.
    std::sort(taken.begin(), taken.end(),
              [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
    QPointF free = corner;
    for (const QRectF &frame : taken) {
        if (std::abs(frame.left() - free.x()) < kNear * zoom
            && std::abs(frame.top() - free.y()) < kNear * zoom)
            free.setX(frame.right() + kGap * zoom);
    }
    return free;
}

} // namespace

QPointF freeSpot(const Room &room, const QRectF &visible, const QPointF &corner, const QSizeF &size,
                 double zoom)
{
    const double z = zoom > 0 ? zoom : 1.0;
    const double gap = 4 * z;
    // Undoes visibleCentre's shift to get the centre back from the corner. When the corner is not
    // from a view, as in freeFractionsNear, this is simply a point inside the object wished for.
    const QPointF centre = corner + QPointF(kNewObjectWidth / 2 * z, 87);
    std::vector<const QRectF *> order;
    for (const QRectF &cell : room.cells)
        order.push_back(&cell);
    // The cell under the view's centre first, then the nearest ones.
    std::stable_sort(order.begin(), order.end(), [&](const QRectF *a, const QRectF *b) {
        return distance(*a, centre) < distance(*b, centre);
    });
    // What a place in view can meet: the objects and titles in view.
    std::vector<QRectF> inView;
    for (const std::vector<QRectF> *list : {&room.taken, &room.kept, &room.aboveCards}) {
        for (const QRectF &other : *list) {
            if (other.intersects(visible))
                inView.push_back(other);
        }
    }
    // With clearOfAll a place in view must also avoid the titles above the cards, which are in
    // inView; without it only objects and kept titles block it. The shorter inView list is enough
    // for a place wholly in view, since nothing outside the view can meet it. An empty canvas sets
    // no limit.
    const auto isFree = [&](const QRectF &place, bool clearOfAll) {
        if (!room.canvas.isEmpty() && !room.canvas.contains(place))
            return false;
        if (visible.contains(place) && clearOfAll)
            return meetsNone(place, inView);
        return meetsNone(place, room.taken) && meetsNone(place, room.kept);
    };
    struct Candidate {
        QRectF place;
        double seen;                    // the part of it in view, 1 when whole
        // The cell's position in the order above: 0 for the one nearest the centre.
        std::size_t cellRank;
        double away;
    };
    std::vector<Candidate> candidates;
    const auto add = [&](const QRectF &place, std::size_t rank) {
        const QRectF shown = visible.intersected(place);
        const double area = place.width() * place.height();
        // A place wholly in view gets exactly 1 instead of a quotient that rounding could push off
        // it, because the first search below tests for equality. Half of a place in view gives
        // 0.5, and a place without area 0.
        const double seen = visible.contains(place) ? 1.0
                            : area > 0 ? shown.width() * shown.height() / area
                                       : 0.0;
        candidates.push_back({place, seen, rank, distance(place.topLeft(), corner)});
    };
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        const QRectF &cell = *order[rank];
        for (const QRectF &place : gridPlaces(cell, size, gap, size.height() + gap))
            add(place, rank);
        // Every place wholly in view and in the cell's band, its corner in the
        // cell, stands, moved up and left as far as it goes, at the view's or
        // the cell's top and left or just right of and below an object or
        // title: those corners are tried.
        const double left = std::max(cell.left(), visible.left()) + gap;
        // The object may reach over the cell's right edge but not over its bottom: only its corner
        // has to lie in the column, as canvasPlace finds the column from the corner.
        const double right = std::min(cell.right(), visible.right() - size.width() - gap);
        const double top = std::max(cell.top(), visible.top()) + gap;
        const double bottom = std::min(cell.bottom() - size.height(),
                                       visible.bottom() - size.height() - gap);
        // The view shows too little of this cell to hold the object whole, so only its grid places
        // remain as candidates.
        if (left > right || top > bottom)
            continue;
        // Each left edge is combined with each top: two objects in view can give up to three of
        // each, so nine corners. Whether a corner is free is tested only after the ranking.
        std::vector<double> xs{left};
        std::vector<double> ys{top};
        for (const QRectF &other : inView) {
            if (other.right() + gap > left && other.right() + gap <= right)
                xs.push_back(other.right() + gap);
            if (other.bottom() + gap > top && other.bottom() + gap <= bottom)
                ys.push_back(other.bottom() + gap);
        }
        for (double x : xs) {
            for (double y : ys)
                add(QRectF(QPointF(x, y), size), rank);
        }
    }
    // Wholly in view first, else the most of it in view; then the column under
    // the centre before the others, and the place nearest the centre.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        // Compared exactly, without a tolerance, so that the order stays consistent for the sort.
        // Candidates equal in every respect keep the order in which they were added, grid places
        // first.
        if (a.seen != b.seen)
            return a.seen > b.seen;
        if (a.cellRank != b.cellRank)
            return a.cellRank < b.cellRank;
        return a.away < b.away;
    });
    // First search: places wholly in view that also clear the titles above the cards.
    for (const Candidate &candidate : candidates) {
        if (candidate.seen == 1 && isFree(candidate.place, true))
            return candidate.place.topLeft();
    }
    // Second search, from the top of the ranking again: places in view that pass under such titles
    // now count, then those partly in view and at last those out of view, in any cell.
    for (const Candidate &candidate : candidates) {
        if (isFree(candidate.place, false))
            return candidate.place.topLeft();
    }
    return besideTheOnesAt(room.taken, corner, z);
}

// Here size is unzoomed and multiplied by the zoom on the way, unlike in the overload above, which
// expects it zoomed.
QPointF freeSpot(const Board &board, bool storyGroupBoard, const Titles &titles,
                 const QRectF &visible, const QSizeF &size)
{
    const double z = zoomOf(board);
    const Room room = roomOf(board, storyGroupBoard, titles, board.boardEntities.records());
    return freeSpot(room, visible, visibleCentre(visible, z), size * z, z);
}

Room roomOf(const Board &board, bool storyGroupBoard, const Titles &titles,
            const std::vector<std::shared_ptr<BoardEntity>> &entities)
{
    const double z = zoomOf(board);
    Room room;
    room.cells = cells(board, storyGroupBoard);
    room.taken = takenFrames(board, storyGroupBoard, entities);
    room.kept = titles.kept;
    room.aboveCards = titles.aboveCards;
    // A zoom or side of 0 makes this empty, and freeSpot then skips its test against the canvas.
    room.canvas = QRectF(0, 0, double(board.boardWidth()) * z, double(board.boardHeight()) * z);
    return room;
}

Spot freeSpotAndView(const Board &board, bool storyGroupBoard, const TitlesAt &titlesAt,
                     const QRectF &visible, const QSizeF &size)
{
    const double z = zoomOf(board) > 0 ? zoomOf(board) : 1.0;
    const QSizeF zoomed = size * z;
    // titlesAt may be an empty function; the board then counts as showing no titles.
    const auto titles = [&](const QRectF &view) { return titlesAt ? titlesAt(view) : Titles(); };
    const QPointF corner = freeSpot(board, storyGroupBoard, titles(visible), visible, size);
    // An empty view can show nothing whole, so no other view is searched for it.
    if (visible.isEmpty() || visible.contains(QRectF(corner, zoomed)))
        return {corner, visible};
    // The views nearest the one shown, the one that shows the place found
    // first, then half a view at a time in every direction.
    const double gap = 4 * z;
    const QSizeF canvas(double(board.boardWidth()) * z, double(board.boardHeight()) * z);
    // Keeps a view inside the canvas: with a canvas 2000 wide and a view 800 wide, x ends between
    // 0 and 1200. The inner max gives 0 as upper limit for a canvas smaller than the view, since
    // clamp needs a limit not below the lower one.
    const auto viewAt = [&](const QPointF &origin) {
        const double x = std::clamp(origin.x(), 0.0, std::max(0.0, canvas.width() - visible.width()));
        const double y = std::clamp(origin.y(), 0.0, std::max(0.0, canvas.height() - visible.height()));
        return QRectF(QPointF(std::round(x), std::round(y)), visible.size());
    };
    std::vector<QRectF> views{viewAt(BoardCardDrag::scrolledOrigin(
        visible, QRectF(corner, zoomed).adjusted(-gap, -gap, gap, gap), canvas))};
    constexpr int kSteps = 3;
    // Seven by seven views; for a view 800 wide the horizontal shifts run from -1200 to 1200 in
    // steps of 400. Near the canvas edge several may be clamped to the same view.
    for (int dy = -kSteps; dy <= kSteps; ++dy) {
        for (int dx = -kSteps; dx <= kSteps; ++dx) {
            views.push_back(viewAt(visible.topLeft() + QPointF(dx * visible.width() / 2,
                                                               dy * visible.height() / 2)));
        }
    }
    // The sort leaves out the first view, which must stay in front: it is tried first and is also
    // the answer when no view works.
    std::stable_sort(views.begin() + 1, views.end(), [&](const QRectF &a, const QRectF &b) {
        return distance(a.topLeft(), visible.topLeft()) < distance(b.topLeft(), visible.topLeft());
    });
    for (const QRectF &view : views) {
        if (view == visible)
            continue;
        // The titles are asked for again for each view because some move with it. freeSpot can
        // still answer a place only partly in view or out of it, hence the test that follows.
        const QPointF there = freeSpot(board, storyGroupBoard, titles(view), view, size);
        if (view.contains(QRectF(there, zoomed)))
            return {there, view};
    }
    return {corner, views.front()};
}

QPointF freeFractionsNear(const Board &board, const std::vector<std::shared_ptr<BoardEntity>> &placed,
                          const QPointF &wished, const QSizeF &size)
{
    const double z = zoomOf(board);
    const QRectF canvas(0, 0, double(board.boardWidth()) * z, double(board.boardHeight()) * z);
    // Without this the fractions would come back as 0 instead of as wished.
    if (canvas.isEmpty() || !(z > 0))
        return wished;
    Room room;
    room.cells = cells(board, false);
    room.canvas = canvas;
    // Only the cards handed in take room here, not the board's own cards, labels, sequences or
    // titles, so a caller placing several cards has to add each one before asking for the next.
    for (const std::shared_ptr<BoardEntity> &entity : placed) {
        if (!entity || entity->onBoardFlag() != 1)
            continue;
        const QRectF frame = BoardCanvasLayout::addedFrame(
            board, entity, BoardCanvasLayout::storedPoint(board, entity, false));
        room.taken.push_back(QRectF(frame.topLeft(), frame.size() * z));
    }
    const QPointF corner(wished.x() * canvas.width(), wished.y() * canvas.height());
    // With the whole canvas as the view, each place inside it counts as wholly seen, so the column
    // and then the distance to the wished corner decide.
    const QPointF free = freeSpot(room, canvas, corner, size * z, z);
    return QPointF(fraction(free.x(), canvas.width()), fraction(free.y(), canvas.height()));
}

Place canvasPlace(const Board &board, const QPointF &point, bool storyGroupBoard)
{
    const double z = zoomOf(board);
    const double width = double(board.boardWidth()) * z;
    const double height = double(board.boardHeight()) * z;
    Place place;
    // Set before the lookup, so that a point in no column still carries its fractions of the
    // board.
    place.percentageLeft = fraction(point.x(), width);
    place.percentageTop = fraction(point.y(), height);
    // The lookup works on whole points: 299.9 becomes 299 and so stays in a column whose last
    // point is 299.
    const qint64 x = qint64(std::trunc(point.x()));
    const qint64 y = qint64(std::trunc(point.y()));
    if (!storyGroupBoard) {
        const QString answer = board.boardBeatAndPageNumberForPositionInNormalLayout(x, y);
        if (answer.isEmpty())
            return place;
        // The answer holds the key before the first bar and the page after it: K|12 gives key K
        // and page 12. A page that is not a number becomes 0.
        place.beatBoardSectionUUID = answer.section(u'|', 0, 0);
        place.pageNumber = answer.section(u'|', 1).toLongLong();
        return place;
    }
    const QString storyUUID = board.storyGroupStoryUUIDForPositionInNormalLayout(x, y);
    const std::optional<BoardCanvasGeometry::Cell> cell =
        storyUUID.isEmpty() ? std::nullopt : BoardCardDrag::storyCell(board, storyUUID);
    if (!cell)
        return place;
    // The fractions the canvas places the object back at, as a drag's release takes them.
    const std::optional<QPointF> inCell = BoardCanvasGeometry::fractionsInCell(*cell, point);
    // From here the fractions refer to the story's cell and replace those of the board set above;
    // one that cannot be computed becomes 0, the cell's left or top.
    place.beatBoardSectionUUID = storyUUID;
    place.percentageLeft = inCell && std::isfinite(inCell->x()) ? inCell->x() : 0;
    place.percentageTop = inCell && std::isfinite(inCell->y()) ? inCell->y() : 0;
    return place;
}

std::vector<Place> freePlacesInStoryColumn(const Board &board, const QString &storyUUID,
                                           const Room &room, const std::optional<QPointF> &after,
                                           const QSizeF &size, std::size_t count)
{
    const std::optional<BoardCanvasGeometry::Cell> cell = BoardCardDrag::storyCell(board, storyUUID);
    const std::optional<QRectF> rect =
        cell ? cellRect(cell->left, cell->right, cell->top, cell->bottom) : std::nullopt;
    if (!rect || count == 0)
        return {};
    const double z = zoomOf(board) > 0 ? zoomOf(board) : 1.0;
    const QSizeF zoomed = size * z;
    const double gap = 4 * z;
    const auto freePlaces = [&](double rowStep) {
        std::vector<Place> found;
        // Down each grid column, from the left one: the order the board reads in.
        for (const QRectF &place : gridPlaces(*rect, zoomed, gap, rowStep)) {
            // Titles above the cards always block a place here; there is no second search that
            // lets one pass under them as in freeSpot.
            if ((!room.canvas.isEmpty() && !room.canvas.contains(place))
                || !meetsNone(place, room.taken) || !meetsNone(place, room.kept)
                || !meetsNone(place, room.aboveCards))
                continue;
            const Place at = canvasPlace(board, place.topLeft(), true);
            // The first grid place is listed even in a cell too small for it, so its corner may
            // lie outside; a place that would be stored under another story or none is dropped.
            if (at.beatBoardSectionUUID != storyUUID)
                continue;
            // Both sides are narrowed to float, so that a fraction that has been through a float
            // still equals the same one computed in double; otherwise the place of after itself
            // could count as later.
            const float left = float(at.percentageLeft.value_or(0));
            const float top = float(at.percentageTop.value_or(0));
            // Reading order is left first, then top. After (0.01, 0.5), a place at (0.01, 0.4) is
            // skipped, while (0.01, 0.6) and (0.5, 0) are kept.
            if (after
                && !(left > float(after->x()) || (left == float(after->x()) && top > float(after->y()))))
                continue;
            found.push_back(at);
            if (found.size() == count)
                break;
        }
        return found;
    };
    // Side by side where they all fit; else each over the bottom of the one
    // above, as little as lets them fit, down to a strip of each in view.
    std::vector<Place> found;
    // Each round starts afresh with a smaller step, so the places returned share one spacing. In
    // an empty cell 200 high and one object wide, objects 75 high with gap 4 get two rows at step
    // 79 and four at 39.5; three wanted places are then the first three of those. If no round
    // reaches count, the last one's shorter list is returned.
    for (int overlap = 1; overlap <= kMostOverlapping; ++overlap) {
        found = freePlaces((zoomed.height() + gap) / overlap);
        if (found.size() == count)
            break;
    }
    return found;
}

Place listPlace(const Board &board, const CardListRow &anchor)
{
    // The casts try one record kind after another; a null record fails each of them and ends at
    // the empty place below.
    if (const auto entity = std::dynamic_pointer_cast<BoardEntity>(anchor.record))
        return besideObject(*entity);
    if (const auto label = std::dynamic_pointer_cast<BoardLabel>(anchor.record))
        return besideObject(*label);
    if (const auto sequence = std::dynamic_pointer_cast<BoardSequence>(anchor.record))
        return besideObject(*sequence);
    const double z = zoomOf(board);
    Place place;
    if (const auto section = std::dynamic_pointer_cast<BeatBoardSection>(anchor.record)) {
        place.beatBoardSectionUUID = section->beatBoardSectionUUID();
        // The beat sheet's page range is preferred; the section's own number serves only a board
        // without a beat sheet.
        place.pageNumber = board.beatSheet
                               ? board.beatSheet->adjustedPagesForUUID(section->beatBoardSectionUUID()).start
                               : section->adjustedStartingPageNumber();
        double left = 0;
        for (std::size_t i = 0;
             i < board.beatBoardSections.size() && i < board.beatBoardSectionsData.size(); ++i) {
            // Compares the object itself, not its key, so the anchor must hold the board's own
            // section object; otherwise left stays 0. The act below is matched by key.
            if (board.beatBoardSections[i] == section)
                left = double(board.beatBoardSectionsData[i].left);
        }
        double top = 0;
        for (std::size_t i = 0; i < board.acts.size() && i < board.actsData.size(); ++i) {
            if (board.acts[i]->actUUID() == section->actUUID())
                top = double(board.actsData[i].normalLayoutTop);
        }
        place.percentageLeft = fraction(left, double(board.boardWidth()) * z);
        place.percentageTop = fraction(top, double(board.boardHeight()) * z);
        return place;
    }
    if (const auto story = std::dynamic_pointer_cast<Story>(anchor.record)) {
        place.beatBoardSectionUUID = story->storyUUID();
        const Story_Data *lane = board.storyGroupStoryDataForStoryUUID(story->storyUUID());
        // Four points in from the lane's left, as a fraction of the lane and not of the board: 4 /
        // 200 = 0.02 for a lane from 0 to 200. A missing lane, or one without width, gives 0, and
        // the page stays unset.
        place.percentageLeft = lane ? fraction(4, double(lane->right - lane->left)) : 0;
        place.percentageTop = 0;
        return place;
    }
    return place;
}

} // namespace BoardViewCentre
