/*
 * Looks up scene view tabs by scanning kTabs and by fixed mappings; the tab functions return ids,
 * and positionOf turns an id into a position.
 */
#include "viewmodels/fullviews/SceneViewTabs.h"

#include <algorithm>

namespace SceneViewTabs {

int positionOf(qint64 id)
{
    const auto found = std::find_if(std::begin(kTabs), std::end(kTabs),
                                    [id](const Tab &tab) { return tab.id == id; });
    return found == std::end(kTabs) ? -1 : int(found - std::begin(kTabs));
}

int openingTab(int stored)
{
    return stored < 0 || stored == 7 || stored == 8 ? 0 : stored;
}

int tabOfSearchField(int searchField)
{
    // Field 66 gives id 1, which stands at position 6.
    switch (searchField) {
    case 62: return 0;
    case 63: return 2;
    case 64: return 3;
    case 65: return 4;
    case 66: return 1;
    default: return -1;
    }
}

} // namespace SceneViewTabs
