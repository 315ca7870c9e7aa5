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

constexpr double kAnchorOffset = 0.005;

// A quotient that is stored: 0 where the divisor is not a usable size.
double fraction(double value, double size)
{
    if (!(size > 0) || !std::isfinite(size))
        return 0;
    const double result = value / size;
    return std::isfinite(result) ? result : 0;
}

double zoomOf(const Board &board)
{
    return double(board.layoutZoom());
}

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
    const double x = visible.x() + visible.width() * 0.5 - (kNewObjectWidth / 2) * zoom;
    const double y = visible.y() + visible.height() * 0.5 - 87;
    return QPointF(x, y);
}

std::vector<QRectF> takenFrames(const Board &board, bool storyGroupBoard)
{
    const double z = zoomOf(board);
    std::vector<QRectF> taken;
    const auto take = [&](const BoardObject &object) {
        const QRectF frame = BoardCanvasLayout::addedFrame(
            board, object, BoardCanvasLayout::storedPoint(board, object, storyGroupBoard));
        taken.push_back(QRectF(frame.topLeft(), frame.size() * z));
    };
    for (const auto &entity : board.boardEntities) {
        if (entity->onBoardFlag() == 1)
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

QPointF freeSpot(std::vector<QRectF> taken, const QPointF &point, double zoom)
{
    constexpr double kNear = 20;        // corners this close stand at one spot
    constexpr double kGap = 4;
    // Left to right, so that a row of objects is passed in one sweep.
    std::sort(taken.begin(), taken.end(),
              [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
    QPointF free = point;
    for (const QRectF &frame : taken) {
        if (std::abs(frame.left() - free.x()) < kNear * zoom
            && std::abs(frame.top() - free.y()) < kNear * zoom)
            free.setX(frame.right() + kGap * zoom);
    }
    return free;
}

QPointF freeSpot(const Board &board, const QPointF &point, bool storyGroupBoard)
{
    return freeSpot(takenFrames(board, storyGroupBoard), point, zoomOf(board));
}

Place canvasPlace(const Board &board, const QPointF &point, bool storyGroupBoard)
{
    const double z = zoomOf(board);
    const double width = double(board.boardWidth()) * z;
    const double height = double(board.boardHeight()) * z;
    Place place;
    place.percentageLeft = fraction(point.x(), width);
    place.percentageTop = fraction(point.y(), height);
    const qint64 x = qint64(std::trunc(point.x()));
    const qint64 y = qint64(std::trunc(point.y()));
    if (!storyGroupBoard) {
        const QString answer = board.boardBeatAndPageNumberForPositionInNormalLayout(x, y);
        if (answer.isEmpty())
            return place;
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
    place.beatBoardSectionUUID = storyUUID;
    place.percentageLeft = inCell && std::isfinite(inCell->x()) ? inCell->x() : 0;
    place.percentageTop = inCell && std::isfinite(inCell->y()) ? inCell->y() : 0;
    return place;
}

Place listPlace(const Board &board, const CardListRow &anchor)
{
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
        place.pageNumber = board.beatSheet
                               ? board.beatSheet->adjustedPagesForUUID(section->beatBoardSectionUUID()).start
                               : section->adjustedStartingPageNumber();
        double left = 0;
        for (std::size_t i = 0;
             i < board.beatBoardSections.size() && i < board.beatBoardSectionsData.size(); ++i) {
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
        place.percentageLeft = lane ? fraction(4, double(lane->right - lane->left)) : 0;
        place.percentageTop = 0;
        return place;
    }
    return place;
}

} // namespace BoardViewCentre
