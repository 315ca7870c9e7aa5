/*
 * Declares the link record that ties one pay-off to one scene card's board entity, with calls to
 * order, list and test such links.
 */
#pragma once

#include "core/ProjectRecordBases.h"
#include "records/board/BoardRecordBase.h"

class Story;

// A row of tblBoardEntityPayoff: the pay-off twin of BoardEntitySetup.
class BoardEntityPayoff final : public BoardRecordBase<BoardEntityPayoffRecord>
{
public:
    // -1, 0 or 1; without an owner both orders read as 0, so the two compare equal.
    int sortBoardEntityPayoffsByPayoffSortOrder(const BoardEntityPayoff &other) const;
    static void sortByPayoffSortOrder(Story &story, RecordList<BoardEntityPayoff> &items);

    static bool retainBoardEntityPayoffsForBoardEntityUUIDIntoItems(
        Story &story, const QString &boardEntityUUID, RecordList<BoardEntityPayoff> &items);
    static bool payoffIsLinkedToBoardEntity(Story &story, const QString &payoffUUID,
                                            const QString &boardEntityUUID);
};
