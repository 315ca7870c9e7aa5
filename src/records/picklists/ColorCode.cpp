/*
 * Brings master colour codes into a project and answers questions about them. Usage and highest
 * SortOrder go to RecordQueries, while the title check walks the retained records itself, because
 * it has to leave one colour code out of the comparison.
 */
#include "ColorCode.h"

#include "master/MasterColorCode.h"
#include "core/RecordQueries.h"
#include "core/Story.h"

#include <algorithm>

void ColorCode::copyFromMasterColorCode(const MasterColorCode &master)
{
    copySameNamedColumns(master);
}

int ColorCode::sortColorCodesBySortOrder(const ColorCode &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool ColorCode::colorCodeTitleExistsExceptInColorCodeUUID(Story &story, const QString &title,
                                                          const QString &uuid)
{
    // Every record that retainAll puts into live is given back by the release below, so the result
    // is kept in found instead of being returned from the search.
    auto colorCodes = records<ColorCode>(story);
    RecordList<ColorCode> live;
    colorCodes.retainAll(live);
    const bool found = std::any_of(live.begin(), live.end(), [&](const auto &colorCode) {
        // Leaving out uuid lets a colour code keep its own title when it is edited; "Red" and
        // "red" count as different.
        return colorCode->title() == title && colorCode->uuid() != uuid;
    });
    colorCodes.release(live, false);
    return found;
}

bool ColorCode::colorCodeIsInUse(Story &story, const QString &uuid)
{
    // A match in one of the six slot columns is enough; a further slot on scene cards would have
    // to be added to this list.
    return RecordQueries::isReferenced(
        story, SceneCardRecord::staticTableInfo(),
        {SceneCardRecord::ColorCode1UUIDColumn, SceneCardRecord::ColorCode2UUIDColumn,
         SceneCardRecord::ColorCode3UUIDColumn, SceneCardRecord::ColorCode4UUIDColumn,
         SceneCardRecord::ColorCode5UUIDColumn, SceneCardRecord::ColorCode6UUIDColumn},
        uuid);
}

qint64 ColorCode::maxColorCodeSortOrder(Story &story)
{
    return RecordQueries::maxSortOrder<ColorCode>(story);
}
