/*
 * Checks the lookups, searches, comparators and renumbering of the world records, with a small
 * project built row by row in each test that needs one. Rows are soft-deleted with plain SQL,
 * which leaves their dependants live, so the queries have to test the flags themselves. Lists
 * filled by the retain functions are given back with release once their keys are compared. Where a
 * query promises an order the keys are compared as they come, otherwise both sides are sorted
 * first.
 */
#include "ProjectFixture.h"
#include "RecordChecks.h"
#include "WorldRows.h"

#include "records/ProjectRecords.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The sort order of a type decides which characters come before which, so the tests set nothing
// else.
QString addType(Story &story, qint64 sortOrder)
{
    return addRow<CharacterType>(story, [&](CharacterType &t) { t.setSortOrder(sortOrder); });
}

// An empty type makes an untyped character. Name and number can be left out where a test looks at
// order alone.
QString addCharacter(Story &story, const QString &type, qint64 sortOrder,
                     const QString &name = QString(), const QString &number = QString())
{
    return addRow<Character>(story, [&](Character &c) {
        c.setCharacterTypeUUID(type);
        c.setSortOrder(sortOrder);
        c.setCharacterName(name);
        c.setCharacterNumber(number);
    });
}

// Reads through the record layer, so a renumbering shows up whether or not the record was already
// cached. The key must name an existing character, as the result is not checked.
qint64 sortOrderOf(Story &story, const QString &uuid)
{
    return records<Character>(story).getForUUID(uuid)->sortOrder();
}

// Flags one row without running a cascade. If the ASSERT fails it ends this helper and the test
// goes on.
void softDelete(ProjectFixture &project, const QString &table, const QString &key)
{
    const TableInfo *info = project.story->tables().tableForName(table);
    ASSERT_TRUE(project.database.run(
        QStringLiteral("UPDATE %1 SET DeletedFlag = 1 WHERE %2 = ?").arg(table, info->keyColumn()),
        {key}));
}

// The keys of a list in sorted order, for queries that answer in no set order.
template <class T>
QStringList sortedUuidsOf(const RecordList<T> &list)
{
    QStringList keys = uuidsOf(list);
    keys.sort();
    return keys;
}

// Takes its argument by value, so a braced list of expected keys can be passed and sorted in
// place.
QStringList sorted(QStringList keys)
{
    keys.sort();
    return keys;
}

// Keeps the order of the hits; a caller that expects no set order sorts the result itself. T
// cannot be deduced from the argument, so it is written at the call.
template <class T>
QStringList mainObjectKeys(const SearchResults &results)
{
    QStringList keys;
    for (const SearchResultObject &hit : results)
        keys << hit.mainObject->uuid();
    return keys;
}

} // namespace

// Characters are numbered in one run across the types in type order, so a number given out in an
// early type pushes up the characters of the later ones.
TEST(StoryWorldQueries, ANewCharacterFollowsTheLastOfItsTypeAndLaterTypesMoveUp)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString first = addType(story, 1);
    const QString empty = addType(story, 2);
    const QString later = addType(story, 3);
    const QString deletedType = addType(story, 4);
    softDelete(project, "tblCharacterType", deletedType);

    ChangeContext none;
    // With no characters at all, the first number is 1.
    EXPECT_EQ(Character::sortOrderForNewCharacterOfType(story, first, none), 1);

    // The first type now holds 1 to 3 and the third type 4 and 5; the second type stays empty.
    for (qint64 order = 1; order <= 3; ++order)
        addCharacter(story, first, order);
    const QString fourth = addCharacter(story, later, 4);
    const QString fifth = addCharacter(story, later, 5);

    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    // The first type ends at 3, so the new number is 4. That is taken by the third type, whose 4
    // and 5 become 5 and 6, with one undo record for each.
    EXPECT_EQ(Character::sortOrderForNewCharacterOfType(story, first, context), 4);
    EXPECT_EQ(sortOrderOf(story, fourth), 5);
    EXPECT_EQ(sortOrderOf(story, fifth), 6);
    EXPECT_EQ(undo.count("U<e|>33<e|>"), 2);

    // An empty type between them carries the last number of the type before it.
    EXPECT_EQ(Character::sortOrderForNewCharacterOfType(story, empty, none), 4);
    // Still 5, because no character was added with the number 4 handed out before. The empty type
    // gets the same 4, and the later characters already start above it.
    EXPECT_EQ(sortOrderOf(story, fourth), 5);

    // No live type: 1, and nothing is renumbered.
    undo.clear();
    // The undo text was cleared above, so anything written for a deleted or an empty type would be
    // seen.
    EXPECT_EQ(Character::sortOrderForNewCharacterOfType(story, deletedType, context), 1);
    EXPECT_EQ(Character::sortOrderForNewCharacterOfType(story, QString(), context), 1);
    EXPECT_TRUE(undo.isEmpty());
    // The highest number within this one type, after the move from 5 to 6.
    EXPECT_EQ(Character::maxSortOrderForCharacterOfCharacterTypeUUID(story, later), 6);
    // A type without characters gives 0, not the last number of the type before it.
    EXPECT_EQ(Character::maxSortOrderForCharacterOfCharacterTypeUUID(story, empty), 0);
}

// The same numbering for relationships: the first type holds 1 and 2, so the new one gets 3 and
// the later type's 3 moves to 4.
TEST(StoryWorldQueries, ANewRelationshipRenumbersLaterTypesInOneUndoText)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString first =
        addRow<RelationshipType>(story, [](RelationshipType &t) { t.setSortOrder(1); });
    const QString later =
        addRow<RelationshipType>(story, [](RelationshipType &t) { t.setSortOrder(2); });
    for (qint64 order : {1, 2})
        addRow<Relationship>(story, [&](Relationship &r) {
            r.setRelationshipTypeUUID(first);
            r.setSortOrder(order);
        });
    const QString moved = addRow<Relationship>(story, [&](Relationship &r) {
        r.setRelationshipTypeUUID(later);
        r.setSortOrder(3);
    });
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    EXPECT_EQ(Relationship::sortOrderForNewRelationshipOfType(story, first, context), 3);
    EXPECT_EQ(records<Relationship>(story).getForUUID(moved)->sortOrder(), 4);
    // A single record moved, so there is a single update in the undo text.
    EXPECT_EQ(undo.count("U<e|>46<e|>"), 1);
}

// The type's sort order is compared first and the record's own number second.
TEST(StoryWorldQueries, TypedOrderPutsAnUntypedRecordAsIfItsTypeWereZero)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString early = addType(story, 1);
    const QString late = addType(story, 2);
    // The numbers are chosen against the types: this character has the lowest number but the last
    // type, so sorting by number alone would put it first.
    const QString a = addCharacter(story, late, 1);
    const QString b = addCharacter(story, early, 9);
    const QString c = addCharacter(story, QString(), 5);
    const QString d = addCharacter(story, early, 2);
    RecordList<Character> all;
    records<Character>(story).retainAll(all);
    Character::sortByCharacterTypeThenSortOrder(all);
    // As pairs of type order and own number the result reads (0,5), (1,2), (1,9), (2,1).
    EXPECT_EQ(uuidsOf(all), QStringList({c, d, b, a}));
    EXPECT_EQ(all[0]->sortCharactersByCharacterTypeThenSortOrder(*all[1]), -1);
    // The last record has number 1 and the one before it 9, yet it compares as greater because its
    // type comes later.
    EXPECT_EQ(all[3]->sortCharactersByCharacterTypeThenSortOrder(*all[2]), 1);
    EXPECT_EQ(all[1]->sortCharactersByCharacterTypeThenSortOrder(*all[1]), 0);
    records<Character>(story).release(all, false);
}

// Names, numbers and titles are compared with one Unicode case folding, the
// record's own key left out and deleted rows not counted.
TEST(StoryWorldQueries, NameAndTitleChecksIgnoreCaseOfAnyLetterAndSkipDeletedRows)
{
    ProjectFixture project;
    Story &story = *project.story;
    // The accented capital matters: SQLite's own case-insensitive comparison folds ASCII letters
    // alone, so this name would not match in another case.
    const QString emile = addCharacter(story, QString(), 1, QStringLiteral("Émile"), "A1");
    const QString gone = addCharacter(story, QString(), 2, QStringLiteral("Ghost"), "G1");
    // Its name and number must count as free again from here on.
    softDelete(project, "tblCharacter", gone);
    const QString harbour =
        addRow<SceneLocation>(story, [](SceneLocation &l) { l.setTitle("Harbour"); });
    const QString lantern = addRow<Thing>(story, [](Thing &t) { t.setTitle("Lantern"); });
    const QString rivals =
        addRow<Relationship>(story, [](Relationship &r) { r.setTitle("Rivals"); });

    // The key "x" belongs to no record, so nothing is left out of the check, as for a record that
    // has not been saved yet.
    EXPECT_TRUE(
        Character::characterNameExistsExceptForCharacterUUID(story, QStringLiteral("éMILE"), "x"));
    // Same name, but the key is the record's own: saving a record under its present name is no
    // clash.
    EXPECT_FALSE(Character::characterNameExistsExceptForCharacterUUID(story,
                                                                      QStringLiteral("ÉMILE"),
                                                                      emile));
    EXPECT_FALSE(Character::characterNameExistsExceptForCharacterUUID(story, "ghost", "other"));
    // Numbers follow the same rules as names: "a1" clashes with "A1", while the deleted "G1" does
    // not count.
    EXPECT_TRUE(Character::characterNumberExistsExceptForCharacterUUID(story, "a1", "other"));
    EXPECT_FALSE(Character::characterNumberExistsExceptForCharacterUUID(story, "g1", "other"));
    EXPECT_TRUE(
        SceneLocation::sceneLocationTitleExistsExceptForSceneLocationUUID(story, "HARBOUR", "x"));
    // The title is taken, but by the very location that is left out.
    EXPECT_FALSE(SceneLocation::sceneLocationTitleExistsExceptForSceneLocationUUID(story, "harbour",
                                                                                   harbour));
    EXPECT_TRUE(Thing::thingTitleExistsExceptForThingUUID(story, "lantern", "x"));
    EXPECT_FALSE(Thing::thingTitleExistsExceptForThingUUID(story, "LANTERN", lantern));
    EXPECT_TRUE(
        Relationship::relationshipTitleExistsExceptForRelationshipUUID(story, "rIVALS", "x"));
    EXPECT_FALSE(
        Relationship::relationshipTitleExistsExceptForRelationshipUUID(story, "Rivals", rivals));

    Retained<Character> found =
        Character::retainCharacterWithName(story, QStringLiteral("émile"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->uuid(), emile);
    // The lookup counts as one user, which the release below gives back. A second count here would
    // keep the record in use after that.
    EXPECT_EQ(found->userCount(), 1);
    records<Character>(story).release(found, false);
    // An empty handle for a deleted character, so there is nothing to release.
    EXPECT_FALSE(Character::retainCharacterWithName(story, "Ghost"));
    Retained<SceneLocation> place =
        SceneLocation::retainSceneLocationForTitle(story, "hArBoUr");
    ASSERT_TRUE(place);
    EXPECT_EQ(place->uuid(), harbour);
    records<SceneLocation>(story).release(place, false);
}

// The caller adds 1 to the highest live number, and 0 stands for no rows at all.
TEST(StoryWorldQueries, ANewLocationOrThingTakesTheNextLiveSortOrder)
{
    ProjectFixture project;
    Story &story = *project.story;
    // An empty table gives 0, so the first location gets 1.
    EXPECT_EQ(SceneLocation::maxSortOrderForSceneLocation(story) + 1, 1);
    EXPECT_FALSE(SceneLocation::anySceneLocations(story));
    addRow<SceneLocation>(story, [](SceneLocation &l) { l.setSortOrder(1); });
    const QString last = addRow<SceneLocation>(story, [](SceneLocation &l) { l.setSortOrder(2); });
    softDelete(project, "tblSceneLocation", last);
    // Sort order 2 belongs to a deleted row, so the highest live one is 1 and the number 2 is
    // given out again.
    EXPECT_EQ(SceneLocation::maxSortOrderForSceneLocation(story) + 1, 2);
    EXPECT_TRUE(SceneLocation::anySceneLocations(story));
    EXPECT_EQ(Thing::maxSortOrderForThing(story), 0);
    EXPECT_FALSE(Thing::anyThings(story));
}

// Field searches bind their terms (quotes and SQL text are plain text to
// them), find nothing for an empty criteria, never return deleted rows, and
// refuse a column that is not one of the table's own.
TEST(StoryWorldQueries, FieldSearchesBindOddTermsSkipDeletedRowsAndCheckTheColumn)
{
    ProjectFixture project;
    Story &story = *project.story;
    // This name has both kinds of quote, which would end an SQL string if the term were pasted
    // into the statement.
    const QString quoted = addCharacter(story, QString(), 1, QStringLiteral("O'Brien \"Red\""));
    const QString percent = addCharacter(story, QString(), 2, QStringLiteral("Full 100%"));
    const QString plain = addCharacter(story, QString(), 3, QStringLiteral("Mara"));
    const QString gone = addCharacter(story, QString(), 4, QStringLiteral("Mara Gone"));
    // Its name also matches "mara", so a search that ignored the flag would return two hits for
    // that term.
    softDelete(project, "tblCharacter", gone);

    struct Case {
        const char *criteria;
        QStringList expected;
    };
    // Terms of quotes, SQL text and a LIKE wildcard, then the empty and the blank criteria, then
    // the ways of joining several words. The expected lists hold the matching characters in no
    // particular order.
    const Case cases[] = {
        {"O'Brien", {quoted}},
        {"\"Red\"", {quoted}},
        {"'; DROP TABLE tblCharacter; --", {}},
        {"100%", {percent}},
        {"", {}},
        {"   ", {}},
        {"mara", {plain}},
        {"mara  brien", {quoted, plain}}, // blanks: any word
        {"o'brien+red", {quoted}}, // plus: every word
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.criteria);
        const SearchResults hits =
            Character::searchCharacterField(story, 4, "CharacterName",
                                            QString::fromUtf8(c.criteria), 200, false, &story);
        // The search order is not under test here, so both lists are sorted before they are
        // compared.
        QStringList keys = mainObjectKeys<Character>(hits);
        keys.sort();
        QStringList expected = c.expected;
        expected.sort();
        EXPECT_EQ(keys, expected);
        // The field number and the story are handed back as they were passed in. The character
        // itself is the hit, so there is no sub-object.
        for (const SearchResultObject &hit : hits) {
            EXPECT_EQ(hit.searchField, 4);
            EXPECT_EQ(hit.story, &story);
            EXPECT_FALSE(hit.subObject);
        }
    }
    EXPECT_TRUE(project.database.tableExists("tblCharacter"));

    // Must exist before the two refused searches, whose message it collects.
    LogCapture log;
    // A column name cannot be bound as a value. Put into the statement unchecked, this one would
    // add a condition that holds for every row, so a result that is empty shows it was turned
    // down.
    EXPECT_TRUE(Character::searchCharacterField(story, 4, "CharacterName = CharacterName OR 1", "x",
                                                200, false, &story)
                    .empty());
    // SortOrder does exist in the table but holds a number, and these searches accept text columns
    // alone.
    EXPECT_TRUE(
        Character::searchCharacterField(story, 4, "SortOrder", "1", 200, false, &story).empty());
    EXPECT_TRUE(log.contains("is no text column of tblCharacter"));

    // Three tables get the same word, each in a different column, so a hit from the wrong table or
    // column would show in the keys.
    const QString harbour =
        addRow<SceneLocation>(story, [](SceneLocation &l) { l.setHistory("Old docks"); });
    const QString lantern = addRow<Thing>(story, [](Thing &t) { t.setPurpose("Light the docks"); });
    const QString rivals =
        addRow<Relationship>(story, [](Relationship &r) { r.setDescription("docks feud"); });
    // Capitals in the term and small letters in the text: this search ignores case too.
    EXPECT_EQ(mainObjectKeys<SceneLocation>(
                  SceneLocation::searchSceneLocationField(story, 26, "History", "DOCKS", 200, false,
                                                          &story)),
              QStringList{harbour});
    EXPECT_EQ(mainObjectKeys<Thing>(
                  Thing::searchThingField(story, 35, "Purpose", "docks", 200, false, &story)),
              QStringList{lantern});
    EXPECT_EQ(mainObjectKeys<Relationship>(
                  Relationship::searchRelationshipField(story, 45, "Description", "docks", 200,
                                                        false, &story)),
              QStringList{rivals});
}

// Covers three ways a membership can mislead a query: entered twice, deleted itself, or live in a
// deleted relationship.
TEST(StoryWorldQueries, RelationshipsOfAnEntityAndEntitiesStillFreeToJoin)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString type =
        addRow<RelationshipType>(story, [](RelationshipType &t) { t.setSortOrder(1); });
    const QString mara = addCharacter(story, QString(), 1, "Mara");
    const QString ivo = addCharacter(story, QString(), 2, "Ivo");
    const auto addRelationship = [&] {
        return addRow<Relationship>(story,
                                    [&](Relationship &r) { r.setRelationshipTypeUUID(type); });
    };
    const auto addMember = [&](const QString &rel, const QString &entity) {
        return addRow<RelationshipMember>(story, [&](RelationshipMember &m) {
            m.setRelationshipUUID(rel);
            m.setEntityType(1);
            m.setEntityUUID(entity);
        });
    };
    const QString twice = addRelationship();
    // Two live memberships of the same character in one relationship; the list below must still
    // name that relationship once.
    addMember(twice, mara);
    addMember(twice, mara);
    const QString removedMember = addRelationship();
    // The relationship stays live and just the membership is deleted, the reverse of the case that
    // follows.
    softDelete(project, "tblRelationshipMember", addMember(removedMember, mara));
    const QString deleted = addRelationship();
    addMember(deleted, mara);
    softDelete(project, "tblRelationship", deleted);

    RecordList<Relationship> found;
    Relationship::retainRelationshipsOfTypeForEntityUUIDIntoItems(story, type, mara, found);
    // Of the three relationships, the one with the deleted membership and the deleted one itself
    // are both left out.
    EXPECT_EQ(uuidsOf(found), QStringList{twice});
    records<Relationship>(story).release(found, false);
    EXPECT_TRUE(Relationship::anyRelationshipsForEntityUUID(story, mara));
    // This character has no membership yet.
    EXPECT_FALSE(Relationship::anyRelationshipsForEntityUUID(story, ivo));

    // One of the two characters is already a member and the other is not, so somebody is still
    // free to join.
    EXPECT_TRUE(Relationship::anyCharactersNotMembersOfRelationshipUUID(story, twice));
    addMember(twice, ivo);
    // Now both are members, and the double entry of the first must not upset the result.
    EXPECT_FALSE(Relationship::anyCharactersNotMembersOfRelationshipUUID(story, twice));
    // Both characters are free here, one because the membership was deleted and the other because
    // there never was one.
    EXPECT_TRUE(Relationship::anyCharactersNotMembersOfRelationshipUUID(story, removedMember));
    // The project has no locations and no things, so there is nobody to offer, whatever the
    // memberships are.
    EXPECT_FALSE(Relationship::anySceneLocationsNotMembersOfRelationshipUUID(story, twice));
    EXPECT_FALSE(Relationship::anyThingsNotMembersOfRelationshipUUID(story, twice));

    const std::shared_ptr<RelationshipMember> member =
        RelationshipMember::getRelationshipMemberForRelationshipUUIDEntityUUID(story, twice, ivo);
    ASSERT_TRUE(member);
    EXPECT_EQ(member->entityUUID(), ivo);
    // The row exists but is deleted, so the lookup gives null and not the old membership.
    EXPECT_FALSE(
        RelationshipMember::getRelationshipMemberForRelationshipUUIDEntityUUID(story, removedMember,
                                                                               mara));
}

// Member searches: character members, then locations, then things; a member
// whose entity, relationship or own row is deleted is no hit; a member without
// an entity is found by its description only.
TEST(StoryWorldQueries, MemberSearchesListCharactersThenLocationsThenThings)
{
    // The hits carry the relationship as main object and the member as sub-object.
    ProjectFixture project;
    Story &story = *project.story;
    const QString rel = addRow<Relationship>(story, [](Relationship &) {});
    const QString deletedRel = addRow<Relationship>(story, [](Relationship &) {});
    softDelete(project, "tblRelationship", deletedRel);
    const QString thing = addRow<Thing>(story, [](Thing &t) { t.setTitle("Red lantern"); });
    const QString place =
        addRow<SceneLocation>(story, [](SceneLocation &l) { l.setTitle("Red pier"); });
    // The thing, the location and the character all have "red" in their names, so one term finds a
    // member of every kind.
    const QString person = addCharacter(story, QString(), 1, "Red");
    const QString gonePerson = addCharacter(story, QString(), 2, "Red Ghost");
    softDelete(project, "tblCharacter", gonePerson);
    const auto addMember = [&](const QString &r, qint64 type, const QString &entity,
                               const QString &description = QString()) {
        return addRow<RelationshipMember>(story, [&](RelationshipMember &m) {
            m.setRelationshipUUID(r);
            m.setEntityType(type);
            m.setEntityUUID(entity);
            m.setDescription(description);
        });
    };
    // Added in the reverse of the expected order, so the order of the hits cannot come from the
    // order of the rows.
    const QString thingMember = addMember(rel, 3, thing);
    const QString placeMember = addMember(rel, 2, place);
    const QString personMember = addMember(rel, 1, person);
    // Four members that the search by name must pass over: the first has a deleted character, the
    // second a deleted relationship, the third is deleted itself, and the last names no entity.
    addMember(rel, 1, gonePerson);
    addMember(deletedRel, 1, person);
    softDelete(project, "tblRelationshipMember", addMember(rel, 1, person, "red herring"));
    // Has "red" in its description but no name to search, which keeps the two searches apart.
    const QString empty = addMember(rel, 1, QString(), "red herring");

    const SearchResults byName =
        RelationshipMember::searchRelationshipMember(story, 46, "red", 200, false, &story);
    QStringList subObjects;
    for (const SearchResultObject &hit : byName) {
        EXPECT_EQ(hit.mainObject->uuid(), rel);
        subObjects << hit.subObject->uuid();
    }
    // Three hits out of seven members, characters first, then locations, then things.
    EXPECT_EQ(subObjects, QStringList({personMember, placeMember, thingMember}));

    const SearchResults byDescription =
        RelationshipMember::searchRelationshipMemberDescription(story, 47, "herring", 7, true,
                                                                &story);
    // The deleted member has the same description, so a second hit would mean that its flag was
    // ignored.
    ASSERT_EQ(byDescription.size(), 1u);
    EXPECT_EQ(byDescription[0].subObject->uuid(), empty);
    EXPECT_EQ(byDescription[0].searchField, 47);
}

// No scene card row exists for the key "card"; the link rows alone decide what is offered.
TEST(StoryWorldQueries, ObjectsNotYetInASceneLeaveOutLiveLinksOnly)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString linked = addRow<Thing>(story, [](Thing &) {});
    const QString unlinked = addRow<Thing>(story, [](Thing &) {});
    const QString relinkable = addRow<Thing>(story, [](Thing &) {});
    const auto link = [&](const QString &thing) {
        return addRow<SceneCardThing>(story, [&](SceneCardThing &l) {
            l.setSceneCardUUID("card");
            l.setThingUUID(thing);
        });
    };
    link(linked);
    // Linked once and then unlinked, so it must be offered again, just like the thing that had no
    // link.
    softDelete(project, "tblSceneCardThing", link(relinkable));

    RecordList<Thing> offered;
    Thing::retainThingsNotLinkedToSceneCardUUIDIntoItems(story, "card", offered);
    // The query sets no order, so both sides are sorted.
    EXPECT_EQ(sortedUuidsOf(offered), sorted({unlinked, relinkable}));
    records<Thing>(story).release(offered, false);

    offered.clear();
    // No link names an empty card key, so all three things are offered, the linked one included.
    Thing::retainThingsNotLinkedToSceneCardUUIDIntoItems(story, QString(), offered);
    EXPECT_EQ(offered.size(), 3u);
    records<Thing>(story).release(offered, false);

    // Characters have links of their own kind, so the thing linked to this card does not keep a
    // character from being offered.
    const QString mara = addCharacter(story, QString(), 1, "Mara");
    RecordList<Character> characters;
    Character::retainCharactersNotLinkedToSceneCardUUIDIntoItems(story, "card", characters);
    EXPECT_EQ(uuidsOf(characters), QStringList{mara});
    records<Character>(story).release(characters, false);
}

// A new character of the first type would get 2, which moves the later type from 2 and 3 to 3 and
// 4. The second of these moves is made to fail.
TEST(StoryWorldQueries, AFailedRenumberingWritesNothingAndReloadsTheRecords)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString first = addType(story, 1);
    const QString later = addType(story, 2);
    addCharacter(story, first, 1);
    const QString moved = addCharacter(story, later, 2);
    const QString refused = addCharacter(story, later, 3);
    // Held so that the record in memory can be checked after the failure, not just the row in the
    // file.
    Retained<Character> held = records<Character>(story).retainForUUID(moved);
    // Refuses one character and lets the other through, so the first can already carry its new
    // number when the renumbering fails.
    ASSERT_TRUE(project.database.exec("CREATE TRIGGER refuse BEFORE UPDATE ON tblCharacter "
                                      "WHEN NEW.CharacterUUID = '"
                                      + refused
                                      + "' "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    // No number at all, which a caller can tell from every valid answer, including the 1 given
    // when there is no live type.
    EXPECT_EQ(Character::sortOrderForNewCharacterOfType(story, first, context), std::nullopt);
    EXPECT_TRUE(undo.isEmpty());
    // The held record must show 2 again and not the 3 it was to get; the query below checks the
    // same for the row.
    EXPECT_EQ(held->sortOrder(), 2);
    EXPECT_EQ(project.count("SELECT SortOrder FROM tblCharacter WHERE CharacterUUID = '" + moved
                            + "'"),
              2);
    records<Character>(story).release(held, false);
}

namespace {

// -1, 1 and 0 of a comparator for the values low/high of one field.
template <class T, class Set, class Compare>
void expectThreeWayOrder(Set set, const QString &low, const QString &high, Compare compare)
{
    // Built without a story or a row: the comparators look at the fields of the two records and at
    // nothing else.
    T a, b;
    set(a, low);
    set(b, high);
    EXPECT_EQ(compare(a, b), -1);
    // Swapping the arguments must flip the sign, otherwise a sort would get contradictory answers.
    EXPECT_EQ(compare(b, a), 1);
    set(b, low);
    EXPECT_EQ(compare(a, b), 0);
}

// Takes text so that numbers and titles can go through the same helper. The value must be a number
// in text form, since toLongLong turns anything else into 0.
template <class T>
void setSortOrder(T &record, const QString &value)
{
    record.setSortOrder(value.toLongLong());
}

} // namespace

// The lists of the story world sort with these: sort orders ascending, equal
// numbers the same; location titles ignoring the case of their letters.
TEST(StoryWorldQueries, ComparatorsOrderAscendingAndCallEqualKeysTheSame)
{
    // Chosen because 2 is below 10 as a number while "10" is below "2" as text, so a comparator
    // that worked on text would fail.
    expectThreeWayOrder<SceneLocation>(setSortOrder<SceneLocation>, "2", "10",
                                       [](const SceneLocation &a, const SceneLocation &b) {
                                           return a.sortSceneLocationsBySortOrder(b);
                                       });
    expectThreeWayOrder<Thing>(setSortOrder<Thing>, "2", "10", [](const Thing &a, const Thing &b) {
        return a.sortThingsBySortOrder(b);
    });
    expectThreeWayOrder<Relationship>(setSortOrder<Relationship>, "2", "10",
                                      [](const Relationship &a, const Relationship &b) {
                                          return a.sortRelationshipsBySortOrder(b);
                                      });
    expectThreeWayOrder<RelationshipMember>(
        setSortOrder<RelationshipMember>, "2", "10",
        [](const RelationshipMember &a, const RelationshipMember &b) {
            return a.sortRelationshipMembersBySortOrder(b);
        });
    expectThreeWayOrder<RelationshipMemberConflict>(
        setSortOrder<RelationshipMemberConflict>, "2", "10",
        [](const RelationshipMemberConflict &a, const RelationshipMemberConflict &b) {
            return a.sortRelationshipMemberConflictsBySortOrder(b);
        });

    const auto byTitle = [](const SceneLocation &a, const SceneLocation &b) {
        return a.sortSceneLocationsByTitle(b);
    };
    const auto setTitle = [](SceneLocation &l, const QString &title) { l.setTitle(title); };
    // "apple" before "Barn" only when case is ignored ('a' is above 'B').
    expectThreeWayOrder<SceneLocation>(setTitle, "apple", "Barn", byTitle);
    // Titles that differ in case alone must compare as equal, not merely stand next to each other.
    SceneLocation lower, upper;
    lower.setTitle("harbour");
    upper.setTitle("HARBOUR");
    EXPECT_EQ(byTitle(lower, upper), 0);
}

// A deleted membership is no membership: not for the entity's relationships,
// not for the entities still free to join.
TEST(StoryWorldQueries, ADeletedMembershipLeavesTheEntityFreeAndOutsideTheRelationship)
{
    // The first character has two memberships that do not count, one deleted and one in a deleted
    // relationship; the second has a live one.
    ProjectFixture project;
    Story &story = *project.story;
    const QString rel = addRow<Relationship>(story, [](Relationship &) {});
    const QString deletedRel = addRow<Relationship>(story, [](Relationship &) {});
    softDelete(project, "tblRelationship", deletedRel);
    const QString mara = addCharacter(story, QString(), 1, "Mara");
    const QString ivo = addCharacter(story, QString(), 2, "Ivo");
    const auto addMember = [&](const QString &r, const QString &entity) {
        return addRow<RelationshipMember>(story, [&](RelationshipMember &m) {
            m.setRelationshipUUID(r);
            m.setEntityType(1);
            m.setEntityUUID(entity);
        });
    };
    addMember(rel, ivo);
    softDelete(project, "tblRelationshipMember", addMember(rel, mara));
    addMember(deletedRel, mara);

    // Both rows still name this character, so the query has to test the member's flag and the
    // relationship's.
    EXPECT_FALSE(Relationship::anyRelationshipsForEntityUUID(story, mara));
    EXPECT_TRUE(Relationship::anyRelationshipsForEntityUUID(story, ivo));
    EXPECT_TRUE(Relationship::anyCharactersNotMembersOfRelationshipUUID(story, rel));
    // A new live row beside the deleted one for the same pair: the live row decides, and nobody is
    // left to offer.
    addMember(rel, mara);
    EXPECT_FALSE(Relationship::anyCharactersNotMembersOfRelationshipUUID(story, rel));
}

// The rule for things, applied to relationships, with a link to another card added.
TEST(StoryWorldQueries, RelationshipsNotYetInASceneLeaveOutLiveLinksOnly)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString linked = addRow<Relationship>(story, [](Relationship &) {});
    const QString unlinked = addRow<Relationship>(story, [](Relationship &) {});
    const QString relinkable = addRow<Relationship>(story, [](Relationship &) {});
    const auto link = [&](const QString &card, const QString &relationship) {
        return addRow<SceneCardRelationship>(story, [&](SceneCardRelationship &l) {
            l.setSceneCardUUID(card);
            l.setRelationshipUUID(relationship);
        });
    };
    link("card", linked);
    // Linked, but to a different card, so it must still be offered for this one. A filter on any
    // link at all would drop it.
    link("other card", unlinked);
    softDelete(project, "tblSceneCardRelationship", link("card", relinkable));

    RecordList<Relationship> offered;
    Relationship::retainRelationshipsNotLinkedToSceneCardUUIDIntoItems(story, "card", offered);
    EXPECT_EQ(sortedUuidsOf(offered), sorted({unlinked, relinkable}));
    records<Relationship>(story).release(offered, false);
}

TEST(StoryWorldQueries, AMembersConflictsAreItsLiveOnesOnly)
{
    // The member keys here belong to no member row; the conflicts are matched by key alone.
    ProjectFixture project;
    Story &story = *project.story;
    const auto conflict = [&](const QString &member) {
        return addRow<RelationshipMemberConflict>(story, [&](RelationshipMemberConflict &c) {
            c.setRelationshipMemberUUID(member);
        });
    };
    const QString first = conflict("member");
    const QString second = conflict("member");     // both texts empty: listed all the same
    // Same member but deleted, so it must not be listed with the two above.
    softDelete(project, "tblRelationshipMemberConflict", conflict("member"));
    conflict("other member");

    RecordList<RelationshipMemberConflict> conflicts;
    RelationshipMemberConflict::retainRelationshipMemberConflictsForRelationshipMemberUUIDIntoItems(
        story, "member", conflicts);
    EXPECT_EQ(sortedUuidsOf(conflicts), sorted({first, second}));
    records<RelationshipMemberConflict>(story).release(conflicts, false);

    // The list from the query before is passed in again, so an old entry left in it would also
    // fail the check.
    RelationshipMemberConflict::retainRelationshipMemberConflictsForRelationshipMemberUUIDIntoItems(
        story, "no member", conflicts);
    EXPECT_TRUE(conflicts.empty());
}

// Relationships listed by type and in the typed order (no type counting as a
// type of SortOrder 0), and the members of one relationship.
TEST(StoryWorldQueries, RelationshipsByTypeInTypedOrderAndTheMembersOfOne)
{
    ProjectFixture project;
    Story &story = *project.story;
    const auto type = [&](qint64 sortOrder) {
        return addRow<RelationshipType>(story,
                                        [&](RelationshipType &t) { t.setSortOrder(sortOrder); });
    };
    const QString early = type(1);
    const QString late = type(2);
    const auto relationship = [&](const QString &typeUUID, qint64 sortOrder) {
        return addRow<Relationship>(story, [&](Relationship &r) {
            r.setRelationshipTypeUUID(typeUUID);
            r.setSortOrder(sortOrder);
        });
    };
    // The numbers run against the types: 1 in the last type, 5 in the first and 9 without a type.
    const QString ofLate = relationship(late, 1);
    const QString ofEarly = relationship(early, 5);
    const QString untyped = relationship(QString(), 9);
    // Has the right type and a lower number than the live one, so it would come first if its flag
    // were ignored.
    softDelete(project, "tblRelationship", relationship(early, 2));

    RecordList<Relationship> found;
    Relationship::retainRelationshipsOfTypeUUIDIntoItems(story, early, found);
    EXPECT_EQ(uuidsOf(found), QStringList{ofEarly});
    records<Relationship>(story).release(found, false);

    RecordList<Relationship> all;
    records<Relationship>(story).retainAll(all);
    Relationship::sortByRelationshipTypeThenSortOrder(all);
    // As pairs of type order and own number this is (0,9), (1,5), (2,1).
    EXPECT_EQ(uuidsOf(all), QStringList({untyped, ofEarly, ofLate}));
    // 5 comes before 1 here, because the types are compared first; the line below shows the
    // reverse against the untyped one.
    EXPECT_EQ(all[1]->sortRelationshipsByRelationshipTypeThenSortOrder(*all[2]), -1);
    EXPECT_EQ(all[2]->sortRelationshipsByRelationshipTypeThenSortOrder(*all[0]), 1);
    records<Relationship>(story).release(all, false);

    const auto member = [&](const QString &rel) {
        // These members name no entity and are still listed, as the query goes by the
        // relationship.
        return addRow<RelationshipMember>(story,
                                          [&](RelationshipMember &m) { m.setRelationshipUUID(rel); });
    };
    const QString first = member(ofEarly);
    const QString second = member(ofEarly);
    softDelete(project, "tblRelationshipMember", member(ofEarly));
    member(ofLate);
    RecordList<RelationshipMember> members;
    RelationshipMember::retainRelationshipMembersForRelationshipUUIDIntoItems(story, ofEarly,
                                                                              members);
    EXPECT_EQ(sortedUuidsOf(members), sorted({first, second}));
    records<RelationshipMember>(story).release(members, false);
    // The untyped relationship has no members, so the list must come back empty even though it was
    // used just before.
    RelationshipMember::retainRelationshipMembersForRelationshipUUIDIntoItems(story, untyped,
                                                                              members);
    EXPECT_TRUE(members.empty());
}
