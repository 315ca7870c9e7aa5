#pragma once

#include "viewmodels/notes/NotesBoardLayout.h"

#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

// A card let go in a column layout: which column takes it, the orders of the
// cards of the old and the new column and where they stand, over the cards'
// frames and records, without widgets.
namespace NotesColumnMove {

// A card on the board: its kind, the type it has and its place in its column.
struct Card {
    NotesBoardLayout::Kind kind = NotesBoardLayout::Kind::Note;
    QString typeUUID;
    QRectF frame;
    qint64 order = 0;
};

struct Result {
    // False: the move is refused and the card goes back to startFrame.
    bool accepted = false;
    // Every card after the move, in the input order (frames and orders).
    std::vector<Card> cards;
    // The moved card's new type, when it changed column type.
    std::optional<QString> newType;
    // The board's new height, when it differs from the present one.
    std::optional<qreal> boardHeight;
};

// The move of cards[moved], already at its drop frame, started at startFrame.
// Refused when the card's centre lies under no column or under a column of the
// other kind, when it stays in its column with its top strip still over its
// starting frame, and when no card's order or type changes. The old column
// closes its gap; the card goes in above the first card it lies over, below a
// card its top lies within, or at the column's end.
//
// A move changes only the cards of the moved card's kind in its own column and
// in the column under it, so cards may hold just those; restHeight is then the
// board height the cards left out need (heightBelow the lowest of them), which
// the new board height takes into account.
Result move(const std::vector<Card> &cards, int moved, const QRectF &startFrame,
            const std::vector<NotesBoardLayout::Column> &columns, qreal boardHeight,
            qreal restHeight = 0);

// The column under the centre of a card's frame, of either kind; nullptr when
// the centre lies between or beside the columns.
const NotesBoardLayout::Column *columnUnder(const QRectF &frame,
                                            const std::vector<NotesBoardLayout::Column> &columns);

// The board height a card's frame needs: its bottom + 4, truncated.
qreal heightBelow(const QRectF &frame);

// The board height of the cards: the lowest bottom + 4, at least 36.
qreal boardHeightOf(const std::vector<Card> &cards);

} // namespace NotesColumnMove
