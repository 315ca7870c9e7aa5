/*
 * Looks up the sort orders that the header's comparators and list sorts are built on, answering 0
 * where a record is not found.
 */
#include "BoardPlacement.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/project/StoryGroup.h"

namespace BoardPlacement {

qint64 sectionSortOrder(RecordOwner &owner, const QString &sectionUUID)
{
    const auto section = records<BeatBoardSection>(owner).getForUUID(sectionUUID);
    return section ? section->sortOrder() : 0;
}

std::pair<qint64, qint64> groupAndStorySortOrders(Story &story, const QString &storyUUID)
{
    const std::shared_ptr<Story> member = StoryGroup::getStoryForUUID(story, storyUUID);
    if (!member)
        return {0, 0};
    // A member whose group is missing keeps its own sort order and is ranked under group order 0.
    const auto group = records<StoryGroup>(story).getForUUID(member->storyGroupUUID());
    return {group ? group->sortOrder() : 0, member->sortOrder()};
}

std::pair<qint64, qint64> groupAndStorySortOrders(RecordOwner *owner, const QString &storyUUID)
{
    // The cast gives null both for a missing owner and for one that is not a Story, so either
    // yields 0, 0.
    Story *story = dynamic_cast<Story *>(owner);
    return story ? groupAndStorySortOrders(*story, storyUUID) : std::pair<qint64, qint64>{0, 0};
}

} // namespace BoardPlacement
