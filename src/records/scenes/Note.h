#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/ColumnUpdate.h"
#include "records/SearchResultObject.h"

class Story;

// A row of tblNote: a general note on a story's notes board. It keeps both its
// free position and size (fractions of the board, points at 100 % zoom) and
// its place in the fixed layouts (FixedLayoutSortOrder).
class Note final : public ColumnUpdatable<NoteRecord>
{
public:
    // -1 or 1, never 0: the smaller top first, then the smaller left; at the
    // same spot the receiver comes later. A NaN top puts the receiver first.
    int sortNotesByNormalLayoutBoardPosition(const Note &other) const;
    // -1 or 1, never 0: the smaller FixedLayoutSortOrder first; on equal
    // values the receiver comes later.
    int sortNotesByFixedLayoutSortOrder(const Note &other) const;
    // Sort lists in those orders (ties by key, a NaN position first).
    static void sortByNormalLayoutBoardPosition(RecordList<Note> &list);
    static void sortByFixedLayoutSortOrder(RecordList<Note> &list);

    // The story's live notes, in no set order; false when the rows could not
    // be read.
    static bool retainNotesForStoryUUIDIntoItems(Story &story, const QString &storyUUID,
                                                 RecordList<Note> &items);

    // The live notes of story whose Title (code 88) or, failing that, whose
    // Note text (code 89) matches the criteria: first the title hits, then the
    // text hits, each note once, the note as main object. matching and
    // matchCase do not change the search.
    // *ok: false (logged) when the rows could not be read; the hits read until
    // then are answered.
    static SearchResults searchNotesWithCriteria(Story &searched, const QString &criteria,
                                                 qint32 matching, bool matchCase, Story &story, bool *ok = nullptr);
};
