#pragma once

#include "core/ChangeContext.h"
#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/ColumnUpdate.h"
#include "records/SearchResultObject.h"

class Story;

// A row of tblEntityTracking: a typed tracking line of a character, scene
// location, thing, relationship, set-up or pay-off (an object-level entry,
// EntityUUID the object's key), or of one of its board cards (a board-level
// entry, EntityUUID the board entity's key, LinkedToEntityTrackingUUID the
// object-level entry it mirrors).
class EntityTracking final : public ColumnUpdatable<EntityTrackingRecord>
{
public:
    // Takes the other entry's columns but its key and DeletedFlag; changed
    // columns become dirty.
    void copyFromEntityTracking(const EntityTracking &other);
    // By the SortOrder of the two entries' tracking types (a missing type
    // counts as 0), then by SortOrder.
    int sortEntityTrackingByTrackingTypeThenSortOrder(const EntityTracking &other) const;
    int sortEntityTrackingBySortOrder(const EntityTracking &other) const;

    // The cached entry, else one read afresh and not cached, deleted or not;
    // nullptr when no row has the key.
    static std::shared_ptr<EntityTracking> getEntityTrackingForUUID(Story &story,
                                                                    const QString &uuid);
    // The live entries of an owner (an object or a board entity).
    static bool retainEntityTrackingForEntityUUIDIntoItems(Story &story, const QString &entityUUID,
                                                           RecordList<EntityTracking> &items);
    static bool retainEntityTrackingsForEntityOfEntityTrackingTypeUUIDIntoItems(
        Story &story, const QString &entityUUID, const QString &entityTrackingTypeUUID,
        RecordList<EntityTracking> &items);
    // The live board-level entries that mirror the entry.
    static bool retainEntityTrackingsLinkedToEntityTrackingUUIDIntoItems(
        Story &story, const QString &entityTrackingUUID, RecordList<EntityTracking> &items);

    // Soft-deletes the live entries linked to the entry, then the entry, under
    // one delete group and in one transaction. False, nothing changed, when a
    // step failed or the key is empty.
    static bool deleteEntityTrackingUUID(Story &story, const QString &uuid,
                                         const QString &deleteGroupUUID, ChangeContext &context);
    // The same for every live entry of an owner: what deleting the owner does.
    static bool deleteEntityTrackingsForEntityUUID(Story &story, const QString &entityUUID,
                                                   const QString &deleteGroupUUID,
                                                   ChangeContext &context);

    static bool anyTrackingItemsForEntityUUID(Story &story, const QString &entityUUID);
    static qint64 maxEntityTrackingSortOrderForEntityUUID(Story &story, const QString &entityUUID);

    // Hits on the Description of live object-level entries of live owners of
    // the kind (1 to 4 of any story, 5 and 6 of the searched story), the owner
    // as main object.
    // *ok: false (logged) when the rows could not be read; the hits read until
    // then are answered.
    static SearchResults searchEntityTracking(Story &story, int searchField, qint64 entityType,
                                              const QString &criteria, int matching,
                                              bool matchCase, Story &searched, bool *ok = nullptr);
    // Hits on live board-level entries of the kind on the searched story's live
    // boards (for a single story, the boards of its live beat sheets), the
    // board entity as main object.
    // *ok: false (logged) when the rows could not be read; the hits read until
    // then are answered.
    static SearchResults searchBoardEntityTracking(Story &story, int searchField,
                                                   qint64 entityType, const QString &criteria,
                                                   int matching, bool matchCase, Story &searched, bool *ok = nullptr);
};
