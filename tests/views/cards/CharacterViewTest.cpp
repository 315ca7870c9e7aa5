/*
 * Checks what a card shows when it is bound to a story object, a board entity or a link, and how
 * it changes when records change. The tests build records in a fixture project, bind them through
 * the helpers of ImageCards, then read titles, pictures, frames and drawn lines back from the
 * card. Change tests keep one card alive while an edit, an undo or an announced change goes
 * through the project, so a pass means the card refreshed without being bound again. Several tests
 * plant the text "stale" in a card first: if it survives, the card did not read that part again.
 */
#include "CardFixture.h"
#include "FollowerCheck.h"

#include "TableDump.h"

#include "controls/BaseView.h"
#include "controls/CustomImageView.h"
#include "controls/CustomView.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/annotations/EntityTracking.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/setups/SetupEntity.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "session/UndoableEdit.h"
#include "viewmodels/cards/CardFollower.h"
#include "views/cards/CharacterViewController.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QLabel>

namespace {

// Gives a test its own board and a stored character Ann, with number 12 and a description. Tests
// change Ann freely, often in memory only, because a new ImageCards is built for the next test.
struct ImageCards : CardFixture {
    Board board;
    // Keeps Ann loaded: after release(), and with no card holding her, looking her up by UUID
    // gives null. Tests about who holds a record must release this first.
    Retained<Character> ann;

    ImageCards()
    {
        board.setBoardView(1);
        auto character = std::make_shared<Character>();
        character->setCharacterNumber(QStringLiteral("12"));
        character->setCharacterName(QStringLiteral("Ann"));
        character->setDescription(QStringLiteral("The elder sister"));
        // Ann is stored first, because the retained handle is obtained by her UUID.
        ann = retained<Character>(stored(character)->uuid());
    }

    // Binds the record through an image row and a context that carries the zoom. The card is not
    // laid out here, so tests that measure it call configureForWidth themselves.
    CharacterViewController *listCard(std::shared_ptr<BaseDatabaseObject> record,
                                      double zoom = 1.0)
    {
        auto *card = new CharacterViewController(&list);
        card->configure(row(CardRowKind::Image, std::move(record)), context(zoom));
        return card;
    }

    // Stores a board entity that points at an object by type and UUID. In these tests type 1 goes
    // with a character, 2 with a location and 4 with a relationship. The UUID is not checked, so
    // an entity may point at nothing; its note is then the only text left to show.
    std::shared_ptr<BoardEntity> boardEntity(qint64 type, const QString &uuid,
                                             const QString &note = QStringLiteral("On the board"))
    {
        auto entity = std::make_shared<BoardEntity>();
        entity->setEntityType(type);
        entity->setEntityUUID(uuid);
        entity->setDescription(note);
        return stored(entity);
    }

    // Sets context and board before the entity, so both are in place when the entity is bound.
    // Unlike listCard it also lays the card out, at width 200, so its frames can be read at once.
    CharacterViewController *boardCard(std::shared_ptr<BoardEntity> entity)
    {
        auto *card = new CharacterViewController(&list);
        card->setContext(context());
        card->setBoard(&board, true);
        card->setBoardEntity(std::move(entity));
        card->configureForWidth(200);
        return card;
    }
};

TEST(CharacterView, CharacterTitles)
{
    ImageCards cards;
    // List and board cards join number and name as "12 - Ann", while the link card below shows the
    // name alone.
    EXPECT_EQ(cards.listCard(cards.ann.shared())->titleLabel()->text(), "12 - Ann");
    EXPECT_EQ(cards.boardCard(cards.boardEntity(1, cards.ann->uuid()))->titleLabel()->text(),
              "12 - Ann");
    auto link = std::make_shared<SceneCardCharacter>();
    link->setCharacterUUID(cards.ann->uuid());
    auto *linkCard = new CharacterViewController(&cards.list);
    linkCard->setContext(cards.context());
    linkCard->setSceneCardCharacter(link);
    EXPECT_EQ(linkCard->titleLabel()->text(), "Ann");

    // With an empty number the separator goes too, leaving "Ann" and not " - Ann". The change is
    // not saved; the new card gets the same instance in its row.
    cards.ann->setCharacterNumber(QString());
    EXPECT_EQ(cards.listCard(cards.ann.shared())->titleLabel()->text(), "Ann");
}

TEST(CharacterView, LinkWithoutAnObjectIsNotSelected)
{
    ImageCards cards;
    auto link = std::make_shared<SetupEntity>();
    // The link has a type but no UUID yet, which is the state that reads "Not Selected".
    link->setEntityType(1);
    auto *card = new CharacterViewController(&cards.list);
    card->setContext(cards.context());
    card->setSetupEntity(link);
    EXPECT_EQ(card->titleLabel()->text(), "Not Selected");
    // An invalid property means no stock picture was ever set, which is stricter than comparing
    // its text with an empty string.
    EXPECT_FALSE(card->picture()->property("stockPicture").isValid());
    EXPECT_FALSE(card->editButton()->isHidden());

    // The same link object is bound a second time with new contents, so the card must read it
    // again even though the pointer has not changed.
    link->setEntityUUID(cards.ann->uuid());
    card->setSetupEntity(link);
    EXPECT_EQ(card->titleLabel()->text(), "Ann");
    // Link cards use a 50x50 stock picture; the list and board cards in the later tests use
    // "detailcharacter72x72".
    EXPECT_EQ(card->picture()->property("stockPicture").toString(), "cardcharacter50x50");
}

TEST(CharacterView, HeightsFollowTheDescription)
{
    ImageCards cards;
    cards.ann->setDescription(QString());
    CharacterViewController *card = cards.listCard(cards.ann.shared());
    // Without a description the height is 65 at either width, so width matters only once there is
    // text to wrap.
    for (int width : {200, 500}) {
        card->configureForWidth(width);
        EXPECT_EQ(BaseView::frame(card->view()).height(), 65) << width;
    }
    cards.ann->setDescription(QStringLiteral("A description long enough to run over several "
                                             "lines of a narrow card, and then some more."));
    // The new description is only in memory, and the row is bound again before the card is
    // measured.
    card->configure(CardFixture::row(CardRowKind::Image, cards.ann.shared()), cards.context());
    card->configureForWidth(200);
    const qreal tall = BaseView::frame(card->view()).height();
    EXPECT_GT(tall, 65);
    // The card is 42 points taller than its description label, so a label 60 high would give a
    // card 102 high. The card height is cut to a whole number before the comparison.
    EXPECT_EQ(int(tall) - 42, int(BaseView::frame(card->descriptionLabel()).height()));
    EXPECT_TRUE(card->trackingButton()->isHidden());

    // A board card with tracking entries adds 18 points for its button.
    auto entity = cards.boardEntity(1, cards.ann->uuid());
    // Measured before the tracking entry exists, so the same entity supplies the height without
    // the button.
    const qreal untracked = BaseView::frame(cards.boardCard(entity)->view()).height();
    auto entry = std::make_shared<EntityTracking>();
    entry->setEntityType(10);
    // The entry names the board entity's UUID, not Ann's: tracking belongs to the card on the
    // board rather than to the character.
    entry->setEntityUUID(entity->uuid());
    ASSERT_TRUE(cards.stored(entry));
    CharacterViewController *tracked = cards.boardCard(entity);
    EXPECT_EQ(BaseView::frame(tracked->view()).height(), untracked + 18);
    EXPECT_FALSE(tracked->trackingButton()->isHidden());
}

// A list card keeps the list's width: at zoom 2 a card laid out 300 x 65 ends
// 300 x 260, however often it is measured.
TEST(CharacterView, ZoomKeepsTheListWidth)
{
    ImageCards cards;
    cards.ann->setDescription(QString());
    CharacterViewController *card = cards.listCard(cards.ann.shared(), 2.0);
    card->configureForWidth(300);
    // The height grows with the square of the zoom, 65 * 2 * 2 = 260, while the width stays at the
    // 300 asked for. Measuring again must start from the unzoomed size, or the height would grow
    // on every call.
    EXPECT_EQ(BaseView::frame(card->view()).size(), QSizeF(300, 260));
    card->configureForWidth(300);
    card->zoomPercentageChanged();
    EXPECT_EQ(BaseView::frame(card->view()).size(), QSizeF(300, 260));

    card->setZoom(1.5);
    // Read straight after setZoom, with no layout call between, so setZoom has to resize the card
    // itself. The two layouts that follow must give exactly this frame.
    const QRectF once = BaseView::frame(card->view());
    card->configureForWidth(300);
    card->configureForWidth(300);
    EXPECT_EQ(BaseView::frame(card->view()), once);
    // 65 * 1.5 * 1.5 = 146.25, a fractional height, hence the comparison as floats.
    EXPECT_FLOAT_EQ(float(once.height()), 65 * 1.5f * 1.5f);
}

// A card bound again hides the stripe and edge lines of the board card it
// showed, however often it is bound, and shows them again for a striped card.
TEST(CharacterView, ABoundAgainCardHidesOrShowsTheStripe)
{
    ImageCards cards;
    auto location = std::make_shared<SceneLocation>();
    location->setTitle(QStringLiteral("Harbour"));
    ASSERT_TRUE(cards.stored(location));
    CharacterViewController *card = cards.boardCard(cards.boardEntity(1, cards.ann->uuid()));
    // A line counts as hidden if its flag is off or its width is 0, since nothing is drawn in
    // either case.
    const auto expectHidden = [card] {
        const DrawPlan::State drawn = card->view()->drawState(QRectF());
        EXPECT_TRUE(!drawn.drawsIndicatorLine || drawn.indicatorLineWidth == 0);
        EXPECT_TRUE(!drawn.drawsLeftEdge || drawn.leftEdgeWidth == 0);
    };
    // The second round begins with a card that has already been cleaned and striped again, so
    // leftovers from the first round would show.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // A location's card has no stripe, so binding one must remove what the character's card
        // drew.
        card->setBoardEntity(cards.boardEntity(2, location->uuid()));
        card->configureForWidth(300);
        expectHidden();
        card->cleanHouse();
        expectHidden();
        // After cleanHouse the card takes a new entity without setContext or setBoard being called
        // again.
        card->setBoardEntity(cards.boardEntity(1, cards.ann->uuid()));
        card->configureForWidth(300);
        const DrawPlan::State striped = card->view()->drawState(QRectF());
        EXPECT_TRUE(striped.drawsIndicatorLine);
        EXPECT_EQ(striped.indicatorLineWidth, 4);
        EXPECT_TRUE(striped.drawsLeftEdge);
        EXPECT_EQ(striped.leftEdgeWidth, 1);
    }
}

TEST(CharacterView, BoardCardsOfCharactersCarryAStripe)
{
    ImageCards cards;
    CharacterViewController *character = cards.boardCard(cards.boardEntity(1, cards.ann->uuid()));
    // The edit button sits at 6 on a character's board card and at 4 on a location's, so both
    // values change together with the stripe.
    EXPECT_EQ(BaseView::frame(character->editButton()).y(), 6);
    const DrawPlan::State striped = character->view()->drawState(QRectF());
    EXPECT_TRUE(striped.drawsIndicatorLine);
    EXPECT_EQ(striped.indicatorLineWidth, 4);
    EXPECT_TRUE(striped.drawsLeftEdge);
    EXPECT_EQ(character->view()->borderWidth(), 1);

    auto location = std::make_shared<SceneLocation>();
    location->setTitle(QStringLiteral("Harbour"));
    ASSERT_TRUE(cards.stored(location));
    CharacterViewController *place = cards.boardCard(cards.boardEntity(2, location->uuid()));
    EXPECT_EQ(BaseView::frame(place->editButton()).y(), 4);
    EXPECT_FALSE(place->view()->drawState(QRectF()).drawsIndicatorLine);
    EXPECT_EQ(place->view()->borderWidth(), 2);

    auto relationship = std::make_shared<Relationship>();
    relationship->setTitle(QStringLiteral("Rivals"));
    ASSERT_TRUE(cards.stored(relationship));
    // The border depends on where the card is shown as well as on its object: the same
    // relationship has a border of 1 on the board and 2 in the list.
    EXPECT_EQ(cards.boardCard(cards.boardEntity(4, relationship->uuid()))->view()->borderWidth(),
              1);
    EXPECT_EQ(cards.listCard(relationship)->view()->borderWidth(), 2);
}

// A board card's follower follows the type of its character by key: a
// recolouring through an undoable edit, its undo and a partner's batch each
// restripe the card, and the follower then holds what the same follower built
// on the file opened afresh holds.
TEST(CharacterView, ABoardCardFollowsItsCharactersType)
{
    ImageCards cards;
    auto type = std::make_shared<CharacterType>();
    type->setTitle(QStringLiteral("Heroes"));
    type->setIndicatorColor(QStringLiteral("255|0|0|255"));
    ASSERT_TRUE(cards.stored(type));
    // The edit below changes and saves the type through this held instance.
    Retained<CharacterType> heldType = cards.retained<CharacterType>(type->uuid());
    cards.ann->setCharacterTypeUUID(type->uuid());
    ChangeContext none;
    // Ann's link to the type is saved before the card is bound, so the file and the loaded record
    // agree when the follower is compared with the file.
    ASSERT_TRUE(cards.ann->save(none));
    CharacterViewController *card = cards.boardCard(cards.boardEntity(1, cards.ann->uuid()));
    const CardFollower *follower = card->findChild<CardFollower *>();
    ASSERT_NE(follower, nullptr);
    // Checks the drawn colour and the follower's contents together, as a card could show the right
    // colour while its follower held outdated values. The step name appears in a failure message.
    const auto expectStripe = [&](const QColor &colour, const char *step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(card->view()->drawState(QRectF()).indicatorColor, colour);
        EXPECT_TRUE(holdsWhatTheFileHolds(cards.project, *follower));
    };
    expectStripe(QColor(255, 0, 0), "bound");

    ProjectSession &session = *cards.project.session;
    {
        // The inner block ends the edit's lifetime after the commit and before the stripe is
        // checked.
        UndoableEdit edit(session, QStringLiteral("Recolour"));
        ASSERT_TRUE(edit.isActive());
        heldType->setIndicatorColor(QStringLiteral("0|0|255|255"));
        ASSERT_TRUE(heldType->save(edit.context()));
        ASSERT_TRUE(edit.commit());
    }
    expectStripe(QColor(0, 0, 255), "recoloured");
    ASSERT_TRUE(session.undo(*cards.project.window));
    expectStripe(QColor(255, 0, 0), "undone");
    // Writes by SQL instead of through the held record, then names the table, row and column that
    // changed. Green differs from both earlier colours, so a stripe left over from red or blue
    // fails.
    cards.project.partnersBatch(
        QStringLiteral("UPDATE tblCharacterType SET IndicatorColor = '0|255|0|255' WHERE CharacterTypeUUID = '%1'")
            .arg(type->uuid()),
        CharacterType::kTableNumber, type->uuid(), RecordChange::Updated, {CharacterType::IndicatorColorColumn});
    expectStripe(QColor(0, 255, 0), "a partner's batch");

    // Cleaned, it follows nothing more.
    card->cleanHouse();
    EXPECT_EQ(card->observerCount(), 0);
}

// A board card holds its object while bound; one whose object is gone shows
// its note under an empty title, without a picture.
TEST(CharacterView, BoardCardHoldsItsObjectUntilCleaned)
{
    ImageCards cards;
    // Copied first, because the handle is not used again once it is released.
    const QString uuid = cards.ann->uuid();
    cards.ann.release();
    CharacterViewController *card = cards.boardCard(cards.boardEntity(1, uuid));
    EXPECT_EQ(card->shownEntityUUID(), uuid);
    // The fixture has let go of Ann, so finding her here shows that the bound card holds her.
    // After clear() the same lookup must give null.
    EXPECT_NE(records<Character>(cards.story()).forUUID(uuid), nullptr);
    card->clear();
    EXPECT_EQ(records<Character>(cards.story()).forUUID(uuid), nullptr);
    EXPECT_EQ(card->observerCount(), 0);

    CharacterViewController *orphan = cards.boardCard(cards.boardEntity(1, QStringLiteral("gone")));
    EXPECT_EQ(orphan->titleLabel()->text(), "");
    EXPECT_EQ(orphan->descriptionLabel()->text(), "On the board");
    EXPECT_TRUE(orphan->picture()->image().isNull());
}

// Pictures and titles are read again only for notifications that name the
// card's own object.
TEST(CharacterView, RefreshesOnlyForItsObject)
{
    ImageCards cards;
    CharacterViewController *card = cards.boardCard(cards.boardEntity(1, cards.ann->uuid()));
    card->picture()->setProperty("stockPicture", QStringLiteral("stale"));
    card->primaryImageChangedForEntity(QStringLiteral("another character"));
    EXPECT_EQ(card->picture()->property("stockPicture").toString(), "stale");
    card->primaryImageChangedForEntity(cards.ann->uuid());
    EXPECT_EQ(card->picture()->property("stockPicture").toString(), "detailcharacter72x72");

    card->titleLabel()->setText(QStringLiteral("stale"));
    // Only the announcement is made; no name changes. The title keeps "stale" unless the card
    // reads it again, and for Ann's own UUID it returns to "12 - Ann".
    cards.published(Character::kTableNumber, QStringLiteral("another character"),
                    RecordChange::Updated, {Character::CharacterNameColumn});
    EXPECT_EQ(card->titleLabel()->text(), "stale");
    cards.published(Character::kTableNumber, cards.ann->uuid(), RecordChange::Updated,
                    {Character::CharacterNameColumn});
    EXPECT_EQ(card->titleLabel()->text(), "12 - Ann");
}

// A rename made through an undoable edit shows on the list card; Edit > Undo
// puts the old name back on the card and the file back as it was.
TEST(CharacterView, FollowsARenameAndItsUndo)
{
    ImageCards cards;
    CharacterViewController *card = cards.listCard(cards.ann.shared());
    // A dump of the tables before the edit. Comparing it after the undo catches rows or values
    // left behind that the title would not reveal.
    const QString before = tableDump(cards.project.path());
    ProjectSession &session = *cards.project.session;
    {
        UndoableEdit edit(session, QStringLiteral("Rename"));
        ASSERT_TRUE(edit.isActive());
        // Changes the instance the card was given, but the new title is expected only after the
        // commit.
        cards.ann->setCharacterName(QStringLiteral("Anna"));
        ASSERT_TRUE(cards.ann->save(edit.context()));
        ASSERT_TRUE(edit.commit());
    }
    EXPECT_EQ(card->titleLabel()->text(), "12 - Anna");
    session.undo(*cards.project.window);
    EXPECT_EQ(card->titleLabel()->text(), "12 - Ann");
    EXPECT_EQ(tableDump(cards.project.path()), before);
    session.redo(*cards.project.window);
    EXPECT_EQ(card->titleLabel()->text(), "12 - Anna");
}

// A card's picture follows the primary image of its own object: a link made
// the primary image shows, Edit > Undo takes it away (the replay announces
// the deleted link) and Redo brings it back. A card of another character
// reads its picture again on none of them.
TEST(CharacterView, PictureFollowsThePrimaryImageAndItsUndo)
{
    ImageCards cards;
    auto bob = std::make_shared<Character>();
    bob->setCharacterName(QStringLiteral("Bob"));
    ASSERT_TRUE(cards.stored(bob));
    CharacterViewController *annCard = cards.listCard(cards.ann.shared());
    CharacterViewController *bobCard = cards.listCard(bob);
    ASSERT_EQ(annCard->picture()->property("stockPicture").toString(), "detailcharacter72x72");

    auto attachment = cards.stored(std::make_shared<Attachment>());
    ASSERT_TRUE(attachment);
    attachment->setObjectType(Attachment::FileObject);
    // The attachment and its thumbnail are saved with a plain context outside the undoable edit,
    // so undo removes only the link and redo still finds a picture to show.
    ChangeContext none;
    ASSERT_TRUE(attachment->save(none));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    ASSERT_TRUE(attachment->saveThumbnail(png, none));

    ProjectSession &session = *cards.project.session;
    {
        UndoableEdit edit(session, QStringLiteral("Primary image"));
        ASSERT_TRUE(edit.isActive());
        auto link = std::make_shared<EntityAttachment>();
        link->setEntityType(1);
        link->setEntityUUID(cards.ann->uuid());
        link->setAttachmentUUID(attachment->uuid());
        // This flag makes the link the primary image, the one a card shows in place of the stock
        // picture.
        link->setPrimaryImageFlag(1);
        ASSERT_TRUE(link->insertIntoDatabase(cards.story(), true, edit.context()));
        ASSERT_TRUE(edit.commit());
    }
    // The marker is in place before the undo and redo, so Bob's card would overwrite it if it read
    // its picture during either.
    bobCard->picture()->setProperty("stockPicture", QStringLiteral("stale"));
    // An empty stock name together with a real image means the card shows the attachment's
    // thumbnail.
    EXPECT_EQ(annCard->picture()->property("stockPicture").toString(), "");
    EXPECT_FALSE(annCard->picture()->image().isNull());

    session.undo(*cards.project.window);
    EXPECT_EQ(annCard->picture()->property("stockPicture").toString(), "detailcharacter72x72");
    EXPECT_EQ(bobCard->picture()->property("stockPicture").toString(), "stale");

    session.redo(*cards.project.window);
    EXPECT_EQ(annCard->picture()->property("stockPicture").toString(), "");
    EXPECT_EQ(bobCard->picture()->property("stockPicture").toString(), "stale");

    annCard->clear();
    EXPECT_EQ(annCard->observerCount(), 0);
}

// A card that only shows keeps its edit button hidden; setCanEdit(true)
// leaves the button as the binding left it, and the stored flag stays.
TEST(CharacterView, AttachmentLinkWritesInItsTypeColourOrBlack)
{
    ImageCards cards;
    auto type = std::make_shared<EntityAttachmentType>();
    type->setTitle(QStringLiteral("Photos"));
    ASSERT_TRUE(cards.stored(type));
    auto attachment = cards.stored(std::make_shared<Attachment>());
    ASSERT_TRUE(attachment);
    auto link = std::make_shared<EntityAttachment>();
    link->setEntityType(1);
    link->setEntityUUID(cards.ann->uuid());
    link->setAttachmentUUID(attachment->uuid());
    link->setEntityAttachmentTypeUUID(type->uuid());
    // Builds a new card on every call, so the second colour comes from a fresh binding and not
    // from a card following the type. The link itself is never stored.
    const auto textColour = [&] {
        auto *card = new CharacterViewController(&cards.list);
        card->setContext(cards.context());
        card->setEntityAttachment(link);
        return card->titleLabel()->palette().color(QPalette::WindowText);
    };
    // The type has a title but no text colour yet, which gives black.
    EXPECT_EQ(textColour(), QColor(Qt::black));
    type->setTextColor(QStringLiteral("255|0|0|255"));
    ChangeContext none;
    ASSERT_TRUE(type->save(none));
    EXPECT_EQ(textColour(), QColor(Qt::red));
}

TEST(CharacterView, SetCanEditOnlyHides)
{
    ImageCards cards;
    CharacterViewController *card = cards.listCard(cards.ann.shared());
    ASSERT_FALSE(card->editButton()->isHidden());
    card->setCanEdit(true);
    EXPECT_FALSE(card->editButton()->isHidden());
    card->setCanEdit(false);
    EXPECT_TRUE(card->editButton()->isHidden());
    card->setCanEdit(true);
    // Hiding is one way: once setCanEdit(false) has hidden the button, setCanEdit(true) does not
    // bring it back.
    EXPECT_TRUE(card->editButton()->isHidden());
    EXPECT_FALSE(card->canEdit());

    CharacterViewController *board = cards.boardCard(cards.boardEntity(1, cards.ann->uuid()));
    board->setCanEdit(false);
    EXPECT_TRUE(board->editButton()->isHidden());
    // canEdit() is independent of the button: it stays true on a board card whose button was just
    // hidden, and false on the list card even after setCanEdit(true).
    EXPECT_TRUE(board->canEdit());
}

} // namespace

