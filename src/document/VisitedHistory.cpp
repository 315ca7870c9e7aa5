/*
 * Ties the visited-object stack to a window through two story getters, so the full views can list,
 * push and pop entries without holding a story.
 */
#include "document/VisitedHistory.h"

#include "core/Story.h"
#include "document/VisitedObjectStack.h"

namespace VisitedHistory {

std::vector<VisitedItem> items(Story *project, Story *shown)
{
    std::vector<VisitedItem> entries;
    if (!project || !shown)
        return entries;
    for (const VisitedObjectStack::Entry &entry : VisitedObjectStack::items(*project, *shown))
        entries.push_back({entry.objectType, entry.objectUUID});
    return entries;
}

VisitedObjects of(std::function<Story *()> project, std::function<Story *()> shown)
{
    VisitedObjects visited;
    // The getters run again at each call, so the list follows the window when it shows another
    // story.
    visited.items = [project, shown] { return items(project(), shown()); };
    visited.push = [project, shown](int objectType, const QString &uuid) {
        if (project() && shown())
            VisitedObjectStack::addEntity(*project(), *shown(), objectType, uuid);
    };
    visited.popLast = [project, shown] {
        if (project() && shown())
            VisitedObjectStack::removeLastItem(*project(), *shown());
    };
    return visited;
}

} // namespace VisitedHistory
