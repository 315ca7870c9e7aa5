#include "Thing.h"

#include "records/RecordQueries.h"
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

void Thing::retainThingsNotLinkedToSceneCardUUIDIntoItems(Story &story,
                                                          const QString &sceneCardUUID,
                                                          RecordList<Thing> &items)
{
    WorldQueries::retainNotLinkedToSceneCard(story, sceneCardUUID,
                                             SceneCardThing::staticTableInfo(),
                                             QStringLiteral("ThingUUID"), items);
}

qint64 Thing::maxSortOrderForThing(Story &story)
{
    return RecordQueries::maxSortOrder(story, staticTableInfo());
}

bool Thing::anyThings(Story &story)
{
    return WorldQueries::anyLiveRows(story, staticTableInfo());
}

SearchResults Thing::searchThingField(Story &story, qint32 searchField, const QString &fieldName,
                                      const QString &criteria, qint32, bool, Story *resultStory)
{
    return WorldQueries::searchField<Thing>(story, searchField, fieldName, criteria, resultStory);
}
