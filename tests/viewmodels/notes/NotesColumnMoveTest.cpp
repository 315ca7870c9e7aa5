/*
 * Drops a note card on a board laid out in columns and checks which column takes it, which place
 * it gets and how high the board becomes. The tests build plain columns and cards, shift one
 * card's frame to where it is let go, and hand move() the cards with the frame that card started
 * from. The last test runs the same drop on a part of the board and compares it with the drop on
 * the whole.
 */
#include "viewmodels/notes/NotesColumnMove.h"

#include "NotesColumns.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace NotesColumnMove;
using NotesBoardLayout::Column;
using NotesBoardLayout::Kind;

namespace {

// The headings step by 254, a width of 250 and a gap of 4, so A spans 4 to 254 and B starts at
// 258.
std::vector<Column> columns()
{
    return {notesColumn(Kind::Note, "A", 4), notesColumn(Kind::Note, "B", 258),
            notesColumn(Kind::Note, "C", 512), notesColumn(Kind::Attachment, "X", 766)};
}

// Columns A and B of three cards each (tops 28, 132, 236, height 100),
// C empty.
std::vector<Card> board()
{
    // A's cards get the indexes 0 to 2 and B's 3 to 5. The cases name cards by these numbers, so
    // the order of filling matters.
    std::vector<Card> cards;
    for (const char *type : {"A", "B"}) {
        const qreal x = type[0] == 'A' ? 4 : 258;
        for (int i = 0; i < 3; ++i)
            cards.push_back({Kind::Note, QString::fromLatin1(type),
                             QRectF(x, 28 + 104 * i, 250, 100), qint64(i + 1)});
    }
    return cards;
}

struct Expected {
    int card;
    qint64 order;
    qreal top;
};

} // namespace

TEST(NotesColumnMove, CasesOfTheMove)
{
    struct Case {
        const char *name;
        int moved;
        QPointF dropAt;                 // the moved card's top left when let go
        bool accepted;
        std::vector<Expected> expected;
        const char *newType;
    };
    // A card dropped below the others is appended at 36 plus 104 for each card above it: 244 after
    // two cards, 36 in the empty column. Cards that take a place among others keep to the steps
    // 28, 132, 236. In the gap case the dropped card runs from 132 to 382, so its middle is at
    // 257, between A's end at 254 and B's start at 258.
    const Case cases[] = {
        {"3 points below its start", 1, {4, 135}, false, {}, nullptr},
        {"over an attachment column", 0, {770, 300}, false, {}, nullptr},
        {"in the gap between columns", 0, {132, 300}, false, {}, nullptr},
        {"top of three to the bottom", 0, {4, 400}, true,
         {{1, 1, 28}, {2, 2, 132}, {0, 3, 244}}, nullptr},
        {"the last card further down", 2, {4, 500}, false, {}, nullptr},
        {"into B's second card", 0, {258, 180}, true,
         {{0, 3, 236}, {3, 1, 28}, {4, 2, 132}, {5, 4, 340}, {1, 1, 28}, {2, 2, 132}}, "B"},
        {"above B's first card", 0, {258, 10}, true, {{0, 1, 28}, {3, 2, 132}, {5, 4, 340}}, "B"},
        {"into the empty column", 0, {512, 300}, true, {{0, 1, 36}, {1, 1, 28}}, "C"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Card> cards = board();
        const QRectF start = cards[c.moved].frame;
        cards[c.moved].frame.moveTo(c.dropAt);
        const Result result = move(cards, c.moved, start, columns(), 400);
        EXPECT_EQ(result.accepted, c.accepted);
        if (!c.accepted) {
            // A refused move leaves the card where it was let go; it is not put back at its start.
            EXPECT_EQ(result.cards[c.moved].frame, cards[c.moved].frame);
            continue;
        }
        for (const Expected &e : c.expected) {
            SCOPED_TRACE(e.card);
            EXPECT_EQ(result.cards[e.card].order, e.order);
            EXPECT_EQ(result.cards[e.card].frame.top(), e.top);
        }
        if (c.newType)
            EXPECT_EQ(result.newType, QString::fromLatin1(c.newType));
        else
            EXPECT_FALSE(result.newType);
    }
}

// The board height follows the lowest card, at least 36; it is reported
// only when it changes.
TEST(NotesColumnMove, BoardHeight)
{
    EXPECT_EQ(boardHeightOf({}), 36);
    std::vector<Card> cards = board();
    // The lowest cards end at 236 + 100 = 336, and 4 more make 340.
    EXPECT_EQ(boardHeightOf(cards), 340);
    const QRectF start = cards[3].frame;
    cards[3].frame.moveTo(4, 400);
    const Result result = move(cards, 3, start, columns(), 340);
    ASSERT_TRUE(result.accepted);
    ASSERT_TRUE(result.boardHeight);
    EXPECT_EQ(*result.boardHeight, 452);     // appended below 36 + 3 x 104
    cards = board();
    // Appended at 36 + 2 x 104 = 244, the card ends at 344 and the board needs 348, which is the
    // height passed in.
    cards[0].frame.moveTo(4, 400);
    EXPECT_FALSE(move(cards, 0, board()[0].frame, columns(), 348).boardHeight);
}

// A move handed only the cards of the moved card's kind in its own column and
// in the column under it, with the height the other cards need, gives what
// the move of the whole board gives.
TEST(NotesColumnMove, TheTouchedColumnsAloneMoveAsTheWholeBoard)
{
    std::vector<Card> whole = board();
    whole.push_back({Kind::Note, QStringLiteral("C"), QRectF(512, 28, 250, 600), 1});
    whole.push_back({Kind::Attachment, QStringLiteral("X"), QRectF(766, 28, 250, 100), 1});
    struct Case {
        const char *name;
        int moved;
        QPointF dropAt;
        qreal tallCard;                 // the height of C's card
    };
    const Case cases[] = {
        {"top of A to its bottom, C decides the height", 0, {4, 400}, 600},
        {"top of A to its bottom, A decides the height", 0, {4, 400}, 50},
        {"A into B", 0, {258, 180}, 600},
        {"B above A", 5, {4, 10}, 50},
        {"A onto C's card", 1, {512, 20}, 50},
        {"back over its own start", 1, {4, 135}, 600},
        {"over the attachments", 0, {770, 300}, 600},
    };
    const std::vector<Column> shown = columns();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Card> cards = whole;
        // Card 6 is C's. At 600 high it ends at 628, below the cards of A and B; at 50 it ends at
        // 78 and decides nothing.
        cards[6].frame.setHeight(c.tallCard);
        const QRectF start = cards[c.moved].frame;
        cards[c.moved].frame.moveTo(c.dropAt);
        const Result expected = move(cards, c.moved, start, shown, 340);

        const Column *over = columnUnder(cards[c.moved].frame, shown);
        std::vector<Card> touched;
        std::vector<int> index;
        qreal rest = 0;
        int moved = -1;
        for (int i = 0; i < int(cards.size()); ++i) {
            const Card &card = cards[i];
            if (card.kind == cards[c.moved].kind
                && (card.typeUUID == cards[c.moved].typeUUID
                    || (over && card.typeUUID == over->typeUUID))) {
                // The moved card matches its own kind and type, so its place in the shorter list
                // is found on every run; index leads back to the whole board.
                if (i == c.moved)
                    moved = int(touched.size());
                touched.push_back(card);
                index.push_back(i);
            } else {
                rest = std::max(rest, heightBelow(card.frame));
            }
        }
        const Result result = move(touched, moved, start, shown, 340, rest);
        EXPECT_EQ(result.accepted, expected.accepted);
        EXPECT_EQ(result.newType, expected.newType);
        EXPECT_EQ(result.boardHeight, expected.boardHeight);
        ASSERT_EQ(result.cards.size(), touched.size());
        for (size_t k = 0; k < touched.size(); ++k) {
            SCOPED_TRACE(index[k]);
            const Card &want = expected.cards[size_t(index[k])];
            EXPECT_EQ(result.cards[k].typeUUID, want.typeUUID);
            EXPECT_EQ(result.cards[k].order, want.order);
            EXPECT_EQ(result.cards[k].frame, want.frame);
        }
        // The whole move must leave the cards outside both columns where they are, or leaving them
        // out would lose a change.
        for (int i = 0; i < int(cards.size()); ++i) {
            if (std::find(index.begin(), index.end(), i) == index.end()) {
                EXPECT_EQ(expected.cards[size_t(i)].frame, cards[size_t(i)].frame) << i;
            }
        }
    }
}
