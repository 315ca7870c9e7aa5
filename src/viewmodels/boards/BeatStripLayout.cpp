/*
 * Works out where the strip's labels go and when the strip shows, from the band and column
 * positions the board already holds. bandAt() and isShown() read the same list of band bottoms,
 * chosen by the kind of board, while beatLabels() and storyLabels() turn one band's members into
 * frames and texts. clearPlace() and partInView() are plain rectangle arithmetic without a board.
 * Nothing is kept between calls.
 */
#include "viewmodels/boards/BeatStripLayout.h"

#include "core/Story.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"

#include <algorithm>
#include <cmath>

namespace {

// The bottoms keep the order of the board's own list, so an index into them is also an index into
// actsData or storyGroupsData.
std::vector<qint64> bandBottoms(const Board &board, bool storyGroupBoard)
{
    std::vector<qint64> bottoms;
    if (storyGroupBoard) {
        for (const StoryGroup_Data &band : board.storyGroupsData)
            bottoms.push_back(band.normalLayoutBottom);
    } else {
        for (const Act_Data &band : board.actsData)
            bottoms.push_back(band.normalLayoutBottom);
    }
    return bottoms;
}

} // namespace

namespace BeatStripLayout {

int bandAt(const Board &board, double visibleBottom, bool storyGroupBoard)
{
    const std::vector<qint64> bottoms = bandBottoms(board, storyGroupBoard);
    for (std::size_t i = 0; i < bottoms.size(); ++i) {
        // The first match wins, so the bands have to run from top to bottom. With bottoms at 400
        // and 900, an edge at 399 gives 0, an edge at exactly 400 gives 1, and 900 gives -1.
        if (double(bottoms[i]) > visibleBottom)
            return int(i);
    }
    return -1;
}

bool isShown(const Board &board, double visibleBottom, bool storyGroupBoard)
{
    const double strip = 32.0 * double(board.layoutZoom());
    const std::vector<qint64> bottoms = bandBottoms(board, storyGroupBoard);
    const double b = visibleBottom;
    // A band's own labels end 4 points above its bottom: once the foot
    // shows them whole they stand for the strip, which would cover them,
    // until the foot is a strip's height into the next band. While the foot
    // cuts them the strip shows them whole over them.
    for (std::size_t i = 0; i < bottoms.size(); ++i) {
        // With a bottom at 400 and zoom 1 the labels end at 396, and the strip stays hidden for an
        // edge from 396 to 432, both included.
        const double labelsEnd = double(bottoms[i]) - 4;
        // No band follows the last one, so its labels stand for the strip however far down the
        // edge goes.
        const bool last = i + 1 == bottoms.size();
        const bool ownShown = last ? b >= labelsEnd : b >= labelsEnd && b <= labelsEnd + 4 + strip;
        if (ownShown)
            return false;
    }
    // Without bands there is nothing to label, so the strip stays away.
    return !bottoms.empty();
}

std::optional<QPointF> clearPlace(const QRectF &preferred, const QRectF &room,
                                  const std::vector<QRectF> &taken, double gap)
{
    const QSizeF size = preferred.size();
    const double leftmost = room.left();
    const double rightmost = room.right() - size.width();
    const double topmost = room.top();
    const double bottommost = room.bottom() - size.height();
    // The title does not fit in the room at all. This also keeps the bounds in order for
    // std::clamp below, which requires the lower one not to exceed the upper.
    if (rightmost < leftmost || bottommost < topmost)
        return std::nullopt;
    std::vector<QRectF> near;
    for (const QRectF &frame : taken) {
        // Frames farther than the gap from the room cannot get in the way and are dropped. The
        // rest are grown by the gap, so a plain overlap test also checks the distance.
        if (frame.intersects(room.adjusted(-gap, -gap, gap, gap)))
            near.push_back(frame.adjusted(-gap, -gap, gap, gap));
    }
    const auto clear = [&near, &size](double x, double y) {
        const QRectF at(QPointF(x, y), size);
        // Rectangles that merely touch do not intersect in Qt, so a place exactly one gap away
        // counts as clear.
        return std::none_of(near.begin(), near.end(),
                            [&at](const QRectF &frame) { return frame.intersects(at); });
    };
    // The wish is first moved into the room; distances below are measured from this moved place.
    const double x0 = std::clamp(preferred.left(), leftmost, rightmost);
    const double y0 = std::clamp(preferred.top(), topmost, bottommost);
    if (clear(x0, y0))
        return QPointF(x0, y0);
    // The places beside each frame near the room, and the room's edges.
    std::vector<double> xs{x0, leftmost, rightmost};
    std::vector<double> ys{y0, topmost, bottommost};
    for (const QRectF &frame : near) {
        // For a title 100 wide and a grown frame from 200 to 300, the candidates are 100, ending
        // at the frame, and 300, starting behind it.
        xs.push_back(frame.left() - size.width());
        xs.push_back(frame.right());
        ys.push_back(frame.top() - size.height());
        ys.push_back(frame.bottom());
    }
    std::optional<QPointF> best;
    double bestDistance = 0;
    for (const double x : xs) {
        if (x < leftmost || x > rightmost)
            continue;
        for (const double y : ys) {
            if (y < topmost || y > bottommost)
                continue;
            // Squared distances order the same way as real ones. On a tie the place found first
            // stays, and the overlap test runs just for places that would be an improvement.
            const double distance = (x - x0) * (x - x0) + (y - y0) * (y - y0);
            if ((!best || distance < bestDistance) && clear(x, y)) {
                best = QPointF(x, y);
                bestDistance = distance;
            }
        }
    }
    return best;
}

QRectF partInView(const QRectF &whole, double left, double right, double textWidth)
{
    if (whole.width() <= right - left)
        return whole;
    // The text's width plus margin, capped at the label's own width so the clamps below stay
    // valid.
    const double need = std::min(whole.width(), textWidth + 8);
    // The start moves left when too little of the label remains. For a label from 0 to 1000, a
    // view from 950 to 1250 and a need of 100, the part runs from 900 to 1000.
    const double from = std::clamp(left, whole.left(), std::max(whole.left(), whole.right() - need));
    // At the other side the end may pass the view: for the same label and a view from -250 to 50,
    // the part runs from 0 to 100.
    const double to = std::clamp(std::max(from + need, std::min(whole.right(), right)), from,
                                 whole.right());
    return QRectF(QPointF(from, whole.top()), QPointF(to, whole.bottom()));
}

QRectF frame(double canvasWidth, double zoom, double visibleBottom)
{
    const double height = 32.0 * zoom;
    // Leaves 4 points free on each side. A canvas 1000 wide at zoom 1.5 with its edge at 700 gives
    // x 4, y 652, width 992 and height 48.
    return QRectF(4, visibleBottom - height, canvasWidth - 8, height);
}

std::vector<Label> beatLabels(const Board &board, const QString &actUUID, double stripHeight,
                              double)
{
    std::vector<Label> labels;
    // Sections and their layout data are matched by index; the loop ends with the shorter list.
    for (std::size_t i = 0;
         i < board.beatBoardSections.size() && i < board.beatBoardSectionsData.size(); ++i) {
        const auto &section = board.beatBoardSections[i];
        if (section->actUUID() != actUUID)
            continue;
        const BeatBoardSection_Data &column = board.beatBoardSectionsData[i];
        // The section's own pages serve when the board has no beat sheet; otherwise the sheet's
        // answer replaces them.
        BeatSheetPageMaths::PageRange pages{section->adjustedStartingPageNumber(),
                                            section->adjustedEndingPageNumber()};
        if (board.beatSheet)
            pages = board.beatSheet->adjustedPagesForUUID(section->beatBoardSectionUUID());
        Label label;
        // Canvas positions become strip positions by taking off the strip's 4-point start. The
        // right edge is inclusive: a column from 104 to 303 gives x 100 and width 200.
        label.frame = QRectF(double(column.left) - 4, 0, double(column.right - column.left + 1),
                             stripHeight);
        if (pages.start == pages.end) {
            label.text = QStringLiteral("%1\n(p. %2)").arg(section->title()).arg(pages.start);
            label.themeType = 10;
        } else {
            label.text = QStringLiteral("%1\n(p. %2-%3)")
                             .arg(section->title()).arg(pages.start).arg(pages.end);
            label.themeType = 11;
        }
        labels.push_back(label);
    }
    return labels;
}

std::vector<Label> storyLabels(const Board &board, const QString &storyGroupUUID,
                               double stripHeight, double storyZoom, std::vector<double> *boxes)
{
    std::vector<Label> labels;
    for (std::size_t g = 0; g < board.storyGroups.size() && g < board.storyGroupStories.size();
         ++g) {
        if (board.storyGroups[g]->storyGroupUUID() != storyGroupUUID)
            continue;
        const auto &members = board.storyGroupStories[g];
        if (members.empty())
            return labels;
        const float width = float(double(board.boardWidth()) * storyZoom - 8) / float(members.size());
        // Columns are whole points, so a remainder stays free at the right. A board 1000 wide at
        // zoom 1 with three stories has 992 / 3 = 330.67, hence columns of 330 starting at 0, 330
        // and 660.
        const double column = std::trunc(double(width));
        double x = 4;
        for (std::size_t m = 0; m < members.size(); ++m) {
            Label label;
            label.frame = QRectF(x - 4, 0, column, stripHeight);
            label.text = QStringLiteral("%1\n%2").arg(members[m]->storyNumber()).arg(members[m]->title());
            label.themeType = 11;
            // The box straddles the line between two columns, starting 2 points before it: 328 and
            // 658 for columns of 330. The last column gets none.
            if (boxes && m + 1 < members.size())
                boxes->push_back(label.frame.x() + label.frame.width() - 2);
            labels.push_back(label);
            x += column;
        }
        return labels;
    }
    return labels;
}

} // namespace BeatStripLayout
