#include "viewmodels/notes/NotesBoardLayout.h"

#include <gtest/gtest.h>

using namespace NotesBoardLayout;

namespace {

// Two note types and one attachment type; cards 100 high at any width.
ColumnInput input(int code, float zoom)
{
    ColumnInput in;
    in.code = code;
    in.zoom = zoom;
    in.noteTypes = {QStringLiteral("n1"), QStringLiteral("n2")};
    in.attachmentTypes = {QStringLiteral("a1")};
    in.noteCardTypes = {QStringLiteral("n1"), QStringLiteral("n1"), QStringLiteral("n2"),
                        QStringLiteral("gone")};
    in.attachmentCardTypes = {QStringLiteral("a1")};
    in.cardHeight = [](Kind, int, qreal) { return 100.0; };
    return in;
}

std::vector<qreal> labelLefts(const ColumnResult &result)
{
    std::vector<qreal> lefts;
    for (const Column &column : result.columns)
        lefts.push_back(column.label.x());
    return lefts;
}

} // namespace

// At 100 % the headings are 250 x 22 at 4, 258 and 512, the first card of
// each column at 28 and the next 4 below; the board is 766 wide. A note of a
// type the list does not hold stands in no column.
TEST(NotesBoardLayout, NotesThenAttachmentsAtFullSize)
{
    const std::optional<ColumnResult> result = columnLayout(input(NotesThenAttachments, 1));
    ASSERT_TRUE(result);
    EXPECT_EQ(labelLefts(*result), (std::vector<qreal>{4, 258, 512}));
    EXPECT_EQ(result->columns[0].label, QRectF(4, 2, 250, 22));
    EXPECT_EQ(result->columns[0].addButton, QRectF(232, 2, 22, 22));
    EXPECT_EQ(result->columns[0].tag, -1);
    EXPECT_EQ(result->columns[1].tag, -2);
    EXPECT_EQ(result->columns[2].tag, 1);
    EXPECT_TRUE(result->columns[0].emphasized);
    EXPECT_FALSE(result->columns[2].emphasized);
    ASSERT_EQ(result->cards.size(), 4u);
    EXPECT_EQ(result->cards[0].frame, QRectF(4, 28, 250, 100));
    EXPECT_EQ(result->cards[1].frame, QRectF(4, 132, 250, 100));
    EXPECT_EQ(result->cards[2].frame, QRectF(258, 28, 250, 100));
    EXPECT_EQ(result->cards[3].kind, Kind::Attachment);
    EXPECT_EQ(result->cards[3].frame.topLeft(), QPointF(512, 28));
    EXPECT_EQ(result->size(), QSize(766, 236));
}

// At half size the width is scaled once: 125-point columns at 4, 133 and
// 262, 11-point headings and the first cards at 17.
TEST(NotesBoardLayout, ZoomScalesColumnsOnce)
{
    const std::optional<ColumnResult> result = columnLayout(input(NotesThenAttachments, 0.5f));
    ASSERT_TRUE(result);
    EXPECT_EQ(labelLefts(*result), (std::vector<qreal>{4, 133, 262}));
    EXPECT_EQ(result->columns[0].label, QRectF(4, 2, 125, 11));
    EXPECT_EQ(result->cards[0].frame, QRectF(4, 17, 125, 100));
    EXPECT_EQ(result->maxX, 391);
}

// The orders of the three column layouts, and codes that build nothing.
TEST(NotesBoardLayout, ColumnOrders)
{
    ColumnInput alternating = input(Alternating, 1);
    alternating.noteTypes << QStringLiteral("n3");
    std::optional<ColumnResult> result = columnLayout(alternating);
    ASSERT_TRUE(result);
    std::vector<int> tags;
    for (const Column &column : result->columns)
        tags.push_back(column.tag);
    EXPECT_EQ(tags, (std::vector<int>{-1, 1, -2, -3}));
    EXPECT_FALSE(result->columns[0].emphasized);

    result = columnLayout(input(AttachmentsThenNotes, 1));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->columns[0].kind, Kind::Attachment);
    EXPECT_EQ(result->columns[1].label.x(), 258);

    for (int code : {0, 1, 5})
        EXPECT_FALSE(columnLayout(input(code, 1))) << code;

    // Types without cards still get their headings; no card, no height.
    ColumnInput empty = input(NotesThenAttachments, 1);
    empty.noteCardTypes.clear();
    empty.attachmentCardTypes.clear();
    result = columnLayout(empty);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->columns.size(), 3u);
    EXPECT_EQ(result->size(), QSize(766, 0));
}

// Free cards sit at their fractions of the board with their stored size
// times the zoom.
TEST(NotesBoardLayout, FreeCardsAtTheirFractions)
{
    EXPECT_EQ(freeCardFrame(QSizeF(1000, 800), 0.5f, 0.25f, 250, 125, 1),
              QRectF(500, 200, 250, 125));
    EXPECT_EQ(freeCardFrame(QSizeF(1000, 800), 0.5f, 0.25f, 250, 125, 0.5f),
              QRectF(500, 200, 125, 62.5));
}

// The board is never smaller than the visible area; a zero request takes
// the stored size at the zoom; the size stored is compared at 100 %, so an
// unchanged board stores nothing, and column layouts store nothing.
TEST(NotesBoardLayout, SizingTheBoard)
{
    struct Case {
        const char *name;
        QSizeF requested;
        QSize stored;
        float zoom;
        QSizeF visible;
        bool store;
        QSize frame;
        std::optional<QSize> stored_;
    };
    const Case cases[] = {
        {"zero at 1 in a larger pane", {}, {1000, 800}, 1, {1200, 900}, true, {1200, 900},
         QSize(1200, 900)},
        {"zero at 2 stores nothing new", {}, {1000, 800}, 2, {1200, 900}, true, {2000, 1600},
         std::nullopt},
        {"zero at 2 in a wider pane", {}, {1000, 800}, 2, {2400, 900}, true, {2400, 1600},
         QSize(1200, 800)},
        {"raised to the visible area", {500, 400}, {1000, 800}, 1, {800, 600}, true, {800, 600},
         QSize(800, 600)},
        {"column layouts keep the stored size", {766, 236}, {1000, 800}, 1, {800, 600}, false,
         {800, 600}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Sizing sizing = sizeBoard(c.requested, c.stored, c.zoom, c.visible, c.store);
        EXPECT_EQ(sizing.frame, c.frame);
        EXPECT_EQ(sizing.store, c.stored_);
    }
}
