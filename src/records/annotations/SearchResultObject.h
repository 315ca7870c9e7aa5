#pragma once

// The hit of the project search is one type for every record family; the
// story-world searches define it beside their records, and where that header
// is present this one is only a way to it.
#if __has_include("records/world/SearchResultObject.h")
#include "records/world/SearchResultObject.h"
#else

#include "core/BaseDatabaseObject.h"

#include <memory>
#include <vector>

class Story;

// One hit of the project search: the story searched, the code of the field and
// kind of object that matched (chosen by the caller of the search), the record
// the hit opens and is shown under, and the annotation or link that matched
// (empty for a hit in a record's own column). The records are held without a
// user count.
struct SearchResultObject {
    Story *story = nullptr;
    qint32 searchField = 0;
    std::shared_ptr<BaseDatabaseObject> mainObject;
    std::shared_ptr<BaseDatabaseObject> subObject;
};

using SearchResults = std::vector<SearchResultObject>;

#endif
