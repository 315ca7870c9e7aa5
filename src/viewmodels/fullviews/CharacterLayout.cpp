/*
 * Computes the frames of the full character view, each from given sizes or from frames already
 * set, so the assignments must keep their order. The image and the lists panel come first; the
 * fields share the gap between them, and the four boxes stack below the image.
 */
#include "viewmodels/fullviews/CharacterLayout.h"

#include <cmath>

namespace CharacterLayout {

namespace {

constexpr qreal kMargin = 17;
constexpr qreal kTop = 8;

QRectF at(qreal x, qreal y, QSizeF size)
{
    return QRectF(QPointF(x, y), size);
}

} // namespace

QRectF listsPanel(QSizeF view, float zoom, qreal margin, qreal top)
{
    const qreal width = 304.0f * zoom;
    return QRectF(view.width() - margin - width, top, width, view.height() - 2 * top);
}

Frames layout(QSizeF view, float zoom, const Sizes &sizes)
{
    Frames f;
    f.image = at(kMargin, kTop, sizes.image);
    const qreal p = f.image.x();
    const qreal t = f.image.y();
    // The image's corner serves as the panel's margins: a 1000 by 700 view at zoom 1 puts the
    // panel at x 679 to 983 and y 8 to 692.
    f.lists = listsPanel(view, zoom, p, t);

    f.nameLabel = at(f.image.right() + 8, t + 12, sizes.nameLabel);
    const qreal free = f.lists.x() - f.image.right();
    // In that view a 72 point image leaves 679 - 89 = 590 free, so the type label starts at 89 +
    // 295 + 4 = 388.
    f.typeLabel = at(f.image.right() + std::trunc(free / 2) + 4, f.nameLabel.y(), sizes.typeLabel);
    // Set leftwards from the type label, so that the name field gets what remains.
    f.number = at(f.typeLabel.x() - sizes.numberField.width() - 6, f.nameLabel.y(),
                  sizes.numberField);
    f.numberLabel = at(f.number.x() - sizes.numberLabel.width(), f.nameLabel.y(),
                       sizes.numberLabel);
    // The name and gender fields line up behind the gender label.
    const qreal nameX = f.nameLabel.x() + sizes.genderLabel.width() + 6;
    f.name = QRectF(nameX, f.nameLabel.y(), f.numberLabel.x() - 4 - nameX, sizes.lineHeight);
    f.genderLabel = at(f.nameLabel.x(), f.name.bottom() + 8, sizes.genderLabel);
    f.gender = QRectF(f.name.x(), f.genderLabel.y(), f.name.width(), sizes.lineHeight);
    f.ageLabel = at(f.typeLabel.x(), f.genderLabel.y(), sizes.ageLabel);
    const qreal typeX = f.typeLabel.right() + 6;
    f.type = QRectF(typeX, f.typeLabel.y(), f.lists.x() - p - typeX, sizes.lineHeight + 1);
    f.age = QRectF(f.type.x(), f.ageLabel.y(), f.type.width(), sizes.lineHeight);

    const qreal labelX = p + sizes.adviceButton.width() + 4;
    const qreal boxWidth = f.lists.x() - 2 * p;
    // In the same view, 0.1782 of 692 - 80 = 612 is about 109 points.
    const qreal boxHeight = 0.1782f * float(f.lists.bottom() - f.image.bottom());
    qreal top = f.image.bottom() + 4;
    for (std::size_t i = 0; i < 3; ++i) {
        f.boxLabels[i] = at(labelX, top, sizes.boxLabels[i]);
        f.boxes[i] = QRectF(p, f.boxLabels[i].bottom() + 2, boxWidth, boxHeight);
        top = f.boxes[i].bottom() + 8;
    }
    f.boxLabels[3] = at(labelX, f.boxes[2].bottom(), sizes.boxLabels[3]);
    f.strip = QRectF(p, f.boxLabels[3].bottom(), sizes.stripWidth, sizes.stripHeight);
    // Taller labels push the strip down and shrink this box alone, since the other three have a
    // fixed height.
    f.boxes[3] = QRectF(p, f.strip.bottom(), boxWidth, f.lists.bottom() - 1 - f.strip.bottom());
    for (std::size_t i = 0; i < 4; ++i) {
        const QRectF &label = f.boxLabels[i];
        f.advice[i] = at(p, label.y() + label.height() / 2 - sizes.adviceButton.height() / 2,
                         sizes.adviceButton);
    }
    return f;
}

} // namespace CharacterLayout
