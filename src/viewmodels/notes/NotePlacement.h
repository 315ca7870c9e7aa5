#pragma once

#include "viewmodels/notes/NotesBoardLayout.h"

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Where a new note goes and how a note card follows the mouse, without
// widgets. Points are those of the flipped board view (y downward); the
// pointer and press points of a card are in the card's own coordinates.
namespace NotePlacement {

// A new note: its type, its top left on the board and its size at 100 %.
struct NewNote {
    QString typeUUID;
    QPointF topLeft;
    qint64 width = 0;
    qint64 height = 0;
    // Its place in its column; unset: after the notes of its type on the board.
    std::optional<qint64> fixedLayoutSortOrder;
};

// The note that an add at point makes, for a type (empty: the type of the
// place). Free layout: centred on the point's x with its top at the point,
// kept inside the board at its real zoomed size; without a type it takes
// lastNoteType. Column layouts: the top of the type's column. Nothing (no
// note at all) for a point over an attachment column, for an add without a
// type outside every note column, for a type without a column and for a
// layout that shows nothing. The size is the note column width setting wide
// and half as high.
std::optional<NewNote> newNote(int code, const QString &typeUUID, const QPointF &point,
                               float zoom, qint64 noteColumnWidth, const QSizeF &board,
                               const std::vector<NotesBoardLayout::Column> &columns,
                               const QString &lastNoteType);

// The type of a note dropped at x: the note column under x in a column
// layout, else (and in the free layout) the last note type, so that the note
// shows.
QString droppedNoteType(int code, qreal x, const std::vector<NotesBoardLayout::Column> &columns,
                        const QString &lastNoteType);

// The stored fractions of a card's top left on a board of size board, to six
// decimals; a card above the top is stored at 0.
QPointF storedFractions(const QPointF &topLeft, const QSizeF &board);
// The stored size (points at 100 %, truncated) of a card shown at zoom.
QSize storedSize(const QSizeF &card, float zoom);

// The 18-point corner at a card's bottom right where a press resizes.
bool inResizeCorner(const QPointF &press, const QSizeF &card);

// One step of a card's move: the new top left, and whether the card is lifted
// off the board as a drag (the pointer left the visible board to the right,
// or the card moved up against the top or past the visible top). The card
// stays 4 points from the board's left and top, 5 from its right and 2 from
// its bottom.
struct MoveStep {
    QPointF topLeft;
    bool liftOff = false;
};
MoveStep moveStep(const QRectF &frame, const QSizeF &board, const QRectF &visible,
                  const QPointF &pointer, const QPointF &press);

// One step of a resize from the size at the press: a width below 160 or a
// height below 60 keeps the card's current one; truncated to whole points.
QSizeF resizeStep(const QSizeF &atPress, const QSizeF &current, const QPointF &pointer,
                  const QPointF &press);

} // namespace NotePlacement
