/*
 * Turns the board's settings, type lists and card heights into plain rectangles. For a column
 * layout the columns are built from left to right into one shared result, whose maxX is both the
 * left edge of the next column and the running width, so the order of the calls decides where a
 * column stands. The free layout places a card from its own record alone. The remaining functions
 * size the view and find the column at an x.
 */
#include "viewmodels/notes/NotesBoardLayout.h"

#include <algorithm>

namespace NotesBoardLayout {

namespace {

constexpr qreal kLabelTop = 2;
constexpr qreal kLabelHeight = 22;
constexpr qreal kGap = 4;

// Builds one column at maxX and advances maxX past it.
void addColumn(ColumnResult &result, const ColumnInput &input, Kind kind, int typeIndex,
               qreal width, bool emphasized)
{
    const bool note = kind == Kind::Note;
    const QStringList &types = note ? input.noteTypes : input.attachmentTypes;
    const QStringList &cardTypes = note ? input.noteCardTypes : input.attachmentCardTypes;

    Column column;
    column.kind = kind;
    column.typeIndex = typeIndex;
    column.typeUUID = types[typeIndex];
    column.label = QRectF(qreal(result.maxX), kLabelTop, width,
                          qreal(float(kLabelHeight) * input.zoom));
    // The button is a square as high as the label, so it grows with the zoom too.
    const qreal side = column.label.height();
    column.addButton = QRectF(column.label.right() - side, column.label.top(), side, side);
    column.tag = note ? -(typeIndex + 1) : typeIndex + 1;
    column.emphasized = emphasized;

    // Cards start below the label: at zoom 1 that is 22 + 4 + 2 = 28.
    qint64 y = qint64(column.label.height() + kGap + kLabelTop);
    // The index runs over all cards of the kind, not just this column's, because Placed::index
    // points into the input list.
    for (int i = 0; i < cardTypes.size(); ++i) {
        if (cardTypes[i] != column.typeUUID)
            continue;
        const qreal height = input.cardHeight ? input.cardHeight(kind, i, width) : 0;
        result.cards.push_back({kind, i, QRectF(qreal(result.maxX), qreal(y), width, height)});
        y = qint64(height + kGap + qreal(y));
        result.maxY = std::max(result.maxY, y);
    }
    result.columns.push_back(column);
    // A first column of width 250 starts at 4, so the next one starts at 4 + 250 + 4 = 258.
    result.maxX = qint64(float(result.maxX) + float(width + kGap));
}

} // namespace

qreal columnWidth(qint64 setting, float zoom)
{
    // A setting of 250 at zoom 0.75 gives 187.5, which becomes 187.
    return qreal(qint64(float(setting) * zoom));
}

std::optional<ColumnResult> columnLayout(const ColumnInput &input)
{
    if (!isColumnLayout(input.code))
        return std::nullopt;
    const qreal noteWidth = columnWidth(input.noteColumnWidth, input.zoom);
    const qreal attachmentWidth = columnWidth(input.attachmentColumnWidth, input.zoom);
    const int notes = int(input.noteTypes.size());
    const int attachments = int(input.attachmentTypes.size());
    const bool grouped = input.code != Alternating;

    ColumnResult result;
    const auto noteColumns = [&] {
        for (int i = 0; i < notes; ++i)
            addColumn(result, input, Kind::Note, i, noteWidth, grouped);
    };
    const auto attachmentColumns = [&] {
        for (int i = 0; i < attachments; ++i)
            addColumn(result, input, Kind::Attachment, i, attachmentWidth, false);
    };
    switch (input.code) {
    case NotesThenAttachments:
        noteColumns();
        attachmentColumns();
        break;
    case AttachmentsThenNotes:
        attachmentColumns();
        noteColumns();
        break;
    default:
        // Runs to the end of the longer list: three note types and one attachment type give note,
        // attachment, note, note.
        for (int i = 0; i < notes || i < attachments; ++i) {
            if (i < notes)
                addColumn(result, input, Kind::Note, i, noteWidth, false);
            if (i < attachments)
                addColumn(result, input, Kind::Attachment, i, attachmentWidth, false);
        }
        break;
    }
    return result;
}

QRectF freeCardFrame(const QSizeF &board, float percentageLeft, float percentageTop,
                     qint64 width, qint64 height, float zoom)
{
    return QRectF(board.width() * percentageLeft, board.height() * percentageTop,
                  qreal(float(width) * zoom), qreal(float(height) * zoom));
}

Sizing sizeBoard(const QSizeF &requested, const QSize &stored, float zoom, const QSizeF &visible,
                 bool storeSize)
{
    qreal width = requested.width();
    qreal height = requested.height();
    // The stored size stands in only when neither side is positive. With one positive side that
    // side is kept, and the other grows to the visible area below.
    if (width <= 0 && height <= 0) {
        width = qreal(float(stored.width()) * zoom);
        height = qreal(float(stored.height()) * zoom);
    }
    width = std::max(width, visible.width());
    height = std::max(height, visible.height());

    Sizing sizing;
    sizing.frame = QSize(int(width), int(height));
    if (!storeSize || zoom <= 0)
        return sizing;
    // The zoom is above 0 here, so the division is defined. A shown width of 750 at zoom 1.5 is
    // stored as 500.
    const QSize atFullSize(int(width / zoom), int(height / zoom));
    if (atFullSize != stored)
        sizing.store = atFullSize;
    return sizing;
}

const Column *columnAt(const std::vector<Column> &columns, qreal x, std::optional<Kind> kind)
{
    for (const Column &column : columns) {
        if (kind && column.kind != *kind)
            continue;
        if (column.containsX(x))
            return &column;
    }
    return nullptr;
}

} // namespace NotesBoardLayout
