#include "SequenceType.h"

#include "master/MasterSequenceType.h"
#include "records/RecordQueries.h"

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
    return RecordQueries::titleExists(story, staticTableInfo(), title, Qt::CaseInsensitive);
}

bool SequenceType::sequenceTypeIsInUse(Story &story, const QString &uuid)
{
    return RecordQueries::isReferenced(story, BoardSequenceRecord::staticTableInfo(),
                                       {BoardSequenceRecord::SequenceTypeUUIDColumn}, uuid);
}
