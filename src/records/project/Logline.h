#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/SearchResultObject.h"

class Story;

// A row of tblLogline: one logline of a story (the main story or a member
// story). CurrentLoglineFlag 1 marks the one the panes show; the queries cope
// with a story that has none or several.
class Logline final : public LoglineRecord
{
public:
    // -1, 0 or 1 as this text sorts before, with or after the other's, without
    // regard to case.
    int sortLoglinesByLogline(const Logline &other) const;
    // The current logline first, then by text as sortLoglinesByLogline.
    int sortLoglinesByCurrentThenLogline(const Logline &other) const;

    // The story's first live current logline in storage order, retained; none
    // when the story has none or the rows cannot be read. Further current
    // loglines are given back at once, so no count is left behind.
    static Retained<Logline> retainCurrentLoglineForStoryUUID(Story &story,
                                                              const QString &storyUUID);
    // Retains the story's live loglines into items, in storage order; whether
    // the rows could be read.
    static bool retainAllLoglinesForStoryUUIDIntoItems(Story &story, const QString &storyUUID,
                                                       RecordList<Logline> &items);
    // The live loglines of the story whose text matches the criteria, each a
    // hit with field code 1 and the logline as main object (the cached record,
    // else a fresh one that is not cached). entityType, matching and matchCase
    // take no part; letters match in any case. Empty when nothing
    // matched or the query failed.
    // *ok: false (logged) when the rows could not be read; the hits read until
    // then are answered.
    static SearchResults searchLoglinesForStoryUUID(Story &story, const QString &storyUUID,
                                                    qint32 entityType, const QString &criteria,
                                                    qint32 matching, bool matchCase,
                                                    Story *resultStory, bool *ok = nullptr);

    // A new story's first logline: empty text, current. False when the insert failed.
    static bool insertFirstLoglineForStoryUUID(Story &project, const QString &storyUUID,
                                               ChangeContext &context);
};
