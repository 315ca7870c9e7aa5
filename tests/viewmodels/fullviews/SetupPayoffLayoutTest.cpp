/*
 * Checks the frames SetupPayoffLayout computes from a view size, a zoom and measured label sizes.
 * setupInputs fixes the label and field sizes, so a case varies just the view and the zoom. Frames
 * are compared with worked-out numbers or with their neighbours' edges.
 */
#include "viewmodels/fullviews/SetupPayoffLayout.h"

#include <gtest/gtest.h>

namespace {

SetupPayoffLayout::Inputs setupInputs(QSizeF view, double zoom)
{
    SetupPayoffLayout::Inputs in;
    in.view = view;
    in.zoom = zoom;
    in.mainTitleLabel = in.subTitleLabel = QSizeF(50, 16);
    in.mainDescriptionLabel = in.subDescriptionLabel = in.linkLabel = in.affectsLabel =
        QSizeF(80, 16);
    in.titleFieldHeight = 22;
    in.unlinkWidth = 24;
    return in;
}

} // namespace

TEST(SetupPayoffLayout, ColumnAndBands)
{
    struct Case {
        double zoom;
        double listWidth;
    };
    for (const Case &c : {Case{1.0, 304}, Case{1.5, 456}}) {
        SCOPED_TRACE(c.zoom);
        const SetupPayoffLayout::Frames f = SetupPayoffLayout::frames(setupInputs({1200, 700}, c.zoom));
        // The column widens with the zoom (304 * 1.5 = 456) while its margin of 18 stays: at zoom
        // 1 it starts at 1200 - 18 - 304 = 878 and is 700 - 36 = 664 high.
        EXPECT_EQ(f.lists, QRectF(1200 - 18 - c.listWidth, 18, c.listWidth, 664));
        // The objects take the lower half, the partner's band lies between.
        EXPECT_EQ(f.affectsLabel.top(), 341);
        EXPECT_EQ(f.affects.bottom(), f.lists.bottom());
        EXPECT_EQ(f.mainDescription.bottom(), f.subTitleLabel.top() - 8);
        EXPECT_EQ(f.link.bottom(), f.affectsLabel.top() - 8);
        EXPECT_EQ(f.linkLabel.top(), f.subTitleLabel.top());
        EXPECT_EQ(f.unlink.right(), f.mainTitle.right());
        EXPECT_EQ(f.subTitle.right(), f.unlink.left());
        EXPECT_EQ(f.subDescription.size(), f.mainDescription.size());
        // At zoom 1 this is 878 - 36 = 842.
        EXPECT_EQ(f.mainDescription.width(), f.lists.left() - 36);
    }
    // A view too small for its column gives empty frames, never negative ones.
    const SetupPayoffLayout::Frames tiny = SetupPayoffLayout::frames(setupInputs({100, 60}, 1));
    for (const QRectF &frame : {tiny.mainTitle, tiny.mainDescription, tiny.link, tiny.affects})
        EXPECT_GE(frame.width(), 0);
}
