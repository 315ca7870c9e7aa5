#pragma once

#include "undo/UndoViewEffects.h"

#include <functional>
#include <vector>

// The project window's visited-object stack as the full views use it: read,
// pushed when a slider card is pressed, popped by the back button.
struct VisitedObjects {
    std::function<std::vector<VisitedItem>()> items;
    std::function<void(int objectType, const QString &uuid)> push;
    std::function<void()> popLast;
};
