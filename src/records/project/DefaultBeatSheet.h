#pragma once

#include "core/ChangeContext.h"

#include <QString>

class MasterData;
class Story;

namespace DefaultBeatSheet {

// The master setting naming the default beat-sheet style of a project type
// (1 movie, 2 one-hour TV, 3 novel, 4 half-hour TV); "" for another type.
QString styleSettingKeyForProjectType(qint64 projectType);

// Gives story (the project object or a member story) a beat sheet of the
// default style of project's project type, through the beat-sheet family's
// add. The style is the first of the project's styles whose key the master
// setting names; none matching adds nothing, which is no failure. False when
// the styles or the setting cannot be read or the add failed.
bool addToStory(Story &project, Story &story, MasterData &masterData, ChangeContext &context);

} // namespace DefaultBeatSheet
