/*
 * Orders, lists, deletes and searches tracking entries on two levels: those of an object, and
 * those of its board entities that link back to them. Deletion follows that link, taking the
 * linked entries before the entry itself, within one ChangeTransaction that is committed when the
 * steps have succeeded. The object-level search relies on the shared annotation search, while the
 * board-level search builds its own joins, collects the matching keys and then turns them into
 * hits.
 */
#include "EntityTracking.h"

#include "core/ChangeTransaction.h"
#include "core/SqliteQueryFunctions.h"
#include "master/MasterOrdering.h"
#include "platform/LogSink.h"
#include "records/RecordDeletion.h"
#include "records/annotations/AnnotationSearch.h"
#include "records/board/BoardEntity.h"
#include "records/picklists/EntityTrackingType.h"

void EntityTracking::copyFromEntityTracking(const EntityTracking &other)
{
    setEntityType(other.entityType());
    setEntityUUID(other.entityUUID());
    setEntityTrackingTypeUUID(other.entityTrackingTypeUUID());
    setDescription(other.description());
    // The link is copied as it stands, so a copy of a board-level entry mirrors the same
    // object-level entry and is deleted along with it.
    setLinkedToEntityTrackingUUID(other.linkedToEntityTrackingUUID());
    setSortOrder(other.sortOrder());
}

int EntityTracking::sortEntityTrackingByTrackingTypeThenSortOrder(const EntityTracking &other) const
{
    return AnnotationSearch::compareTypeThenSortOrder<EntityTrackingType>(
        owner(), entityTrackingTypeUUID(), sortOrder(), other.entityTrackingTypeUUID(),
        other.sortOrder());
}

int EntityTracking::sortEntityTrackingBySortOrder(const EntityTracking &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

std::shared_ptr<EntityTracking> EntityTracking::getEntityTrackingForUUID(Story &story,
                                                                         const QString &uuid)
{
    // The row itself decides: an entry stored without a type (a partner's or an
    // older file's) can still be deleted and replayed.
    if (uuid.isEmpty())
        return nullptr;
    // The cache is asked first, so that callers share the instance already loaded.
    auto accessor = records<EntityTracking>(story);
    if (auto cached = accessor.forUUID(uuid))
        return cached;
    // A fresh record stays out of the cache: two calls for an uncached key give two objects, and a
    // change to one does not show in the other.
    auto record = std::make_shared<EntityTracking>();
    // A failed read gives nullptr just as a missing row does; callers cannot tell them apart.
    return record->loadForUUID(story, uuid) == LoadResult::Found ? record : nullptr;
}

bool EntityTracking::retainEntityTrackingForEntityUUIDIntoItems(Story &story,
                                                                const QString &entityUUID,
                                                                RecordList<EntityTracking> &items)
{
    return RecordQueries::retainWhere(story, items, Col::EntityUUID, entityUUID);
}

bool EntityTracking::retainEntityTrackingsForEntityOfEntityTrackingTypeUUIDIntoItems(
    Story &story, const QString &entityUUID, const QString &entityTrackingTypeUUID,
    RecordList<EntityTracking> &items)
{
    return RecordQueries::retainLiveWhere<EntityTracking>(
        story, items, {Col::EntityUUID, Col::EntityTrackingTypeUUID},
        {entityUUID, entityTrackingTypeUUID});
}

bool EntityTracking::retainEntityTrackingsLinkedToEntityTrackingUUIDIntoItems(
    Story &story, const QString &entityTrackingUUID, RecordList<EntityTracking> &items)
{
    return RecordQueries::retainWhere(story, items, Col::LinkedToEntityTrackingUUID,
                               entityTrackingUUID);
}

namespace {

// True means refused, so the callers give up on it.
bool refuseEmptyKey(const QString &uuid)
{
    // An empty key would name every object-level entry, or every entry of an
    // owner not chosen yet.
    if (!uuid.isEmpty())
        return false;
    logLine("Error: %s", "no key of the tracking entries to delete");
    return true;
}

// The linked entries, then the entry when it is live.
bool deleteWithMirrors(Story &story, const QString &uuid, const QString &deleteGroupUUID,
                       ChangeContext &context)
{
    // With entry A mirrored by B and C, the first call matches the link column and takes B and C,
    // the second matches the key and takes A. Called for B, it leaves A alone, since the link is
    // followed in one direction. A failure in the first call skips the second, and the caller must
    // then not commit, so this has to run inside a transaction.
    return RecordDeletion::deleteWhere<EntityTracking>(story,
                                                       EntityTracking::Col::LinkedToEntityTrackingUUID,
                                                       uuid, deleteGroupUUID, context)
           && RecordDeletion::deleteWhere<EntityTracking>(story, EntityTracking::Col::EntityTrackingUUID,
                                                          uuid, deleteGroupUUID, context);
}

} // namespace

bool EntityTracking::deleteEntityTrackingUUID(Story &story, const QString &uuid,
                                              const QString &deleteGroupUUID,
                                              ChangeContext &context)
{
    // The connection is tested here because the transaction below dereferences it.
    if (refuseEmptyKey(uuid) || !story.connection())
        return false;
    ChangeTransaction transaction(*story.connection(), context);
    return transaction.isActive() && deleteWithMirrors(story, uuid, deleteGroupUUID, context)
           && transaction.commit();
}

bool EntityTracking::deleteEntityTrackingsForEntityUUID(Story &story, const QString &entityUUID,
                                                        const QString &deleteGroupUUID,
                                                        ChangeContext &context)
{
    if (refuseEmptyKey(entityUUID) || !story.connection())
        return false;
    ChangeTransaction transaction(*story.connection(), context);
    if (!transaction.isActive())
        return false;
    RecordList<EntityTracking> entries;
    retainEntityTrackingForEntityUUIDIntoItems(story, entityUUID, entries);
    // An owner without live entries skips the loop, and the result is then that of the commit.
    bool deleted = true;
    for (const std::shared_ptr<EntityTracking> &entry : entries) {
        // Live rows alone are taken, so an entry already deleted as the mirror of an earlier one
        // in the list is not deleted again.
        deleted = deleteWithMirrors(story, entry->uuid(), deleteGroupUUID, context);
        if (!deleted)
            break;
    }
    // The entries are given back after success and failure alike, which is why the loop breaks
    // instead of returning.
    records<EntityTracking>(story).release(entries, true);
    return deleted && transaction.commit();
}

bool EntityTracking::anyTrackingItemsForEntityUUID(Story &story, const QString &entityUUID)
{
    if (!story.connection())
        return false;
    // The count is read as a truth value: 0 gives false, 3 gives true.
    return SqliteQueryFunctions::boolFromQuery(
        QStringLiteral("SELECT COUNT(*) FROM tblEntityTracking WHERE EntityUUID = ? AND DeletedFlag = 0"),
        {entityUUID}, *story.connection());
}

qint64 EntityTracking::maxEntityTrackingSortOrderForEntityUUID(Story &story,
                                                               const QString &entityUUID)
{
    return AnnotationSearch::maxSortOrderForEntityUUID(story, staticTableInfo().name(), entityUUID);
}

SearchResults EntityTracking::searchEntityTracking(Story &story, int searchField, qint64 entityType,
                                                   const QString &criteria, int, bool,
                                                   Story &searched, bool *ok)
{
    // Set before the range check, so that a kind without tracking entries reports a good read with
    // no hits rather than a failure.
    if (ok)
        *ok = true;
    // The check relies on the kinds being numbered without a gap from character (1) to pay-off
    // (6). A scene card, 7, ends here, although searchAnnotations would accept it for notes.
    if (entityType < AnnotationSearch::CharacterEntity
        || entityType > AnnotationSearch::PayoffEntityType)
        return {};
    // The board key and flag matter to scene cards, which the check above has turned away, so
    // blank values are passed.
    return AnnotationSearch::searchAnnotations<EntityTracking>(
        story, searchField, entityType, QStringLiteral("tblEntityTracking.Description"), criteria,
        searched, QString(), 0, ok);
}

SearchResults EntityTracking::searchBoardEntityTracking(Story &story, int searchField,
                                                        qint64 entityType, const QString &criteria,
                                                        int, bool, Story &searched, bool *ok)
{
    enum { SingleStory = 1 };
    AnnotationSearch::OwnerScope scope;
    // The pieces are joined around the search condition: each join starts with a blank, the
    // conditions end in AND because the search condition follows them, and the suffix starts with
    // AND because it comes after it.
    scope.joins = QStringLiteral(
        " JOIN tblBoardEntity ON tblBoardEntity.BoardEntityUUID = tblEntityTracking.EntityUUID"
        " JOIN tblBoard ON tblBoard.BoardUUID = tblBoardEntity.BoardUUID");
    scope.conditions = QStringLiteral("tblEntityTracking.EntityType = ? AND ");
    scope.suffix = QStringLiteral(" AND tblEntityTracking.DeletedFlag = 0 AND "
                                  "tblBoardEntity.DeletedFlag = 0 AND tblBoard.DeletedFlag = 0");
    // In a single story a board belongs to a beat sheet, and the beat sheet names the story, so
    // one more join is needed. Otherwise the board's EntityUUID is compared with the story's key
    // directly.
    if (searched.storyFileType() == SingleStory) {
        scope.joins += QStringLiteral(
            " JOIN tblBeatSheet ON tblBeatSheet.BeatSheetUUID = tblBoard.EntityUUID");
        scope.conditions += QStringLiteral("tblBeatSheet.StoryUUID = ? AND ");
        scope.suffix += QStringLiteral(" AND tblBeatSheet.DeletedFlag = 0");
    } else {
        scope.conditions += QStringLiteral("tblBoard.EntityUUID = ? AND ");
    }
    // Either branch adds one placeholder after that of EntityType, so the kind must come first and
    // the story key second. For kind 3 in a single story, 3 goes to EntityType and the key to
    // tblBeatSheet.StoryUUID.
    scope.values = {entityType, searched.storyUUID()};
    bool read = true;
    const std::vector<QString> keys = AnnotationSearch::searchKeys(
        story, staticTableInfo().name(), staticTableInfo().keyColumn(), scope,
        QStringLiteral("tblEntityTracking.Description"), criteria, &read);
    SearchResults results;
    // At board level EntityUUID is the key of a board entity, so the main object is looked up
    // among those and not among the story-world objects.
    const bool complete = AnnotationSearch::appendHits<EntityTracking>(
        results, story, keys, searched, searchField, [&](const EntityTracking &entry) {
            return std::shared_ptr<BaseDatabaseObject>(
                records<BoardEntity>(story).getForUUID(entry.entityUUID()));
        });
    // Two stages can fail, the query for the keys and the loading of the records behind them; both
    // must have succeeded.
    if (ok)
        *ok = read && complete;
    return results;
}
