#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The frame of the board canvas and the places of its cards, as plain
// functions: no widget, no record. Canvas points are board points times the
// board's zoom, origin at the top left, y growing downward. Products and
// quotients are taken in single precision where the board's layout takes
// them, so that the canvas, the cards and the board model land on the same
// whole points.
namespace BoardCanvasGeometry {

// The canvas of a board W x H points at zoom 1 shown at zoom z.
struct Canvas {
    float width = 0;        // W·z
    float height = 0;       // H·z
    float zoom = 1;
};
Canvas canvasFor(qint64 boardWidth, qint64 boardHeight, float zoom);

// The board's size grown to fill a view: a dimension the view shows wider
// (or higher) than the board at its zoom becomes trunc(view ÷ zoom); a board
// is never made smaller.
struct BoardSize {
    qint64 width = 0;
    qint64 height = 0;
};
BoardSize grownToView(qint64 boardWidth, qint64 boardHeight, float zoom, double viewWidth,
                      double viewHeight);

// The four pieces of the outer border, 4 points thick at every zoom: left,
// right, top, bottom.
std::array<QRectF, 4> outerBorder(const Canvas &canvas);

// The labels of the act bands (and the story-group bands): bold, 24·z
// points, as wide as the widest title (fraction dropped) plus 20, centred
// across the canvas, their top 32·z above the band's middle.
inline constexpr float kBandLabelFontSize = 24;
qint64 widestTitle(const std::vector<float> &measuredWidths);
QRectF bandLabelFrame(const Canvas &canvas, qint64 widestTitle, qint64 bandTop,
                      qint64 bandBottom);

// One column of an act: a board section with its column and pages.
struct SectionColumn {
    QString title;
    qint64 left = 0;
    qint64 right = 0;
    qint64 startingPage = 0;            // on the style's page scale
    qint64 endingPage = 0;
    qint64 adjustedStartingPage = 0;    // scaled to the beat sheet's page count
    qint64 adjustedEndingPage = 0;
};

// A beat label (or story label) along the bottom of its band.
struct ColumnLabel {
    QRectF frame;
    QString text;
    // Theme kind 10 (single page) or 11 (a page range); story labels are 11.
    int themeKind = 11;
    // The font is fitted (largest whole size from trunc(11·z) down, never
    // below 2) to fitWidth x fitHeight; 0 for the plain 11·z size.
    float fitWidth = 0;
    float fitHeight = 0;
};

// A divider: a box 2 points wide after every label but the last of its band.
// bandHigh dividers (story groups) run the band's height, the others the
// label's.
struct Divider {
    QRectF frame;
    bool bandHigh = false;
};

struct BandRow {
    std::vector<ColumnLabel> labels;
    std::vector<Divider> dividers;
};

inline constexpr float kColumnLabelFontSize = 11;
inline constexpr float kColumnLabelHeight = 32;
// A one-page section's title is set one word a line in a column this narrow
// (right − left), unless it is its act's last.
inline constexpr qint64 kNarrowColumn = 78;

// The beat labels of one act whose band ends at bandBottom, one per column in
// board order.
BandRow beatLabels(const std::vector<SectionColumn> &columns, qint64 bandBottom, float zoom);

// One member story of a story group with its column.
struct StoryColumn {
    qint64 storyNumber = 0;
    QString title;
    qint64 left = 0;
    qint64 right = 0;
};
// The story labels of one group's band; columns of no width are skipped.
BandRow storyLabels(const std::vector<StoryColumn> &columns, qint64 bandTop, qint64 bandBottom,
                    float zoom);
// The text of a story label: its number, a line break and its title.
QString storyLabelText(qint64 storyNumber, const QString &title);

// Points and fractions. A single-story board stores a place as fractions of
// the canvas; a story-group board as fractions of the member story's column
// and of its group's band measured from 4 points below the band's top.
QPointF pointForFractions(const Canvas &canvas, float left, float top);
// The same taken to whole points, halves away from zero (board entities).
QPointF roundedPoint(const QPointF &point);
std::optional<QPointF> fractionsForPoint(const Canvas &canvas, const QPointF &point);

struct Cell {
    qint64 left = 0;
    qint64 right = 0;
    qint64 top = 0;         // the group's band
    qint64 bottom = 0;
};
QPointF pointInCell(const Cell &cell, float across, float down);
// The fractions of a point in a cell; none for a cell of no width or height,
// which holds no place.
std::optional<QPointF> fractionsInCell(const Cell &cell, const QPointF &point);

// Where a card added at point goes: at least 4 points in from the left and
// the top, its left at most W·z − 250·z − 4 for a scene card and W·z − 20 for
// the others, its top at most H·z − 20; then never left of its own column's
// left (columnLeft, when the card's column is one of the board's), even
// past the right bound.
QPointF clampedAddPoint(const Canvas &canvas, bool sceneCard, const QPointF &point,
                        std::optional<qint64> columnLeft);

} // namespace BoardCanvasGeometry
