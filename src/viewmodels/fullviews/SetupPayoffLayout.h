#pragma once

#include <QRectF>
#include <QSizeF>

// Where the controls of the set-up and pay-off view go, in points of the
// view (origin top left). The partner's fields and the list of free partners
// share one band: only one of them is shown.
namespace SetupPayoffLayout {

// The sizes the controls take of themselves (labels fitted to their texts).
struct Inputs {
    QSizeF view;
    double zoom = 1.0;
    QSizeF mainTitleLabel, mainDescriptionLabel, subTitleLabel, subDescriptionLabel, linkLabel,
        affectsLabel;
    double titleFieldHeight = 0;
    double unlinkWidth = 0;
    QSizeF adviceMain;              // the advice button before the own title
};

struct Frames {
    QRectF lists;                   // the right-hand column: the tabs and their list
    QRectF adviceMain;              // in front of the own title's label, centred on it
    QRectF mainTitleLabel, mainTitle, mainDescriptionLabel, mainDescription;
    QRectF subTitleLabel, subTitle, unlink, subDescriptionLabel, subDescription;
    QRectF linkLabel, link;         // the free partners, in the partner's band
    QRectF affectsLabel, affects;   // the linked objects
};

inline constexpr double kMargin = 18;
inline constexpr double kListWidth = 304;

Frames frames(const Inputs &in);

} // namespace SetupPayoffLayout
