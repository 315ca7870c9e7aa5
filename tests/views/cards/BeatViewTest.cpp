/*
 * Drives single BeatViewController cards without a list model and compares their labels, colours,
 * sizes and buttons with expected values. A card gets its content in one of two ways: configure
 * with a row and a context, or setContext followed by the writer, the board entity or the search
 * hit. Cards are made with new and never deleted by the tests, because the fixture's list widget
 * is their parent and deletes them. The theme colour reader is shared by the whole program, so a
 * test that sets one must take it away again.
 */
#include "CardFixture.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "platform/TextDrawing.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/picklists/NoteType.h"
#include "records/project/Writer.h"
#include "records/scenes/Note.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "viewmodels/common/CardAppearance.h"
#include "views/cards/BeatViewController.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

namespace {

// The section lives in memory only; a row carries it to the card, so nothing has to be stored.
// Equal start and end pages make it a one-page section.
std::shared_ptr<BeatSheetSection> section(const QString &title, qint64 sortOrder, qint64 start,
                                          qint64 end)
{
    auto made = std::make_shared<BeatSheetSection>();
    made->setTitle(title);
    made->setSortOrder(sortOrder);
    made->setAdjustedStartingPageNumber(start);
    made->setAdjustedEndingPageNumber(end);
    return made;
}

// The beat is not stored either. CardFixture::row fills in the kind, key and record but no
// section, so the section is added here; without it a beat title would have no name or pages to
// show.
CardListRow beatRow(const QString &description, std::shared_ptr<BeatSheetSection> inSection)
{
    auto beat = std::make_shared<Beat>();
    beat->setDescription(description);
    CardListRow row = CardFixture::row(CardRowKind::BeatStyle, beat);
    row.section = std::move(inSection);
    return row;
}

TEST(BeatView, BeatTitlesTagsAndPlaceholders)
{
    CardFixture cards;
    struct Case {
        const char *name;
        const char *description;
        std::shared_ptr<BeatSheetSection> section;
        const char *title;
        int tag;
        const char *text;
    };
    // Pages 12 to 12 give "(p. 12)" and tag 1, while 12 to 14 give "(p. 12-14)" and tag 2. An
    // empty description lets the section's guidance stand in: Midpoint has one, Coda has none, so
    // its text stays empty.
    const Case cases[] = {
        {"one page", "Ann wakes", section("Catalyst", 4, 12, 12), "Catalyst (p. 12)", 1,
         "Ann wakes"},
        {"a page range", "", section("Midpoint", 9, 12, 14), "Midpoint (p. 12-14)", 2,
         "A false victory or false defeat that raises the stakes."},
        {"no placeholder", "", section("Coda", 16, 99, 110), "Coda (p. 99-110)", 2, ""},
    };
    auto *card = new BeatViewController(&cards.list);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One card is configured for each case in turn, so nothing of an earlier row may remain:
        // the Coda case fails if Midpoint's guidance is still shown.
        card->configure(beatRow(c.description, c.section), cards.context());
        EXPECT_EQ(card->titleLabel()->text(), c.title);
        EXPECT_EQ(card->titleTag(), c.tag);
        EXPECT_EQ(card->textLabel()->text(), c.text);
        EXPECT_FALSE(card->editButton()->isHidden());
        EXPECT_FALSE(card->adviceButton()->isHidden());
        // The advice is found by the section's sort order and not by its title: Catalyst with sort
        // order 4 must give IBBEAT4.
        EXPECT_EQ(card->adviceButton()->property("identifier").toString(),
                  QStringLiteral("IBBEAT%1").arg(c.section->sortOrder()));
    }
}

// A beat's title takes the theme's colours of a one-page section or of a
// page range on its own background; a theme without them gives black on
// white, and a cleaned card draws no background.
TEST(BeatView, TitleTakesThePageColours)
{
    // Declared before the cards, so it is destroyed after them, and the reader is taken away even
    // when a failed assertion leaves the test early.
    struct ReaderReset {
        ~ReaderReset() { CardAppearance::setThemeColorReader({}); }
    } reset;
    CardFixture cards;
    auto *card = new BeatViewController(&cards.list);
    const auto colorsOf = [card] {
        const QPalette palette = card->titleLabel()->palette();
        return std::pair(palette.color(QPalette::Window), palette.color(QPalette::WindowText));
    };

    card->configure(beatRow("", section("Catalyst", 4, 12, 12)), cards.context());
    EXPECT_TRUE(card->titleLabel()->autoFillBackground());
    EXPECT_EQ(colorsOf(), std::pair(QColor(Qt::white), QColor(Qt::black)));

    // A theme colour is a text of red, green, blue and alpha from 0 to 255, so "255|0|0|255"
    // compares equal to Qt::red. An empty text for other keys means that the theme has no such
    // colour.
    CardAppearance::setThemeColorReader([](const QString &key) {
        if (key == QLatin1String("QMKBeatSinglePageFillColor"))
            return QStringLiteral("255|0|0|255");
        if (key == QLatin1String("QMKBeatSinglePageTextColor"))
            return QStringLiteral("0|0|255|255");
        if (key == QLatin1String("QMKBeatMultiPageFillColor"))
            return QStringLiteral("0|255|0|255");
        if (key == QLatin1String("QMKBeatMultiPageTextColor"))
            return QStringLiteral("255|255|0|255");
        return QString();
    });
    // The card already shows a one-page section, so it must take the new colours without being
    // configured again. The next configure brings pages 12 to 14 and with them the page-range
    // pair, green and yellow.
    card->themeChanged();
    EXPECT_EQ(colorsOf(), std::pair(QColor(Qt::red), QColor(Qt::blue)));
    card->configure(beatRow("", section("Midpoint", 9, 12, 14)), cards.context());
    EXPECT_EQ(colorsOf(), std::pair(QColor(Qt::green), QColor(Qt::yellow)));

    card->clear();
    EXPECT_FALSE(card->titleLabel()->autoFillBackground());
}

// A list card keeps the list's width; its height follows the text and the
// zoom, and measuring it again at the same zoom changes nothing.
TEST(BeatView, ZoomIsAppliedOnceFromTheUnzoomedLayout)
{
    CardFixture cards;
    auto *card = new BeatViewController(&cards.list);
    card->configure(beatRow("A beat whose text runs over a few lines when the card is narrow",
                            section("Debate", 5, 12, 25)),
                    cards.context());
    card->configureForWidth(200);
    // The text wraps at 184, which is 16 less than the card's width of 200, and the card is 31
    // higher than the text. Both numbers follow the card's layout and must change with it.
    const float text = TextDrawing::heightInWidthWithFont(card->textLabel()->text(), 184,
                                                          card->textLabel()->font());
    EXPECT_EQ(BaseView::frame(card->view()).height(), int(text + 31));
    const qreal unzoomed = BaseView::frame(card->view()).height();

    card->setZoom(1.5);
    const QRectF zoomed = BaseView::frame(card->view());
    EXPECT_EQ(zoomed.width(), 200);
    // The width stays, so the height grows by the zoom twice: an unzoomed height of 80 would
    // become 80 * 1.5 * 1.5 = 180. The tolerance of 1 takes up rounding.
    EXPECT_NEAR(zoomed.height(), unzoomed * 1.5 * 1.5, 1);
    // Each of these calls measures the card again. If one started from the zoomed frame instead of
    // the unzoomed layout, the 180 of the example above would grow to 405.
    card->configureForWidth(200);
    card->zoomPercentageChanged();
    card->configureForWidth(200);
    EXPECT_EQ(BaseView::frame(card->view()), zoomed);

    card->setZoom(0);                   // zoom 0 reads as 100 %
    EXPECT_EQ(BaseView::frame(card->view()).height(), unzoomed);

    // The list gives the row a new width: the card is laid out for it.
    cards.list.show();
    // Qt holds back the resize event of a hidden widget until it is shown, so the list has to be
    // visible for the new geometry to reach the card at once.
    card->view()->setGeometry(0, 0, 320, 40);
    EXPECT_EQ(card->originalSize().width(), 320);
    // At 320 the text needs fewer lines than at 200, so the card ends up lower than before. The
    // zoom is back at 100 % here, which makes the two heights comparable.
    EXPECT_LT(BaseView::frame(card->view()).height(), unzoomed);
}

TEST(BeatView, SetupAndPayoffDots)
{
    CardFixture cards;
    auto payoff = std::make_shared<Payoff>();
    payoff->setTitle(QStringLiteral("Shot"));
    ASSERT_TRUE(cards.stored(payoff));
    auto lonely = std::make_shared<Payoff>();
    ASSERT_TRUE(cards.stored(lonely));
    // Within a test body plain Setup finds a member function of testing::Test, so the record class
    // has to be written ::Setup.
    auto setup = std::make_shared<::Setup>();
    setup->setTitle(QStringLiteral("Gun"));
    // The link is kept on the set-up's side only. The pay-off holds no key of its set-up, so its
    // dot depends on finding a stored set-up that names it.
    setup->setPayoffUUID(payoff->uuid());
    ASSERT_TRUE(cards.stored(setup));
    auto unpaid = std::make_shared<::Setup>();

    auto *card = new BeatViewController(&cards.list);
    struct Case {
        const char *name;
        std::shared_ptr<BaseDatabaseObject> record;
        bool dot;
    };
    const Case cases[] = {
        {"set-up with a pay-off", setup, true},
        {"set-up without", unpaid, false},
        {"pay-off named by a set-up", payoff, true},
        {"pay-off nobody names", lonely, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        card->configure(CardFixture::row(CardRowKind::BeatStyle, c.record), cards.context());
        EXPECT_EQ(card->showsIndicatorDot(), c.dot);
        const DrawPlan::State state = card->view()->drawState(QRectF());
        // The dot is checked twice, as the card's own answer and as what the view would draw. An
        // expected dot needs both the flag and a diameter of 10.
        EXPECT_EQ(state.drawsIndicator && state.indicatorDiameter == 10, c.dot);
    }
}

TEST(BeatView, EditButtonsByKindAndStyle)
{
    CardFixture cards;
    // The extra argument 100 makes the difference: the same kind of row on a card made without it
    // shows its edit button, as the titles test above expects.
    auto *preview = new BeatViewController(&cards.list, 100);
    preview->configure(beatRow("x", section("Catalyst", 4, 12, 12)), cards.context());
    EXPECT_TRUE(preview->editButton()->isHidden());

    auto *writerCard = new BeatViewController(&cards.list);
    // Without a row the card has to be given its context first, then its record and last its
    // width, the order BoardCards::card() keeps too.
    writerCard->setContext(cards.context());
    auto writer = std::make_shared<Writer>();
    writer->setUsername(QStringLiteral("ann"));
    writer->setFirstName(QStringLiteral("Ann"));
    writer->setLastName(QStringLiteral("Lee"));
    writerCard->setWriter(writer);
    writerCard->configureForWidth(300);
    EXPECT_TRUE(writerCard->editButton()->isHidden());
    EXPECT_EQ(writerCard->textLabel()->text(), "Ann Lee");
}

// Adds a board and one set-up card on it to the fixture. The board and its entity stay in memory,
// while the set-up is stored so that a card can find it by the key the entity holds. Tests change
// the board, the entity or the story and then look at how a card reacts.
struct BoardCards : CardFixture {
    Board board;
    std::shared_ptr<BoardEntity> entity;
    QString setupUUID;

    BoardCards()
    {
        board.setBoardView(1);
        auto setup = std::make_shared<::Setup>();
        setup->setTitle(QStringLiteral("Gun"));
        setup->setDescription(QStringLiteral("The set-up's own text"));
        setup->setPayoffUUID(QStringLiteral("some pay-off"));
        setupUUID = stored(setup)->uuid();
        entity = std::make_shared<BoardEntity>();
        // Entity type 5 marks the key that follows as a set-up's. The set-up and the entity have
        // different descriptions, so a test can tell which of the two the card shows.
        entity->setEntityType(5);
        entity->setEntityUUID(setupUUID);
        entity->setDescription(QStringLiteral("The card's own note"));
        // The section key and page 7 are marks to recognise later: a test sees from them whether
        // setPageNumber left the entity alone.
        entity->setBeatBoardSectionUUID(QStringLiteral("section"));
        entity->setPageNumber(7);
    }

    // Makes a new card on each call, owned by the list. Context and board come before the entity,
    // and the width comes last, when the texts to measure are known. The entity is shared with the
    // card, so a test can prepare it before the call and read the card's changes from it
    // afterwards.
    BeatViewController *card()
    {
        auto *made = new BeatViewController(&list);
        made->setContext(context());
        made->setBoard(&board, true);
        made->setBoardEntity(entity);
        made->configureForWidth(200);
        return made;
    }
};

TEST(BeatView, BoardCardShowsItsOwnNoteAndNoDot)
{
    BoardCards cards;
    BeatViewController *card = cards.card();
    EXPECT_EQ(card->titleLabel()->text(), "Gun");
    EXPECT_EQ(card->textLabel()->text(), "The card's own note");
    EXPECT_FALSE(card->showsIndicatorDot());
    EXPECT_FALSE(card->editButton()->isHidden());
    ASSERT_TRUE(card->setup());
    // The card holds the set-up in the project's cache. The test keeps no hold of its own, so
    // after clear() the last user is gone and forUUID finds nothing cached, although the row is
    // still stored.
    EXPECT_GT(card->setup()->userCount(), 0);
    card->clear();
    EXPECT_EQ(records<::Setup>(cards.story()).forUUID(cards.setupUUID), nullptr);
}

// A board card whose set-up is gone shows no title and survives the
// refreshes that name it.
TEST(BeatView, BoardCardOfADeletedSetup)
{
    BoardCards cards;
    // Changed before the card is made, so the card looks for the missing set-up from the start.
    // Only the title depends on that record; the note belongs to the entity.
    cards.entity->setEntityUUID(QStringLiteral("deleted set-up"));
    BeatViewController *card = cards.card();
    EXPECT_EQ(card->setup(), nullptr);
    EXPECT_EQ(card->titleLabel()->text(), "");
    EXPECT_EQ(card->textLabel()->text(), "The card's own note");
    // The change names the very key the card is looking for, so the card has reason to read the
    // title again and must cope with finding no record.
    cards.published(Setup::kTableNumber, QStringLiteral("deleted set-up"), RecordChange::Updated,
                    {Setup::TitleColumn});
    EXPECT_EQ(card->titleLabel()->text(), "");
}

// A card placed where the board has no section keeps its place; a
// story-group board that finds no member story clears the section.
TEST(BeatView, PageNumberKeptOutsideEverySection)
{
    BoardCards cards;
    BeatViewController *card = cards.card();
    cards.story().setStoryFileType(1);
    card->setPageNumber();
    EXPECT_EQ(cards.entity->pageNumber(), 7);
    EXPECT_EQ(cards.entity->beatBoardSectionUUID(), "section");

    // The page count of a beat sheet bears on where sections lie, so the card is told of it
    // through the session. Key "b" belongs to no stored sheet, and the place must still be kept.
    cards.published(BeatSheet::kTableNumber, QStringLiteral("b"), RecordChange::Updated,
                    {BeatSheet::PageCountColumn});
    EXPECT_EQ(cards.entity->pageNumber(), 7);

    cards.board.setBoardView(2);        // a board shown as a list: nothing changes
    cards.story().setStoryFileType(2);
    card->setPageNumber();
    EXPECT_EQ(cards.entity->beatBoardSectionUUID(), "section");
    // Only the board view differs from the call before, so this shows that view 2 was what kept
    // the section. The section is emptied now, but the page number remains 7.
    cards.board.setBoardView(1);
    card->setPageNumber();
    EXPECT_EQ(cards.entity->beatBoardSectionUUID(), "");
    EXPECT_EQ(cards.entity->pageNumber(), 7);
}

} // namespace

// The colours of cards made together are read once; once the cards are made
// a theme change reads anew.
TEST(BeatView, ThemeColoursAreKeptOnlyWhileCardsAreMade)
{
    struct ReaderReset {
        ~ReaderReset() { CardAppearance::setThemeColorReader({}); }
    } reset;
    int reads = 0;
    QString fill = QStringLiteral("255|0|0|255");
    // The reader refers to the local counter and text, so it must not be called after the test;
    // reset takes it away on every way out.
    CardAppearance::setThemeColorReader([&](const QString &) {
        ++reads;
        return fill;
    });
    const QString key = QStringLiteral("QMKSceneCardTitleBarColor");
    {
        const CardAppearance::ReadOnce outer;
        EXPECT_EQ(CardAppearance::themeColorText(key), fill);
        {
            const CardAppearance::ReadOnce inner;
            EXPECT_EQ(CardAppearance::themeColorText(key), fill);
        }
        // The theme text changes while the outer scope is still open. The kept red must be
        // answered, which also shows that the end of the inner scope did not drop what the outer
        // one keeps: one read in all.
        fill = QStringLiteral("0|255|0|255");
        EXPECT_EQ(CardAppearance::themeColorText(key), QStringLiteral("255|0|0|255"));
        EXPECT_EQ(reads, 1);
    }
    EXPECT_EQ(CardAppearance::themeColorText(key), fill);
    EXPECT_EQ(CardAppearance::themeColorText(key), fill);
    // One read within the scopes and one for each of the two calls after them make three, so
    // nothing is kept once the outer scope has ended.
    EXPECT_EQ(reads, 3);
}

// A hit on a note wears its note type's colours as the card's follower holds
// the type: a partner's recolouring of the type recolours the hit, whose
// texts stay as found.
TEST(BeatView, ANoteHitWearsItsTypesColours)
{
    CardFixture fixture;
    auto type = std::make_shared<NoteType>();
    type->setTitle(QStringLiteral("Ideas"));
    type->setFillColor(QStringLiteral("10|20|30|255"));
    type->setTextColor(QStringLiteral("200|210|220|255"));
    ASSERT_TRUE(fixture.stored(type));
    auto note = std::make_shared<Note>();
    // The note has no colours of its own; this key is its only tie to them.
    note->setNoteTypeUUID(type->uuid());
    note->setTitle(QStringLiteral("Rain"));
    note->setNote(QStringLiteral("It rains at the end"));
    ASSERT_TRUE(fixture.stored(note));
    auto *card = new BeatViewController(&fixture.list);
    card->setContext(fixture.context());
    card->setSearchResultObject({&fixture.story(), 1, note, nullptr});
    EXPECT_EQ(card->view()->backgroundColor(), QColor(10, 20, 30));
    EXPECT_EQ(card->titleLabel()->palette().color(QPalette::WindowText), QColor(200, 210, 220));

    // The batch writes the type's row and names the type, not the note, in the change. The card
    // therefore has to follow the type's key to learn of the new colours.
    fixture.project.partnersBatch(
        QStringLiteral("UPDATE tblNoteType SET FillColor = '0|0|255|255', TextColor = '255|255|0|255' "
                       "WHERE NoteTypeUUID = '%1'")
            .arg(type->uuid()),
        NoteType::kTableNumber, type->uuid(), RecordChange::Updated,
        {NoteType::FillColorColumn, NoteType::TextColorColumn});
    EXPECT_EQ(card->view()->backgroundColor(), QColor(0, 0, 255));
    EXPECT_EQ(card->titleLabel()->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_EQ(card->titleLabel()->text(), QStringLiteral("Rain"));
}
