#pragma once

#include "core/ProjectRecordBases.h"
#include "records/board/BoardRecordBase.h"

class Story;

// A row of tblBoardSequenceBoardSceneCard: one scene card's board entity held
// by a sequence, at SortOrder (from 1; gaps and repeats are possible until
// the sequence is rearranged).
class BoardSequenceBoardSceneCard final : public BoardRecordBase<BoardSequenceBoardSceneCardRecord>
{
public:
    // -1, 0 or 1 as this SortOrder is below, equal to or above the other's.
    int sortBoardSequenceBoardSceneCardsBySortOrder(const BoardSequenceBoardSceneCard &other) const;
    // Ascending SortOrder; equal orders keep their list order.
    static void sortBySortOrder(RecordList<BoardSequenceBoardSceneCard> &items);

    // The sequence's live links, and the live links of one scene card's board
    // entity in any sequence, in the file's row order.
    static bool retainBoardSequenceBoardSceneCardsForBoardSequenceUUIDIntoItems(
        Story &story, const QString &boardSequenceUUID,
        RecordList<BoardSequenceBoardSceneCard> &items);
    static void retainBoardSequenceBoardSceneCardsForSceneCardBoardEntityUUIDIntoItems(
        Story &story, const QString &sceneCardBoardEntityUUID,
        RecordList<BoardSequenceBoardSceneCard> &items);
    // The number of live links of the sequence, read from the file; 0 when the
    // count cannot be read.
    static qint64 numberOfCardsInSequence(Story &story, const QString &boardSequenceUUID);
    // One more than the highest SortOrder of the sequence's live links (1 for
    // none): unlike the count plus one it never repeats an order in use after
    // a scene left the sequence. -1 when the links cannot be read.
    static qint64 nextSortOrderInSequence(Story &story, const QString &boardSequenceUUID);
};
