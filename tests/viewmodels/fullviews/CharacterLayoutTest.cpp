#include "viewmodels/fullviews/CharacterLayout.h"
#include "viewmodels/fullviews/RelationshipLayout.h"

#include <gtest/gtest.h>

namespace {

CharacterLayout::Sizes characterSizes()
{
    CharacterLayout::Sizes sizes;
    sizes.nameLabel = {40, 16};
    sizes.numberLabel = {50, 16};
    sizes.typeLabel = {30, 16};
    sizes.genderLabel = {48, 16};
    sizes.ageLabel = {28, 16};
    sizes.numberField = {60, 22};
    sizes.boxLabels = {QSizeF(70, 16), QSizeF(40, 16), QSizeF(40, 16), QSizeF(90, 16)};
    return sizes;
}

} // namespace

// The lists panel is 304 points wide times the zoom at the image's margins;
// the three boxes take 17.82 % of the height below the image, the needs-fixing
// box reaches to a point above the panel's bottom.
TEST(CharacterLayout, PanelAndBoxes)
{
    const CharacterLayout::Sizes sizes = characterSizes();
    const CharacterLayout::Frames one = CharacterLayout::layout({1000, 700}, 1.0f, sizes);
    EXPECT_EQ(one.image, QRectF(17, 8, 72, 72));
    EXPECT_EQ(one.lists, QRectF(679, 8, 304, 684));
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(one.boxes[i].height(), 109.06, 0.01);
        EXPECT_DOUBLE_EQ(one.boxes[i].width(), 679 - 34);
    }
    EXPECT_DOUBLE_EQ(one.boxes[0].top(), 80 + 4 + 16 + 2);
    EXPECT_DOUBLE_EQ(one.boxLabels[1].top(), one.boxes[0].bottom() + 8);
    EXPECT_DOUBLE_EQ(one.strip.top(), one.boxLabels[3].bottom());
    EXPECT_EQ(one.strip.size(), QSizeF(144, 24));
    EXPECT_DOUBLE_EQ(one.boxes[3].top(), one.strip.bottom());
    EXPECT_DOUBLE_EQ(one.boxes[3].bottom(), 691);

    const CharacterLayout::Frames zoomed = CharacterLayout::layout({1000, 700}, 1.5f, sizes);
    EXPECT_EQ(zoomed.lists, QRectF(527, 8, 456, 684));
}

// The name row: number and its label left of the type label in the middle
// of the free width, the name field up to 4 points before the number's
// label; the type combo and the age field reach to the panel less the margin.
TEST(CharacterLayout, NameRow)
{
    const CharacterLayout::Frames f = CharacterLayout::layout({1000, 700}, 1.0f, characterSizes());
    EXPECT_EQ(f.nameLabel, QRectF(97, 20, 40, 16));
    // Free width 679 - 89 = 590: the type label at 89 + 295 + 4.
    EXPECT_EQ(f.typeLabel, QRectF(388, 20, 30, 16));
    EXPECT_EQ(f.number, QRectF(322, 20, 60, 22));
    EXPECT_EQ(f.numberLabel, QRectF(272, 20, 50, 16));
    EXPECT_EQ(f.name, QRectF(151, 20, 117, 22));
    EXPECT_EQ(f.genderLabel, QRectF(97, 50, 48, 16));
    EXPECT_EQ(f.gender, QRectF(151, 50, 117, 22));
    EXPECT_EQ(f.type, QRectF(424, 20, 679 - 17 - 424, 23));
    EXPECT_EQ(f.age, QRectF(424, 50, 679 - 17 - 424, 22));
    EXPECT_EQ(f.ageLabel.topLeft(), QPointF(388, 50));
}

// A wider window moves the panel and stretches the fields; the image stays.
TEST(CharacterLayout, WiderWindowStretchesTheFields)
{
    const CharacterLayout::Sizes sizes = characterSizes();
    const CharacterLayout::Frames narrow = CharacterLayout::layout({1000, 700}, 1.0f, sizes);
    const CharacterLayout::Frames wide = CharacterLayout::layout({1200, 700}, 1.0f, sizes);
    EXPECT_EQ(wide.image.topLeft(), QPointF(17, 8));
    EXPECT_DOUBLE_EQ(wide.lists.x() - narrow.lists.x(), 200);
    EXPECT_DOUBLE_EQ(wide.name.width() - narrow.name.width(), 100);
    EXPECT_DOUBLE_EQ(wide.type.width() - narrow.type.width(), 100);
    EXPECT_DOUBLE_EQ(wide.boxes[0].width() - narrow.boxes[0].width(), 200);
    EXPECT_DOUBLE_EQ(wide.boxes[3].width(), wide.boxes[0].width());
}

// The advice buttons stand at the margin, centred on their labels, which
// start 4 points after them.
TEST(CharacterLayout, AdviceButtons)
{
    CharacterLayout::Sizes sizes = characterSizes();
    sizes.adviceButton = {20, 20};
    const CharacterLayout::Frames f = CharacterLayout::layout({1000, 700}, 1.0f, sizes);
    EXPECT_DOUBLE_EQ(f.boxLabels[0].x(), 41);
    EXPECT_EQ(f.advice[0], QRectF(17, f.boxLabels[0].y() - 2, 20, 20));
}

// The relationship view: the same panel, the description and the members
// pane ending 17 points left of it, the pane down to the panel's bottom.
TEST(RelationshipLayout, PanelDescriptionAndMembers)
{
    RelationshipLayout::Sizes sizes;
    sizes.titleLabel = {40, 16};
    sizes.typeLabel = {36, 16};
    sizes.descriptionLabel = {70, 16};
    sizes.membersLabel = {60, 16};
    for (const float zoom : {1.0f, 1.5f}) {
        SCOPED_TRACE(zoom);
        for (const qreal width : {1000.0, 1300.0}) {
            const RelationshipLayout::Frames f = RelationshipLayout::layout({width, 700}, zoom, sizes);
            EXPECT_DOUBLE_EQ(f.lists.width(), 304 * zoom);
            EXPECT_DOUBLE_EQ(f.lists.right(), width - 17);
            EXPECT_DOUBLE_EQ(f.description.right(), f.lists.left() - 17);
            EXPECT_DOUBLE_EQ(f.members.right(), f.lists.left() - 17);
            EXPECT_DOUBLE_EQ(f.members.bottom(), f.lists.bottom());
            EXPECT_DOUBLE_EQ(f.title.right(), f.lists.left() - 21);
        }
    }
    const RelationshipLayout::Frames f = RelationshipLayout::layout({1000, 700}, 1.0f, sizes);
    EXPECT_EQ(f.titleLabel, QRectF(97, 20, 40, 16));
    EXPECT_EQ(f.typeLabel, QRectF(97, 44, 36, 16));
    EXPECT_EQ(f.type, QRectF(143, 44, f.title.width(), 23));
    EXPECT_EQ(f.description, QRectF(17, 102, 679 - 34, 98));
    EXPECT_EQ(f.membersLabel.topLeft(), QPointF(17, 208));
    EXPECT_DOUBLE_EQ(f.members.top(), 224);
}
