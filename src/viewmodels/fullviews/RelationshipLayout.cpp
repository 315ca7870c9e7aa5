/*
 * Derives the frames of the full relationship view in a chain: the image fixes the top left
 * corner, CharacterLayout supplies the lists panel, and the other frames follow from these two and
 * the control sizes, so each assignment must come after those it reads.
 */
#include "viewmodels/fullviews/RelationshipLayout.h"

#include "viewmodels/fullviews/CharacterLayout.h"

namespace RelationshipLayout {

Frames layout(QSizeF view, float zoom, const Sizes &sizes)
{
    constexpr qreal margin = 17;
    Frames f;
    f.image = QRectF(QPointF(margin, 8), sizes.image);
    f.lists = CharacterLayout::listsPanel(view, zoom, margin, f.image.y());
    f.titleLabel = QRectF(QPointF(f.image.right() + 8, f.image.y() + 12), sizes.titleLabel);
    f.typeLabel = QRectF(QPointF(f.titleLabel.x(), f.titleLabel.bottom() + 8), sizes.typeLabel);
    const qreal titleX = f.titleLabel.right() + 6;
    // The field ends 21 points left of the lists panel: the gap of 4 plus the margin of 17.
    f.title = QRectF(titleX, f.titleLabel.y(), f.lists.x() - 4 - titleX - margin,
                     sizes.titleHeight);
    f.type = QRectF(f.title.x(), f.typeLabel.y(), f.title.width(), f.title.height() + 1);
    f.descriptionLabel = QRectF(QPointF(margin, f.image.bottom() + 4), sizes.descriptionLabel);
    f.description = QRectF(margin, f.descriptionLabel.bottom() + 2, f.lists.x() - 2 * margin, 98);
    f.membersLabel = QRectF(QPointF(margin, f.description.bottom() + 8), sizes.membersLabel);
    f.members = QRectF(margin, f.membersLabel.bottom(), f.description.width(),
                       f.lists.bottom() - f.membersLabel.bottom());
    return f;
}

} // namespace RelationshipLayout
