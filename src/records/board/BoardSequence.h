#pragma once

#include "core/ChangeContext.h"
#include "core/ProjectRecordBases.h"
#include "records/board/BoardRecordBase.h"
#include "records/board/BoardSequenceBoardSceneCard.h"

class Board;
class BoardEntity;
class Story;

// A row of tblBoardSequence: a card on a board that holds an ordered run of
// scene cards (its links), on the board (OnBoardFlag 1) or in the holding
// area (2).
class BoardSequence final : public BoardRecordBase<BoardSequenceRecord>
{
public:
    // Held in memory only: the links a board copy made for this sequence.
    RecordList<BoardSequenceBoardSceneCard> boardSequenceBoardSceneCards;

    // Takes every column of the other sequence but DeletedFlag, its key
    // included; the link list is not copied.
    void copyBoardSequence(const BoardSequence &other);

    // Beat-sheet board: the smaller top first, then the smaller left; a full
    // tie answers that this sequence comes later. -1 or 1, never 0.
    int sortBoardSequencesByNormalLayoutBoardPosition(const BoardSequence &other) const;
    // Story-group board: story group, member story, top, then left.
    int sortBoardSequencesByStoryGroupsBoardPosition(const BoardSequence &other) const;
    static void sortByNormalLayoutBoardPosition(RecordList<BoardSequence> &items);
    static void sortByStoryGroupsBoardPosition(Story &story, RecordList<BoardSequence> &items);

    // The board's live sequences (anywhere, on it, in its holding area) and
    // those in one section (or member story) column.
    static bool retainBoardSequencesForBoardUUIDIntoItems(Story &story, const QString &boardUUID,
                                                          RecordList<BoardSequence> &items);
    static bool retainOnBoardBoardSequencesForBoardUUIDIntoItems(Story &story,
                                                                 const QString &boardUUID,
                                                                 RecordList<BoardSequence> &items);
    static bool retainOffBoardBoardSequencesForBoardUUIDIntoItems(
        Story &story, const QString &boardUUID, RecordList<BoardSequence> &items);
    static bool retainBoardSequencesForBeatBoardSectionUUIDIntoItems(
        Story &story, const QString &beatBoardSectionUUID, RecordList<BoardSequence> &items);

    // Soft-deletes the sequence and its links under deleteGroupUUID, in one
    // transaction, and gives each linked scene card back to the board
    // (scenesAction 1) or to the holding area (any other value), saving its
    // OnBoardFlag; with a board, the card joins its boardEntities or
    // blotboxEntities. A link whose card is missing is still deleted. False,
    // with nothing written, when a step failed.
    static bool deleteBoardSequenceUUID(Story &story, const QString &uuid, qint64 scenesAction,
                                        Board *board, const QString &deleteGroupUUID,
                                        ChangeContext &context);

    // Adds a scene card's board entity to the end of the sequence, in one
    // transaction: a link with the next free sort order
    // (BoardSequenceBoardSceneCard::nextSortOrderInSequence), then the card's
    // OnBoardFlag 3, saved. The new link, or nullptr with nothing written
    // when a step failed.
    static std::shared_ptr<BoardSequenceBoardSceneCard>
    addBoardEntityToSequence(Story &story, const QString &boardSequenceUUID, BoardEntity &card,
                             ChangeContext &context);

    // Whether one of the sequence's scene cards lists the character, has the
    // location, lists the thing, or carries the set-up or pay-off on its
    // board entity.
    static bool characterIsInSequence(Story &story, const QString &characterUUID,
                                      const QString &boardSequenceUUID);
    static bool sceneLocationIsInSequence(Story &story, const QString &sceneLocationUUID,
                                          const QString &boardSequenceUUID);
    static bool thingIsInSequence(Story &story, const QString &thingUUID,
                                  const QString &boardSequenceUUID);
    static bool setupIsInSequence(Story &story, const QString &setupUUID,
                                  const QString &boardSequenceUUID);
    static bool payoffIsInSequence(Story &story, const QString &payoffUUID,
                                   const QString &boardSequenceUUID);
};
