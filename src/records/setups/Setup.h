#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/ColumnUpdate.h"
#include "records/SearchResultObject.h"

class Story;

// A row of tblSetup: a set-up of a story, paired with the pay-off that answers
// it through its PayoffUUID. Its queries run on the project's story; every
// retaining query lists live rows only, each once, in no defined order.
class Setup final : public ColumnUpdatable<SetupRecord>
{
public:
    // -1, 0 or 1 as this SortOrder is below, equal to or above the other's.
    int sortSetupsBySortOrder(const Setup &other) const;

    static bool retainSetupsForStoryUUIDIntoItems(Story &story, const QString &storyUUID,
                                                  RecordList<Setup> &items);
    // The story's set-ups without a pay-off: an empty PayoffUUID, or one that
    // names no live pay-off (the key is kept, so undoing the pay-off's delete
    // pairs them again).
    static bool retainSetupsWithNoPayoffIntoItemsInStoryUUID(Story &story, RecordList<Setup> &items,
                                                             const QString &storyUUID);
    // The same over every story of the file.
    static bool retainSetupsWithNoPayoffIntoItems(Story &story, RecordList<Setup> &items);
    // The set-ups named by a live link to the character, location, thing or
    // relationship; any story.
    static bool retainSetupsForSetupEntityUUIDIntoItems(Story &story, const QString &entityUUID,
                                                        RecordList<Setup> &items);
    // The story's set-ups that no live card link of the board entity names.
    static bool retainSetupsNotLinkedToBoardEntityInStoryUUIDIntoItems(
        Story &story, const QString &boardEntityUUID, const QString &storyUUID,
        RecordList<Setup> &items);
    static bool anySetupsForStoryUUID(Story &story, const QString &storyUUID);
    // One above the highest SortOrder of thisStory's live set-ups (negatives
    // count as 0), read through currentStory, the project object.
    static qint64 sortOrderForNewSetupInCurrentStoryThisStory(Story &currentStory,
                                                              Story &thisStory);

    // Soft-deletes the set-up with its entity notes, tracking entries (with the
    // card entries linked to them), board cards and entity links under one
    // delete group, in one transaction. Its facts, attachment links, card links
    // and pay-off stay. False, nothing changed, when a step failed or the key is empty.
    static bool deleteSetup(Story &story, const QString &uuid, const QString &deleteGroupUUID,
                            ChangeContext &context);

    // Hits on the Title or Description (fieldName) of live set-ups of every
    // story, with the set-up as main object. matching and matchCase do not
    // change the search (letters in any case, SearchCondition).
    // *ok: false (logged) when the rows could not be read; the hits read until
    // then are answered.
    static SearchResults searchSetupFieldFieldName(Story &story, int searchField,
                                                   const QString &fieldName,
                                                   const QString &criteria, int matching,
                                                   bool matchCase, Story &searched, bool *ok = nullptr);

    // Whether a live entity of the kind is not named by a live link of the set-up.
    static bool anyCharactersNotEntityForSetupUUID(Story &story, const QString &setupUUID);
    static bool anySceneLocationsNotEntityForSetupUUID(Story &story, const QString &setupUUID);
    static bool anyThingsNotEntityForSetupUUID(Story &story, const QString &setupUUID);
    static bool anyRelationshipsNotEntityForSetupUUID(Story &story, const QString &setupUUID);
};
