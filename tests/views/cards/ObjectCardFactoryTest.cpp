/*
 * Checks that ObjectCardFactory makes the right card class for a row kind, hands divider rows on
 * to the factory it was built with, and answers row heights that match a real card. rowHeight is
 * asked without a card, so its number has to agree with what configure and configureForWidth
 * produce on one.
 */
#include "CardFixture.h"

#include "controls/BaseView.h"
#include "records/world/Character.h"
#include "views/cards/BeatViewController.h"
#include "views/cards/CharacterViewController.h"
#include "views/cards/ObjectCardFactory.h"
#include "views/cards/RelationshipListViewController.h"
#include "views/cards/StoryGroupStoryViewController.h"

#include <gtest/gtest.h>

namespace {

// The list's own factory: answers the dividers.
struct DividerFactory final : CardRowFactory {
    int made = 0;
    CardRowWidget *createRow(CardRowKind, QWidget *) override
    {
        // Counting as well as returning null tells a forwarded call from a kind the object factory
        // failed to make: the test wants both the null and a count of 1.
        ++made;
        return nullptr;
    }
    qreal rowHeight(CardRowKind, int, qreal, qreal) const override { return 24; }
};

TEST(ObjectCardFactory, MakesTheCardOfEachKind)
{
    QWidget list;
    DividerFactory dividers;
    ObjectCardFactory factory(dividers);
    EXPECT_TRUE(dynamic_cast<BeatViewController *>(factory.createRow(CardRowKind::BeatStyle, &list)));
    EXPECT_TRUE(dynamic_cast<CharacterViewController *>(factory.createRow(CardRowKind::Image, &list)));
    EXPECT_TRUE(dynamic_cast<RelationshipListViewController *>(
        factory.createRow(CardRowKind::RelationshipList, &list)));
    auto *story = factory.createRow(CardRowKind::StoryGroupStory, &list);
    EXPECT_TRUE(dynamic_cast<StoryGroupStoryViewController *>(story));
    EXPECT_EQ(story->widget()->parentWidget(), &list);
    EXPECT_EQ(factory.createRow(CardRowKind::Divider, &list), nullptr);
    EXPECT_EQ(dividers.made, 1);
    EXPECT_EQ(factory.rowHeight(CardRowKind::Divider, 0, 300, 1), 24);
}

// The answered heights are those of a configured card with one-line texts.
TEST(ObjectCardFactory, HeightsOfOneLineCards)
{
    CardFixture cards;
    DividerFactory dividers;
    ObjectCardFactory factory(dividers);
    auto character = std::make_shared<Character>();
    character->setCharacterName(QStringLiteral("Ann"));
    for (double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        CardRowWidget *card = factory.createRow(CardRowKind::Image, &cards.list);
        card->configure(CardFixture::row(CardRowKind::Image, character), cards.context(zoom));
        // Measured at 300, the same width passed to rowHeight below; at different widths the two
        // heights could not be compared.
        static_cast<CharacterViewController *>(card)->configureForWidth(300);
        EXPECT_EQ(BaseView::frame(card->widget()).height(),
                  factory.rowHeight(CardRowKind::Image, 0, 300, zoom));
    }
    // A fixed number pins the height, so card and factory cannot drift together unnoticed.
    EXPECT_EQ(factory.rowHeight(CardRowKind::Image, 0, 300, 2), 260);
}

} // namespace
