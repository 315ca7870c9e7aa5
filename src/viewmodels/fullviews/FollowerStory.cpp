/*
 * Finds a story by key in another session's project; the project itself comes back in a shared_ptr
 * without ownership, which must not outlive it.
 */
#include "viewmodels/fullviews/FollowerStory.h"

#include "core/Story.h"
#include "records/project/StoryGroup.h"
#include "session/ProjectSession.h"

std::shared_ptr<Story> sameStoryOn(ProjectSession &session, const Story &shown)
{
    Story &project = session.project();
    if (shown.uuid() == project.uuid())
        return std::shared_ptr<Story>(std::shared_ptr<Story>(), &project);
    return StoryGroup::getStoryForUUID(project, shown.uuid());
}
