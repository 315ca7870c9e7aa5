/*
 * Orders, looks up, numbers and searches the rows of tblCharacter. The methods keep no state of
 * their own: each lookup takes the Story to read from and hands the work to shared templates and
 * query helpers, giving them this table's description, columns and type record. The two
 * comparisons work on loaded records, and the list sort is built on the second of them. Finding a
 * SortOrder for a new character is the one step here that can also write, so it alone takes a
 * ChangeContext.
 */
#include "Character.h"

#include "core/RecordQueries.h"
#include "records/picklists/CharacterType.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/world/WorldQueries.h"

int Character::sortCharactersBySortOrder(const Character &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

int Character::sortCharactersByCharacterTypeThenSortOrder(const Character &other) const
{
    // The type's SortOrder decides before the character's own is looked at: a character numbered 7
    // in a type numbered 1 comes before one numbered 3 in a type numbered 2. Each side passes its
    // own type key, as the two may differ.
    return WorldQueries::compareByTypeThenSortOrder<CharacterType>(*this, characterTypeUUID(),
                                                                   other,
                                                                   other.characterTypeUUID());
}

void Character::sortByCharacterTypeThenSortOrder(RecordList<Character> &list)
{
    // The lambda hands back the three-way result (-1, 0 or 1), not a less-than bool as std::sort
    // would want.
    WorldQueries::sortByComparator(list, [](const Character &a, const Character &b) {
        return a.sortCharactersByCharacterTypeThenSortOrder(b);
    });
}

bool Character::retainCharactersOfTypeIntoItems(Story &story, const QString &characterTypeUUID,
                                                RecordList<Character> &items)
{
    return RecordQueries::retainWhere<Character>(story, items, Col::CharacterTypeUUID,
                                                 characterTypeUUID);
}

bool Character::characterNameExistsExceptForCharacterUUID(Story &story, const QString &name,
                                                          const QString &characterUUID)
{
    // The last argument leaves one key out of the search, so a character being edited does not
    // clash with its own stored name. If A is "Ann", asking for "ann" except A is true only when
    // another live character has that name.
    return WorldQueries::firstLiveKeyWithTextIgnoringCase(story, staticTableInfo(),
                                                          QStringLiteral("CharacterName"), name,
                                                          characterUUID)
        .has_value();
}

bool Character::characterNumberExistsExceptForCharacterUUID(Story &story, const QString &number,
                                                            const QString &characterUUID)
{
    return WorldQueries::firstLiveKeyWithTextIgnoringCase(story, staticTableInfo(),
                                                          QStringLiteral("CharacterNumber"), number,
                                                          characterUUID)
        .has_value();
}

Retained<Character> Character::retainCharacterWithName(Story &story, const QString &name)
{
    // No key is left out here, so every live character can match.
    const std::optional<QString> uuid =
        WorldQueries::firstLiveKeyWithTextIgnoringCase(story, staticTableInfo(),
                                                       QStringLiteral("CharacterName"), name);
    // The key is looked up first and the record is then retained through the accessor. The
    // optional has to be tested before it is dereferenced, since no match leaves it without a key.
    return uuid ? records<Character>(story).retainForUUID(*uuid) : Retained<Character>();
}

qint64 Character::maxSortOrderForCharacterOfCharacterTypeUUID(Story &story,
                                                              const QString &characterTypeUUID)
{
    return WorldQueries::maxLiveSortOrderWhere(story, staticTableInfo(),
                                               QStringLiteral("CharacterTypeUUID"),
                                               characterTypeUUID);
}

std::optional<qint64> Character::sortOrderForNewCharacterOfType(Story &story,
                                                                const QString &characterTypeUUID,
                                                                ChangeContext &context)
{
    // Not a plain read: with 1 and 2 in the first type and 3 in the second, a newcomer to the
    // first type must land ahead of the 3, so later rows are renumbered and saved during this
    // call.
    return WorldQueries::sortOrderForNewOfType<Character, CharacterType>(
        story, characterTypeUUID, Col::CharacterTypeUUID, context);
}

bool Character::retainCharactersNotLinkedToSceneCardUUIDIntoItems(Story &story,
                                                                  const QString &sceneCardUUID,
                                                                  RecordList<Character> &items)
{
    // The second template argument is the link record, and the column is the one in the link table
    // that names the character, not a column of tblCharacter.
    return WorldQueries::retainNotLinkedToSceneCard<Character, SceneCardCharacter>(
        story, sceneCardUUID, SceneCardCharacter::Col::CharacterUUID, items);
}

bool Character::anyCharacters(Story &story)
{
    return WorldQueries::anyLiveRows(story, staticTableInfo());
}

SearchResults Character::searchCharacterField(Story &story, qint32 searchField,
                                              const QString &fieldName, const QString &criteria,
                                              qint32, bool, Story *resultStory, bool *ok)
{
    return WorldQueries::searchField<Character>(story, searchField, fieldName, criteria,
                                                resultStory, ok);
}
