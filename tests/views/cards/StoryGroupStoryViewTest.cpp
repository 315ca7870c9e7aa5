/*
 * Builds story cards for a member of a story group and checks what they show, how they size
 * themselves and which edit request they send. StoryCards fills one story, and its card() makes a
 * controller on the fixture's list and configures it at once, so a test sets file and project
 * types on the story before asking for a card. Heights are read from the view's frame, which is
 * settled only after configureForWidth().
 */
#include "CardFixture.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "platform/TextDrawing.h"
#include "views/cards/StoryGroupStoryViewController.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

namespace {

struct StoryCards : CardFixture {
    std::shared_ptr<Story> member;

    // The pointer's deleter does nothing, because the story is reached through the fixture's
    // reference and is not the pointer's to free.
    StoryCards()
    {
        // The project's own story stands for a member story here.
        member = std::shared_ptr<Story>(&story(), [](Story *) {});
        member->setStoryNumber(3);
        member->setTitle(QStringLiteral("Pilot"));
        member->setSubtitle(QStringLiteral("In which everything begins, and much goes wrong"));
    }

    StoryGroupStoryViewController *card(double zoom = 1.0, bool showToolTips = true)
    {
        auto *made = new StoryGroupStoryViewController(&list);
        made->configure(row(CardRowKind::StoryGroupStory, member), context(zoom, showToolTips));
        return made;
    }
};

TEST(StoryGroupStoryView, HeadingAndHeight)
{
    StoryCards cards;
    StoryGroupStoryViewController *card = cards.card();
    card->configureForWidth(300);
    EXPECT_EQ(card->titleLabel()->text(), "3 - Pilot");
    // The subtitle wraps at 291, which is 9 less than the card's 300, and everything else on the
    // card adds a fixed 36.
    const float subtitle = TextDrawing::heightInWidthWithFont(
        card->subtitleLabel()->text(), 291, card->subtitleLabel()->font());
    EXPECT_EQ(int(BaseView::frame(card->view()).height()), int(subtitle + 36));

    // A long title shrinks to one line and never grows past its designed size.
    const qreal designed = card->titleLabel()->font().pointSizeF();
    cards.member->setTitle(QStringLiteral("A title far too long to be shown on one line here"));
    // The same controller is configured again, so this also covers a card reused for a changed
    // record.
    card->configure(CardFixture::row(CardRowKind::StoryGroupStory, cards.member), cards.context());
    EXPECT_LT(card->titleLabel()->font().pointSizeF(), designed);
    EXPECT_FALSE(card->titleLabel()->wordWrap());
}

TEST(StoryGroupStoryView, ZoomScalesTheHeightNotTheWidth)
{
    StoryCards cards;
    StoryGroupStoryViewController *unzoomed = cards.card();
    unzoomed->configureForWidth(300);
    StoryGroupStoryViewController *card = cards.card(1.5);
    card->configureForWidth(300);
    // The second pass must change nothing: were the zoom applied to the result of the first, the
    // height would come out at 2.25 times instead of 1.5.
    card->configureForWidth(300);
    const QRectF frame = BaseView::frame(card->view());
    EXPECT_EQ(frame.width(), 300);
    EXPECT_NEAR(frame.height(), BaseView::frame(unzoomed->view()).height() * 1.5, 1);
    EXPECT_NEAR(card->subtitleLabel()->font().pointSizeF(),
                unzoomed->subtitleLabel()->font().pointSizeF() * 1.5, 0.5);
}

TEST(StoryGroupStoryView, EditOpensTheStoryOrTheChapter)
{
    struct Case {
        qint64 fileType;
        CardViewController::Target target;
    };
    for (const Case c : {Case{2, CardViewController::Target::Story},
                         Case{4, CardViewController::Target::Chapter}}) {
        SCOPED_TRACE(c.fileType);
        StoryCards cards;
        cards.story().setStoryFileType(c.fileType);
        StoryGroupStoryViewController *card = cards.card();
        std::vector<CardViewController::Target> asked;
        QObject::connect(card, &CardViewController::editWanted,
                         [&asked](CardViewController::Target target, const QString &,
                                  const QString &) { asked.push_back(target); });
        card->editButton()->click();
        // Comparing the whole list also proves that one click asks just once.
        EXPECT_EQ(asked, std::vector<CardViewController::Target>{c.target});
    }
}

TEST(StoryGroupStoryView, ToolTipsOnlyWhereTheProjectKindHasThem)
{
    StoryCards cards;
    cards.story().setStoryFileType(3);
    cards.story().setProjectType(2);
    EXPECT_TRUE(cards.card()->view()->toolTip().isEmpty());
    // The project type stays 2, so the file type alone brings the tool tips back.
    cards.story().setStoryFileType(2);
    EXPECT_EQ(cards.card()->editButton()->toolTip(), "Edit this episode");
    EXPECT_TRUE(cards.card(1.0, false)->editButton()->toolTip().isEmpty());
}

} // namespace
