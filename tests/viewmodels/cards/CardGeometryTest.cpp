/*
 * Checks the layout arithmetic of cards from plain numbers, with no view or database behind it.
 * Text heights go in as floats, and the image card and the two list layouts give whole points with
 * the fraction dropped, so the expected values depend on where that cut is made. The list layouts
 * stack labels in the order their heights were passed and end a few points below the last one.
 */
#include "viewmodels/cards/CardGeometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(CardGeometry, ImageCardHeights)
{
    struct Case {
        const char *name;
        float description;
        bool tracking;
        bool hasDescription;
        int height;
    };
    // The rows fit 42 points plus the description, cut to whole points and taken as at least 23:
    // 23.9 counts as 23 and gives 65, 30 gives 72. Tracking adds 18 only where there is a
    // description (72 to 90, 65 to 83), so the last row stays at 65.
    const Case cases[] = {
        {"empty description", 0, false, false, 65},
        {"one line", 15.5f, false, true, 65},
        {"23 points is still one size", 23.9f, false, true, 65},
        {"30 points", 30, false, true, 72},
        {"tracking with a description", 30, true, true, 90},
        {"tracking at the smallest size", 14, true, true, 83},
        {"tracking without a description", 0, true, false, 65},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CardGeometry::imageCardHeight(c.description, c.tracking, c.hasDescription),
                  c.height);
    }
    EXPECT_EQ(CardGeometry::imageCardDescriptionWidth(300), 224);
}

TEST(CardGeometry, BeatAndStoryHeights)
{
    // These heights keep their fraction, unlike the image card's: 14.5 + 31 = 45.5, and the flag
    // adds 18.
    EXPECT_FLOAT_EQ(CardGeometry::beatCardHeight(14.5f, false), 45.5f);
    EXPECT_FLOAT_EQ(CardGeometry::beatCardHeight(14.5f, true), 63.5f);
    EXPECT_FLOAT_EQ(CardGeometry::storyCardHeight(16), 52);
    EXPECT_EQ(CardGeometry::beatCardTextWidth(300), 284);
    EXPECT_EQ(CardGeometry::storyCardSubtitleWidth(300), 291);
}

TEST(CardGeometry, ZoomReadsNothingUsableAsOne)
{
    EXPECT_FLOAT_EQ(CardGeometry::effectiveZoom(0), 1);
    EXPECT_FLOAT_EQ(CardGeometry::effectiveZoom(-2), 1);
    // NaN compares false with every number, so a plain "zoom <= 0" check would let it through.
    EXPECT_FLOAT_EQ(CardGeometry::effectiveZoom(std::numeric_limits<double>::quiet_NaN()), 1);
    EXPECT_FLOAT_EQ(CardGeometry::effectiveZoom(1.5), 1.5f);
}

TEST(CardGeometry, ListWidthKeptAfterZoom)
{
    // At zoom 2 a card laid out 300 x 65 zooms to 600 x 130; back at the
    // list's 300 points it is 130 ÷ (300 ÷ 600) high.
    EXPECT_FLOAT_EQ(CardGeometry::heightKeepingListWidth(300, 600, 130), 260);
    EXPECT_FLOAT_EQ(CardGeometry::heightKeepingListWidth(300, 300, 65), 65);
    // A list width of 0 would make the divisor 0 ÷ 600, so the height comes back unchanged.
    EXPECT_FLOAT_EQ(CardGeometry::heightKeepingListWidth(0, 600, 130), 130);
}

TEST(CardGeometry, LabelsAreNumberedOverTheWholeCard)
{
    using CardGeometry::LabelGroup;
    // A set-up's two links, only the second with a description.
    const std::vector<LabelGroup> links{
        {{{"Ann", 1}}, {"", 2}},
        {{{"Bob", 1}}, {"knows the secret", 2}},
    };
    const auto labels = CardGeometry::numberedLabels(links);
    // Four labels go in and three come out: Ann's empty description is dropped and uses up no
    // number, so Bob is id2. The assertion stops the test before the indexes below could run past
    // the end.
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].tag, 1);
    EXPECT_EQ(labels[0].identifier, "id1");
    EXPECT_EQ(labels[0].label.text, "Ann");
    EXPECT_EQ(labels[1].identifier, "id2");
    EXPECT_EQ(labels[1].label.text, "Bob");
    EXPECT_EQ(labels[2].identifier, "id3");
    EXPECT_EQ(labels[2].label.text, "knows the secret");
    EXPECT_EQ(labels[2].label.role, 2);

    // Relationship members: type and name always, then a description; the
    // second member's labels follow at 3.
    const std::vector<LabelGroup> members{
        {{{"Friend", 0}, {"Ann", 1}}, {"", 2}},
        {{{"", 0}, {"", 1}}, {"old", 2}},
    };
    const auto memberLabels = CardGeometry::numberedLabels(members);
    ASSERT_EQ(memberLabels.size(), 5u);
    EXPECT_EQ(memberLabels[2].tag, 3);
    // An empty type or name keeps its place and number; only an empty description is left out.
    EXPECT_EQ(memberLabels[2].label.text, "");
    EXPECT_EQ(memberLabels[4].identifier, "id5");
}

TEST(CardGeometry, SetupPayoffListStacksUnderTheTitle)
{
    // Each height is cut before it is added: 26 + 30 = 56, then 56 + 14 = 70, and 70 + 15 + 4 =
    // 89. Adding first would put the first label at 57.
    const auto shown = CardGeometry::setupPayoffListLayout(26.6f, 30.9f, false, {14.2f, 15.8f});
    EXPECT_EQ(shown.descriptionTop, 26);
    EXPECT_EQ(shown.descriptionHeight, 30);
    EXPECT_TRUE(shown.descriptionShown);
    EXPECT_EQ(shown.labelTops, (std::vector<int>{56, 70}));
    EXPECT_EQ(shown.labelHeights, (std::vector<int>{14, 15}));
    EXPECT_EQ(shown.height, 89);

    // An empty description is hidden: the first link starts under the title.
    const auto hidden = CardGeometry::setupPayoffListLayout(26.6f, 14, true, {14});
    EXPECT_FALSE(hidden.descriptionShown);
    EXPECT_EQ(hidden.labelTops, (std::vector<int>{26}));
    // The 14 points passed for the hidden description do not count: 26 + 14 + 4 = 44.
    EXPECT_EQ(hidden.height, 44);
}

TEST(CardGeometry, RelationshipListFollowsDescriptionOrPicture)
{
    // No members: the larger of the description's bottom and the picture's
    // bottom + 4, plus 4; a short description still takes 23 points.
    const auto shortText = CardGeometry::relationshipListLayout(24, 40, 12, {});
    EXPECT_EQ(shortText.descriptionTop, 28);
    EXPECT_EQ(shortText.descriptionHeight, 23);
    EXPECT_EQ(shortText.height, 55);
    const auto underPicture = CardGeometry::relationshipListLayout(24, 70.5f, 12, {});
    // Here the picture wins: 70.5 + 4 + 4 = 78.5, cut to 78.
    EXPECT_EQ(underPicture.height, 78);
    // Members start right at the description's bottom, 28 + 40 = 68, and the second ends at 96, 4
    // above the card's end.
    const auto withMembers = CardGeometry::relationshipListLayout(24, 40, 40, {14, 14});
    EXPECT_EQ(withMembers.labelTops, (std::vector<int>{68, 82}));
    EXPECT_EQ(withMembers.height, 100);
}

} // namespace
