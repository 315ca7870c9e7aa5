#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/ColumnUpdate.h"
#include "records/SearchResultObject.h"

class Story;

// A row of tblEntityNote: a typed note of an entity (EntityType 1 character,
// 2 scene location, 3 thing, 4 relationship, 5 set-up, 6 pay-off, 7 scene card,
// 8 beat; EntityUUID the owner's key, for a scene card the card's own).
class EntityNote final : public ColumnUpdatable<EntityNoteRecord>
{
public:
    // -1, 0 or 1 by SortOrder.
    int sortEntityNotesOnSortOrder(const EntityNote &other) const;
    // By the SortOrder of the two notes' note types (an empty or dangling type
    // counts as 0), then by sortEntityNotesOnSortOrder. Types are looked up
    // through the note's owner.
    int sortEntityNotesByEntityNoteTypeSortOrder(const EntityNote &other) const;

    static bool retainEntityNotesForEntityOfNoteTypeEntityNoteTypeIntoItems(
        Story &story, const QString &entityUUID, const QString &entityNoteTypeUUID,
        RecordList<EntityNote> &items);
    static bool retainEntityNotesForEntityIntoItems(Story &story, const QString &entityUUID,
                                                    RecordList<EntityNote> &items);
    static qint64 maxEntityNoteSortOrderForEntityUUID(Story &story, const QString &entityUUID);

    // Hits on the Note of live notes of live owners of one kind: story-world
    // objects of any story (1 to 4), set-ups and pay-offs of the searched story
    // (5, 6), scene cards with a live card on the board, of onBoardFlag unless
    // it is 0 (7, main object the card's board entity), beats of the story's
    // live beat sheets (8). Each note is one hit; other kinds find nothing.
    // matching and matchCase do not change the search.
    // *ok: false (logged) when the rows could not be read; the hits read until
    // then are answered.
    static SearchResults searchEntityNotes(Story &story, int searchField, qint64 entityType,
                                           const QString &criteria, int matching, bool matchCase,
                                           Story &searched, const QString &boardUUID,
                                           qint64 onBoardFlag, bool *ok = nullptr);
};
