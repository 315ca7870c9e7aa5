/*
 * Puts the objects of a board into reading order, once as a tuple key to sort by and once as
 * pairwise comparators that answer -1 or 1. An object is first wrapped with its section, or with
 * its member story and group, and sortKey then joins their sort orders with the place and kind.
 * sortBoardObjects and readsAfter share that key, so they agree with each other. The normal and
 * story-group comparators spell out the same order through positionAnswer and kindAnswer, so a
 * change to the order has to be made in both forms.
 */
#include "BoardReadingOrder.h"

#include "core/Story.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/board/BoardOrdering.h"
#include "records/project/StoryGroup.h"

#include <tuple>

namespace {

// Card types share this scale with the two ranks, so a type must stay below 100 for its cards to
// read before sequences: a card of type 7 gives 7 < 100 < 200.
enum KindRank : qint64 { SequenceRank = 100, LabelRank = 200 };

// The kind at one spot: cards first (scene cards before the others, which go
// by type), then sequences, then labels.
qint64 kindRank(const BoardObject &object)
{
    // A scene card ranks 0 instead of its own type number, which puts it ahead of other cards with
    // positive types.
    if (const auto entity = BoardObjects::entity(object))
        return entity->entityType() == BoardEntity::kSceneCardType ? 0 : entity->entityType();
    return BoardObjects::sequence(object) ? SequenceRank : LabelRank;
}

// The tie-break by kind at one spot, in the comparators' answers.
int kindAnswer(const BoardObject &a, const BoardObject &b)
{
    const auto entityA = BoardObjects::entity(a);
    const auto entityB = BoardObjects::entity(b);
    if (entityA && entityB) {
        const bool sceneA = entityA->entityType() == BoardEntity::kSceneCardType;
        const bool sceneB = entityB->entityType() == BoardEntity::kSceneCardType;
        if (sceneA != sceneB)
            return sceneA ? -1 : 1;
        // Only two scene cards or two other cards get here. Types 3 and 5 answer -1, while equal
        // types answer 1 whichever card is asked.
        return entityA->entityType() >= entityB->entityType() ? 1 : -1;
    }
    if (entityA)
        return -1;
    if (entityB)
        return 1;
    if (BoardObjects::label(a) && BoardObjects::sequence(b))
        return 1;
    // Reached by a sequence against a label, and by two objects of the same kind without an
    // entity, which answer -1 in both directions.
    return -1;
}

int positionAnswer(const BoardObject &a, const BoardObject &b)
{
    const float leftA = BoardObjects::percentageLeft(a);
    const float leftB = BoardObjects::percentageLeft(b);
    // The top counts only when both lefts are exactly equal as floats: lefts 10 and 10.5 settle
    // the order whatever the tops are.
    if (leftA != leftB)
        return BoardOrdering::greaterAnswer(leftA, leftB);
    const float topA = BoardObjects::percentageTop(a);
    const float topB = BoardObjects::percentageTop(b);
    if (topA != topB)
        return BoardOrdering::greaterAnswer(topA, topB);
    return kindAnswer(a, b);
}

// Left, then top (greater or equal answering 1).
int leftThenTopAnswer(const BoardObject &a, const BoardObject &b)
{
    const float leftA = BoardObjects::percentageLeft(a);
    const float leftB = BoardObjects::percentageLeft(b);
    if (leftA != leftB)
        return BoardOrdering::greaterAnswer(leftA, leftB);
    // Unlike positionAnswer, this never looks at the kind, so two objects at one spot answer 1 in
    // both directions.
    return BoardObjects::percentageTop(a) >= BoardObjects::percentageTop(b) ? 1 : -1;
}

auto positionKey(const BoardObjectForSorting &item)
{
    // The percentages are not compared raw, because a NaN is neither below nor above a number and
    // would break the strict weak ordering a sort relies on.
    return std::make_tuple(BoardOrdering::positionKey(BoardObjects::percentageLeft(item.boardObject)),
                           BoardOrdering::positionKey(BoardObjects::percentageTop(item.boardObject)),
                           kindRank(item.boardObject));
}

// The order a board reads in: section, or story group and member story, then
// the place (positionKey).
auto sortKey(const BoardObjectForSorting &item, bool storyGroupOrder)
{
    // Both branches must give the same tuple type, so the normal order fills the group's slot with
    // a constant 0 that ties. A sequence in a section of sort order 2 gets 0, 2, its left key, its
    // top key, 100.
    return std::tuple_cat(storyGroupOrder
                              ? std::make_tuple(item.groupSortOrder(), item.storySortOrder())
                              : std::make_tuple(qint64(0), item.sectionSortOrder()),
                          positionKey(item));
}

// The story-group order reads each object's member story and group.
BoardObjectForSorting wrapperFor(Story &story, const BoardObject &object, bool storyGroupOrder)
{
    // The flag must be the one later given to sortKey: each wrapper fills only its own records,
    // and the other order would read the empty ones as 0.
    return storyGroupOrder
               ? BoardObjectForSorting::initForStoryGroupSortingWithCurrentStory(story, object)
               : BoardObjectForSorting::initWithCurrentStory(story, object);
}

} // namespace

BoardObjectForSorting BoardObjectForSorting::initWithCurrentStory(Story &story,
                                                                  const BoardObject &object)
{
    BoardObjectForSorting wrapper;
    wrapper.boardObject = object;
    wrapper.beatBoardSection =
        records<BeatBoardSection>(story).getForUUID(BoardObjects::beatBoardSectionUUID(object));
    return wrapper;
}

BoardObjectForSorting BoardObjectForSorting::initForStoryGroupSortingWithCurrentStory(
    Story &story, const BoardObject &object)
{
    BoardObjectForSorting wrapper;
    wrapper.boardObject = object;
    // On a story-group board the object's section UUID names a member story. The group is reached
    // through that story, so an object without a story has no group either.
    wrapper.storyGroupStory = StoryGroup::getStoryForUUID(story, BoardObjects::beatBoardSectionUUID(object));
    if (wrapper.storyGroupStory) {
        wrapper.storyGroup =
            records<StoryGroup>(story).getForUUID(wrapper.storyGroupStory->storyGroupUUID());
    }
    return wrapper;
}

qint64 BoardObjectForSorting::sectionSortOrder() const
{
    // An object without a section sorts as 0, level with a section whose sort order is 0 and ahead
    // of the positive ones.
    return beatBoardSection ? beatBoardSection->sortOrder() : 0;
}

qint64 BoardObjectForSorting::storySortOrder() const
{
    return storyGroupStory ? storyGroupStory->sortOrder() : 0;
}

qint64 BoardObjectForSorting::groupSortOrder() const
{
    return storyGroup ? storyGroup->sortOrder() : 0;
}

int BoardObjectForSorting::sortBoardObjectsByNormalLayoutBoardPosition(
    const BoardObjectForSorting &other) const
{
    if (sectionSortOrder() != other.sectionSortOrder())
        return sectionSortOrder() > other.sectionSortOrder() ? 1 : -1;
    return positionAnswer(boardObject, other.boardObject);
}

int BoardObjectForSorting::sortBoardObjectsByStoryGroupsLayoutBoardPosition(
    const BoardObjectForSorting &other) const
{
    // The group outranks the story: story 9 of group 1 reads before story 1 of group 2.
    if (groupSortOrder() != other.groupSortOrder())
        return groupSortOrder() > other.groupSortOrder() ? 1 : -1;
    if (storySortOrder() != other.storySortOrder())
        return storySortOrder() > other.storySortOrder() ? 1 : -1;
    return positionAnswer(boardObject, other.boardObject);
}

int BoardObjectForSorting::sortBoardObjectsByStoryGroupsLayoutEntityTypeBoardPosition(
    const BoardObjectForSorting &other) const
{
    if (groupSortOrder() != other.groupSortOrder())
        return groupSortOrder() > other.groupSortOrder() ? 1 : -1;
    if (storySortOrder() != other.storySortOrder())
        return storySortOrder() > other.storySortOrder() ? 1 : -1;
    const auto entityA = BoardObjects::entity(boardObject);
    const auto entityB = BoardObjects::entity(other.boardObject);
    if (entityA && entityB) {
        // Between two cards the type comes before the place, so a scene card on the far right
        // still reads before another kind of card on the far left.
        if (entityA->entityType() != entityB->entityType()) {
            if (entityA->entityType() == BoardEntity::kSceneCardType)
                return -1;
            if (entityB->entityType() == BoardEntity::kSceneCardType)
                return 1;
            return entityA->entityType() > entityB->entityType() ? 1 : -1;
        }
        return leftThenTopAnswer(boardObject, other.boardObject);
    }
    const bool sceneA = entityA && entityA->entityType() == BoardEntity::kSceneCardType;
    const bool sceneB = entityB && entityB->entityType() == BoardEntity::kSceneCardType;
    const bool sequenceA = BoardObjects::sequence(boardObject) != nullptr;
    const bool sequenceB = BoardObjects::sequence(other.boardObject) != nullptr;
    const bool labelA = BoardObjects::label(boardObject) != nullptr;
    const bool labelB = BoardObjects::label(other.boardObject) != nullptr;
    // Mixing place and kind is what allows a cycle. Take a scene card at left 30, a sequence at
    // left 10 and a card of another type: the scene card precedes the other card by type, that
    // card precedes the sequence by kind, and the sequence precedes the scene card by place.
    if ((sceneA && sequenceB) || (sequenceA && sceneB) || (sequenceA && sequenceB)
        || (labelA && labelB))
        return leftThenTopAnswer(boardObject, other.boardObject);
    return kindAnswer(boardObject, other.boardObject);
}

namespace BoardReadingOrder {

void sortByNormalLayoutBoardPosition(std::vector<BoardObjectForSorting> &items)
{
    BoardOrdering::stableSortByKey(
        items, [](const BoardObjectForSorting &item) { return sortKey(item, false); });
}

void sortByStoryGroupsLayoutBoardPosition(std::vector<BoardObjectForSorting> &items)
{
    // The items need the story-group wrapper; with the normal one, group and story both read as 0
    // and only place and kind would sort them.
    BoardOrdering::stableSortByKey(
        items, [](const BoardObjectForSorting &item) { return sortKey(item, true); });
}

bool readsAfter(Story &story, const BoardObject &later, const BoardObject &earlier,
                bool storyGroupOrder)
{
    // Both wrappers are built anew on each call, so testing many pairs repeats lookups that
    // sortBoardObjects makes once per object.
    return sortKey(wrapperFor(story, earlier, storyGroupOrder), storyGroupOrder)
           < sortKey(wrapperFor(story, later, storyGroupOrder), storyGroupOrder);
}

void sortBoardObjects(Story &story, BoardObjectList &objects, bool storyGroupOrder)
{
    std::vector<BoardObjectForSorting> wrappers;
    wrappers.reserve(objects.size());
    for (const BoardObject &object : objects)
        wrappers.push_back(wrapperFor(story, object, storyGroupOrder));
    if (storyGroupOrder)
        sortByStoryGroupsLayoutBoardPosition(wrappers);
    else
        sortByNormalLayoutBoardPosition(wrappers);
    // The wrappers hold their own BoardObject values, so the list can be emptied before it is
    // refilled from them.
    objects.clear();
    for (const BoardObjectForSorting &wrapper : wrappers)
        objects.push_back(wrapper.boardObject);
}

} // namespace BoardReadingOrder
