#pragma once

#include <QRectF>
#include <QString>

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

// Whether the strip shows: not while the visible bottom edge is within
// 32 x zoom points of a band's lower boundary (above it for the last band).
bool isShown(const Board &board, double visibleBottom, bool storyGroupBoard);

// The strip's frame on the canvas: 32 x zoom high, ending at the bottom edge.
QRectF frame(double canvasWidth, double zoom, double visibleBottom);

// The labels of an act's board sections, lined up with the canvas's columns.
std::vector<Label> beatLabels(const Board &board, const QString &actUUID, double stripHeight,
                              double storyZoom);
// The labels of a story group's member stories: equal columns across the
// board, each but the last followed by a 4-point box (boxes gives their x).
std::vector<Label> storyLabels(const Board &board, const QString &storyGroupUUID,
                               double stripHeight, double storyZoom, std::vector<double> *boxes);

} // namespace BeatStripLayout
