#pragma once

#include "core/ProjectRecordBases.h"
#include "records/board/BoardRecordBase.h"

class Story;

// A row of tblBoardLabel: a text tag of a label type placed on a board.
class BoardLabel final : public BoardRecordBase<BoardLabelRecord>
{
public:
    // Takes every column of the other label but DeletedFlag, its key included.
    void copyBoardLabel(const BoardLabel &other);

    // Beat-sheet board: the smaller top first, then the smaller left; a full
    // tie answers that this label comes later. -1 or 1, never 0.
    int sortBoardLabelsByNormalLayoutPosition(const BoardLabel &other) const;
    // Story-group board: story group, member story, top, then left.
    int sortBoardLabelsByStoryGroupsBoardPosition(const BoardLabel &other) const;
    // Sorts a list in those orders; full ties keep their list order.
    static void sortByNormalLayoutPosition(RecordList<BoardLabel> &items);
    static void sortByStoryGroupsBoardPosition(Story &story, RecordList<BoardLabel> &items);

    // The board's live labels, and the live labels in one section (or member
    // story) column, in no set order.
    static bool retainBoardLabelsForBoardUUIDIntoItems(Story &story, const QString &boardUUID,
                                                       RecordList<BoardLabel> &items);
    static bool retainBoardLabelsForBeatBoardSectionUUIDIntoItems(
        Story &story, const QString &beatBoardSectionUUID, RecordList<BoardLabel> &items);
};
