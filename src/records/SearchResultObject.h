#pragma once

#include "core/BaseDatabaseObject.h"

#include <memory>
#include <vector>

class Story;

// One hit of a project search: the story searched, which field of which
// record matched (the field codes are the search window's), and the record;
// subObject names a second record where a hit lies inside a link.
struct SearchResultObject {
    Story *story = nullptr;
    int searchField = 0;
    std::shared_ptr<BaseDatabaseObject> mainObject;
    std::shared_ptr<BaseDatabaseObject> subObject;
};

using SearchResults = std::vector<SearchResultObject>;
