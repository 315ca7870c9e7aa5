#pragma once

#include "views/fullviews/VisitedObjects.h"

#include <functional>
#include <vector>

class Story;

// The full-view history of one project window, kept in the story it shows
// (VisitedObjectStack): its entries, and the push and pop of its full views.
namespace VisitedHistory {

// The entries, oldest first; none without a project.
std::vector<VisitedItem> items(Story *project, Story *shown);
// What the full views read and write of the history of the window's stories.
VisitedObjects of(std::function<Story *()> project, std::function<Story *()> shown);

} // namespace VisitedHistory
