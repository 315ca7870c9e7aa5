#pragma once

#include "core/ProjectRecordBases.h"
#include "records/CopyableRecord.h"

class MasterNoteType;
class Story;

// A row of tblNoteType: one entry of the types of the general notes.
// Its queries run on the project's story.
class NoteType final : public CopyableRecord<NoteTypeRecord>
{
public:
    // Takes every column of the master entry, its key included; StoryUUID and
    // DeletedFlag keep their values.
    void copyFromMasterNoteType(const MasterNoteType &master);
    // -1, 0 or 1 as this SortOrder is below, equal to or above the other's; lists
    // are sorted with MasterOrdering::sortBySortOrder, which also orders the ties.
    int sortNoteTypesBySortOrder(const NoteType &other) const;

    // Whether a live entry has the title, without regard to case.
    static bool noteTypeExists(Story &story, const QString &title);
    // Whether a live row of tblNote names the entry.
    static bool noteTypeIsInUse(Story &story, const QString &uuid);
    // The highest SortOrder of the live entries, 0 for none.
    static qint64 maxNoteTypeSortOrder(Story &story);
    // The key of the live entry with the highest SortOrder, "" when there is none.
    static QString getLastNoteTypeUUID(Story &story);
};
