/*
 * Works out a drop on a copy of the cards, so the input stays at hand for the comparison at the
 * end and for a refusal. A move first checks the column under the card, then closes the gap in the
 * old column, then makes room in the target column, and last looks whether any order or type
 * differs. The gap has to close before the card goes in, because a move within one column looks
 * for the new place among the closed-up frames.
 */
#include "viewmodels/notes/NotesColumnMove.h"

#include <algorithm>

namespace NotesColumnMove {

using NotesBoardLayout::Column;
using NotesBoardLayout::Kind;

namespace {

constexpr qreal kGap = 4;
constexpr qreal kTopStrip = 5;
constexpr qreal kEmptyColumnTop = 36;

// The cards of kind and type other than the moved one, in top order.
std::vector<int> columnCards(const std::vector<Card> &cards, int moved, Kind kind,
                             const QString &type)
{
    std::vector<int> list;
    for (int i = 0; i < int(cards.size()); ++i) {
        if (i != moved && cards[i].kind == kind && cards[i].typeUUID == type)
            list.push_back(i);
    }
    // Stable, so cards with the same top keep their input order and the result does not vary
    // between calls.
    std::stable_sort(list.begin(), list.end(), [&](int a, int b) {
        return cards[a].frame.top() < cards[b].frame.top();
    });
    return list;
}

void moveTo(Card &card, qreal x, qreal y) { card.frame.moveTo(x, y); }

} // namespace

qreal heightBelow(const QRectF &frame)
{
    // A card at top 36 with height 50.5 needs 90.5, which becomes 90.
    return qreal(qint64(frame.top() + frame.height() + kGap));
}

qreal boardHeightOf(const std::vector<Card> &cards)
{
    qreal height = kEmptyColumnTop;
    for (const Card &card : cards)
        height = std::max(height, heightBelow(card.frame));
    return height;
}

const Column *columnUnder(const QRectF &frame, const std::vector<Column> &columns)
{
    const qreal centre = qreal(qint64(frame.x() + frame.width() * 0.5));
    return NotesBoardLayout::columnAt(columns, centre, std::nullopt);
}

Result move(const std::vector<Card> &input, int moved, const QRectF &startFrame,
            const std::vector<Column> &columns, qreal boardHeight, qreal restHeight)
{
    Result result;
    result.cards = input;
    if (moved < 0 || moved >= int(input.size()))
        return result;
    std::vector<Card> &cards = result.cards;
    Card &card = cards[moved];

    const Column *column = columnUnder(card.frame, columns);
    if (!column || column->kind != card.kind)
        return result;
    const bool typeChanged = card.typeUUID != column->typeUUID;
    // Within its own column a card counts as moved only when its top 5 points have left the
    // starting frame. A change of column skips this test.
    const QRectF strip(card.frame.x(), card.frame.y(), card.frame.width(), kTopStrip);
    if (!typeChanged && strip.intersects(startFrame))
        return result;

    // A copy, because the card's type is overwritten before the old column is gathered.
    const QString oldType = card.typeUUID;
    const std::vector<int> target = columnCards(cards, moved, card.kind, column->typeUUID);
    card.typeUUID = column->typeUUID;

    // Close the gap the card left in its old column.
    qreal next = qreal(qint64(startFrame.y()));
    // n counts every remaining card from the top, but only cards below the gap get a new order and
    // place. With cards at 36, 90 (moved) and 144, each 50 high, the last one becomes order 2 and
    // moves up to 90.
    qint64 n = 0;
    for (int index : columnCards(cards, moved, card.kind, oldType)) {
        Card &other = cards[index];
        ++n;
        if (other.frame.top() > next) {
            other.order = n;
            moveTo(other, other.frame.x(), next);
            next = qreal(qint64(next + other.frame.height() + kGap));
        }
    }

    const qreal shift = card.frame.height() + kGap;
    // target holds indices, so the frames read from here on are those left after the gap was
    // closed.
    if (target.empty()) {
        card.order = 1;
        moveTo(card, qreal(qint64(column->label.x())), kEmptyColumnTop);
    } else if (cards[target.front()].frame.top() > card.frame.top()) {
        // The card takes the place of the first one, and the whole column moves down by its height
        // plus the gap.
        const QPointF first = cards[target.front()].frame.topLeft();
        card.order = 1;
        moveTo(card, first.x(), first.y());
        qint64 order = 2;
        for (int index : target) {
            Card &other = cards[index];
            other.order = order++;
            moveTo(other, other.frame.x(), other.frame.y() + shift);
        }
    } else {
        next = kEmptyColumnTop;
        std::optional<size_t> anchor;
        for (size_t k = 0; k < target.size(); ++k) {
            const QRectF &frame = cards[target[k]].frame;
            // The gap of 4 below a card counts as part of it, so a drop between two cards still
            // finds the upper one.
            if (frame.top() <= card.frame.top()
                && card.frame.top() <= frame.top() + frame.height() + kGap) {
                anchor = k;
                break;
            }
            next = qreal(qint64(next + frame.height() + kGap));
        }
        if (anchor) {
            const QRectF anchorFrame = cards[target[*anchor]].frame;
            // The anchor is counted from 0 and orders from 1: dropped on the first card (anchor
            // 0), the moved card gets order 2 and the cards below it go on from 3.
            card.order = qint64(*anchor) + 2;
            moveTo(card, anchorFrame.x(), anchorFrame.top() + anchorFrame.height() + kGap);
            qint64 order = qint64(*anchor) + 3;
            for (int index : target) {
                Card &other = cards[index];
                if (other.frame.top() <= anchorFrame.top())
                    continue;
                other.order = order++;
                moveTo(other, other.frame.x(), other.frame.y() + shift);
            }
        } else {
            // No card took the drop, so next has run through all the heights and is the column's
            // end.
            card.order = qint64(target.size()) + 1;
            moveTo(card, qreal(qint64(column->label.x())), next);
        }
    }

    bool changed = false;
    // Frames are left out of the comparison: a card dropped back into its old slot changes no
    // order and is refused, and the input frames are returned.
    for (size_t i = 0; i < cards.size(); ++i)
        changed |= cards[i].order != input[i].order || cards[i].typeUUID != input[i].typeUUID;
    if (!changed) {
        result.cards = input;
        return result;
    }
    result.accepted = true;
    if (typeChanged)
        result.newType = column->typeUUID;
    const qreal height = std::max(boardHeightOf(cards), restHeight);
    if (height != boardHeight)
        result.boardHeight = height;
    return result;
}

} // namespace NotesColumnMove
