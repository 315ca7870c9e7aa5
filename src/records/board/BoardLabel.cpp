#include "BoardLabel.h"

#include "records/board/BoardOrdering.h"
#include "records/board/BoardPlacement.h"

#include <tuple>

void BoardLabel::copyBoardLabel(const BoardLabel &other)
{
    copySameNamedColumns(other);
}

int BoardLabel::sortBoardLabelsByNormalLayoutPosition(const BoardLabel &other) const
{
    if (percentageTop() != other.percentageTop())
        return BoardOrdering::greaterAnswer(percentageTop(), other.percentageTop());
    return percentageLeft() < other.percentageLeft() ? -1 : 1;
}

int BoardLabel::sortBoardLabelsByStoryGroupsBoardPosition(const BoardLabel &other) const
{
    const auto mine = BoardPlacement::groupAndStorySortOrders(owner(), beatBoardSectionUUID());
    const auto theirs =
        BoardPlacement::groupAndStorySortOrders(owner(), other.beatBoardSectionUUID());
    if (mine.first != theirs.first)
        return mine.first > theirs.first ? 1 : -1;
    if (mine.second != theirs.second)
        return mine.second > theirs.second ? 1 : -1;
    if (percentageTop() != other.percentageTop())
        return BoardOrdering::greaterAnswer(percentageTop(), other.percentageTop());
    return percentageLeft() >= other.percentageLeft() ? 1 : -1;
}

void BoardLabel::sortByNormalLayoutPosition(RecordList<BoardLabel> &items)
{
    BoardOrdering::stableSortByKey(items, [](const std::shared_ptr<BoardLabel> &label) {
        return std::make_tuple(BoardOrdering::positionKey(label->percentageTop()),
                               BoardOrdering::positionKey(label->percentageLeft()));
    });
}

void BoardLabel::sortByStoryGroupsBoardPosition(Story &story, RecordList<BoardLabel> &items)
{
    BoardOrdering::stableSortByKey(items, [&story](const std::shared_ptr<BoardLabel> &label) {
        const auto orders =
            BoardPlacement::groupAndStorySortOrders(story, label->beatBoardSectionUUID());
        return std::make_tuple(orders.first, orders.second,
                               BoardOrdering::positionKey(label->percentageTop()),
                               BoardOrdering::positionKey(label->percentageLeft()));
    });
}

void BoardLabel::retainBoardLabelsForBoardUUIDIntoItems(Story &story, const QString &boardUUID,
                                                        RecordList<BoardLabel> &items)
{
    retainLiveWhere(story, items, QStringLiteral("BoardUUID = ?"), {boardUUID});
}

void BoardLabel::retainBoardLabelsForBeatBoardSectionUUIDIntoItems(
    Story &story, const QString &beatBoardSectionUUID, RecordList<BoardLabel> &items)
{
    retainLiveWhere(story, items, QStringLiteral("BeatBoardSectionUUID = ?"),
                    {beatBoardSectionUUID});
}
