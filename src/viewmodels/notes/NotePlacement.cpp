/*
 * Turns mouse points and board geometry into places and sizes for note cards, with no state kept
 * between calls. newNote and droppedNoteType choose from the layout code and its columns, while
 * moveStep and resizeStep each answer one mouse step. storedFractions and storedSize then turn
 * what is shown into what a record keeps: fractions of the board and a size with the zoom divided
 * out.
 */
#include "viewmodels/notes/NotePlacement.h"

#include <algorithm>
#include <cmath>

namespace NotePlacement {

using NotesBoardLayout::Column;
using NotesBoardLayout::Kind;

namespace {

constexpr qreal kResizeCorner = 18;
constexpr qreal kMinimumWidth = 160;
constexpr qreal kMinimumHeight = 60;

} // namespace

std::optional<NewNote> newNote(int code, const QString &typeUUID, const QPointF &point,
                               float zoom, qint64 noteColumnWidth, const QSizeF &board,
                               const std::vector<Column> &columns, const QString &lastNoteType)
{
    NewNote note;
    note.width = noteColumnWidth;
    note.height = noteColumnWidth / 2;
    note.typeUUID = typeUUID;

    if (code == NotesBoardLayout::Free) {
        // The card shows at its stored size times the zoom.
        const qreal width = qreal(float(note.width) * zoom);
        const qreal height = qreal(float(note.height) * zoom);
        // A card 250 wide at zoom 0.5 shows 125 wide, so a point at x 40 gives 40 - 62.5, which is
        // raised to 0.
        qreal left = std::max(point.x() - width * 0.5, 0.0);
        if (left + width > board.width())
            left = board.width() - width;
        qreal top = std::max(point.y(), 0.0);
        if (top + height > board.height())
            top = board.height() - height;
        note.topLeft = QPointF(left, top);
        if (note.typeUUID.isEmpty())
            note.typeUUID = lastNoteType;
        return note;
    }
    if (!NotesBoardLayout::isColumnLayout(code))
        return std::nullopt;

    std::optional<QPointF> place;
    for (const Column &column : columns) {
        if (column.kind == Kind::Attachment) {
            if (column.containsX(point.x()))
                return std::nullopt;
            continue;
        }
        // With a given type the point does not choose the column, yet the loop runs on after a
        // match, because an attachment column under the point still refuses the add.
        if (!typeUUID.isEmpty()) {
            if (column.typeUUID == typeUUID)
                place = column.label.topLeft();
            continue;
        }
        if (column.containsX(point.x())) {
            note.typeUUID = column.typeUUID;
            place = column.label.topLeft();
            break;
        }
    }
    if (!place)
        return std::nullopt;
    note.topLeft = *place;
    return note;
}

QString droppedNoteType(int code, qreal x, const std::vector<Column> &columns,
                        const QString &lastNoteType)
{
    if (NotesBoardLayout::isColumnLayout(code)) {
        if (const Column *column = NotesBoardLayout::columnAt(columns, x, Kind::Note))
            return column->typeUUID;
    }
    return lastNoteType;
}

// Fractions are kept to the six decimals that undo texts carry, so that an
// undo gives back the very value stored.
QPointF storedFractions(const QPointF &topLeft, const QSizeF &board)
{
    // An empty board has no fractions; answering the origin avoids a division by zero.
    if (board.width() <= 0 || board.height() <= 0)
        return QPointF();
    const auto fraction = [](qreal part, qreal whole) {
        return qreal(float(std::round(part / whole * 1e6) / 1e6));
    };
    return QPointF(fraction(topLeft.x(), board.width()),
                   fraction(std::max(topLeft.y(), 0.0), board.height()));
}

QSize storedSize(const QSizeF &card, float zoom)
{
    if (zoom <= 0)
        return card.toSize();
    // A card shown 125 wide at zoom 0.5 is stored 250 wide.
    return QSize(int(float(card.width()) / zoom), int(float(card.height()) / zoom));
}

bool inResizeCorner(const QPointF &press, const QSizeF &card)
{
    return press.x() >= card.width() - kResizeCorner && press.y() >= card.height() - kResizeCorner;
}

MoveStep moveStep(const QRectF &frame, const QSizeF &board, const QRectF &visible,
                  const QPointF &pointer, const QPointF &press)
{
    MoveStep step;
    bool reachedTop = false;
    // Both points are in the card's coordinates, so their difference is the shift to add to the
    // frame.
    const float dy = float(pointer.y() - press.y());
    float y;
    if (float(frame.y()) + dy < 4) {
        y = 4;
        reachedTop = true;
    } else if (float(frame.y() + frame.height()) + dy >= float(board.height()) - 2) {
        y = float(board.height() - frame.height() - 2);
    } else {
        y = float(frame.y()) + dy;
    }
    const float dx = float(pointer.x() - press.x());
    float x;
    if (float(frame.x()) + dx < 4)
        x = 4;
    else if (float(frame.x() + frame.width()) + dx >= float(board.width()) - 4)
        x = float(board.width() - frame.width() - 5);
    else
        x = float(frame.x()) + dx;

    // The press added to the new x is where the grabbed point lands on the board once the limits
    // are applied.
    const bool pastRight = x > frame.x() && press.x() + x > visible.x() + visible.width();
    // The card must have risen in this step: from y 10 a shift of -8 stops at 4 and lifts off,
    // while a card already at 4 stays on the board.
    const bool pastTop = y < frame.y() && (reachedTop || press.y() + y < visible.y());
    step.liftOff = pastRight || pastTop;
    step.topLeft = QPointF(x, y);
    return step;
}

QSizeF resizeStep(const QSizeF &atPress, const QSizeF &current, const QPointF &pointer,
                  const QPointF &press)
{
    qreal width = atPress.width() + (pointer.x() - press.x());
    // Below the minimum the last accepted width stays, not 160: from 250 at the press, 100 points
    // to the left give 150, and a card now 170 wide remains 170. Height is judged separately.
    if (width < kMinimumWidth)
        width = current.width();
    qreal height = atPress.height() + (pointer.y() - press.y());
    if (height < kMinimumHeight)
        height = current.height();
    return QSizeF(qint64(width), qint64(height));
}

} // namespace NotePlacement
