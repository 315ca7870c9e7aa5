#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/ColumnUpdate.h"
#include "records/SearchResultObject.h"

#include <optional>

class Story;

// A row of tblCharacter: one character of the project. Characters are listed
// by the SortOrder of their type, then by their own SortOrder, which runs on
// across the types in type order. The queries take every live character of
// the file, whichever story added it.
class Character final : public ColumnUpdatable<CharacterRecord>
{
public:
    // -1, 0 or 1 by SortOrder alone.
    int sortCharactersBySortOrder(const Character &other) const;
    // -1, 0 or 1 by the SortOrder of the types (no type counts as 0), then by
    // SortOrder: the order in which characters are listed.
    int sortCharactersByCharacterTypeThenSortOrder(const Character &other) const;
    // Sorts a list in that order; ties by key, so the order is always the same.
    static void sortByCharacterTypeThenSortOrder(RecordList<Character> &list);

    // The live characters of a type, in no set order; false when the
    // rows could not be read.
    static bool retainCharactersOfTypeIntoItems(Story &story, const QString &characterTypeUUID,
                                                RecordList<Character> &items);
    // Whether a live character other than characterUUID has the name or number,
    // compared without regard to case. No when the rows cannot be read.
    static bool characterNameExistsExceptForCharacterUUID(Story &story, const QString &name,
                                                          const QString &characterUUID);
    static bool characterNumberExistsExceptForCharacterUUID(Story &story, const QString &number,
                                                            const QString &characterUUID);
    // The live character with the name, compared without regard to case, with
    // held by the handed-back handle; empty when there is none.
    static Retained<Character> retainCharacterWithName(Story &story, const QString &name);
    // The highest SortOrder among the live characters of the type; 0 for none.
    static qint64 maxSortOrderForCharacterOfCharacterTypeUUID(Story &story,
                                                              const QString &characterTypeUUID);
    // The SortOrder for a new character of the type; the characters of every
    // later type are renumbered after it and saved with the context, in one
    // transaction. 1 for an empty type UUID or one that is no live type.
    // std::nullopt, with nothing written, when a save failed.
    static std::optional<qint64> sortOrderForNewCharacterOfType(Story &story,
                                                                const QString &characterTypeUUID,
                                                                ChangeContext &context);
    // The live characters that the scene card has no live link to; false when the
    // rows could not be read.
    static bool retainCharactersNotLinkedToSceneCardUUIDIntoItems(Story &story,
                                                                  const QString &sceneCardUUID,
                                                                  RecordList<Character> &items);
    static bool anyCharacters(Story &story);

    // The live characters whose column fieldName matches the criteria, each a
    // hit with searchField and the character as main object. fieldName must be
    // a text column of tblCharacter; any other name gives no hits. matching
    // and matchCase do not change the search: the match ignores
    // the case of every letter (SearchCondition).
    // *ok: false (logged) when the rows could not be read; the hits read until
    // then are answered.
    static SearchResults searchCharacterField(Story &story, qint32 searchField,
                                              const QString &fieldName, const QString &criteria,
                                              qint32 matching, bool matchCase, Story *resultStory, bool *ok = nullptr);

    // Soft-deletes the character and every live row that names it: its notes,
    // attachment links, facts, tracking entries, board entities, relationship
    // memberships, set-up and pay-off links and scene links, all under
    // deleteGroupUUID with the context, in one transaction. False, with
    // nothing written, for an empty key or one of no live character and when
    // a step failed.
    static bool deleteCharacter(Story &story, const QString &characterUUID,
                                const QString &deleteGroupUUID, ChangeContext &context);
};
