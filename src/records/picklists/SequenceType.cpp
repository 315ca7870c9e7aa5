/*
 * Copies sequence types from the master list into a project, compares them by SortOrder, and
 * checks through RecordQueries whether a title or an entry is already used.
 */
#include "SequenceType.h"

#include "master/MasterSequenceType.h"
#include "core/RecordQueries.h"
#include "core/Story.h"

void SequenceType::copyFromMasterSequenceType(const MasterSequenceType &master)
{
    copySameNamedColumns(master);
}

int SequenceType::sortSequenceTypesBySortOrder(const SequenceType &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool SequenceType::sequenceTypeExists(Story &story, const QString &title)
{
    // "Act" matches "act", unlike the case-sensitive check for board label types.
    return RecordQueries::titleExists<SequenceType>(story, title, Qt::CaseInsensitive);
}

bool SequenceType::sequenceTypeIsInUse(Story &story, const QString &uuid)
{
    return RecordQueries::isReferenced(story, BoardSequenceRecord::staticTableInfo(),
                                       {BoardSequenceRecord::SequenceTypeUUIDColumn}, uuid);
}
