#include "BoardLabelType.h"

#include "master/MasterBoardLabelType.h"
#include "records/RecordQueries.h"

void BoardLabelType::copyFromMasterBoardLabelType(const MasterBoardLabelType &master)
{
    copySameNamedColumns(master);
}

int BoardLabelType::sortBoardLabelTypesBySortOrder(const BoardLabelType &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool BoardLabelType::boardLabelTypeExists(Story &story, const QString &title)
{
    return RecordQueries::titleExists(story, staticTableInfo(), title, Qt::CaseSensitive);
}

bool BoardLabelType::boardLabelTypeIsInUse(Story &story, const QString &uuid)
{
    return RecordQueries::isReferenced(story, BoardLabelRecord::staticTableInfo(),
                                       {BoardLabelRecord::BoardLabelTypeUUIDColumn}, uuid);
}
