/*
 * Compares the key with the project object first, which leaves held empty; any other story is
 * retained through held, and story points into it.
 */
#include "viewmodels/fullviews/StoryOnSession.h"

#include "session/ProjectSession.h"

StoryOnSession StoryOnSession::find(ProjectSession &session, const QString &storyUUID)
{
    StoryOnSession found;
    Story &project = session.project();
    if (storyUUID == project.uuid()) {
        found.story = &project;
        return found;
    }
    found.held = records<Story>(project).retainForUUID(storyUUID);
    found.story = found.held.get();
    return found;
}
