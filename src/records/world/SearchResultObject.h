#pragma once

#include "core/BaseDatabaseObject.h"

#include <memory>
#include <vector>

class Story;

// One hit of the search window: the story searched, the code of the field
// that matched (the caller's, copied unchanged), the record the hit is listed
// under and opens, and, where a search names one, a second record inside it
// that matched. The records are held without a user count.
struct SearchResultObject {
    Story *story = nullptr;
    qint32 searchField = 0;
    std::shared_ptr<BaseDatabaseObject> mainObject;
    std::shared_ptr<BaseDatabaseObject> subObject;
};

using SearchResults = std::vector<SearchResultObject>;
