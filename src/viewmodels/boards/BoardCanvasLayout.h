#pragma once

#include "records/board/BoardObjects.h"
#include "viewmodels/boards/BoardCanvasGeometry.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

class Board;
class Story;

// What the board canvas shows of one laid-out board, computed without a
// widget: its frame (border, band labels, column labels and dividers) and
// the frames of the cards, labels and sequences it places, in the order they
// are placed (each later one above the earlier ones).
namespace BoardCanvasLayout {

// A label of an act band or a story-group band.
struct BandLabel {
    QRectF frame;
    QString text;
};

struct Frame {
    BoardCanvasGeometry::Canvas canvas;
    std::array<QRectF, 4> border;
    std::vector<BandLabel> bandLabels;
    // The beat labels of each act, or the story labels of each group, with
    // their dividers.
    std::vector<BoardCanvasGeometry::BandRow> rows;
    // Story labels carry their story's key, so that a retitled story finds
    // its label; empty for beat labels. One entry per label of rows, in order.
    std::vector<QString> labelStoryUUIDs;
};

// The frames of the frame's band labels, column labels and dividers: where
// no new object goes.
std::vector<QRectF> labelFrames(const Frame &frame);
// The same, told apart: the band labels, which the cards hide, and the
// column labels with their dividers, which stay above every card.
std::vector<QRectF> bandLabelFrames(const Frame &frame);
std::vector<QRectF> columnLabelFrames(const Frame &frame);

// Measures a band title in the bold band font at the board's zoom (points).
using MeasureTitle = std::function<float(const QString &title)>;

// The frame of the board as laid out (its act bands and section columns, or
// its story-group bands and member-story columns).
Frame frameFor(const Board &board, bool storyGroupBoard, const MeasureTitle &measure);

struct PlacedObject {
    BoardObject object;
    QRectF frame;           // canvas points; the size as stored, unzoomed
};

// The objects the canvas places, in placing order: the cards on the board
// that the board's show flags and filter rows let through (BoardVisibility)
// in reading order, then the labels, then the sequences (not on a
// story-group board unless withSequences). Each frame starts at the stored
// place, clamped as an added card is. A card that is not a scene card is
// drawn 250 points wide whatever width it stores; nothing is written. The
// board's lists are sorted in reading order in place.
std::vector<PlacedObject> placedObjects(Story &project, Board &board, bool storyGroupBoard,
                                        bool withSequences);

// The canvas point of an object's stored place (board entities rounded to
// whole points), before clamping.
QPointF storedPoint(const Board &board, const BoardObject &object, bool storyGroupBoard);

// The frame of one object added at point: the clamps of an added card, then
// its stored (unzoomed) size.
QRectF addedFrame(const Board &board, const BoardObject &object, const QPointF &point);

} // namespace BoardCanvasLayout
