/*
 * Orders, loads and counts the link rows that place scene cards in a sequence, and works out the
 * sort order for the next one. Loading does not sort, so a caller that needs the cards in sequence
 * order calls sortBySortOrder afterwards.
 */
#include "BoardSequenceBoardSceneCard.h"

#include "core/SqliteQueryFunctions.h"
#include "core/Story.h"
#include "records/board/BoardOrdering.h"

int BoardSequenceBoardSceneCard::sortBoardSequenceBoardSceneCardsBySortOrder(
    const BoardSequenceBoardSceneCard &other) const
{
    // Equality is answered first, because the line below would give -1 in both directions for
    // equal orders.
    if (sortOrder() == other.sortOrder())
        return 0;
    return sortOrder() > other.sortOrder() ? 1 : -1;
}

void BoardSequenceBoardSceneCard::sortBySortOrder(RecordList<BoardSequenceBoardSceneCard> &items)
{
    BoardOrdering::stableSortByKey(
        items, [](const std::shared_ptr<BoardSequenceBoardSceneCard> &link) {
            return link->sortOrder();
        });
}

bool BoardSequenceBoardSceneCard::retainBoardSequenceBoardSceneCardsForBoardSequenceUUIDIntoItems(
    Story &story, const QString &boardSequenceUUID, RecordList<BoardSequenceBoardSceneCard> &items)
{
    return RecordQueries::retainLiveWhere(story, items, {BoardSequenceBoardSceneCard::Col::BoardSequenceUUID}, {boardSequenceUUID});
}

void BoardSequenceBoardSceneCard::
    retainBoardSequenceBoardSceneCardsForSceneCardBoardEntityUUIDIntoItems(
        Story &story, const QString &sceneCardBoardEntityUUID,
        RecordList<BoardSequenceBoardSceneCard> &items)
{
    RecordQueries::retainLiveWhere(story, items, {BoardSequenceBoardSceneCard::Col::SceneCardBoardEntityUUID}, {sceneCardBoardEntityUUID});
}

qint64 BoardSequenceBoardSceneCard::numberOfCardsInSequence(Story &story,
                                                            const QString &boardSequenceUUID)
{
    if (!story.connection())
        return 0;
    return SqliteQueryFunctions::integerScalarFromQuery(
        QStringLiteral("SELECT COUNT(*) FROM tblBoardSequenceBoardSceneCard "
                       "WHERE BoardSequenceUUID = ? AND DeletedFlag = 0"),
        {boardSequenceUUID}, *story.connection());
}

qint64 BoardSequenceBoardSceneCard::nextSortOrderInSequence(Story &story,
                                                            const QString &boardSequenceUUID)
{
    if (!story.connection())
        return -1;
    // MAX over no rows is NULL, which COALESCE turns into 0, so an empty sequence starts at 1.
    // Live orders 1, 2 and 4 give 5, leaving the gap at 3 unfilled.
    Statement statement(*story.connection(),
                        QStringLiteral("SELECT COALESCE(MAX(SortOrder), 0) + 1 "
                                       "FROM tblBoardSequenceBoardSceneCard "
                                       "WHERE BoardSequenceUUID = ? AND DeletedFlag = 0"));
    if (!statement.isValid())
        return -1;
    statement.bindAll({boardSequenceUUID});
    // An aggregate without GROUP BY yields one row even when no link matches, so a missing row
    // means the read failed, not that the sequence is empty.
    return statement.stepRow() ? statement.columnInteger(0) : -1;
}
