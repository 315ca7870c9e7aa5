/*
 * Computes the frames of the set-up and pay-off view in one pass from the view's size, the zoom
 * and the labels' own sizes. The list column on the right is fixed first, and the left column is
 * then divided between the own fields, the partner's band and the linked objects. The order of the
 * assignments matters, as later frames read the edges of earlier ones.
 */
#include "viewmodels/fullviews/SetupPayoffLayout.h"

#include "viewmodels/fullviews/FieldFrames.h"

#include <algorithm>
#include <cmath>

namespace SetupPayoffLayout {

Frames frames(const Inputs &in)
{
    Frames f;
    const double width = in.view.width();
    const double height = in.view.height();
    const double listWidth = kListWidth * in.zoom;
    // The clamps here and below keep a very small view from giving negative sizes.
    f.lists = QRectF(width - kMargin - listWidth, kMargin, listWidth,
                     std::max(0.0, height - 2 * kMargin));
    const double columnWidth = f.lists.left() - 2 * kMargin;

    f.mainTitleLabel =
        QRectF(QPointF(kMargin + in.adviceMain.width() + 4, kMargin), in.mainTitleLabel);
    f.adviceMain = QRectF(QPointF(kMargin, f.mainTitleLabel.center().y()
                                               - in.adviceMain.height() / 2),
                          in.adviceMain);
    const double titleLeft = f.mainTitleLabel.right() + 6;
    f.mainTitle = QRectF(titleLeft, kMargin, std::max(0.0, f.lists.left() - kMargin - titleLeft),
                         in.titleFieldHeight);

    // The linked objects take the lower half, down to the column's bottom.
    f.affectsLabel = QRectF(QPointF(kMargin, std::floor(f.lists.bottom() / 2)), in.affectsLabel);
    f.affects =
        FieldFrames::between(kMargin, f.affectsLabel.bottom(), columnWidth, f.lists.bottom());

    f.mainDescriptionLabel =
        QRectF(QPointF(kMargin, f.mainTitleLabel.bottom() + 8), in.mainDescriptionLabel);
    // Halves the space between the description label and the linked objects. With label heights of
    // 16 and the affects label at 350, the title label ends at 34 and the description label starts
    // at 42, so the band starts at 34 + 150 = 184.
    const double bandTop =
        f.mainTitleLabel.bottom()
        + std::floor((f.affectsLabel.top() - 8 - f.mainDescriptionLabel.top()) / 2);
    f.subTitleLabel = QRectF(QPointF(kMargin, bandTop), in.subTitleLabel);
    f.unlink = QRectF(f.mainTitle.right() - in.unlinkWidth, bandTop, in.unlinkWidth,
                      in.titleFieldHeight);
    const double subLeft = f.subTitleLabel.right() + 6;
    f.subTitle = QRectF(subLeft, bandTop, std::max(0.0, f.unlink.left() - subLeft),
                        in.titleFieldHeight);
    f.mainDescription =
        FieldFrames::between(kMargin, f.mainDescriptionLabel.bottom(), columnWidth,
                             f.subTitleLabel.top() - 8);
    f.subDescriptionLabel =
        QRectF(QPointF(kMargin, f.subTitleLabel.bottom() + 8), in.subDescriptionLabel);
    // Copies the main description's height. In the same example that runs from 58 to 176, so this
    // one runs from 224 to 342, again 8 above the affects label.
    f.subDescription = QRectF(kMargin, f.subDescriptionLabel.bottom(), f.mainDescription.width(),
                              f.mainDescription.height());

    // Starts at the same bandTop as the partner's title, so the two sets of controls overlap and
    // must not be shown together.
    f.linkLabel = QRectF(QPointF(kMargin, bandTop), in.linkLabel);
    f.link = FieldFrames::between(kMargin, f.linkLabel.bottom(), f.mainDescription.width(),
                                  f.affectsLabel.top() - 8);
    return f;
}

} // namespace SetupPayoffLayout
