#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class Board;

// The beat strip: the labels of the act (or story group) whose band holds the
// visible bottom edge of the canvas, repeated along that edge while the
// canvas's own labels are out of view.
namespace BeatStripLayout {

struct Label {
    QRectF frame;           // in the strip, which starts 4 points in
    QString text;
    int themeType = 10;     // 10 a single page, 11 a page range or a story
};

// The band (act, or story group on a story-group board) whose bottom lies
// below the visible bottom edge; -1 for none.
int bandAt(const Board &board, double visibleBottom, bool storyGroupBoard);

// Whether the strip shows: not while the visible bottom edge shows a band's
// own labels whole (they end 4 points above its lower boundary) and lies less
// than 32 x zoom points below that boundary; so while the edge cuts them, the
// strip shows them whole.
bool isShown(const Board &board, double visibleBottom, bool storyGroupBoard);

// The strip's frame on the canvas: 32 x zoom high, ending at the bottom edge.
QRectF frame(double canvasWidth, double zoom, double visibleBottom);

// The part of a label (whole) that holds its text, for a view from left to
// right (the same coordinates): the whole label when it is no wider than the
// view, else the part in view, never narrower than the text (textWidth plus
// 8), running on past the view's edge rather than out of the label.
QRectF partInView(const QRectF &whole, double left, double right, double textWidth);

// Where a band title of that size goes inside room (the area its frame may
// take) clear of every frame of taken by gap points: preferred's place when
// it is clear, else the clear place nearest to it, tried beside each taken
// frame and at room's edges; none when no such place is clear.
std::optional<QPointF> clearPlace(const QRectF &preferred, const QRectF &room,
                                  const std::vector<QRectF> &taken, double gap);

// The labels of an act's board sections, lined up with the canvas's columns.
std::vector<Label> beatLabels(const Board &board, const QString &actUUID, double stripHeight,
                              double storyZoom);
// The labels of a story group's member stories: equal columns across the
// board, each but the last followed by a 4-point box (boxes gives their x).
std::vector<Label> storyLabels(const Board &board, const QString &storyGroupUUID,
                               double stripHeight, double storyZoom, std::vector<double> *boxes);

} // namespace BeatStripLayout
