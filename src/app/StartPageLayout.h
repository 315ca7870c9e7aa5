#pragma once

#include "app/ProjectWindowOpener.h"
#include "platform/MenuItem.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <span>
#include <vector>

// The start page's rules apart from its widgets: the kind each new-project
// control starts, the row tags, and where the favourite and recent rows go.
//
// Frames here have their origin at the bottom left of the page, y growing
// upwards, as the page's geometry is defined; the page converts them for its
// widgets with the kit's one flip (Geometry::flippedRect).
namespace StartPageLayout {

struct NewProjectControl {
    const char *button;                 // start page button
    MenuItem menuItem;                  // File menu item
    ProjectKind kind;
};
std::span<const NewProjectControl> newProjectControls();
// The kind of the named start page button; 0 and 0 for any other name.
ProjectKind kindForControl(const QString &name);

// Row tags: 1001 + index for a favourite, 2001 + index for another recent project.
constexpr int kFirstPinnedTag = 1001;
constexpr int kFirstOtherTag = 2001;
constexpr int kRowSpacing = 2;
constexpr int kHeadingGap = 8;
constexpr int kGrowthMargin = 55;

struct Input {
    QSize page;                         // the page as laid out, before growing
    int backToWorkY = 0;                // bottom edge of the favourites heading
    QRect openProject;                  // the Open button: rows take its x and height
    QRect otherHeading;                 // the other-projects heading as laid out
    int pinnedCount = 0;
    int otherCount = 0;
};

struct Result {
    bool showBackToWork = false;
    bool showOtherHeading = false;
    QRect otherHeading;
    std::vector<QRect> pinnedRows;
    std::vector<QRect> otherRows;
    int pageHeight = 0;                 // grown when the rows run below the page
};

Result layRows(const Input &input);

// The favourite button beside a row: directly left of it, 2 points lower.
QRect favoriteButtonFrame(const QRect &row, const QSize &button);

} // namespace StartPageLayout
