/*
 * Answers questions about the scene locations of a story by passing the location table and the
 * right column to the shared query helpers. Title tests read the rows and compare in code, the
 * sort order and existence checks reduce the table to one value, and the field search builds hits.
 * No state is kept between calls.
 */
#include "SceneLocation.h"

#include "core/RecordQueries.h"
#include "records/world/WorldQueries.h"

int SceneLocation::sortSceneLocationsBySortOrder(const SceneLocation &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

int SceneLocation::sortSceneLocationsByTitle(const SceneLocation &other) const
{
    return MasterOrdering::compareTitles(title(), other.title());
}

bool SceneLocation::sceneLocationTitleExistsExceptForSceneLocationUUID(
    Story &story, const QString &title, const QString &sceneLocationUUID)
{
    // Leaving out the given key lets a location keep its own title: if A is titled "Harbour",
    // asking for "harbour" except A does not count A, while asking except B finds it.
    return WorldQueries::firstLiveKeyWithTextIgnoringCase(story, staticTableInfo(),
                                                          QStringLiteral("Title"), title,
                                                          sceneLocationUUID)
        .has_value();
}

qint64 SceneLocation::maxSortOrderForSceneLocation(Story &story)
{
    return RecordQueries::maxSortOrder<SceneLocation>(story);
}

bool SceneLocation::anySceneLocations(Story &story)
{
    return WorldQueries::anyLiveRows(story, staticTableInfo());
}

Retained<SceneLocation> SceneLocation::retainSceneLocationForTitle(Story &story,
                                                                          const QString &title)
{
    const std::optional<QString> uuid =
        WorldQueries::firstLiveKeyWithTextIgnoringCase(story, staticTableInfo(),
                                                       QStringLiteral("Title"), title);
    // The lookup yields a key only, so the record is loaded in a second step. When several
    // locations share the title, the first row read wins.
    return uuid ? records<SceneLocation>(story).retainForUUID(*uuid) : Retained<SceneLocation>();
}

SearchResults SceneLocation::searchSceneLocationField(Story &story, qint32 searchField,
                                                      const QString &fieldName,
                                                      const QString &criteria, qint32, bool,
                                                      Story *resultStory, bool *ok)
{
    return WorldQueries::searchField<SceneLocation>(story, searchField, fieldName, criteria,
                                                    resultStory, ok);
}
