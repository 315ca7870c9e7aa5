/*
 * Checks the rules of the tab strip with plain numbers: which buttons a kind shows, how they share
 * the width, how the height scales, and which display types, themes and pictures belong to tabs
 * and kinds. Most calls go straight to BeatSectionTabs and keep nothing between them; Selection is
 * the one object here that remembers a value from call to call. The last test reads real pictures
 * and therefore registers the platform resources first.
 */
#include "viewmodels/beats/BeatSectionTabs.h"

#include "platform/PlatformResources.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// Counts over the whole array, because tabsForKind answers kButtons entries for any kind and marks
// the unused ones as hidden.
int visibleIn(const std::array<BeatSectionTabs::Tab, BeatSectionTabs::kButtons> &tabs)
{
    int visible = 0;
    for (const BeatSectionTabs::Tab &tab : tabs)
        visible += tab.hidden ? 0 : 1;
    return visible;
}

} // namespace

// Each kind shows the buttons its table gives, and visibleButtons agrees.
TEST(BeatSectionTabs, KindsShowTheirButtons)
{
    const struct {
        int kind;
        int visible;
        qint64 firstId;
    } cases[] = {{1, 7, 5}, {4, 6, 4}, {5, 5, 3}, {6, 5, 3}, {7, 7, 0}, {8, 7, 0}, {11, 6, 0}, {9, 7, 0}};
    for (const auto &c : cases) {
        const auto tabs = BeatSectionTabs::tabsForKind(c.kind);
        EXPECT_EQ(visibleIn(tabs), c.visible) << c.kind;
        EXPECT_EQ(BeatSectionTabs::visibleButtons(c.kind), c.visible) << c.kind;
        EXPECT_EQ(tabs[0].id, c.firstId) << c.kind;
    }
    // Kind 11 titles its buttons by position counted from 1, so index 5 reads "6", and it has no
    // tool tip key.
    const auto numbered = BeatSectionTabs::tabsForKind(11);
    EXPECT_EQ(numbered[5].title, QStringLiteral("6"));
    EXPECT_TRUE(numbered[5].toolTipKey.isEmpty());
}

// The beat section's first tab by the project's kind; the others keep ids 1 to 6.
TEST(BeatSectionTabs, TheBeatSectionsFirstTabFollowsTheProjectKind)
{
    // File type 3 stands here twice, with project types 1 and 3, and gives different pictures and
    // tool tips: the file type alone does not decide the first tab.
    const struct {
        qint64 fileType;
        qint64 projectType;
        const char *image;
        const char *toolTip;
    } cases[] = {{1, 1, "", "BEATS"},
                 {2, 2, "IconTV29x29", "SEASONS"},
                 {3, 1, "IconMovie29x29", "STORYGROUPS"},
                 {3, 3, "IconNovel29x29", "BOOKSECTIONS"},
                 {4, 3, "IconNovel29x29", "BOOKSECTIONS"}};
    for (const auto &c : cases) {
        const auto tabs = BeatSectionTabs::tabsForKind(8, c.fileType, c.projectType);
        EXPECT_EQ(tabs[0].image, QString::fromLatin1(c.image)) << c.fileType;
        EXPECT_EQ(tabs[0].toolTipKey, QString::fromLatin1(c.toolTip)) << c.fileType;
        for (qint64 position = 1; position < 7; ++position)
            EXPECT_EQ(tabs[std::size_t(position)].id, position);
    }
    EXPECT_EQ(BeatSectionTabs::tabsForKind(8)[6].toolTipKey, QStringLiteral("PAYOFFS"));
}

TEST(BeatSectionTabs, ButtonsShareTheWidthAndTheLastVisibleOneTakesTheRest)
{
    // 300 / 7 is 42 with 6 left over. Six buttons get 42 each, and the last starts at 6 * 42 = 252
    // and takes 42 + 6 = 48, so the strip is filled to its right edge.
    std::vector<QRect> seven = BeatSectionTabs::buttonFrames(300, 30, 7);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(seven[std::size_t(i)], QRect(42 * i, 0, 42, 30)) << i;
    EXPECT_EQ(seven[6], QRect(252, 0, 48, 30));
    // 300 / 5 is exactly 60, so the last visible button gets no extra width. Frames for the hidden
    // buttons are still in the answer.
    std::vector<QRect> five = BeatSectionTabs::buttonFrames(300, 30, 5);
    EXPECT_EQ(five[4], QRect(240, 0, 60, 30));
    EXPECT_EQ(five[5].x(), 300);                // hidden ones follow on
}

TEST(BeatSectionTabs, HeightIsScaledFromTheFirstLayoutsHeight)
{
    EXPECT_EQ(BeatSectionTabs::heightForZoom(40, 1.5f), 60);
    EXPECT_EQ(BeatSectionTabs::heightForZoom(40, 1.0f), 40);
    // 30 * 1.25 is 37.5; the fraction is dropped, not rounded up.
    EXPECT_EQ(BeatSectionTabs::heightForZoom(30, 1.25f), 37);
}

TEST(BeatSectionTabs, SelectionReportsThePreviousTabOnlyOnAChange)
{
    BeatSectionTabs::Selection selection;
    EXPECT_EQ(selection.current(), -1);
    // The answer is the tab left behind, and -1 stands for no tab yet. An empty optional means no
    // change, so the two cases stay apart.
    EXPECT_EQ(selection.select(3), std::optional<qint64>(-1));
    EXPECT_EQ(selection.select(3), std::nullopt);
    // Tab 0 is a real tab and counts as a change like any other.
    EXPECT_EQ(selection.select(0), std::optional<qint64>(3));
    EXPECT_EQ(selection.current(), 0);
}

TEST(BeatSectionTabs, DisplayTypesAndThemesOfTabsAndKinds)
{
    for (qint64 tab = 0; tab <= 6; ++tab)
        EXPECT_EQ(BeatSectionTabs::displayTypeForTab(tab), std::optional<int>(int(tab)));
    EXPECT_EQ(BeatSectionTabs::displayTypeForTab(7), std::nullopt);
    EXPECT_EQ(BeatSectionTabs::displayTypeForTab(-1), std::nullopt);
    // Theme numbers do not follow from the kind by a formula, and a kind without a theme answers
    // an empty optional.
    EXPECT_EQ(BeatSectionTabs::themeTypeForKind(8), std::optional<int>(2));
    EXPECT_EQ(BeatSectionTabs::themeTypeForKind(1), std::optional<int>(3));
    EXPECT_EQ(BeatSectionTabs::themeTypeForKind(7), std::optional<int>(9));
    EXPECT_EQ(BeatSectionTabs::themeTypeForKind(11), std::nullopt);
}

// Every picture a strip can show, of every kind and project kind, and those
// the buttons are designed with, is a 29 x 29 picture of the resources.
TEST(BeatSectionTabs, EveryPictureIsAResource)
{
    // Has to come before the first picture is loaded. A picture that cannot be loaded is a null
    // QImage of size 0 x 0, so the size check below also catches missing ones.
    registerPlatformResources();
    QStringList names;
    // Designed positions count from 1, while tab ids and array indexes count from 0.
    for (int position = 1; position <= BeatSectionTabs::kButtons; ++position)
        names << BeatSectionTabs::designedPicture(position);
    for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 11}) {
        for (qint64 fileType = 1; fileType <= 4; ++fileType) {
            // Tabs without a picture are passed over, and a name shared by several kinds is
            // checked once.
            for (const BeatSectionTabs::Tab &tab : BeatSectionTabs::tabsForKind(kind, fileType, 2))
                if (!tab.image.isEmpty() && !names.contains(tab.image))
                    names << tab.image;
        }
    }
    EXPECT_EQ(BeatSectionTabs::designedPicture(8), QString());
    for (const QString &name : names) {
        const QImage picture(BeatSectionTabs::picturePath(name));
        EXPECT_EQ(picture.size(), QSize(29, 29)) << name.toStdString();
    }
}

