/*
 * Computes where the start page's rows go and which kind each new-project button starts, without
 * touching a widget. The button table is generated from a list of macro lines, so a new kind is
 * added there and both lookups follow. The layout works downwards from the favourites heading with
 * one running position.
 */
#include "StartPageLayout.h"

namespace StartPageLayout {

namespace {

constexpr NewProjectControl kControls[] = {
#define QM_NEW_PROJECT(button, menuItem, fileType, projectType) \
    {#button, MenuItem::menuItem, {fileType, projectType}},
#include "app/newProjectKinds.def"
};

} // namespace

std::span<const NewProjectControl> newProjectControls()
{
    return kControls;
}

ProjectKind kindForControl(const QString &name)
{
    for (const NewProjectControl &control : kControls) {
        if (name == QLatin1String(control.button))
            return control.kind;
    }
    return ProjectKind();
}

Result layRows(const Input &input)
{
    Result result;
    const int rowX = input.openProject.x();
    const int rowHeight = input.openProject.height();
    const int rowWidth = input.page.width() - rowX;
    const int step = rowHeight + kRowSpacing;
    const int top = input.backToWorkY;

    // The y of the next row to place. With top 400 and height 20 the step is 22: two favourites
    // lie at 378 and 356, the other heading at 334 - 8 = 326.
    int position = top;
    result.showBackToWork = input.pinnedCount > 0;
    if (result.showBackToWork) {
        position = top - step;
        for (int i = 0; i < input.pinnedCount; ++i) {
            result.pinnedRows.emplace_back(rowX, position, rowWidth, rowHeight);
            position -= step;
        }
    }

    result.otherHeading = input.otherHeading;
    result.showOtherHeading = input.otherCount > 0;
    if (result.showOtherHeading) {
        const int headingY = input.pinnedCount > 0 ? position - kHeadingGap : top;
        // With y growing upwards, QRect's top is the frame's lower edge.
        result.otherHeading.moveTop(headingY);
        position = headingY - (input.otherHeading.height() + kRowSpacing);
        for (int i = 0; i < input.otherCount; ++i) {
            result.otherRows.emplace_back(rowX, position, rowWidth, rowHeight);
            position -= step;
        }
    }

    result.pageHeight = input.page.height();
    // The position is already one step past the last row: at -12 the page grows by 12 + 55 = 67.
    if (position < 0)
        result.pageHeight += -position + kGrowthMargin;
    return result;
}

QRect favoriteButtonFrame(const QRect &row, const QSize &button)
{
    return QRect(QPoint(row.x() - button.width(), row.y() - kRowSpacing), button);
}

} // namespace StartPageLayout
