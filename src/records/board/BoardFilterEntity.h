#pragma once

#include "core/ProjectRecordBases.h"
#include "records/board/BoardRecordBase.h"

#include <QStringList>

#include <map>

class Board;
class BoardEntity;
class Story;

// A row of tblBoardFilterEntity: one object a board's filter keeps, by kind
// (EntityType 1 character, 2 scene location, 3 thing, 4 relationship, 5 set-up,
// 6 pay-off, 7 a colour code of scene cards).
// What the filter panel keeps of one kind: every object (the kind's flag
// becomes 1 and no row is written) or only the checked ones.
struct BoardFilterChoice {
    bool everyObjectChecked = true;
    QStringList checkedUUIDs;
};

class BoardFilterEntity final : public BoardRecordBase<BoardFilterEntityRecord>
{
public:
    static constexpr qint64 kColorCodeType = 7;

    // The board's live filter entities, in no set order.
    static bool retainBoardFilterEntitiesForBoardUUIDIntoItems(
        Story &story, const QString &boardUUID, RecordList<BoardFilterEntity> &items);

    // The one rule of which cards a filtered board shows, for every caller: a
    // card whose kind flag is 1 is shown; otherwise it is shown when a colour
    // filter entity matches one of its scene card's colour codes or names its
    // object, or, for a scene card, when it lists a character or thing the
    // filter keeps (or any, with that kind's flag 1), or a relationship with a
    // member the filter keeps (or any, with the relationships flag 1). Reads
    // board.boardFilterEntities.
    static bool showsBoardEntity(Story &story, const Board &board, const BoardEntity &entity);

    // Replaces the board's filter as a whole, in one transaction: soft-deletes
    // its live filter entities under deleteGroupUUID, then for each kind 1 to
    // 7 sets its flag to 1 when every object is kept (a kind missing from
    // choices counts so) or to 0 with one new row per checked object, sets
    // showLabelsFlag and saves the board. board.boardFilterEntities then holds
    // the new rows. False, with nothing written, when a step failed.
    static bool applyBoardFilter(Story &story, Board &board,
                                 const std::map<qint64, BoardFilterChoice> &choices,
                                 bool showLabels, const QString &deleteGroupUUID,
                                 ChangeContext &context);

    // The filter test alone, for a card whose kind flag is not 1.
    static bool passesFilter(Story &story, const Board &board, const BoardEntity &entity);
};
