/*
 * Forwards the work of label records to code shared with other board objects: copying to the
 * record base, both position orders to BoardPlacement, and both retained lists to one live-row
 * query that differs only in the column it matches.
 */
#include "BoardLabel.h"

#include "records/board/BoardPlacement.h"


void BoardLabel::copyBoardLabel(const BoardLabel &other)
{
    copySameNamedColumns(other);
}

int BoardLabel::sortBoardLabelsByNormalLayoutPosition(const BoardLabel &other) const
{
    return BoardPlacement::compareNormalPosition(*this, other);
}

int BoardLabel::sortBoardLabelsByStoryGroupsBoardPosition(const BoardLabel &other) const
{
    // Both labels' sort orders are looked up through this label's owner; when that is no Story
    // they all read 0, and top and left alone decide.
    return BoardPlacement::compareStoryGroupsPosition(*this, other);
}

void BoardLabel::sortByNormalLayoutPosition(RecordList<BoardLabel> &items)
{
    BoardPlacement::sortByNormalPosition(items);
}

void BoardLabel::sortByStoryGroupsBoardPosition(Story &story, RecordList<BoardLabel> &items)
{
    BoardPlacement::sortByStoryGroupsPosition(story, items);
}

bool BoardLabel::retainBoardLabelsForBoardUUIDIntoItems(Story &story, const QString &boardUUID,
                                                        RecordList<BoardLabel> &items)
{
    return RecordQueries::retainLiveWhere(story, items, {BoardLabel::Col::BoardUUID}, {boardUUID});
}

bool BoardLabel::retainBoardLabelsForBeatBoardSectionUUIDIntoItems(
    Story &story, const QString &beatBoardSectionUUID, RecordList<BoardLabel> &items)
{
    return RecordQueries::retainLiveWhere(story, items, {BoardLabel::Col::BeatBoardSectionUUID}, {beatBoardSectionUUID});
}
