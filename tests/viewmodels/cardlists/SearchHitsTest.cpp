#include "SessionProject.h"

#include "core/ChangeContext.h"
#include "platform/StringTable.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityTracking.h"
#include "records/beatsheets/Beat.h"
#include "records/board/BoardEntity.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "viewmodels/cardlists/SearchResultsModel.h"

#include <gtest/gtest.h>

namespace {

template <class T>
SearchResultObject hitOn(int field, std::shared_ptr<BaseDatabaseObject> sub = nullptr)
{
    return {nullptr, field, std::make_shared<T>(), std::move(sub)};
}

} // namespace

TEST(SearchHits, TheCardFollowsTheObjectAndTheField)
{
    using SearchHits::Card;
    struct Case {
        const char *name;
        SearchResultObject hit;
        Card card;
    };
    const Case cases[] = {
        {"character", hitOn<Character>(4), Card::Image},
        {"thing", hitOn<Thing>(35), Card::Image},
        {"board tracking", hitOn<BoardEntity>(19), Card::Image},
        {"board card other field", hitOn<BoardEntity>(20), Card::BeatStyle},
        {"beat", hitOn<Beat>(1), Card::BeatStyle},
        {"attachment", hitOn<Attachment>(86), Card::Image},
        {"anything else", hitOn<CharacterType>(1), Card::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SearchHits::cardFor(c.hit), c.card);
    }
    EXPECT_EQ(SearchHits::kindOf(hitOn<BoardEntity>(30)), SearchHits::Kind::Location);
    EXPECT_EQ(SearchHits::kindOf(hitOn<BoardEntity>(20)), SearchHits::Kind::None);
}

TEST(SearchHits, TheTextsNameTheFieldAndWhatWasFound)
{
    SessionProject project;
    Story &story = project.story();
    auto character = std::make_shared<Character>();
    character->setCharacterName("Ann");
    character->setCharacterNumber("7");
    SearchResultObject byName{&story, 4, character, nullptr};
    EXPECT_EQ(SearchHits::titleFor(story, byName), "Ann");
    EXPECT_EQ(SearchHits::descriptionFor(story, byName), localizedString("NAME"));

    auto thing = std::make_shared<Thing>();
    thing->setTitle("Key");
    thing->setPurpose("Opens the door");
    SearchResultObject byPurpose{&story, 35, thing, nullptr};
    EXPECT_EQ(SearchHits::descriptionFor(story, byPurpose),
              localizedString("PURPOSE") + "\nOpens the door");

    auto relationship = std::make_shared<Relationship>();
    relationship->setTitle("Rivals");
    SearchResultObject byMember{&story, 46, relationship, nullptr};
    EXPECT_EQ(SearchHits::titleFor(story, byMember), "Rivals");
    EXPECT_FALSE(SearchHits::descriptionFor(story, byMember));

    // A board card's tracking entry of a location: the location's title, the
    // tracking type's title and the entry's text.
    ChangeContext none;
    SceneLocation location;
    location.setTitle("Harbour");
    ASSERT_TRUE(location.insertIntoDatabase(story, true, none));
    EntityTrackingType type;
    type.setTitle("Weather");
    ASSERT_TRUE(type.insertIntoDatabase(story, true, none));
    auto entity = std::make_shared<BoardEntity>();
    entity->setEntityUUID(location.uuid());
    entity->setEntityType(2);
    auto entry = std::make_shared<EntityTracking>();
    entry->setEntityTrackingTypeUUID(type.uuid());
    entry->setDescription("Storm");
    SearchResultObject onBoard{&story, 30, entity, entry};
    EXPECT_EQ(SearchHits::titleFor(story, onBoard), "Harbour");
    EXPECT_EQ(SearchHits::descriptionFor(story, onBoard),
              localizedString("BOARDTRACKING") + ": Weather\nStorm");
    EXPECT_FALSE(records<SceneLocation>(story).forUUID(location.uuid()));   // not cached
}

TEST(SearchResultsModel, HitsInOrderAndADroppedRowChecked)
{
    SearchResultsModel model;
    model.addHits({});
    EXPECT_EQ(model.rowCount(), 0);
    SearchResults hits;
    for (int i = 0; i < 5; ++i) {
        auto thing = std::make_shared<Thing>();
        thing->setTitle(QString::number(i));
        hits.push_back({nullptr, 33, thing, nullptr});
    }
    hits.insert(hits.begin() + 2, hitOn<CharacterType>(1));     // no card: left out
    model.addHits(hits);
    ASSERT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.dragString(2), "SearchResultObject:2");

    EXPECT_EQ(model.rowOfDroppedString("SearchResultObject:2"), 2);
    EXPECT_EQ(model.rowOfDroppedString("SearchResultObject:9"), -1);
    EXPECT_EQ(model.rowOfDroppedString("Thing:2"), -1);
    EXPECT_FALSE(model.removeHitAtRow(5));
    EXPECT_FALSE(model.removeHitAtRow(-1));
    ASSERT_TRUE(model.removeHitAtRow(2));
    QStringList titles;
    for (int i = 0; i < model.rowCount(); ++i)
        titles << static_cast<Thing *>(model.hit(i).mainObject.get())->title();
    EXPECT_EQ(titles, (QStringList{"0", "1", "3", "4"}));
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}
