#pragma once

#include "core/ProjectRecordBases.h"
#include "records/board/BoardRecordBase.h"

class Board;
class BoardEntity;
class Story;

// A row of tblBoardFilterEntity: one object a board's filter keeps, by kind
// (EntityType 1 character, 2 scene location, 3 thing, 4 relationship, 5 set-up,
// 6 pay-off, 7 a colour code of scene cards).
class BoardFilterEntity final : public BoardRecordBase<BoardFilterEntityRecord>
{
public:
    static constexpr qint64 kColorCodeType = 7;

    // The board's live filter entities, in no set order.
    static void retainBoardFilterEntitiesForBoardUUIDIntoItems(
        Story &story, const QString &boardUUID, RecordList<BoardFilterEntity> &items);

    // The board's show flag of a card kind (EntityType 1 to 7); 0 for a kind
    // without a flag, which never passes by flag.
    static qint64 showFlagForEntityType(const Board &board, qint64 entityType);

    // The one rule of which cards a filtered board shows, for every caller: a
    // card whose kind flag is 1 is shown; otherwise it is shown when a colour
    // filter entity matches one of its scene card's colour codes or names its
    // object, or, for a scene card, when it lists a character or thing the
    // filter keeps (or any, with that kind's flag 1), or a relationship with a
    // member the filter keeps (or any, with the relationships flag 1). Reads
    // board.boardFilterEntities.
    static bool showsBoardEntity(Story &story, const Board &board, const BoardEntity &entity);

    // The filter test alone, for a card whose kind flag is not 1.
    static bool passesFilter(Story &story, const Board &board, const BoardEntity &entity);
};
