/*
 * Checks with exact numbers the sizes and rectangles worked out for attachment tiles, member cards
 * and conflict cards. Each test passes plain numbers in and compares what comes back, so the tests
 * share no state and can run in any order. Resizing and dragging a tile go through PopupPlacement
 * and NotePlacement, with tileMinimum() as the resize limit.
 */
#include "viewmodels/editors/AnnotationGeometry.h"
#include "viewmodels/editors/PopupPlacement.h"
#include "viewmodels/notes/NotePlacement.h"

#include <gtest/gtest.h>

using namespace AnnotationGeometry;

namespace {

TEST(AnnotationGeometry, AttachmentTileSizes)
{
    EXPECT_EQ(tileSize(311, 148, 1.5f), QSizeF(466.5, 222));

    struct Case {
        const char *name;
        qreal height;
        int title, description;
        bool inColumns;
        qreal expected;
    };
    // The texts of 20 and 40 plus 85 make 145. In a column that replaces the tile's own height; on
    // a free board it is only a lower bound.
    const Case cases[] = {
        {"column: exactly the texts plus 85", 300, 20, 40, true, 145},
        {"column: a short tile grows", 100, 20, 40, true, 145},
        {"free board keeps a taller tile", 300, 20, 40, false, 300},
        {"free board raises a short one", 100, 20, 40, false, 145},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fileTileHeight(c.height, c.title, c.description, c.inColumns), c.expected);
    }
    // The icon is centred across the tile: (466.5 - 60) / 2 = 203.25.
    EXPECT_EQ(fileTileIcon(466.5), QRectF(203.25, 8, 60, 60));
}

TEST(AnnotationGeometry, PictureTileKeepsSixtyPointsOfPicture)
{
    // 222 high at zoom 1.5 holds texts of 128 points without growing.
    const PictureTile roomy = pictureTile({466.5, 222}, 30, 98);
    // The parts fill the tile exactly: 10 + 60 picture + 5 + 30 title + 9 + 98 description + 10 =
    // 222.
    EXPECT_EQ(roomy.height, 222);
    EXPECT_EQ(roomy.description, QRectF(10, 114, 446.5, 98));
    EXPECT_EQ(roomy.title, QRectF(10, 75, 446.5, 30));
    EXPECT_EQ(roomy.picture, QRectF(10, 10, 446.5, 60));

    const PictureTile grown = pictureTile({466.5, 222}, 30, 99);
    // One more point of description has no room left, so the tile grows by that point instead of
    // the picture shrinking below 60.
    EXPECT_EQ(grown.height, 223);
    EXPECT_EQ(grown.picture.height(), 60);

    EXPECT_EQ(columnPictureGrowth(120, 1.5f), 180);
    EXPECT_EQ(columnPictureGrowth(320, 1.5f), 0);
}

TEST(AnnotationGeometry, TileResizeAndDragOut)
{
    // Below 160 wide the width stays while the height follows.
    EXPECT_EQ(PopupPlacement::resizedSize({200, 150}, {200, 150}, {-50, 20}, tileMinimum()),
              QSizeF(200, 170));
    // A release at zoom 1.5 with 300 wide stores 200.
    EXPECT_EQ(NotePlacement::storedSize({300, 222}, 1.5f), QSize(200, 148));

    // The tile lifts off only when it moves up or right out of the visible board.
    const QRectF tile(100, 100, 200, 150);
    const QSizeF board(2000, 2000);
    const QRectF visible(0, 0, 800, 600);
    const QPointF press(50, 20);
    struct Case {
        const char *name;
        QPointF pointer;
        bool liftOff;
    };
    // Pointer minus press is the move: 760 to the right takes the left edge from 100 to 860, past
    // the visible 800 but still inside the board, so the visible part decides and not the board.
    const Case cases[] = {
        {"right, out of view", {50 + 760, 20}, true},
        {"right, in view", {50 + 100, 20}, false},
        {"up against the top", {50, 20 - 200}, true},
        {"left, past the edge", {50 - 500, 20}, false},
        {"down, out of view", {50, 20 + 900}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NotePlacement::moveStep(tile, board, visible, c.pointer, press).liftOff,
                  c.liftOff);
    }
}

TEST(AnnotationGeometry, MemberAndConflictCards)
{
    EXPECT_EQ(memberCardHeight(8, 64, 0), 90);
    EXPECT_EQ(memberCardHeight(8, 64, 34), 124);

    EXPECT_EQ(conflictTextWidth(400, 8, 60, 72), 308);
    const ConflictCard card = conflictCard(400, 8, 8, 60, 72, 30, 45);
    EXPECT_EQ(card.textX, 84);
    // The text ends 8 before the card's right edge: 84 + 308 + 8 = 400.
    EXPECT_EQ(card.textWidth, 308);
    EXPECT_EQ(card.resolutionCaptionY, 8 + 30 + 4);
    EXPECT_EQ(card.height, 42 + 45 + 8);
}

TEST(AnnotationGeometry, ConflictEditorSharesTheHeightBelowItsHeading)
{
    const ConflictEditorFields fields = conflictEditorFields({500, 400}, 40, {12, 60}, 17, 17);
    // Both fields get the same height, and the second caption stands 4 below the first field: 77 +
    // 148 + 4 + 17 + 148 = 394 of 400.
    EXPECT_EQ(fields.conflict, QRectF(12, 77, 460, 148));
    EXPECT_EQ(fields.resolutionCaption, QPointF(12, 229));
    EXPECT_EQ(fields.resolution, QRectF(12, 246, 460, 148));
}

} // namespace
