#pragma once

#include "core/BaseDatabaseObject.h"

#include <memory>
#include <vector>

class Story;

// One hit of the project search: the story searched, the code of the field and
// kind of object that matched (chosen by the caller of the search), the record
// the hit opens and is shown under, and the annotation or link that matched
// (empty for a hit in a record's own column).
struct SearchResultObject {
    Story *story = nullptr;
    int searchField = 0;
    std::shared_ptr<BaseDatabaseObject> mainObject;
    std::shared_ptr<BaseDatabaseObject> subObject;
};

using SearchResults = std::vector<SearchResultObject>;
