#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/CopyableRecord.h"

#include <memory>

class MasterEntityNoteType;
class Story;

// A row of tblEntityNoteType: one entry of the types of the notes that an entity carries, per
// entity type. Its queries run on the project's story.
class EntityNoteType final : public CopyableRecord<EntityNoteTypeRecord>
{
public:
    // Takes every column of the master entry, its key included; StoryUUID and
    // DeletedFlag keep their values.
    void copyFromMasterEntityNoteType(const MasterEntityNoteType &master);
    // -1, 0 or 1 as this SortOrder is below, equal to or above the other's; lists
    // are sorted with MasterOrdering::sortBySortOrder, which also orders the ties.
    int sortEntityNoteTypesBySortOrder(const EntityNoteType &other) const;

    // Retains into items the live entries of one entity type, in no order.
    static bool retainEntityNoteTypesForEntityTypeIntoItems(Story &story, qint64 entityType,
                                                            RecordList<EntityNoteType> &items);
    // Whether a live entry of the entity type has the title, without regard to case.
    static bool entityEntityNoteTypeExistsForEntityType(Story &story, const QString &title,
                                                        qint64 entityType);
    // Whether a live row of tblEntityNote names the entry.
    static bool entityNoteTypeIsInUse(Story &story, const QString &uuid);
    // The highest SortOrder of the live entries of every entity type, 0 for none.
    static qint64 maxEntityNoteTypeSortOrder(Story &story);
    // The live entry of the entity type with the highest SortOrder, or nullptr.
    // The caller holds no count on it: it is for reading at once.
    static std::shared_ptr<EntityNoteType> getLastEntityNoteTypeForEntityType(Story &story,
                                                                              qint64 entityType);
};
