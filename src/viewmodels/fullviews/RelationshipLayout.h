#pragma once

#include <QRectF>
#include <QSizeF>

// Where the controls of the full relationship view stand, as a function of
// the view's size, the story's zoom and the controls' own sizes. Origin at
// the top left; points.
namespace RelationshipLayout {

struct Sizes {
    QSizeF image{72, 72};
    QSizeF titleLabel, typeLabel, descriptionLabel, membersLabel;
    qreal titleHeight = 22;
};

struct Frames {
    QRectF image, lists;
    QRectF titleLabel, title, typeLabel, type;
    QRectF descriptionLabel, description, membersLabel, members;
};

// The lists panel as in every full view; the description (98 high) and the
// members pane below it end 17 points left of the panel, and the pane
// reaches down to the panel's bottom.
Frames layout(QSizeF view, float zoom, const Sizes &sizes);

} // namespace RelationshipLayout
