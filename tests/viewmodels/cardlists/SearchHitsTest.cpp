/*
 * Checks how a search hit is turned into a card: which kind of card it gets, which object's
 * picture belongs to it, and which title and text it shows. A hit joins a story, a field number,
 * the object found and sometimes a sub-object such as a note or a scene's character; the field
 * number decides the outcome as much as the object does. Records that the texts look up by key are
 * inserted into the story first, while the hit's own objects can stay in memory. The last test
 * follows hits into the results model, where rows are numbered, dropped and removed.
 */
#include "SessionProject.h"

#include "core/ChangeContext.h"
#include "platform/StringTable.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityTracking.h"
#include "records/annotations/EntityNote.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/NoteType.h"
#include "records/project/Logline.h"
#include "records/scenes/Note.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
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

// The story is left null, which suits only the functions that judge a hit by its object and field
// without reading any record.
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
    // A BoardEntity appears twice because its card depends on the field: 19 gives the image card,
    // 20 the beat style card. An object of a type without a card gives None.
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
    // The entity here has no type set, so Location follows from field 30 alone.
    EXPECT_EQ(SearchHits::kindOf(hitOn<BoardEntity>(30)), SearchHits::Kind::Location);
    EXPECT_EQ(SearchHits::kindOf(hitOn<BoardEntity>(20)), SearchHits::Kind::None);
}

// The object whose picture the image card shows: a board card's tracking
// entry names the object of its board entity, not the board entity.
TEST(SearchHits, TheImageCardsObjectIsNamedWithoutReadingIt)
{
    const SearchResultObject thing = hitOn<Thing>(33);
    EXPECT_EQ(SearchHits::shownEntity(thing), std::pair(qint64(3), thing.mainObject->uuid()));
    // The entity is never stored and "harbour" is the key of no record, so the pair can only come
    // from the values the entity itself holds.
    auto entity = std::make_shared<BoardEntity>();
    entity->setEntityType(2);
    entity->setEntityUUID("harbour");
    EXPECT_EQ(SearchHits::shownEntity({nullptr, 30, entity, nullptr}),
              std::pair(qint64(2), QString("harbour")));
    // An attachment has an image card, yet no entity is named for it.
    EXPECT_EQ(SearchHits::shownEntity(hitOn<Attachment>(86)), std::nullopt);
    // The leading :: is needed because the test class inherits a member called Setup from
    // GoogleTest, which would hide the record type here.
    EXPECT_EQ(SearchHits::shownEntity(hitOn<::Setup>(60)), std::nullopt);
    // This is the same entity that gave a pair under field 30; under field 20 it gives none,
    // although its type and key are set.
    EXPECT_EQ(SearchHits::shownEntity({nullptr, 20, entity, nullptr}), std::nullopt);
}

TEST(SearchHits, TheTextsNameTheFieldAndWhatWasFound)
{
    SessionProject project;
    Story &story = project.story();
    auto character = std::make_shared<Character>();
    character->setCharacterName("Ann");
    character->setCharacterNumber("7");
    // The name is already the card's title, so the description holds just the label of the field
    // and does not repeat "Ann".
    SearchResultObject byName{&story, 4, character, nullptr};
    EXPECT_EQ(SearchHits::titleFor(story, byName), "Ann");
    EXPECT_EQ(SearchHits::descriptionFor(story, byName), localizedString("NAME"));

    auto thing = std::make_shared<Thing>();
    thing->setTitle("Key");
    thing->setPurpose("Opens the door");
    // Here the found text is not the title, so it follows the label on a line of its own.
    SearchResultObject byPurpose{&story, 35, thing, nullptr};
    EXPECT_EQ(SearchHits::descriptionFor(story, byPurpose),
              localizedString("PURPOSE") + "\nOpens the door");

    auto relationship = std::make_shared<Relationship>();
    relationship->setTitle("Rivals");
    // The hit has no sub-object for the member, so the title can still be given but there is no
    // description.
    SearchResultObject byMember{&story, 46, relationship, nullptr};
    EXPECT_EQ(SearchHits::titleFor(story, byMember), "Rivals");
    EXPECT_FALSE(SearchHits::descriptionFor(story, byMember));

    // A board card's tracking entry of a location: the location's title, the
    // tracking type's title and the entry's text.
    ChangeContext none;
    // The location and the tracking type are inserted because the board hit names them only by
    // key. The entity and the entry are handed over in the hit itself and need no stored row.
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

TEST(SearchHits, TheBeatStyleCardNamesTheObjectAndTheField)
{
    SessionProject project;
    Story &story = project.story();
    ChangeContext none;
    // The records built as plain locals in this test are stored, since the cards reach them
    // through keys. Those held by shared_ptr are the hits' own objects or sub-objects and are
    // never inserted.
    BeatSheet sheet;
    sheet.setTitle("Main");
    ASSERT_TRUE(sheet.insertIntoDatabase(story, true, none));
    BeatSheetSection section;
    section.setTitle("Catalyst");
    ASSERT_TRUE(section.insertIntoDatabase(story, true, none));
    auto beat = std::make_shared<Beat>();
    beat->setBeatSheetUUID(sheet.uuid());
    beat->setBeatSheetSectionUUID(section.uuid());
    beat->setDescription("The letter arrives");
    auto logline = std::make_shared<Logline>();
    logline->setLogline("A clerk finds a map");
    auto setup = std::make_shared<::Setup>();
    setup->setTitle("The gun");
    setup->setDescription("On the wall");
    auto payoff = std::make_shared<Payoff>();
    payoff->setTitle("It fires");
    EntityNoteType noteType;
    noteType.setTitle("Idea");
    ASSERT_TRUE(noteType.insertIntoDatabase(story, true, none));
    auto entityNote = std::make_shared<EntityNote>();
    entityNote->setEntityNoteTypeUUID(noteType.uuid());
    entityNote->setNote("Louder");
    Character character;
    character.setCharacterName("Ann");
    ASSERT_TRUE(character.insertIntoDatabase(story, true, none));
    SceneCard scene;
    scene.setSceneHeading("INT. SHOP - DAY");
    scene.setConflict("Price");
    ASSERT_TRUE(scene.insertIntoDatabase(story, true, none));
    // The board entity only points at the scene, so the heading used as title and the conflict
    // text have to be read from the stored scene.
    auto sceneEntity = std::make_shared<BoardEntity>();
    sceneEntity->setEntityUUID(scene.uuid());
    sceneEntity->setEntityType(7);
    auto member = std::make_shared<SceneCardCharacter>();
    member->setCharacterUUID(character.uuid());
    // Both links name the same character; only this one has a description, which shows as a second
    // line after "Ann".
    auto describedMember = std::make_shared<SceneCardCharacter>();
    describedMember->setCharacterUUID(character.uuid());
    describedMember->setDescription("haggles");
    NoteType generalType;
    generalType.setTitle("Plot");
    ASSERT_TRUE(generalType.insertIntoDatabase(story, true, none));
    auto note = std::make_shared<Note>();
    note->setTitle("Ending");
    note->setNote("Bittersweet");
    note->setNoteTypeUUID(generalType.uuid());

    // Labels are taken from the string table rather than written out, so the expected texts hold
    // whatever wording the table gives.
    const auto key = [](const char *k) { return localizedString(QLatin1String(k)); };
    struct Case {
        const char *name;
        SearchResultObject hit;
        QString title, text;
    };
    // A text is built from the field's label, then what identifies the sub-object, then the found
    // text on a new line. The pay-off note thus gives the label for notes, ": Idea" and "Louder"
    // below it. The logline, the beat and the general note show their text without a label, and
    // code 66 still gives the scene's title but no text. The beat's title joins the sheet and the
    // section as "Main - Catalyst".
    const Case cases[] = {
        {"logline", {&story, 1, logline, nullptr}, key("LOGLINE"), "A clerk finds a map"},
        {"beat", {&story, 2, beat, nullptr}, "Main - Catalyst", "The letter arrives"},
        {"set-up title", {&story, 68, setup, nullptr}, "The gun", key("TITLE")},
        {"set-up description", {&story, 69, setup, nullptr}, "The gun",
         key("DESCRIPTION") + "\nOn the wall"},
        {"pay-off note", {&story, 81, payoff, entityNote}, "It fires",
         key("NOTES") + ": Idea\nLouder"},
        {"scene conflict", {&story, 58, sceneEntity, nullptr}, "INT. SHOP - DAY",
         key("CONFLICT") + "\nPrice"},
        {"scene character", {&story, 63, sceneEntity, member}, "INT. SHOP - DAY",
         key("CHARACTER") + " / Ann"},
        {"scene character described", {&story, 63, sceneEntity, describedMember},
         "INT. SHOP - DAY", key("CHARACTER") + " / Ann\nhaggles"},
        {"scene code without a text", {&story, 66, sceneEntity, nullptr}, "INT. SHOP - DAY", ""},
        {"general note", {&story, 89, note, nullptr}, "Ending", "Bittersweet"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SearchHits::BeatCardText shown = SearchHits::beatCardText(story, c.hit);
        EXPECT_EQ(shown.title, c.title);
        EXPECT_EQ(shown.text, c.text);
    }
    // The key of the note type is filled in for the general note; a beat, which has no note type,
    // leaves it empty.
    EXPECT_EQ(SearchHits::beatCardText(story, {&story, 89, note, nullptr}).noteTypeUUID,
              generalType.uuid());
    EXPECT_TRUE(SearchHits::beatCardText(story, {&story, 2, beat, nullptr}).noteTypeUUID.isEmpty());
}

// Row numbers count only the hits that were kept, and a drag string refers to such a row.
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
    // Placed before the thing titled "2". As the hit is left out, that thing still becomes row 2,
    // and the model has five rows for six hits.
    hits.insert(hits.begin() + 2, hitOn<CharacterType>(1));     // no card: left out
    model.addHits(hits);
    ASSERT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.dragString(2), "SearchResultObject:2");

    // The text is accepted only with the right prefix and a row that exists: with five rows, 9 is
    // past the end and gives -1, as does the foreign prefix "Thing".
    EXPECT_EQ(model.rowOfDroppedString("SearchResultObject:2"), 2);
    EXPECT_EQ(model.rowOfDroppedString("SearchResultObject:9"), -1);
    EXPECT_EQ(model.rowOfDroppedString("Thing:2"), -1);
    // 5 is one past the last row, so this and -1 test both edges of the valid range 0 to 4.
    EXPECT_FALSE(model.removeHitAtRow(5));
    EXPECT_FALSE(model.removeHitAtRow(-1));
    ASSERT_TRUE(model.removeHitAtRow(2));
    QStringList titles;
    // The cast to Thing holds because the one hit on another type never entered the model.
    for (int i = 0; i < model.rowCount(); ++i)
        titles << static_cast<Thing *>(model.hit(i).mainObject.get())->title();
    EXPECT_EQ(titles, (QStringList{"0", "1", "3", "4"}));
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}
