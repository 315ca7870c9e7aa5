/*
 * Fills a project's board label types from their master entries, compares two of them by
 * SortOrder, and answers title and usage questions by passing this table's record types and
 * columns to RecordQueries.
 */
#include "BoardLabelType.h"

#include "master/MasterBoardLabelType.h"
#include "core/RecordQueries.h"
#include "core/Story.h"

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
    // Case counts here: a live "Note" does not make "note" exist.
    return RecordQueries::titleExists<BoardLabelType>(story, title, Qt::CaseSensitive);
}

bool BoardLabelType::boardLabelTypeIsInUse(Story &story, const QString &uuid)
{
    return RecordQueries::isReferenced(story, BoardLabelRecord::staticTableInfo(),
                                       {BoardLabelRecord::BoardLabelTypeUUIDColumn}, uuid);
}
