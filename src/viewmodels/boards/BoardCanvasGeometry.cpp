/*
 * Turns board sizes, columns and bands into rectangles and points on the canvas, and points back
 * into fractions. No function keeps state; many start from a Canvas made by canvasFor(), whose
 * sides already include the zoom. beatLabels() and storyLabels() build one band's labels and
 * dividers, while pointForFractions() and pointInCell() have their inverses in fractionsForPoint()
 * and fractionsInCell(). Column and band edges are used as they are passed in and are not
 * multiplied by the zoom again.
 */
#include "viewmodels/boards/BoardCanvasGeometry.h"

#include <algorithm>
#include <cmath>

namespace BoardCanvasGeometry {

namespace {

// Also the margin clampedAddPoint() starts from, so the two uses change together.
constexpr float kBorder = 4;
constexpr float kDividerWidth = 2;

} // namespace

Canvas canvasFor(qint64 boardWidth, qint64 boardHeight, float zoom)
{
    return {float(boardWidth) * zoom, float(boardHeight) * zoom, zoom};
}

BoardSize grownToView(qint64 boardWidth, qint64 boardHeight, float zoom, double viewWidth,
                      double viewHeight)
{
    BoardSize size{boardWidth, boardHeight};
    // Written as a negated comparison so that a NaN zoom ends here too.
    if (!(zoom > 0))
        return size;                    // no zoom to divide by: the stored size stands
    // Compared in canvas points, stored in board points: a board 1000 wide at zoom 1.5 covers
    // 1500, so a view of 1600 gives trunc(1066.67) = 1066, and a view of 1500 changes nothing.
    if (float(viewWidth) > float(boardWidth) * zoom)
        size.width = qint64(std::trunc(float(viewWidth) / zoom));
    if (float(viewHeight) > float(boardHeight) * zoom)
        size.height = qint64(std::trunc(float(viewHeight) / zoom));
    return size;
}

std::array<QRectF, 4> outerBorder(const Canvas &canvas)
{
    return {QRectF(0, 0, kBorder, canvas.height),
            QRectF(canvas.width - kBorder, 0, kBorder, canvas.height),
            QRectF(0, 0, canvas.width, kBorder),
            QRectF(0, canvas.height - kBorder, canvas.width, kBorder)};
}

qint64 widestTitle(const std::vector<float> &measuredWidths)
{
    // Starting at 0 means an empty list gives 0. Widths of 75.2 and 80.9 give 80.
    qint64 widest = 0;
    for (float width : measuredWidths)
        widest = std::max(widest, qint64(std::trunc(width)));
    return widest;
}

QRectF bandLabelFrame(const Canvas &canvas, qint64 widestTitle, qint64 bandTop,
                      qint64 bandBottom)
{
    // The halves are whole-number divisions. With a widest title of 81 on a canvas 1000 wide, the
    // label is 101 wide and starts at 500 - 50 = 450; a band from 100 to 301 has its middle at
    // 200, so at zoom 0.5 the top is 200 - 16 = 184.
    const qint64 width = widestTitle + 20;
    const float x = canvas.width * 0.5f - float(width / 2);
    const float y = float(bandTop + (bandBottom - bandTop) / 2) - 32.0f * canvas.zoom;
    return QRectF(x, y, width, kBandLabelFontSize * canvas.zoom * 1.35f);
}

BandRow beatLabels(const std::vector<SectionColumn> &columns, qint64 bandBottom, float zoom)
{
    BandRow row;
    const float height = kColumnLabelHeight * zoom;
    // The gap of 4 below the labels does not scale, the height does: a band ending at 600 at zoom
    // 0.5 has labels 16 high from 580 to 596.
    const float y = float(bandBottom - 4) - height;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const SectionColumn &column = columns[i];
        const bool last = i + 1 == columns.size();
        ColumnLabel label;
        // The adjusted pages decide the text, so a range scaled down to one page reads "(p. 12)"
        // and not "(p. 12-12)".
        if (column.adjustedStartingPage == column.adjustedEndingPage) {
            QString title = column.title;
            if (column.right - column.left <= kNarrowColumn && !last)
                title.replace(u' ', u'\n');
            label.text = QStringLiteral("%1\n(p. %2)").arg(title).arg(column.adjustedStartingPage);
        } else {
            label.text = QStringLiteral("%1\n(p. %2-%3)")
                             .arg(column.title)
                             .arg(column.adjustedStartingPage)
                             .arg(column.adjustedEndingPage);
        }
        // The right edge belongs to the column, hence the 1: from 100 to 177 the label is 78 wide.
        label.frame = QRectF(column.left, y, column.right + 1 - column.left, height);
        // The colour and the fitted font follow the style's pages, so a
        // section squeezed to one page by a small page count keeps its look.
        const bool stylePage = column.startingPage == column.endingPage;
        label.themeKind = stylePage ? 10 : 11;
        if (stylePage && !last) {
            // Leaves 7 points of the label's width free: a column from 100 to 200 has a label 101
            // wide and a fit width of 94.
            label.fitWidth = float(column.right - 6 - column.left);
            label.fitHeight = std::trunc(height);
        }
        row.labels.push_back(label);
        // The divider starts on the column's right edge: for a column ending at 177 it covers 177
        // to 179.
        if (!last)
            row.dividers.push_back({QRectF(label.frame.right() - 1, y, kDividerWidth, height),
                                    false});
    }
    return row;
}

QString storyLabelText(qint64 storyNumber, const QString &title)
{
    return QStringLiteral("%1\n%2").arg(storyNumber).arg(title);
}

BandRow storyLabels(const std::vector<StoryColumn> &columns, qint64 bandTop, qint64 bandBottom,
                    float zoom)
{
    BandRow row;
    const float height = kColumnLabelHeight * zoom;
    const float y = float(bandBottom - 4) - height;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const StoryColumn &column = columns[i];
        // A column given as left 0 and right -1 comes out 0 wide, which is how the layout passes a
        // story that has no column data.
        const qint64 width = column.right + 1 - column.left;
        if (width <= 0)
            continue;                   // a story without a column has no label
        ColumnLabel label;
        label.frame = QRectF(column.left, y, width, height);
        label.text = storyLabelText(column.storyNumber, column.title);
        label.themeKind = 11;
        row.labels.push_back(label);
        if (i + 1 == columns.size())
            continue;
        const float x = label.frame.right();
        // Two dividers share this x, one along the whole band and one beside the label. The flag
        // lets the layout's columnLabelFrames() pick out the second alone.
        row.dividers.push_back({QRectF(x, bandTop, kDividerWidth, bandBottom - bandTop), true});
        row.dividers.push_back({QRectF(x, y, kDividerWidth, height), false});
    }
    return row;
}

QPointF pointForFractions(const Canvas &canvas, float left, float top)
{
    return QPointF(left * canvas.width, top * canvas.height);
}

QPointF roundedPoint(const QPointF &point)
{
    return QPointF(std::round(point.x()), std::round(point.y()));
}

std::optional<QPointF> fractionsForPoint(const Canvas &canvas, const QPointF &point)
{
    // Guards the divisions; the negated form turns away NaN as well as 0.
    if (!(canvas.width > 0) || !(canvas.height > 0))
        return std::nullopt;
    return QPointF(float(point.x()) / canvas.width, float(point.y()) / canvas.height);
}

// In a cell from 100 to 300 across and 50 to 250 down, the fractions 0.25 and 0.5 give x = 150 and
// y = 100 + 54 = 154.
QPointF pointInCell(const Cell &cell, float across, float down)
{
    const float x = float(cell.right - cell.left) * across + float(cell.left);
    const float y = float(cell.bottom - cell.top) * down + float(cell.top + 4);
    return QPointF(x, y);
}

std::optional<QPointF> fractionsInCell(const Cell &cell, const QPointF &point)
{
    // Right minus left without the extra 1 of the label widths, as in pointInCell(); the two must
    // measure alike or a stored place would drift when read back.
    const float width = float(cell.right - cell.left);
    const float height = float(cell.bottom - cell.top);
    if (!(width > 0) || !(height > 0))
        return std::nullopt;
    // The inverse of pointInCell: the 4 points below the band's top come off.
    return QPointF((float(point.x()) - float(cell.left)) / width,
                   (float(point.y()) - float(cell.top + 4)) / height);
}

QPointF clampedAddPoint(const Canvas &canvas, bool sceneCard, const QPointF &point,
                        std::optional<qint64> columnLeft)
{
    float x = std::max(kBorder, float(point.x()));
    // A scene card's 250 scales with the zoom, the 20 for the others does not. On a canvas 1000
    // wide at zoom 1, a scene card at 900 goes to 746.
    const float rightBound =
        sceneCard ? canvas.width - 250.0f * canvas.zoom - kBorder : canvas.width - 20.0f;
    if (x > rightBound)
        x = rightBound;
    float y = std::max(kBorder, float(point.y()));
    if (y > canvas.height - 20.0f)
        y = canvas.height - 20.0f;
    // Comes last so that it overrides the right bound: the card moved to 746 goes on to 800 when
    // its column starts there.
    if (columnLeft && float(*columnLeft) > x)
        x = float(*columnLeft);
    return QPointF(x, y);
}

} // namespace BoardCanvasGeometry
