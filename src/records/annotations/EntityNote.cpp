#include "EntityNote.h"

#include "master/MasterOrdering.h"
#include "records/RecordQueries.h"
#include "records/annotations/AnnotationSearch.h"
#include "records/picklists/EntityNoteType.h"

int EntityNote::sortEntityNotesOnSortOrder(const EntityNote &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

int EntityNote::sortEntityNotesByEntityNoteTypeSortOrder(const EntityNote &other) const
{
    return AnnotationSearch::compareTypeThenSortOrder<EntityNoteType>(
        owner(), entityNoteTypeUUID(), sortOrder(), other.entityNoteTypeUUID(), other.sortOrder());
}

void EntityNote::retainEntityNotesForEntityOfNoteTypeEntityNoteTypeIntoItems(
    Story &story, const QString &entityUUID, const QString &entityNoteTypeUUID,
    RecordList<EntityNote> &items)
{
    AnnotationSearch::retainForEntityAnd(story, items, entityUUID, QStringLiteral("EntityNoteTypeUUID"),
                                         entityNoteTypeUUID);
}

void EntityNote::retainEntityNotesForEntityIntoItems(Story &story, const QString &entityUUID,
                                                     RecordList<EntityNote> &items)
{
    RecordQueries::retainWhere(story, items, QStringLiteral("EntityUUID"), entityUUID);
}

qint64 EntityNote::maxEntityNoteSortOrderForEntityUUID(Story &story, const QString &entityUUID)
{
    return AnnotationSearch::maxSortOrderForEntityUUID(story, staticTableInfo().name(), entityUUID);
}

SearchResults EntityNote::searchEntityNotes(Story &story, int searchField, qint64 entityType,
                                            const QString &criteria, int, bool, Story &searched,
                                            const QString &boardUUID, qint64 onBoardFlag)
{
    return AnnotationSearch::searchAnnotations<EntityNote>(
        story, searchField, entityType, QStringLiteral("tblEntityNote.Note"), criteria, searched,
        boardUUID, onBoardFlag);
}
