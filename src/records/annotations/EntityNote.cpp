/*
 * Orders, lists and searches the notes of entities by handing the work to shared helpers, with
 * this class supplying the record type, the columns and the table name. The two comparisons serve
 * sorting in memory, while the static methods read from the story they are given.
 */
#include "EntityNote.h"

#include "master/MasterOrdering.h"
#include "core/RecordQueries.h"
#include "records/annotations/AnnotationSearch.h"
#include "records/picklists/EntityNoteType.h"

int EntityNote::sortEntityNotesOnSortOrder(const EntityNote &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

int EntityNote::sortEntityNotesByEntityNoteTypeSortOrder(const EntityNote &other) const
{
    // Both type keys are resolved through this note's owner, the other note's included, so the two
    // notes should belong to the same story.
    return AnnotationSearch::compareTypeThenSortOrder<EntityNoteType>(
        owner(), entityNoteTypeUUID(), sortOrder(), other.entityNoteTypeUUID(), other.sortOrder());
}

bool EntityNote::retainEntityNotesForEntityOfNoteTypeEntityNoteTypeIntoItems(
    Story &story, const QString &entityUUID, const QString &entityNoteTypeUUID,
    RecordList<EntityNote> &items)
{
    // Columns and values are paired by position, so both lists must keep the same order.
    return RecordQueries::retainLiveWhere<EntityNote>(
        story, items, {Col::EntityUUID, Col::EntityNoteTypeUUID}, {entityUUID, entityNoteTypeUUID});
}

bool EntityNote::retainEntityNotesForEntityIntoItems(Story &story, const QString &entityUUID,
                                                     RecordList<EntityNote> &items)
{
    return RecordQueries::retainWhere(story, items, Col::EntityUUID, entityUUID);
}

qint64 EntityNote::maxEntityNoteSortOrderForEntityUUID(Story &story, const QString &entityUUID)
{
    return AnnotationSearch::maxSortOrderForEntityUUID(story, staticTableInfo().name(), entityUUID);
}

SearchResults EntityNote::searchEntityNotes(Story &story, int searchField, qint64 entityType,
                                            const QString &criteria, int, bool, Story &searched,
                                            const QString &boardUUID, qint64 onBoardFlag, bool *ok)
{
    return AnnotationSearch::searchAnnotations<EntityNote>(
        story, searchField, entityType, QStringLiteral("tblEntityNote.Note"), criteria, searched,
        boardUUID, onBoardFlag, ok);
}
