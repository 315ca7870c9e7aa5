#include "CharacterType.h"

#include "master/MasterCharacterType.h"
#include "records/RecordQueries.h"

void CharacterType::copyFromMasterCharacterType(const MasterCharacterType &master)
{
    copySameNamedColumns(master);
}

int CharacterType::sortCharacterTypesBySortOrder(const CharacterType &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool CharacterType::characterTypeExists(Story &story, const QString &title)
{
    return RecordQueries::titleExists(story, staticTableInfo(), title, Qt::CaseInsensitive);
}

bool CharacterType::characterTypeIsInUse(Story &story, const QString &uuid)
{
    return RecordQueries::isReferenced(story, CharacterRecord::staticTableInfo(),
                                       {CharacterRecord::CharacterTypeUUIDColumn}, uuid);
}

qint64 CharacterType::maxCharacterTypeSortOrder(Story &story)
{
    return RecordQueries::maxSortOrder(story, staticTableInfo());
}

QString CharacterType::firstCharacterTypeUUID(Story &story)
{
    return RecordQueries::uuidAtSortOrderEnd<CharacterType>(story, RecordQueries::End::First);
}
