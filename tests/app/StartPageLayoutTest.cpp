/*
 * Checks the start page's layout arithmetic on plain rectangles, without building a widget. A
 * helper makes the input, layRows turns it into row positions, headings and a page height, and the
 * expected numbers follow from y growing upwards: a row further down the page has a smaller y. The
 * last test covers the table that ties a control's name to a project kind and a File menu item.
 */
#include "app/StartPageLayout.h"

#include <optional>

#include <gtest/gtest.h>

using namespace StartPageLayout;

namespace {

// The two headings share y 300 here, so a test that changes the counts can see which of them took
// that place.
Input page(int pinned, int other)
{
    Input input;
    input.page = QSize(800, 400);
    input.backToWorkY = 300;
    input.openProject = QRect(420, 340, 200, 20);
    input.otherHeading = QRect(420, 300, 300, 17);
    input.pinnedCount = pinned;
    input.otherCount = other;
    return input;
}

std::vector<int> ys(const std::vector<QRect> &rows)
{
    std::vector<int> result;
    for (const QRect &row : rows)
        result.push_back(row.y());
    return result;
}

} // namespace

TEST(StartPageLayout, RowsFollowTheirHeadings)
{
    // Favourites step down by 22 from the heading: 300 - 22 = 278, then 256. The next step would
    // be 234; the other heading stands 8 under that at 226, its first row 19 lower at 207, and the
    // next again 22 lower at 185.
    const Result both = layRows(page(2, 2));
    EXPECT_TRUE(both.showBackToWork);
    EXPECT_EQ(ys(both.pinnedRows), std::vector<int>({278, 256}));
    EXPECT_EQ(both.otherHeading.y(), 226);
    EXPECT_EQ(ys(both.otherRows), std::vector<int>({207, 185}));
    EXPECT_EQ(both.pinnedRows[0], QRect(420, 278, 380, 20));   // the page's width less the x
    EXPECT_EQ(both.pageHeight, 400);

    const Result noFavourites = layRows(page(0, 3));
    EXPECT_FALSE(noFavourites.showBackToWork);
    EXPECT_TRUE(noFavourites.showOtherHeading);
    EXPECT_EQ(noFavourites.otherHeading.y(), 300);  // in the favourites heading's place
    EXPECT_EQ(ys(noFavourites.otherRows), std::vector<int>({281, 259, 237}));

    const Result none = layRows(page(0, 0));
    EXPECT_FALSE(none.showBackToWork);
    EXPECT_FALSE(none.showOtherHeading);
    EXPECT_TRUE(none.pinnedRows.empty() && none.otherRows.empty());
    EXPECT_EQ(none.pageHeight, 400);
}

TEST(StartPageLayout, ThePageGrowsBelowTheLastRow)
{
    // 15 favourites from 300 in steps of 22 leave P at 300 - 16 * 22 = -52.
    EXPECT_EQ(layRows(page(15, 0)).pageHeight, 400 + 52 + 55);
    // Four favourites from 70 leave P at 70 - 5 * 22 = -40: the page grows by 95.
    Input ending = page(4, 0);
    // A low heading makes few rows overflow, so the growth is shown to depend on where the rows
    // end and not on their number.
    ending.backToWorkY = 70;
    EXPECT_EQ(layRows(ending).pageHeight, 400 + 95);
}

TEST(StartPageLayout, TheFavoriteButtonSitsLeftOfItsRow)
{
    // The button's right edge meets the row's left edge, 420 - 24 = 396, and its y is 2 less than
    // the row's, 278 - 2 = 276.
    EXPECT_EQ(favoriteButtonFrame(QRect(420, 278, 380, 20), QSize(24, 20)), QRect(396, 276, 24, 20));
}

TEST(StartPageLayout, EachControlStartsItsKind)
{
    const struct {
        const char *button;
        std::optional<MenuItem> menuItem;
        ProjectKind kind;
    } cases[] = {
        {"cmdStartMovie", MenuItem::mnuFNewMovie, {1, 1}},
        {"cmdStartMovieSeries", MenuItem::mnuFNewMovieSeries, {3, 1}},
        {"cmdStartTVEpisode", MenuItem::mnuFNewTVEpisode, {1, 2}},
        {"cmdStartTVSeries", MenuItem::mnuFNewTVSeries, {2, 2}},
        {"cmdStartNovel", MenuItem::mnuFNewNovel, {1, 3}},
        {"cmdStartNovelSeries", MenuItem::mnuFNewNovelSeries, {3, 3}},
        {"cmdStartNovelByChapter", MenuItem::mnuFNewNovelByChapter, {4, 3}},
        {"cmdStartHalfHourTVEpisode", MenuItem::mnuFNewHalfHourTVEpisode, {1, 4}},
        {"cmdStartHalfHourTVSeries", MenuItem::mnuFNewHalfHourTVSeries, {2, 4}},
        {"cmdOpenProject", std::nullopt, {0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(kindForControl(QLatin1String(c.button)), c.kind);
        // The File menu item of the same kind sits beside the button.
        std::optional<MenuItem> item;
        // The item stays empty when no control has this name, which is what cmdOpenProject
        // expects: it has kind {0, 0} and no entry in the list.
        for (const NewProjectControl &control : newProjectControls()) {
            if (QLatin1String(control.button) == QLatin1String(c.button))
                item = control.menuItem;
        }
        EXPECT_EQ(item, c.menuItem);
    }
    EXPECT_EQ(newProjectControls().size(), 9u);
}
