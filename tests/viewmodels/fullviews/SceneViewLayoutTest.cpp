/*
 * Checks the scene view's geometry as plain arithmetic, with no window: inputAt and the pane input
 * supply sizes, and layoutView and layoutUpperPane return the frames. The expected numbers follow
 * from those inputs, so changing a value in inputAt shifts results in several tests.
 */
#include "viewmodels/fullviews/SceneViewLayout.h"

#include <gtest/gtest.h>

using namespace SceneViewLayout;

namespace {

ViewInput inputAt(qreal zoom, qreal upper = 400)
{
    ViewInput in;
    in.view = QSizeF(1600, 800);
    in.zoom = zoom;
    in.act = QRectF(11, 4.7, 1578, 20);
    in.beat = QRectF(11, 775.6, 1578, 20);
    in.image = QRectF(0, 0, 72, 72);
    in.splitterX = 30;
    in.upperPaneHeight = upper;
    in.handleWidth = 6;
    in.elementLabel = QRectF(8, 8, 50, 16);
    in.save = QRectF(240, 8, 60, 24);
    return in;
}

} // namespace

TEST(SceneViewLayout, ColumnsScaleWithTheZoom)
{
    struct ZoomCase {
        qreal zoom;
        qreal listWidth;
        qreal scriptWidth;
    };
    for (const ZoomCase &c : {ZoomCase{1.0, 304, 734.4}, ZoomCase{1.5, 456, 1101.6}}) {
        SCOPED_TRACE(c.zoom);
        // A height of 500 lies above the upper pane's minimum at both zooms.
        const ViewFrames frames = layoutView(inputAt(c.zoom, 500));
        EXPECT_DOUBLE_EQ(frames.lists.width(), c.listWidth);
        // Widths grow with the zoom, 304 times 1.5 being 456, but the margins and gaps stay the
        // same.
        EXPECT_DOUBLE_EQ(1600 - frames.lists.right(), 11);        // the image's margin
        EXPECT_DOUBLE_EQ(frames.splitter.right(), frames.lists.x() - 8);
        EXPECT_NEAR(frames.script.width(), c.scriptWidth, 1e-9);
        EXPECT_NEAR(frames.script.center().x(), frames.splitter.width() / 2, 1e-9);
        EXPECT_DOUBLE_EQ(frames.script.y(), 32 + 5);              // below the Save button
        // The combo starts 5 past the label's right edge, 8 + 50 + 5 = 63, and does not scale.
        EXPECT_EQ(frames.elementCombo, QRectF(63, 8, 166, 16));
    }
}

TEST(SceneViewLayout, ShortWindowKeepsTheUpperPaneAtItsMinimum)
{
    // The minimum is 217 times the zoom, so 325.5 at 1.5. A height is returned only when the pane
    // must grow; 300 at zoom 1 is enough and gives nullopt.
    EXPECT_EQ(layoutView(inputAt(1.0, 150)).upperPaneHeight, std::optional<qreal>(217));
    EXPECT_EQ(layoutView(inputAt(1.5, 300)).upperPaneHeight, std::optional<qreal>(325.5));
    EXPECT_EQ(layoutView(inputAt(1.0, 300)).upperPaneHeight, std::nullopt);
}

TEST(SceneViewLayout, ColourLabelsFillTheColumnExactly)
{
    ViewInput in = inputAt(1.0);
    in.hasElementCombo = false;                 // prose: no combo, the script still placed
    const ViewFrames frames = layoutView(in);
    EXPECT_DOUBLE_EQ(frames.colors[0].y(), 24);
    for (std::size_t n = 1; n < 6; ++n)
        EXPECT_DOUBLE_EQ(frames.colors[n].y(), frames.colors[n - 1].bottom());
    // The column runs from 24 (24.7 cut down) to 775 (775.6 cut down). A sixth of 751 is cut to
    // 125, and the last label takes the remainder, 649 to 775, so it is 126 high.
    EXPECT_DOUBLE_EQ(frames.colors[0].height(), 125);
    EXPECT_DOUBLE_EQ(frames.colors[5].bottom(), 775);             // the rest of the truncation
    EXPECT_DOUBLE_EQ(frames.colors[5].width(), 30);
    EXPECT_TRUE(frames.elementCombo.isNull());
    EXPECT_GT(frames.script.height(), 0);
}

TEST(SceneViewLayout, UpperPaneEndsTheHeadingBeforeThePage)
{
    PaneInput in;
    in.pane = QSizeF(1000, 400);
    in.image = QRectF(0, 0, 72, 72);
    in.headingLabel = in.pageLabel = in.locationLabel = in.descriptionLabel = QSizeF(50, 16);
    in.page = QSizeF(20, 16);
    in.emotionalLabel = in.conflictLabel = QSizeF(80, 16);
    in.startLabel = in.endLabel = QSizeF(60, 16);
    in.picker = in.adviceButton = QSizeF(20, 20);
    const PaneFrames frames = layoutUpperPane(in);
    EXPECT_DOUBLE_EQ(frames.headingLabel.x(), 11 + 72 + 6);
    EXPECT_DOUBLE_EQ(frames.page.right(), 1000 - 8);
    // The page number is held at the right edge, and the heading takes the width left before its
    // label.
    EXPECT_DOUBLE_EQ(frames.heading.right(), frames.pageLabel.x() - 8);
    EXPECT_DOUBLE_EQ(frames.start.width(), frames.end.width());
    EXPECT_DOUBLE_EQ(frames.conflict.right(), 1000 - 8);
    // The label gets 100 although its text asks for 80.
    EXPECT_DOUBLE_EQ(frames.emotionalLabel.width(), 100);
    EXPECT_DOUBLE_EQ(frames.description.bottom(), frames.emotional.y() - 8);
}
