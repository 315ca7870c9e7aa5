/*
 * Tests that a search hit shown as a card takes its texts, picture and colours from the hit, and
 * which later changes reach it. A hit names the story, a field number, the found object and
 * sometimes a sub-object; setting it fills the labels and picture of the inner card. The tests
 * then change rows or post notices and read the same card again: type colours and the loss of its
 * own picture come through, edits to the found object's texts do not.
 */
#include "CardFixture.h"

#include "controls/CustomImageView.h"
#include "controls/CustomView.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityTracking.h"
#include "records/board/BoardEntity.h"
#include "records/picklists/AttachmentType.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/SceneLocation.h"
#include "session/ProjectSession.h"
#include "views/cards/BeatViewController.h"
#include "views/cards/CharacterViewController.h"
#include "views/cards/SearchHitCard.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

namespace {

// A hit on a tracking entry "Storm" of type "Weather" (its own colours) of a
// board card showing the location "Harbour".
SearchResultObject boardTrackingHit(CardFixture &fixture)
{
    // The board entity refers to the location only by entity type 2 and uuid, so the location is
    // stored, as is the tracking type below, while the entity and the entry travel in the hit as
    // objects.
    auto location = std::make_shared<SceneLocation>();
    location->setTitle("Harbour");
    fixture.stored(location);
    auto type = std::make_shared<EntityTrackingType>();
    type->setTitle("Weather");
    // Four numbers parted by bars; the first three are the red, green and blue the tests expect,
    // so the text colour on the next line is read back as QColor(200, 210, 220).
    type->setFillColor("10|20|30|255");
    type->setTextColor("200|210|220|255");
    fixture.stored(type);
    auto entity = std::make_shared<BoardEntity>();
    entity->setEntityType(2);
    entity->setEntityUUID(location->uuid());
    auto entry = std::make_shared<EntityTracking>();
    entry->setEntityTrackingTypeUUID(type->uuid());
    entry->setDescription("Storm");
    // The second value is read back as searchField and the fourth as subObject, which a test casts
    // statically to EntityTracking; a record of another type in that place would make the cast
    // invalid.
    return {&fixture.story(), 30, entity, entry};
}

} // namespace

TEST(SearchHitCard, ACharacterFoundByNameShowsItsNameAndTheFieldName)
{
    CardFixture fixture;
    auto character = std::make_shared<Character>();
    character->setCharacterName("Ann");
    character->setCharacterNumber("7");
    fixture.stored(character);
    SearchHitCard hitCard(&fixture.list);
    hitCard.setSearchResultObject({&fixture.story(), 4, character, nullptr}, fixture.context());
    EXPECT_EQ(hitCard.card()->titleLabel()->text(), "Ann");
    // For field 4 the found value is already the title, so the description carries just the
    // field's localized name; the character number 7 shows in neither label.
    EXPECT_EQ(hitCard.card()->descriptionLabel()->text(), localizedString("NAME"));
    EXPECT_EQ(hitCard.searchResultObject().searchField, 4);
}

TEST(SearchHitCard, ABoardTrackingHitShowsNoPictureAndTheTrackingColours)
{
    CardFixture fixture;
    SearchHitCard hitCard(&fixture.list);
    hitCard.setSearchResultObject(boardTrackingHit(fixture), fixture.context());
    CharacterViewController &card = *hitCard.card();
    EXPECT_EQ(card.titleLabel()->text(), "Harbour");
    EXPECT_EQ(card.descriptionLabel()->text(),
              localizedString("BOARDTRACKING") + ": Weather\nStorm");
    EXPECT_TRUE(card.picture()->image().isNull());
    EXPECT_EQ(card.titleLabel()->palette().color(QPalette::WindowText), QColor(200, 210, 220));
    EXPECT_FALSE(card.trackingButton()->isVisible());

    // The hit keeps its texts; its type recoloured by a partner recolours it.
    const QString type =
        static_cast<EntityTracking *>(hitCard.searchResultObject().subObject.get())->entityTrackingTypeUUID();
    // The change comes in as SQL with the table number, uuid and changed columns. The hit is not
    // set again, so the new colours can reach the card only through what it observes.
    fixture.project.partnersBatch(
        QStringLiteral("UPDATE tblEntityTrackingType SET FillColor = '0|0|255|255', TextColor = "
                       "'255|255|0|255' WHERE EntityTrackingTypeUUID = '%1'")
            .arg(type),
        EntityTrackingType::kTableNumber, type, RecordChange::Updated,
        {EntityTrackingType::FillColorColumn, EntityTrackingType::TextColorColumn});
    EXPECT_EQ(card.view()->backgroundColor(), QColor(0, 0, 255));
    EXPECT_EQ(card.titleLabel()->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_EQ(card.descriptionLabel()->text(),
              localizedString("BOARDTRACKING") + ": Weather\nStorm");
}

// A hit card keeps what it showed when the list was built: an edit of the
// object, or a new image in its picture, leaves its texts and picture; the
// deletion of another object's picture too. The deletion of its own picture's
// attachment takes the picture away.
TEST(SearchHitCard, KeepsTheHitsTextsAndDropsItsDeletedPicture)
{
    CardFixture fixture;
    auto character = std::make_shared<Character>();
    character->setCharacterName("Ann");
    character->setCharacterNumber("7");
    character->setAge("forty");
    fixture.stored(character);
    const QString portrait = fixture.storedImage();
    ASSERT_FALSE(portrait.isEmpty());
    // The link is written before the hit is set, so the card finds the portrait when it is bound;
    // the deletion check at the end needs that picture as its starting point.
    fixture.primaryLinkWritten(1, character->uuid(), portrait);
    SearchHitCard hitCard(&fixture.list);
    hitCard.setSearchResultObject({&fixture.story(), 6, character, nullptr}, fixture.context());
    CharacterViewController &card = *hitCard.card();
    const QString found = localizedString("AGE") + "\nforty";
    ASSERT_EQ(card.descriptionLabel()->text(), found);
    ASSERT_FALSE(card.picture()->image().isNull());

    // The hit was given this very object, so a card that read its texts again would show Anna; the
    // unchanged labels show they were fixed when the hit was set.
    character->setCharacterName("Anna");
    character->setDescription("A new description");
    ChangeContext none;
    ASSERT_TRUE(character->save(none));
    fixture.published(Character::kTableNumber, character->uuid(), RecordChange::Updated,
                      {Character::CharacterNameColumn});
    EXPECT_EQ(card.titleLabel()->text(), "Ann");
    EXPECT_EQ(card.descriptionLabel()->text(), found);

    // A marker, not a real picture name: falling back to the stock picture writes this property,
    // so while it reads stale the card has not done so.
    card.picture()->setProperty("stockPicture", QStringLiteral("stale"));
    const auto shownPicture = records<Attachment>(fixture.story()).getForUUID(portrait);
    ASSERT_NE(shownPicture, nullptr);
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QByteArray png;
    // QImage::save opens a closed buffer for writing by itself, and the encoded bytes land in png.
    QBuffer buffer(&png);
    ASSERT_TRUE(blue.save(&buffer, "PNG"));
    ASSERT_TRUE(shownPicture->saveObjectFromData(png, none));
    fixture.published(Attachment::kTableNumber, portrait, RecordChange::Updated);
    EXPECT_EQ(card.picture()->property("stockPicture").toString(), "stale");
    // Saves the deleted flag before publishing, so an observer that looks up the row on the notice
    // already finds it deleted.
    const auto deleted = [&](const QString &attachment) {
        const auto record = records<Attachment>(fixture.story()).getForUUID(attachment);
        ASSERT_NE(record, nullptr);
        record->setDeletedFlag(1);
        ASSERT_TRUE(record->save(none));
        fixture.published(Attachment::kTableNumber, attachment, RecordChange::Deleted);
    };
    // A second image that is not linked to the character: the notice is of the same kind, but its
    // uuid is not that of the card's picture.
    deleted(fixture.storedImage());
    EXPECT_EQ(card.picture()->property("stockPicture").toString(), "stale");
    deleted(portrait);
    EXPECT_EQ(card.picture()->property("stockPicture").toString(), "detailcharacter72x72");

    hitCard.cleanHouse();
    EXPECT_EQ(hitCard.observerCount(), 0);
    EXPECT_TRUE(card.titleLabel()->text().isEmpty());
}

// A theme change recolours both kinds of hit card: the board-tracking hit
// takes its tracking type's colours and border again, not the theme's, and
// keeps no picture; the beat-style card takes its border again.
TEST(SearchHitCard, ThemeChangesRecolourWithTheHitsOwnColours)
{
    CardFixture fixture;
    SearchHitCard hitCard(&fixture.list);
    hitCard.setSearchResultObject(boardTrackingHit(fixture), fixture.context());
    CharacterViewController &card = *hitCard.card();

    // The leading colons are needed: inside a TEST body plain Setup is looked up in testing::Test
    // first, which declares a member of that name to catch a misspelt SetUp.
    auto setup = std::make_shared<::Setup>();
    setup->setTitle("The letter");
    fixture.stored(setup);
    BeatViewController beatCard(&fixture.list, 0, true);
    beatCard.setContext(fixture.context());
    beatCard.setSearchResultObject({&fixture.story(), 68, setup, nullptr});

    // Borders and palette are wiped by hand, so the values checked after the notice can only have
    // been put back in answer to it.
    card.view()->setBorderWidth(0);
    card.titleLabel()->setPalette(QPalette());
    beatCard.view()->setBorderWidth(0);
    NotificationCenter::shared().post(Notice::ThemeChanged);
    EXPECT_EQ(card.titleLabel()->palette().color(QPalette::WindowText), QColor(200, 210, 220));
    EXPECT_EQ(card.view()->borderWidth(), 2);
    EXPECT_TRUE(card.picture()->image().isNull());
    EXPECT_EQ(beatCard.view()->borderWidth(), 2);
}

// An attachment hit wears its attachment type's colours as the follower holds
// the type: a partner's recolouring of the type recolours it.
TEST(SearchHitCard, AnAttachmentHitWearsItsTypesColours)
{
    CardFixture fixture;
    auto type = std::make_shared<AttachmentType>();
    type->setTitle("Maps");
    type->setFillColor("10|20|30|255");
    type->setTextColor("200|210|220|255");
    ASSERT_TRUE(fixture.stored(type));
    auto attachment = std::make_shared<Attachment>();
    attachment->setTitle("Harbour map");
    // The colours are two steps from the hit: attachment to type uuid, then uuid to the type.
    // Below only the type is recoloured and the attachment stays as it was.
    attachment->setAttachmentTypeUUID(type->uuid());
    ASSERT_TRUE(fixture.stored(attachment));
    SearchHitCard hitCard(&fixture.list);
    hitCard.setSearchResultObject({&fixture.story(), 1, attachment, nullptr}, fixture.context());
    CharacterViewController &card = *hitCard.card();
    EXPECT_EQ(card.view()->backgroundColor(), QColor(10, 20, 30));
    EXPECT_EQ(card.titleLabel()->palette().color(QPalette::WindowText), QColor(200, 210, 220));

    fixture.project.partnersBatch(
        QStringLiteral("UPDATE tblAttachmentType SET FillColor = '0|0|255|255', TextColor = "
                       "'255|255|0|255' WHERE AttachmentTypeUUID = '%1'")
            .arg(type->uuid()),
        AttachmentType::kTableNumber, type->uuid(), RecordChange::Updated,
        {AttachmentType::FillColorColumn, AttachmentType::TextColorColumn});
    EXPECT_EQ(card.view()->backgroundColor(), QColor(0, 0, 255));
    EXPECT_EQ(card.titleLabel()->palette().color(QPalette::WindowText), QColor(255, 255, 0));
}
