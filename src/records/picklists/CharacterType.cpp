/*
 * Copies character types from the master list into the project and answers the lookups a picklist
 * needs: title taken, entry in use, highest SortOrder, first entry. Each method binds a shared
 * helper to this record type and holds no state of its own.
 */
#include "CharacterType.h"

#include "master/MasterCharacterType.h"
#include "core/RecordQueries.h"
#include "core/Story.h"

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
    // A live "Hero" also matches "hero".
    return RecordQueries::titleExists<CharacterType>(story, title, Qt::CaseInsensitive);
}

bool CharacterType::characterTypeIsInUse(Story &story, const QString &uuid)
{
    return RecordQueries::isReferenced(story, CharacterRecord::staticTableInfo(),
                                       {CharacterRecord::CharacterTypeUUIDColumn}, uuid);
}

qint64 CharacterType::maxCharacterTypeSortOrder(Story &story)
{
    return RecordQueries::maxSortOrder<CharacterType>(story);
}

QString CharacterType::firstCharacterTypeUUID(Story &story)
{
    // End::First picks the low end: of SortOrders 3, 1 and 2, the entry with 1.
    return RecordQueries::uuidAtSortOrderEnd<CharacterType>(story, RecordQueries::End::First);
}
