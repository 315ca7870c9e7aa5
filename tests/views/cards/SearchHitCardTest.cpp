#include "CardFixture.h"

#include "controls/CustomImageView.h"
#include "platform/StringTable.h"
#include "records/annotations/EntityTracking.h"
#include "records/board/BoardEntity.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/world/Character.h"
#include "records/world/SceneLocation.h"
#include "views/cards/CharacterViewController.h"
#include "views/cards/SearchHitCard.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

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
    EXPECT_EQ(hitCard.card()->descriptionLabel()->text(), localizedString("NAME"));
    EXPECT_EQ(hitCard.searchResultObject().searchField, 4);
}

TEST(SearchHitCard, ABoardTrackingHitShowsNoPictureAndTheTrackingColours)
{
    CardFixture fixture;
    auto location = std::make_shared<SceneLocation>();
    location->setTitle("Harbour");
    fixture.stored(location);
    auto type = std::make_shared<EntityTrackingType>();
    type->setTitle("Weather");
    type->setFillColor("10|20|30|255");
    type->setTextColor("200|210|220|255");
    fixture.stored(type);
    auto entity = std::make_shared<BoardEntity>();
    entity->setEntityType(2);
    entity->setEntityUUID(location->uuid());
    auto entry = std::make_shared<EntityTracking>();
    entry->setEntityTrackingTypeUUID(type->uuid());
    entry->setDescription("Storm");

    SearchHitCard hitCard(&fixture.list);
    hitCard.setSearchResultObject({&fixture.story(), 30, entity, entry}, fixture.context());
    CharacterViewController &card = *hitCard.card();
    EXPECT_EQ(card.titleLabel()->text(), "Harbour");
    EXPECT_EQ(card.descriptionLabel()->text(),
              localizedString("BOARDTRACKING") + ": Weather\nStorm");
    EXPECT_TRUE(card.picture()->image().isNull());
    EXPECT_EQ(card.titleLabel()->palette().color(QPalette::WindowText), QColor(200, 210, 220));
    EXPECT_FALSE(card.trackingButton()->isVisible());
}
