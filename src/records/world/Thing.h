#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/ColumnUpdate.h"
#include "records/SearchResultObject.h"

class Story;

// A row of tblThing: an object of the story world, listed in the order the
// writer sets. The queries take every live thing of the file.
class Thing final : public ColumnUpdatable<ThingRecord>
{
public:
    // -1, 0 or 1 by SortOrder alone.
    int sortThingsBySortOrder(const Thing &other) const;

    // Whether a live thing other than thingUUID has the title, compared
    // without regard to case. No when the rows cannot be read.
    static bool thingTitleExistsExceptForThingUUID(Story &story, const QString &title,
                                                   const QString &thingUUID);
    // The live things that the scene card has no live link to; false when the
    // rows could not be read.
    static bool retainThingsNotLinkedToSceneCardUUIDIntoItems(Story &story,
                                                              const QString &sceneCardUUID,
                                                              RecordList<Thing> &items);
    // The highest SortOrder of the live things; 0 for none.
    static qint64 maxSortOrderForThing(Story &story);
    static bool anyThings(Story &story);
    // The live things whose column fieldName (a text column of tblThing,
    // checked) matches the criteria; see Character::searchCharacterField.
    // *ok: false (logged) when the rows could not be read; the hits read until
    // then are answered.
    static SearchResults searchThingField(Story &story, qint32 searchField,
                                          const QString &fieldName, const QString &criteria,
                                          qint32 matching, bool matchCase, Story *resultStory, bool *ok = nullptr);

    // Soft-deletes the thing and every live row that names it (notes,
    // attachment links, facts, tracking entries, board entities, relationship
    // memberships, set-up and pay-off links, scene links) under
    // deleteGroupUUID, in one transaction. False, with nothing written, for an
    // empty key or one of no live thing and when a step failed.
    static bool deleteThing(Story &story, const QString &thingUUID, const QString &deleteGroupUUID,
                            ChangeContext &context);
};
