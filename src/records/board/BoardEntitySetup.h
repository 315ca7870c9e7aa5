#pragma once

#include "core/ProjectRecordBases.h"
#include "records/board/BoardRecordBase.h"

class Story;

// A row of tblBoardEntitySetup: one set-up carried by one scene card's board
// entity. Links are only inserted, soft-deleted and restored.
class BoardEntitySetup final : public BoardRecordBase<BoardEntitySetupRecord>
{
public:
    // -1, 0 or 1 as the linked set-ups' SortOrder compare (0 when equal).
    int sortBoardEntitySetupsBySetupSortOrder(const BoardEntitySetup &other) const;
    // Ascending set-up SortOrder; equal orders keep their list order.
    static void sortBySetupSortOrder(Story &story, RecordList<BoardEntitySetup> &items);

    // The board entity's live links whose set-up is live, in the file's order;
    // none while the board entity is deleted.
    static bool retainBoardEntitySetupsForBoardEntityUUIDIntoItems(
        Story &story, const QString &boardEntityUUID, RecordList<BoardEntitySetup> &items);
    // Whether a live link ties the live set-up to the live board entity.
    static bool setupIsLinkedToBoardEntity(Story &story, const QString &setupUUID,
                                           const QString &boardEntityUUID);
};
