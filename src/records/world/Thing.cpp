/*
 * Binds the shared story-world queries to the thing table: title test, sort order, existence,
 * field search and the things a scene card does not use yet. Each call reads the database afresh
 * and keeps no state here.
 */
#include "Thing.h"

#include "core/RecordQueries.h"
#include "records/scenes/SceneCardThing.h"
#include "records/world/WorldQueries.h"

int Thing::sortThingsBySortOrder(const Thing &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool Thing::thingTitleExistsExceptForThingUUID(Story &story, const QString &title,
                                               const QString &thingUUID)
{
    return WorldQueries::firstLiveKeyWithTextIgnoringCase(story, staticTableInfo(),
                                                          QStringLiteral("Title"), title, thingUUID)
        .has_value();
}

bool Thing::retainThingsNotLinkedToSceneCardUUIDIntoItems(Story &story,
                                                          const QString &sceneCardUUID,
                                                          RecordList<Thing> &items)
{
    // The link column is the one compared with the things' own keys. Since only live links count,
    // a thing whose link to the card was soft-deleted is listed again.
    return WorldQueries::retainNotLinkedToSceneCard<Thing, SceneCardThing>(
        story, sceneCardUUID, SceneCardThing::Col::ThingUUID, items);
}

qint64 Thing::maxSortOrderForThing(Story &story)
{
    return RecordQueries::maxSortOrder<Thing>(story);
}

bool Thing::anyThings(Story &story)
{
    return WorldQueries::anyLiveRows(story, staticTableInfo());
}

SearchResults Thing::searchThingField(Story &story, qint32 searchField, const QString &fieldName,
                                      const QString &criteria, qint32, bool, Story *resultStory, bool *ok)
{
    // The two unnamed parameters are not passed on, so they cannot affect the hits.
    return WorldQueries::searchField<Thing>(story, searchField, fieldName, criteria, resultStory, ok);
}
