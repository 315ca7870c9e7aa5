#include "viewmodels/notes/NotePlacement.h"
#include "viewmodels/notes/NotesBoardLayout.h"

#include "NotesColumns.h"

#include <gtest/gtest.h>

using namespace NotePlacement;
using NotesBoardLayout::Column;
using NotesBoardLayout::Kind;

namespace {

// Note columns of types n1 and n2, then an attachment column, at 100 %.
std::vector<Column> threeColumns()
{
    return {notesColumn(Kind::Note, "n1", 4, -1), notesColumn(Kind::Note, "n2", 258, -2),
            notesColumn(Kind::Attachment, "a1", 512, 1)};
}

} // namespace

// The new note is the column width wide and half as high (251 gives 125).
TEST(NotePlacement, NewNoteSize)
{
    const auto note = newNote(NotesBoardLayout::Free, QStringLiteral("t"), QPointF(400, 40), 1,
                              251, QSizeF(1000, 800), {}, QString());
    ASSERT_TRUE(note);
    EXPECT_EQ(note->width, 251);
    EXPECT_EQ(note->height, 125);
    EXPECT_FALSE(note->fixedLayoutSortOrder);
}

// Free layout: centred on the point, kept inside the board at the card's
// real width and height; without a type, the last note type.
TEST(NotePlacement, FreeLayoutClamps)
{
    struct Case {
        const char *name;
        QPointF point;
        float zoom;
        QPointF topLeft;
    };
    const Case cases[] = {
        {"near the left edge", {10, 40}, 1, {0, 40}},
        {"30 from the right edge", {970, 40}, 1, {750, 40}},
        {"100 above the bottom", {400, 700}, 1, {275, 675}},
        {"above the top", {400, -20}, 1, {275, 0}},
        {"half size near the bottom", {400, 790}, 0.5f, {337.5, 737.5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto note = newNote(NotesBoardLayout::Free, QString(), c.point, c.zoom, 250,
                                  QSizeF(1000, 800), {}, QStringLiteral("last"));
        ASSERT_TRUE(note);
        EXPECT_EQ(note->topLeft, c.topLeft);
        EXPECT_EQ(note->typeUUID, QStringLiteral("last"));
    }
}

// Column layouts: a point over a note column takes its type at the top of
// the column; a given type goes to its column wherever the point is; over
// an attachment column, in a gap or beside the columns nothing is added.
TEST(NotePlacement, ColumnLayoutPlaces)
{
    const std::vector<Column> columns = threeColumns();
    const auto at = [&](const QString &type, qreal x) {
        return newNote(NotesBoardLayout::NotesThenAttachments, type, QPointF(x, 500), 1, 250,
                       QSizeF(1000, 800), columns, QStringLiteral("last"));
    };
    auto note = at(QString(), 300);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->typeUUID, QStringLiteral("n2"));
    EXPECT_EQ(note->topLeft, QPointF(258, 2));
    note = at(QStringLiteral("n1"), 0);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->topLeft, QPointF(4, 2));
    EXPECT_FALSE(at(QString(), 600));                   // attachment column
    EXPECT_FALSE(at(QStringLiteral("n1"), 600));        // even with a type
    EXPECT_FALSE(at(QString(), 256));                   // the gap between columns
    EXPECT_FALSE(at(QString(), 900));                   // right of the last column
    EXPECT_FALSE(newNote(0, QString(), QPointF(10, 10), 1, 250, QSizeF(1000, 800), columns,
                         QStringLiteral("last")));

    EXPECT_EQ(droppedNoteType(2, 300, columns, QStringLiteral("last")), QStringLiteral("n2"));
    EXPECT_EQ(droppedNoteType(2, 600, columns, QStringLiteral("last")), QStringLiteral("last"));
    EXPECT_EQ(droppedNoteType(1, 300, columns, QStringLiteral("last")), QStringLiteral("last"));
}

// A card's drag: clamped 4 from the left and top, 5 from the right and 2
// from the bottom; lifted off upward against the top or past the visible
// right edge, never by moving left or from the top itself.
TEST(NotePlacement, MoveSteps)
{
    const QSizeF board(1000, 800);
    const QRectF visible(0, 0, 600, 800);
    struct Case {
        const char *name;
        QRectF frame;
        QPointF pointer;
        QPointF topLeft;
        bool liftOff;
    };
    const QPointF press(10, 10);
    const Case cases[] = {
        {"left edge", {20, 300, 200, 100}, {-40, 10}, {4, 300}, false},
        {"bottom edge", {20, 600, 200, 100}, {10, 200}, {20, 698}, false},
        {"right edge, visible", {300, 300, 200, 100}, {900, 10}, {795, 300}, true},
        {"right, inside the visible area", {100, 300, 200, 100}, {60, 10}, {150, 300}, false},
        {"up against the top", {20, 20, 200, 100}, {10, -20}, {20, 4}, true},
        {"already at the top", {20, 4, 200, 100}, {10, -20}, {20, 4}, false},
        {"left, never lifted", {300, 300, 200, 100}, {-100, 10}, {190, 300}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MoveStep step = moveStep(c.frame, board, visible, c.pointer, press);
        EXPECT_EQ(step.topLeft, c.topLeft);
        EXPECT_EQ(step.liftOff, c.liftOff);
    }
}

// Resizing keeps a dimension below 160 x 60; sizes are stored at 100 %,
// truncated; a press in the 18-point corner resizes; stored fractions give
// the same place back at any zoom.
TEST(NotePlacement, ResizeAndStoredValues)
{
    EXPECT_EQ(resizeStep(QSizeF(200, 100), QSizeF(200, 100), QPointF(150.7, 150), QPointF(50, 50)),
              QSizeF(300, 200));
    EXPECT_EQ(resizeStep(QSizeF(200, 100), QSizeF(180, 90), QPointF(0, 0), QPointF(50, 50)),
              QSizeF(180, 90));
    EXPECT_EQ(storedSize(QSizeF(301, 151), 0.75f), QSize(401, 201));
    EXPECT_TRUE(inResizeCorner(QPointF(182, 82), QSizeF(200, 100)));
    EXPECT_FALSE(inResizeCorner(QPointF(181, 82), QSizeF(200, 100)));

    const QSizeF board(512, 512);            // the stored 1024 board at half size
    const QPointF fractions = storedFractions(QPointF(137, 245), board);
    const QRectF again = NotesBoardLayout::freeCardFrame(board, float(fractions.x()),
                                                         float(fractions.y()), 250, 125, 0.5f);
    EXPECT_EQ(again.topLeft().toPoint(), QPoint(137, 245));
    EXPECT_EQ(storedFractions(QPointF(100, -30), board).y(), 0);
}
