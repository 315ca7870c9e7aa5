#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/ColumnUpdate.h"
#include "records/SearchResultObject.h"

#include <vector>

class Story;

// A row of tblBeat: the writer's text for one section of a beat sheet's style.
// The undo replay sets its columns with updateColumnNumberWithValue.
class Beat final : public ColumnUpdatable<BeatRecord>
{
public:
    // The field code of a hit in a beat's Description.
    static constexpr int kDescriptionSearchField = 2;

    // Retains into items the beat sheet's live beats of live sections that it
    // does not hold yet, in the sections' SortOrder (then key).
    // False when the rows could not be read.
    static bool retainBeatsForBeatSheetUUIDIntoItems(Story &story, const QString &beatSheetUUID,
                                                     RecordList<Beat> &items);
    // The live beats of the story's live beat sheets whose Description holds
    // the criteria: blanks separate alternatives, "+" joins terms that must
    // all appear, letters match in either case. A criteria without a
    // term matches nothing. matching and matchCase are accepted and unused.
    // Each hit names resultStory and the beat; in no defined order. *ok is
    // false (logged) when the rows could not be read.
    static SearchResults searchBeatsForStoryUUID(Story &story,
                                                                   const QString &storyUUID,
                                                                   const QString &criteria,
                                                                   int matching, bool matchCase,
                                                                   Story *resultStory,
                                                                   bool *ok = nullptr);
    // The Title of a live beat's live section; "" when there is none.
    static QString beatSheetSectionTitleForBeatUUID(Story &story, const QString &beatUUID);
};
