#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// Where the general notes board puts its headings and cards, without widgets.
// The board is flipped: y grows downward and a frame's origin is its top left.
namespace NotesBoardLayout {

// The story setting ProjectSettings::QMKGeneralNotesLayout: any other value shows an empty board.
enum Code : int {
    Free = 1,                   // every card at its stored fractions and size
    NotesThenAttachments = 2,   // a column per note type, then per attachment type
    AttachmentsThenNotes = 3,
    Alternating = 4,            // note type 1, attachment type 1, note type 2, ...
};
inline bool isColumnLayout(int code) { return code >= NotesThenAttachments && code <= Alternating; }

enum class Kind { Note, Attachment };

// The heading of one column: its label, the "+" square at the label's right
// end and the tag that names the column (-(i + 1) for note type i, i + 1 for
// attachment type i, i counted from 0 in the sorted type list).
struct Column {
    Kind kind = Kind::Note;
    int typeIndex = 0;
    QString typeUUID;
    QRectF label;
    QRectF addButton;
    int tag = 0;
    bool emphasized = false;    // note headings of the two grouped layouts
    // Whether x lies within the label's width, both ends included.
    bool containsX(qreal x) const { return label.left() <= x && x <= label.left() + label.width(); }
};

// One card placed: its kind, its index in that kind's input list, its frame.
struct Placed {
    Kind kind = Kind::Note;
    int index = 0;
    QRectF frame;
};

struct ColumnInput {
    int code = NotesThenAttachments;
    float zoom = 1;
    qint64 noteColumnWidth = 250;           // settings, points at 100 %
    qint64 attachmentColumnWidth = 250;
    QStringList noteTypes;                  // keys in ascending sort order
    QStringList attachmentTypes;
    QStringList noteCardTypes;              // type key of each note, in fixed-layout order
    QStringList attachmentCardTypes;
    // The height of a card laid out at width (zoomed points).
    std::function<qreal(Kind kind, int index, qreal width)> cardHeight;
};

struct ColumnResult {
    std::vector<Column> columns;            // in the order they were made
    std::vector<Placed> cards;
    qint64 maxX = 4;                        // where a further column would start
    qint64 maxY = 0;                        // the lowest card bottom + 4; 0 without cards
    QSize size() const { return QSize(int(maxX), int(maxY)); }
};

// The column width at a zoom: the setting times the zoom, truncated. Headings,
// cards and the advance use this width as it stands, so a column is scaled
// by the zoom once.
qreal columnWidth(qint64 setting, float zoom);

// The columns of a column layout with their cards; std::nullopt for the free
// layout and for codes that show nothing. A card whose type is not in its
// type list stands in no column.
std::optional<ColumnResult> columnLayout(const ColumnInput &input);

// The frame of a card in the free layout: its fractions of the board, its
// stored size (points at 100 %) times the zoom.
QRectF freeCardFrame(const QSizeF &board, float percentageLeft, float percentageTop,
                     qint64 width, qint64 height, float zoom);

// The size the board view takes for a request and the free-board size to
// store. A zero (or empty) request asks for the stored size at the zoom; the view is
// never smaller than the visible area. The size to store is the shown size
// at 100 % (truncated), and only when storeSize is set and it differs from
// the stored one compared at 100 %.
struct Sizing {
    QSize frame;
    std::optional<QSize> store;
};
Sizing sizeBoard(const QSizeF &requested, const QSize &stored, float zoom, const QSizeF &visible,
                 bool storeSize);

// The column whose label holds x, of the kind; nullptr for a point between or
// beside the labels.
const Column *columnAt(const std::vector<Column> &columns, qreal x, std::optional<Kind> kind);

} // namespace NotesBoardLayout
