#pragma once

#include <memory>

class ProjectSession;
class Story;

// The story of shown's key in session's project, for a follower built again
// on another session of the same file: the project object itself (not owned)
// or its member story (held by the pointer); nullptr when the project has no
// such story.
std::shared_ptr<Story> sameStoryOn(ProjectSession &session, const Story &shown);
