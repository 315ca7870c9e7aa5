#pragma once

#include "core/ProjectRecordBases.h"
#include "records/CopyableRecord.h"

class MasterCharacterType;
class Story;

// A row of tblCharacterType: one entry of the character types that characters are classified by.
// Its queries run on the project's story.
class CharacterType final : public CopyableRecord<CharacterTypeRecord>
{
public:
    // Takes every column of the master entry, its key included; StoryUUID and
    // DeletedFlag keep their values.
    void copyFromMasterCharacterType(const MasterCharacterType &master);
    // -1, 0 or 1 as this SortOrder is below, equal to or above the other's; lists
    // are sorted with MasterOrdering::sortBySortOrder, which also orders the ties.
    int sortCharacterTypesBySortOrder(const CharacterType &other) const;

    // Whether a live entry has the title, without regard to case.
    static bool characterTypeExists(Story &story, const QString &title);
    // Whether a live row of tblCharacter names the entry.
    static bool characterTypeIsInUse(Story &story, const QString &uuid);
    // The highest SortOrder of the live entries, 0 for none.
    static qint64 maxCharacterTypeSortOrder(Story &story);
    // The key of the live entry with the lowest SortOrder, "" when there is none.
    static QString firstCharacterTypeUUID(Story &story);
};
