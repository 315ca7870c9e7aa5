/*
 * Opens a completed project in its window and checks that cards in lists and on the board draw
 * what the project file holds. Changes come from three sources: text typed in a full view, undo
 * from the Edit menu, and a partner's batch, which runs SQL on the file and tells the session
 * which row and columns changed. After each step the tests first make sure that the file has
 * changed and then compare the card's text with a value queried from it. Cards are looked up anew
 * for each check, because a change can make the board or a list build new ones.
 */
#include "DocumentFixture.h"
#include "TabStripClicks.h"
#include "ViewSnapshots.h"

#include "controls/CustomImageView.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/setups/Setup.h"
#include "records/setups/SetupEntity.h"
#include "records/world/Thing.h"
#include "session/ProjectSession.h"
#include "records/beatsheets/Beat.h"
#include "records/board/BoardSequence.h"
#include "records/picklists/ColorCode.h"
#include "records/scenes/SceneCard.h"
#include "views/cards/BeatViewController.h"
#include "views/cards/CharacterViewController.h"
#include "views/cards/ColourCodeStrip.h"
#include "views/cards/SceneCardViewController.h"
#include "views/cards/SequenceCardViewController.h"
#include "views/fullviews/SetupPayoffView.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/SceneFullViewWindow.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

// A completed film project in its window, with a thing listed in the beat
// section and lying on the board.
class CardsInTheWindow : public ::testing::Test
{
protected:
    // Prepares what every test here starts from: an open document and one thing shown both in the
    // beat section's list and on the board. A failed ASSERT in SetUp makes the test framework skip
    // the test body, so the tests can use these members without checking them again.
    void SetUp() override
    {
        file = fixture.completedProjectFile(kMovie, QStringLiteral("Cards"));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        undo = fixture.app().menus().action(MenuItem::mnuEUndo);
        ASSERT_NE(document->boards(), nullptr);
        Board *board = document->boards()->currentBoard();
        ASSERT_NE(board, nullptr);
        // putOnBoard takes the first of these sections for its card, so the list must not be
        // empty.
        ASSERT_FALSE(board->beatBoardSections.empty());
        auto made = inserted<Thing>(project(), [&](Thing &thing) {
            thing.setTitle(QStringLiteral("Locket"));
            thing.setDescription(QStringLiteral("Silver, on a chain"));
            thing.setStoryUUID(document->thisStory()->uuid());
        });
        ASSERT_NE(made, nullptr);
        thing = made->uuid();
        // Entity type 3 stands for a thing here, as 5 does for a set-up further down. The number
        // must fit the key, since the key alone does not tell the kind of record.
        ASSERT_TRUE(putOnBoard(3, thing));
        // The beat section's things tab.
        QTest::mouseClick(document->sections().beatSection->tabStrip()->button(4), Qt::LeftButton);
        // Checked once before any change, so that a later missing card is the fault of the step
        // just taken and not of the preparation.
        ASSERT_NE(listCard(), nullptr);
        ASSERT_NE(boardCard(), nullptr);
    }

    Story &project() const { return *document->currentStory(); }

    // A card of the object on the shown board, written without undo, the
    // boards read anew to show it.
    bool putOnBoard(qint64 entityType, const QString &uuid)
    {
        // Answers whether the record was inserted, not whether a card is drawn; callers look for
        // the card themselves. The board must have at least one beat section.
        Board *board = document->boards()->currentBoard();
        auto card = inserted<BoardEntity>(project(), [&](BoardEntity &entity) {
            entity.setBoardUUID(board->boardUUID());
            entity.setEntityType(entityType);
            entity.setEntityUUID(uuid);
            entity.setOnBoardFlag(1);
            entity.setWidth(300);
            entity.setHeight(70);
            entity.setBeatBoardSectionUUID(board->beatBoardSections.front()->uuid());
        });
        // The new record does not appear on the canvas until the boards are read again. Do not use
        // a board card pointer from before this call, as the canvas may hold other cards now.
        document->sections().boardsSection->reload();
        return card != nullptr;
    }
    // The first card of the canvas of the class for which shows answers yes.
    template <class Card, class Shows>
    Card *onCanvas(Shows shows) const
    {
        // The canvas mixes card classes. The cast gives null for the others, so shows is asked
        // about cards of the wanted class only. Null is answered when no card matches.
        for (CardViewController *made : document->sections().boardsSection->canvas()->controls()) {
            auto *card = qobject_cast<Card *>(made);
            if (card && shows(*card))
                return card;
        }
        return nullptr;
    }
    // The row widget of the record in the beat section's list.
    template <class Card>
    Card *listed(const char *recordClass, const QString &uuid) const
    {
        // Searches only what the section's list holds at the moment, so the right tab must be
        // selected first. A missing list, a missing model or an unknown key all give row -1 and so
        // null, as does a row widget of another class.
        CardListView *list = document->sections().beatSection->list();
        const int row = list && list->model() ? list->model()->indexOf(QLatin1String(recordClass), uuid) : -1;
        return row >= 0 ? dynamic_cast<Card *>(list->rowWidget(row)) : nullptr;
    }
    // The full view of the kind on the record, its window active for keys.
    FullObjectViewController *openFullView(FullViewKind kind, const QString &uuid)
    {
        // Null stands for any failed step: the view did not open, it has no window, or the window
        // did not become active in time. Waiting matters because typed keys depend on the focus,
        // which needs an active window.
        if (!document->sections().fullViews->open(kind, uuid))
            return nullptr;
        FullViewWindow *window = document->sections().fullViews->window(kind);
        if (!window)
            return nullptr;
        window->activateWindow();
        return QTest::qWaitForWindowActive(window) ? window->objectView() : nullptr;
    }
    // Types as a user would. The old text of a line edit is selected first so that the new text
    // replaces it; otherwise the keys would be added to it. The leaving key then ends the editing,
    // after which the callers expect the file to hold the text.
    static void typeAndLeave(QWidget *field, const QString &text, Qt::Key leaving)
    {
        field->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, leaving);
    }

    CharacterViewController *listCard() const { return listed<CharacterViewController>("Thing", thing); }
    CharacterViewController *boardCard() const
    {
        // A board card is matched by the key of the object it shows and not by the key of its own
        // board record, which putOnBoard does not hand out.
        return onCanvas<CharacterViewController>(
            [this](const CharacterViewController &card) { return card.shownEntityUUID() == thing; });
    }
    // The column of the row with the key in the file: the table is the
    // record class's, its key column the class name and "UUID".
    QString stored(const char *recordClass, const QString &key, const char *column) const
    {
        // For "SetupEntity" and "Description" this gives SELECT Description FROM tblSetupEntity
        // WHERE SetupEntityUUID = '...'. The value comes from the file and not from the record in
        // memory, so a change that was never written is noticed.
        return fileValue(file, QStringLiteral("SELECT %1 FROM tbl%2 WHERE %2UUID = '%3'")
                                   .arg(QLatin1String(column), QLatin1String(recordClass), key));
    }
    QString stored(const char *column) const { return stored("Thing", thing, column); }
    // Both cards draw the title and (the list's card) the description the
    // file holds.
    void expectCardsDrawTheFile(const char *step)
    {
        // The trace adds the step's name to any failure below. A failed ASSERT leaves only this
        // helper and not the calling test, which goes on with its next step.
        SCOPED_TRACE(step);
        ASSERT_NE(listCard(), nullptr);
        ASSERT_NE(boardCard(), nullptr);
        EXPECT_EQ(listCard()->titleLabel()->text(), stored("Title"));
        EXPECT_EQ(boardCard()->titleLabel()->text(), stored("Title"));
        EXPECT_EQ(listCard()->descriptionLabel()->text(), stored("Description"));
    }

    // The document and the undo action are plain pointers obtained through the fixture, so they
    // are of use only as long as it lives. The thing is kept as a key, which stays valid when
    // records and cards are replaced.
    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QAction *undo = nullptr;
    QString thing;
};

} // namespace

// A rename typed in the thing's full view, its undo from the Edit menu and a
// partner's new description each reach the thing's list card and board card,
// which draw what the file then holds.
TEST_F(CardsInTheWindow, AThingsCardsDrawWhatTheFileHoldsAfterEachSource)
{
    expectCardsDrawTheFile("opened");
    FullObjectViewController *view = openFullView(FullViewKind::Thing, thing);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->fullView(), nullptr);
    typeAndLeave(view->fullView()->nameField(), QStringLiteral("gold locket"), Qt::Key_Tab);
    // Only the difference from the old title is asked for, because a field may store typed text in
    // another form. The cards are then compared with whatever the file holds.
    ASSERT_NE(stored("Title"), QStringLiteral("Locket"));
    expectCardsDrawTheFile("renamed in the full view");

    undo->trigger();
    QApplication::processEvents();
    // Checked before the cards: if undo had done nothing, cards and file would still agree on the
    // new name and the comparison alone would pass.
    ASSERT_EQ(stored("Title"), QStringLiteral("Locket"));
    expectCardsDrawTheFile("undone");

    // The SQL changes the file behind the session's back. The table, key and column given after it
    // are how the session hears of the change, so they must name what the SQL writes.
    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        qPrintable(QStringLiteral("UPDATE tblThing SET Description = 'Lost at sea' WHERE ThingUUID = '%1'")
                       .arg(thing)),
        Thing::kTableNumber, thing, RecordChange::Updated, {Thing::DescriptionColumn}));
    ASSERT_EQ(stored("Description"), QStringLiteral("Lost at sea"));
    expectCardsDrawTheFile("a partner's batch");
    ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, "a partner's batch");
}

// A picture a partner makes the thing's primary image shows on both cards as
// the file holds it; the partner's deletion of the link brings the stock
// picture back.
TEST_F(CardsInTheWindow, AThingsCardsDrawThePrimaryPictureTheFileHolds)
{
    // Only the attachment and its picture are stored here. Nothing ties them to the thing yet, so
    // the cards still show the stock picture when it is noted below.
    auto attachment = inserted<Attachment>(project(), [&](Attachment &made) {
        made.setObjectType(Attachment::ImageObject);
        made.setStoryUUID(document->thisStory()->uuid());
    });
    ASSERT_NE(attachment, nullptr);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    ChangeContext none;
    ASSERT_TRUE(attachment->saveObjectFromData(png, none));
    // Puts the name of the stock picture and the colour of the first pixel into one text. For the
    // red picture the stock name is empty, which leaves a blank and the colour: " #ff0000". A card
    // without an image ends in "none".
    const auto pictureOf = [](const CharacterViewController *card) {
        return card->picture()->property("stockPicture").toString() + u' '
               + (card->picture()->image().isNull() ? QStringLiteral("none")
                                                    : card->picture()->image().pixelColor(0, 0).name());
    };
    const QString stock = pictureOf(listCard());

    // The link has the fixed key 'link' so that the second batch can find it again. Type 3 and the
    // thing's key say whose picture it is, and the primary flag makes it the one the cards show.
    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        qPrintable(QStringLiteral("INSERT INTO tblEntityAttachment (EntityAttachmentUUID, AttachmentUUID, "
                                  "EntityType, EntityUUID, PrimaryImageFlag) VALUES ('link', '%1', 3, '%2', 1)")
                       .arg(attachment->uuid(), thing)),
        EntityAttachment::kTableNumber, QStringLiteral("link"), RecordChange::Inserted));
    EXPECT_EQ(pictureOf(listCard()), QStringLiteral(" #ff0000"));
    EXPECT_EQ(pictureOf(boardCard()), QStringLiteral(" #ff0000"));

    // Deleting here means setting a flag: the row stays in the table, but the session is told of a
    // deletion. Cards must therefore go by the flag or the change and not by the row being gone.
    ASSERT_TRUE(applyPartnersBatch(*document->session(), file,
                                   "UPDATE tblEntityAttachment SET DeletedFlag = 1 WHERE "
                                   "EntityAttachmentUUID = 'link'",
                                   EntityAttachment::kTableNumber, QStringLiteral("link"),
                                   RecordChange::Deleted));
    EXPECT_EQ(pictureOf(listCard()), stock);
    EXPECT_EQ(pictureOf(boardCard()), stock);
}

// A heading typed in the scene window, its undo, a partner's new conflict
// and a partner's new colour of a colour code the scene wears each reach the
// scene's card on the board, which draws what the file then holds.
TEST_F(CardsInTheWindow, ASceneCardDrawsWhatTheFileHoldsAfterEachSource)
{
    Board *board = document->boards()->currentBoard();
    QString entity;
    // Takes the first scene on the board, entity type 7; later ones are passed over because the
    // key is no longer empty.
    for (const auto &placed : board->boardEntities) {
        if (placed->entityType() == 7 && entity.isEmpty())
            entity = placed->uuid();
    }
    ASSERT_FALSE(entity.isEmpty());
    // Looks for the card by the key of its board entity at each call. A card may have no entity,
    // so that is tested before its key is read.
    const auto card = [&] {
        return onCanvas<SceneCardViewController>([&](const SceneCardViewController &scene) {
            return scene.boardEntity() && scene.boardEntity()->uuid() == entity;
        });
    };
    ASSERT_NE(card(), nullptr);
    // Two keys are in use from here on: entity is the board entity's and finds the card and opens
    // the window, while scene is the scene's own and is needed for the queries and batches on
    // tblSceneCard.
    const QString scene = card()->boardEntity()->entityUUID();
    // Hides the fixture's method of the same name, hence the this-> in the call.
    const auto stored = [&](const char *column) { return this->stored("SceneCard", scene, column); };
    const auto expectCardDrawsTheFile = [&](const char *step) {
        SCOPED_TRACE(step);
        ASSERT_NE(card(), nullptr);
        EXPECT_EQ(card()->fieldText(SceneCardViewController::Field::Heading), stored("SceneHeading"));
        EXPECT_EQ(card()->fieldText(SceneCardViewController::Field::Conflict), stored("Conflict"));
    };
    expectCardDrawsTheFile("opened");

    // The scene window is opened with the board entity's key, unlike the other full views here,
    // which take the key of the record itself. It has its own accessor, so the window is activated
    // here instead of through openFullView.
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::SceneCard, entity));
    SceneFullViewWindow *window = document->sections().fullViews->sceneWindow();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    typeAndLeave(window->sceneView()->headingField(), QStringLiteral("int. attic"), Qt::Key_Return);
    // The heading field stores capitals: "int. attic" is typed and "INT. ATTIC" is expected in the
    // file.
    ASSERT_EQ(stored("SceneHeading"), QStringLiteral("INT. ATTIC"));
    expectCardDrawsTheFile("a heading typed in the scene window");

    undo->trigger();
    QApplication::processEvents();
    // The project came with its own heading, which the test does not know, so it only asks that
    // the typed one is gone.
    ASSERT_NE(stored("SceneHeading"), QStringLiteral("INT. ATTIC"));
    expectCardDrawsTheFile("undone");

    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        qPrintable(QStringLiteral("UPDATE tblSceneCard SET Conflict = 'The door sticks' WHERE SceneCardUUID = '%1'")
                       .arg(scene)),
        SceneCard::kTableNumber, scene, RecordChange::Updated, {SceneCard::ConflictColumn}));
    ASSERT_EQ(stored("Conflict"), QStringLiteral("The door sticks"));
    expectCardDrawsTheFile("a partner's conflict");

    const QString code = fileValue(file, QStringLiteral("SELECT ColorCodeUUID FROM tblColorCode WHERE DeletedFlag = 0 LIMIT 1"));
    ASSERT_FALSE(code.isEmpty());
    // The first batch gives the scene a colour code, the second recolours that code. The second
    // change does not name the scene, so its card has to follow the code it wears to learn of the
    // new colour.
    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        qPrintable(QStringLiteral("UPDATE tblSceneCard SET ColorCode1UUID = '%1' WHERE SceneCardUUID = '%2'")
                       .arg(code, scene)),
        SceneCard::kTableNumber, scene, RecordChange::Updated, {SceneCard::ColorCode1UUIDColumn}));
    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        qPrintable(QStringLiteral("UPDATE tblColorCode SET FillColor = '10|20|30|255' WHERE ColorCodeUUID = '%1'")
                       .arg(code)),
        ColorCode::kTableNumber, code, RecordChange::Updated, {ColorCode::FillColorColumn}));
    ASSERT_NE(card(), nullptr);
    // The column ColorCode1UUID is shown in the strip's place 0, as the strip counts from zero.
    // The text "10|20|30|255" is red, green, blue and full alpha.
    EXPECT_EQ(card()->colourStrip()->fillOf(0), QColor(10, 20, 30));
    ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, "a partner's colour");
}

// A scene with no description of its own shows its beat's guidance; a
// partner's batch that moves the beat into the next section shows that
// section's guidance on the scene's board card, as the file opened afresh
// shows it.
TEST_F(CardsInTheWindow, ASceneCardShowsTheGuidanceOfTheSectionItsBeatLiesIn)
{
    // Picks a beat in the section with sort order 1 that a live scene without a description uses.
    // A scene with its own text would show that text and never the guidance this test is about.
    const QString beat = fileValue(
        file, QStringLiteral("SELECT b.BeatUUID FROM tblBeat b JOIN tblSceneCard s ON s.BeatUUID = b.BeatUUID "
                             "JOIN tblBeatSheetSection x ON x.BeatSheetSectionUUID = b.BeatSheetSectionUUID "
                             "WHERE s.DeletedFlag = 0 AND s.Description = '' AND x.SortOrder = 1 LIMIT 1"));
    ASSERT_FALSE(beat.isEmpty());
    // b is the chosen beat, y the section it lies in now and x the wanted one. Comparing the
    // styles of x and y keeps the search within one beat sheet style, since another style can have
    // a section with sort order 2 as well.
    const QString next = fileValue(
        file, QStringLiteral("SELECT x.BeatSheetSectionUUID FROM tblBeatSheetSection x JOIN tblBeat b ON "
                             "b.BeatUUID = '%1' JOIN tblBeatSheetSection y ON y.BeatSheetSectionUUID = "
                             "b.BeatSheetSectionUUID WHERE x.BeatSheetStyleUUID = y.BeatSheetStyleUUID AND "
                             "x.SortOrder = 2")
                  .arg(beat));
    ASSERT_FALSE(next.isEmpty());
    // The card is found through its scene's beat key. The batch changes the beat's section but not
    // that key, so the same search works before and after it.
    const auto card = [&] {
        return onCanvas<SceneCardViewController>([&](const SceneCardViewController &scene) {
            return scene.sceneCard() && scene.sceneCard()->beatUUID() == beat;
        });
    };
    ASSERT_NE(card(), nullptr);
    const QString first = card()->fieldText(SceneCardViewController::Field::Description);
    ASSERT_FALSE(first.isEmpty());

    // Only the beat's row is written and announced. The scene keeps its beat and its empty
    // description, so the card must notice the move through the beat.
    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        qPrintable(QStringLiteral("UPDATE tblBeat SET BeatSheetSectionUUID = '%1' WHERE BeatUUID = '%2'")
                       .arg(next, beat)),
        Beat::kTableNumber, beat, RecordChange::Updated, {Beat::BeatSheetSectionUUIDColumn}));
    ASSERT_NE(card(), nullptr);
    EXPECT_NE(card()->fieldText(SceneCardViewController::Field::Description), first);
    // Being different is not enough, as a card that lost its guidance would also differ from the
    // first text.
    EXPECT_FALSE(card()->fieldText(SceneCardViewController::Field::Description).isEmpty());
    ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, "a partner's beat moved");
}

// A set-up's title typed in its full view, its undo and a partner's new
// description reach its card in the beat section's set-ups and its card on
// the board; a partner's new title and page of a sequence reach the
// sequence's card. Each draws what the file then holds.
TEST_F(CardsInTheWindow, SetupAndSequenceCardsDrawWhatTheFileHoldsAfterEachSource)
{
    // The title is in capitals from the start because the full view stores typed titles that way;
    // undo can then be compared with "GUN" exactly.
    auto made = inserted<::Setup>(project(), [&](::Setup &setup) {
        setup.setTitle(QStringLiteral("GUN"));
        setup.setDescription(QStringLiteral("Over the mantel"));
        setup.setStoryUUID(document->thisStory()->uuid());
    });
    ASSERT_NE(made, nullptr);
    const QString setup = made->uuid();
    ASSERT_TRUE(putOnBoard(5, setup));
    // The list shows one kind at a time, so from this click on it holds set-ups and the thing's
    // card is no longer to be found in it. The lambdas below take the place of the fixture's
    // methods of the same names.
    QTest::mouseClick(document->sections().beatSection->tabStrip()->button(6), Qt::LeftButton);
    const auto listCard = [&] { return listed<BeatViewController>("Setup", setup); };
    const auto boardCard = [&] {
        return onCanvas<BeatViewController>([&](const BeatViewController &card) {
            return card.boardEntity() && card.boardEntity()->entityUUID() == setup;
        });
    };
    const auto stored = [&](const char *column) { return this->stored("Setup", setup, column); };
    // The description is compared on the list's card only, because a set-up's card on the board
    // shows the note of its board entity instead.
    const auto expectCardsDrawTheFile = [&](const char *step) {
        SCOPED_TRACE(step);
        ASSERT_NE(listCard(), nullptr);
        ASSERT_NE(boardCard(), nullptr);
        EXPECT_EQ(listCard()->titleLabel()->text(), stored("Title"));
        EXPECT_EQ(listCard()->textLabel()->text(), stored("Description"));
        EXPECT_EQ(boardCard()->titleLabel()->text(), stored("Title"));
    };
    expectCardsDrawTheFile("opened");

    FullObjectViewController *view = openFullView(FullViewKind::Setup, setup);
    ASSERT_NE(view, nullptr);
    // The title of a set-up is edited in this pane and not in the name field of the full view, so
    // the pane's class has to be known.
    auto *pane = dynamic_cast<SetupPayoffView *>(view->pane());
    ASSERT_NE(pane, nullptr);
    typeAndLeave(pane->mainTitle(), QStringLiteral("rifle"), Qt::Key_Tab);
    ASSERT_EQ(stored("Title"), QStringLiteral("RIFLE"));
    expectCardsDrawTheFile("a title typed in the full view");

    undo->trigger();
    QApplication::processEvents();
    ASSERT_EQ(stored("Title"), QStringLiteral("GUN"));
    expectCardsDrawTheFile("undone");

    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        qPrintable(QStringLiteral("UPDATE tblSetup SET Description = 'Loaded' WHERE SetupUUID = '%1'").arg(setup)),
        ::Setup::kTableNumber, setup, RecordChange::Updated, {::Setup::DescriptionColumn}));
    expectCardsDrawTheFile("a partner's description");

    Board *board = document->boards()->currentBoard();
    // A sequence lies on the board as a record of its own and not through a board entity, so
    // putOnBoard does not serve here. It needs the on-board flag and a reload just the same.
    const auto sequence = inserted<BoardSequence>(project(), [&](BoardSequence &made) {
        made.setBoardUUID(board->boardUUID());
        made.setOnBoardFlag(1);
        made.setTitle(QStringLiteral("Act one"));
        made.setWidth(250);
        made.setHeight(175);
    });
    ASSERT_NE(sequence, nullptr);
    document->sections().boardsSection->reload();
    const auto sequenceCard = [&] {
        return onCanvas<SequenceCardViewController>([&](const SequenceCardViewController &card) {
            return card.boardSequence() && card.boardSequence()->uuid() == sequence->uuid();
        });
    };
    ASSERT_NE(sequenceCard(), nullptr);
    const auto expectSequenceDrawsTheFile = [&](const char *step) {
        SCOPED_TRACE(step);
        ASSERT_NE(sequenceCard(), nullptr);
        // Pairs each field of the card with the column it draws. After the page batch, for
        // example, the page field must read the same as PageNumber in the file, which is 17.
        for (const auto &[field, column] : {std::pair{SequenceCardViewController::Field::Title, "Title"},
                                            std::pair{SequenceCardViewController::Field::Page, "PageNumber"}})
            EXPECT_EQ(sequenceCard()->fieldText(field), this->stored("BoardSequence", sequence->uuid(), column));
    };
    // A new title makes the board read its cards anew; a page written alone
    // reaches the card that is there.
    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        qPrintable(QStringLiteral("UPDATE tblBoardSequence SET Title = 'Act two' WHERE BoardSequenceUUID = '%1'")
                       .arg(sequence->uuid())),
        BoardSequence::kTableNumber, sequence->uuid(), RecordChange::Updated, {BoardSequence::TitleColumn}));
    expectSequenceDrawsTheFile("a partner's sequence title");
    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        qPrintable(QStringLiteral("UPDATE tblBoardSequence SET PageNumber = 17 WHERE BoardSequenceUUID = '%1'")
                       .arg(sequence->uuid())),
        BoardSequence::kTableNumber, sequence->uuid(), RecordChange::Updated, {BoardSequence::PageNumberColumn}));
    expectSequenceDrawsTheFile("a partner's sequence page");
    ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, "a partner's sequence page");
}

// A set-up's link to the thing, in the set-up's full view, draws the thing's
// title the file holds after a rename typed in the thing's full view, its
// undo and a partner's rename, and the link's own description.
TEST_F(CardsInTheWindow, ASetupsLinkCardDrawsTheLinkedThingTheFileHolds)
{
    auto setup = inserted<::Setup>(project(), [&](::Setup &made) {
        made.setTitle(QStringLiteral("GUN"));
        made.setStoryUUID(document->thisStory()->uuid());
    });
    ASSERT_NE(setup, nullptr);
    // The link is a record between the set-up and the thing, with a description of its own. It is
    // stored before the set-up's view opens, so the view's list finds it when it is first filled.
    auto link = inserted<SetupEntity>(project(), [&](SetupEntity &made) {
        made.setSetupUUID(setup->uuid());
        made.setEntityType(3);
        made.setEntityUUID(thing);
        made.setDescription(QStringLiteral("Hidden in it"));
        made.setSortOrder(1);
    });
    ASSERT_NE(link, nullptr);
    FullObjectViewController *setupView = openFullView(FullViewKind::Setup, setup->uuid());
    ASSERT_NE(setupView, nullptr);
    auto *pane = dynamic_cast<SetupPayoffView *>(setupView->pane());
    ASSERT_NE(pane, nullptr);
    // The row belongs to the link and is searched by the link's key; the thing's key would find
    // nothing under "SetupEntity".
    const auto linkCard = [&]() -> CharacterViewController * {
        CardListView *list = pane->linkedList();
        const int row = list->model() ? list->model()->indexOf(QStringLiteral("SetupEntity"), link->uuid()) : -1;
        return row >= 0 ? dynamic_cast<CharacterViewController *>(list->rowWidget(row)) : nullptr;
    };
    // One card draws from two tables: the title comes from the thing's row, the description from
    // the link's row.
    const auto expectLinkDrawsTheFile = [&](const char *step) {
        SCOPED_TRACE(step);
        ASSERT_NE(linkCard(), nullptr);
        EXPECT_EQ(linkCard()->titleLabel()->text(), stored("Title"));
        EXPECT_EQ(linkCard()->descriptionLabel()->text(), stored("SetupEntity", link->uuid(), "Description"));
    };
    expectLinkDrawsTheFile("opened");

    // The set-up's window stays open behind this one, and its pane is read again after each step.
    // The card there must follow changes made in another window.
    FullObjectViewController *thingView = openFullView(FullViewKind::Thing, thing);
    ASSERT_NE(thingView, nullptr);
    typeAndLeave(thingView->fullView()->nameField(), QStringLiteral("gold locket"), Qt::Key_Tab);
    ASSERT_NE(stored("Title"), QStringLiteral("Locket"));
    expectLinkDrawsTheFile("renamed in the thing's full view");

    // The action is the same Edit menu entry as in the other tests. Events are processed before
    // the check so that work queued by the undo is done.
    undo->trigger();
    QApplication::processEvents();
    ASSERT_EQ(stored("Title"), QStringLiteral("Locket"));
    expectLinkDrawsTheFile("undone");

    // The batch names the thing and not the link, so the link's card must be listening for the
    // record it points to.
    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        qPrintable(QStringLiteral("UPDATE tblThing SET Title = 'Brooch' WHERE ThingUUID = '%1'").arg(thing)),
        Thing::kTableNumber, thing, RecordChange::Updated, {Thing::TitleColumn}));
    ASSERT_EQ(stored("Title"), QStringLiteral("Brooch"));
    expectLinkDrawsTheFile("a partner's rename");
}
