/*
 * Runs the closing inserts of a new project in order and stops at the first that fails. step()
 * wraps completeProject() with its own copy of the owner, so the callable does not depend on the
 * caller's object. File types 2 to 4 get a story group, every other value a beat sheet.
 */
#include "NewProjectCompletion.h"

#include "core/Story.h"
#include "master/MasterData.h"
#include "records/project/DefaultBeatSheet.h"
#include "records/project/Logline.h"
#include "records/project/StoryGroup.h"
#include "records/project/Writer.h"

namespace NewProjectCompletion {

bool completeProject(Story &project, MasterData &masterData, const Owner &owner)
{
    ChangeContext none;
    if (!owner.memberUUID.isEmpty()
        && !Writer::insertOwnerRow(project, owner.memberUUID, owner.firstName, owner.lastName,
                                   none))
        return false;
    if (!Logline::insertFirstLoglineForStoryUUID(project, project.storyUUID(), none))
        return false;
    switch (project.storyFileType()) {
    case 2:
    case 3:
    case 4: {
        bool read = true;
        const float zoom =
            masterData.masterSettingValueForKey(QStringLiteral("QMKDefaultZoomPercentage"), &read)
                .toFloat();
        // An empty text from the insertion counts as failure, and so does a zoom setting that
        // could not be read.
        return read
               && !StoryGroup::addStoryGroupForStoryMasterDataDefaultZoomPercentage(
                       project, masterData, zoom, none)
                       .isEmpty();
    }
    default:
        return DefaultBeatSheet::addToStory(project, project, masterData, none);
    }
}

std::function<bool(Story &, MasterData &)> step(const Owner &owner)
{
    return [owner](Story &project, MasterData &masterData) {
        return completeProject(project, masterData, owner);
    };
}

} // namespace NewProjectCompletion
