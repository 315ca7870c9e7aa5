#pragma once

#include <QRectF>
#include <QSizeF>

#include <array>

// Where the controls of the full character view stand, as a function of the
// view's size, the story's zoom and the controls' own sizes (after their
// fonts were set for the zoom). Origin at the top left; points.
namespace CharacterLayout {

// The controls' own sizes; a label's is the size that fits its text.
struct Sizes {
    QSizeF image{72, 72};
    QSizeF nameLabel, numberLabel, typeLabel, genderLabel, ageLabel;
    QSizeF numberField;
    qreal lineHeight = 22;          // of the name, gender and age fields
    std::array<QSizeF, 4> boxLabels;   // description, wants, needs, needs fixing
    QSizeF adviceButton;            // empty: the labels start at the margin
    qreal stripWidth = 144;         // the needs-fixing strip
    qreal stripHeight = 24;
};

struct Frames {
    QRectF image, lists;
    QRectF nameLabel, name, numberLabel, number, typeLabel, type;
    QRectF genderLabel, gender, ageLabel, age;
    std::array<QRectF, 4> boxLabels;    // description, wants, needs, needs fixing
    std::array<QRectF, 4> advice;       // the advice buttons in front of them
    std::array<QRectF, 4> boxes;        // description, wants, needs, needs fixing
    QRectF strip;                       // the needs-fixing strip
};

// The image keeps its place at the top left; the lists panel, 304 points
// wide at zoom 1, stands at the right with the image's margins; the three
// boxes under the image each take 17.82 % of the height between the image's
// bottom and the panel's, and the needs-fixing box the rest.
Frames layout(QSizeF view, float zoom, const Sizes &sizes);

// The lists panel of a full view: 304 points wide times the zoom (in single
// precision), margin from the right edge and height less twice the top.
QRectF listsPanel(QSizeF view, float zoom, qreal margin = 17, qreal top = 8);

} // namespace CharacterLayout
