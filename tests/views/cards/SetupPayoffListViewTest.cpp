/*
 * Tests the card that lists what a setup is linked to: a title, an optional description, then one
 * label for each link and one more for a link with its own description. SetupCards stores a setup
 * with two links; the tests bind a card to it by a row or through a board card link, then read
 * labels, tags and frames. Where context, setup and width are given in separate calls, they come
 * in that order.
 */
#include "CardFixture.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "records/board/BoardEntitySetup.h"
#include "records/setups/Setup.h"
#include "records/setups/SetupEntity.h"
#include "records/world/Character.h"
#include "records/world/Thing.h"
#include "views/cards/SetupPayoffListViewController.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace {

struct SetupCards : CardFixture {
    Retained<Setup> setup;
    QString ann;
    QString locket;

    explicit SetupCards(const QString &description = QStringLiteral("The gun on the wall"))
    {
        auto made = std::make_shared<Setup>();
        made->setTitle(QStringLiteral("Chekhov"));
        made->setDescription(description);
        setup = retained<Setup>(stored(made)->uuid());
        auto character = std::make_shared<Character>();
        character->setCharacterName(QStringLiteral("Ann"));
        ann = stored(character)->uuid();
        locket = storedThing(story(), QStringLiteral("Locket"));
        // Entity type 1 goes with the character and 3 with the thing. Ann's link has no
        // description and the locket's has one, so two links make 1 + 2 = 3 labels.
        link(1, ann, QString(), 1);
        link(3, locket, QStringLiteral("hidden in the drawer"), 2);
    }

    void link(qint64 type, const QString &entity, const QString &description, qint64 sortOrder)
    {
        auto made = std::make_shared<SetupEntity>();
        made->setSetupUUID(setup->uuid());
        made->setEntityType(type);
        made->setEntityUUID(entity);
        made->setDescription(description);
        made->setSortOrder(sortOrder);
        // ASSERT_TRUE compiles only in a function returning void, so the check sits here and not
        // in the constructor that calls it.
        ASSERT_TRUE(stored(made));
    }

    SetupPayoffListViewController *card(double zoom = 1.0)
    {
        auto *made = new SetupPayoffListViewController(&list);
        made->configure(row(CardRowKind::BeatStyle, setup.shared()), context(zoom));
        return made;
    }
};

QStringList texts(const std::vector<QLabel *> &labels)
{
    QStringList all;
    for (const QLabel *label : labels)
        all << label->objectName() + u':' + label->text();
    return all;
}

TEST(SetupPayoffListView, OneLabelPerLinkAndOneForEachLinkDescription)
{
    SetupCards cards;
    SetupPayoffListViewController *card = cards.card();
    EXPECT_EQ(card->titleLabel()->text(), "Chekhov");
    EXPECT_EQ(texts(card->entityLabels()),
              (QStringList{"id1:Ann", "id2:Locket", "id3:hidden in the drawer"}));
    EXPECT_EQ(BaseView::viewTag(card->entityLabels()[2]), 3);
    const QRectF last = BaseView::frame(card->entityLabels().back());
    // The card ends 4 below its last label. Both sides drop fractions first, so a label ending at
    // 80.6 asks for a height of 84.
    EXPECT_EQ(int(BaseView::frame(card->view()).height()), int(last.y() + last.height()) + 4);
}

TEST(SetupPayoffListView, AnEmptyDescriptionIsHidden)
{
    SetupCards cards{QString()};
    SetupPayoffListViewController *card = cards.card();
    EXPECT_TRUE(card->descriptionLabel()->isHidden());
    const QRectF title = BaseView::frame(card->titleLabel());
    // A hidden description leaves no gap: the first link label starts where the title ends, give
    // or take 1 for rounding.
    EXPECT_NEAR(BaseView::frame(card->entityLabels().front()).y(), title.y() + title.height(), 1);
}

// At zoom 1.5 in a list 300 wide the card stays 300 wide, its labels laid out
// again at 292 with the zoomed fonts; measuring again changes nothing.
TEST(SetupPayoffListView, ZoomKeepsTheListWidth)
{
    SetupCards cards;
    SetupPayoffListViewController *card = cards.card();
    // Gives the card the width that the zoom has to keep; the labels get 292 of it, which is 300
    // less 8.
    card->configureForWidth(300);
    const qreal unzoomed = BaseView::frame(card->view()).height();
    const qreal fontAtOne = card->entityLabels().front()->font().pointSizeF();
    card->setZoom(1.5);
    const QRectF zoomed = BaseView::frame(card->view());
    EXPECT_EQ(zoomed.width(), 300);
    EXPECT_GT(zoomed.height(), unzoomed);
    EXPECT_EQ(BaseView::frame(card->entityLabels().front()).width(), 292);
    EXPECT_NEAR(card->entityLabels().front()->font().pointSizeF(), fontAtOne * 1.5, 0.5);
    // Repeated to catch scaling that builds up: if each pass applied 1.5 to an already zoomed
    // size, the frame would differ from the one taken before.
    card->configureForWidth(300);
    card->configureForWidth(300);
    EXPECT_EQ(BaseView::frame(card->view()), zoomed);
}

TEST(SetupPayoffListView, BoundThroughABoardCardLink)
{
    SetupCards cards;
    auto link = std::make_shared<BoardEntitySetup>();
    // The link itself is not stored; this uuid is what leads to the setup. The check below
    // compares pointers, so the card must end up with the instance the fixture retains, not an
    // equal copy.
    link->setSetupUUID(cards.setup->uuid());
    auto *card = new SetupPayoffListViewController(&cards.list);
    card->setContext(cards.context());
    card->setBoardEntitySetup(link);
    card->configureForWidth(300);
    EXPECT_EQ(card->setup(), cards.setup.shared());
    EXPECT_EQ(texts(card->entityLabels()),
              (QStringList{"id1:Ann", "id2:Locket", "id3:hidden in the drawer"}));
}

// Cleaning gives the links back and takes the labels out of the view, so a
// card bound again shows each label once.
TEST(SetupPayoffListView, CleaningRemovesTheLabels)
{
    SetupCards cards;
    SetupPayoffListViewController *card = cards.card();
    EXPECT_EQ(card->shownLinkCount(), 2u);
    card->clear();
    EXPECT_EQ(card->shownLinkCount(), 0u);
    EXPECT_EQ(card->observerCount(), 0);
    EXPECT_TRUE(card->view()->findChildren<QLabel *>(QStringLiteral("id1")).isEmpty());
    card->configure(CardFixture::row(CardRowKind::BeatStyle, cards.setup.shared()),
                    cards.context());
    // Counts children by object name, so a label left behind by the first binding would make this
    // 2.
    EXPECT_EQ(card->view()->findChildren<QLabel *>(QStringLiteral("id1")).size(), 1);
    EXPECT_EQ(card->entityLabels().size(), 3u);
}

} // namespace
