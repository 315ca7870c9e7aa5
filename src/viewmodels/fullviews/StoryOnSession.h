#pragma once

#include "core/RecordAccessor.h"
#include "core/Story.h"

#include <QString>

class ProjectSession;

// The story of a key as another session of the same file holds it: the
// project object itself, or a member story retained for as long as the
// answer is kept. story is nullptr when that session's project holds no such
// story.
struct StoryOnSession {
    Story *story = nullptr;
    Retained<Story> held;

    static StoryOnSession find(ProjectSession &session, const QString &storyUUID);
};
