#include "core/Story.h"
#include "document/search/SearchHitOrder.h"
#include "records/annotations/EntityFact.h"
#include "records/board/BoardEntity.h"
#include "records/world/Character.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Group = SearchHitOrder::Group;

std::shared_ptr<Character> character(qint64 sortOrder)
{
    auto record = std::make_shared<Character>();
    record->setUUID(QStringLiteral("char-%1").arg(sortOrder));
    record->setSortOrder(sortOrder);
    return record;
}

std::shared_ptr<BoardEntity> card(const char *uuid, float left, float top)
{
    auto record = std::make_shared<BoardEntity>();
    record->setUUID(QLatin1String(uuid));
    record->setPercentageLeft(left);
    record->setPercentageTop(top);
    return record;
}

std::vector<int> codesOf(const SearchResults &hits)
{
    std::vector<int> codes;
    for (const SearchResultObject &hit : hits)
        codes.push_back(hit.searchField);
    return codes;
}

// Every pair of hits compares as a strict weak ordering: never before itself,
// one way round only, and the same when asked the other way.
void expectStrictWeakOrder(Group group, const SearchResults &hits)
{
    for (const SearchResultObject &a : hits) {
        EXPECT_EQ(SearchHitOrder::compare(group, a, a), 0);
        for (const SearchResultObject &b : hits)
            EXPECT_EQ(SearchHitOrder::compare(group, a, b), -SearchHitOrder::compare(group, b, a));
    }
}

} // namespace

TEST(SearchHitOrder, ByObjectThenByCodeThenByAnnotation)
{
    Story story;
    story.setStoryFileType(1);
    const auto first = character(1);
    const auto second = character(2);
    auto factLate = std::make_shared<EntityFact>();
    factLate->setUUID(QStringLiteral("fact-late"));
    factLate->setSortOrder(2);
    auto factEarly = std::make_shared<EntityFact>();
    factEarly->setUUID(QStringLiteral("fact-early"));
    factEarly->setSortOrder(1);

    SearchResults hits{
        {&story, 5, second, nullptr},     {&story, 8, first, nullptr},
        {&story, 16, first, factLate},    {&story, 4, first, nullptr},
        {&story, 16, first, factEarly},
    };
    expectStrictWeakOrder(Group::Characters, hits);
    SearchHitOrder::sort(Group::Characters, hits);
    // The name (4) before the wants (8) of one character; facts by their order.
    EXPECT_EQ(codesOf(hits), (std::vector<int>{4, 8, 16, 16, 5}));
    EXPECT_EQ(hits[2].subObject, factEarly);
    EXPECT_EQ(hits[4].mainObject, second);
}

TEST(SearchHitOrder, BoardCardNotesFollowTheLayoutOfTheProjectKind)
{
    // Left of the board but low, and high but further right.
    const auto low = card("low", 0.1f, 0.9f);
    const auto high = card("high", 0.5f, 0.1f);
    const auto owner = character(1);
    for (const auto &[fileType, firstCard] : {std::pair{1, low}, std::pair{2, high}}) {
        SCOPED_TRACE(fileType);
        Story story;
        story.setStoryFileType(fileType);
        SearchResults hits{{&story, 18, owner, high}, {&story, 18, owner, low}};
        if (firstCard == high)
            std::reverse(hits.begin(), hits.end());
        SearchHitOrder::sort(Group::Characters, hits);
        // A single story reads its board column by column, a project of
        // story groups row by row.
        EXPECT_EQ(hits.front().subObject, firstCard);
    }
}

TEST(SearchHitOrder, SceneHitsByCardInReadingOrderThenByCode)
{
    Story story;
    story.setStoryFileType(1);
    const auto left = card("left", 0.1f, 0.5f);
    const auto right = card("right", 0.6f, 0.1f);
    SearchResults hits{
        {&story, 54, right, nullptr}, {&story, 58, left, nullptr},
        {&story, 55, left, nullptr},  {&story, 57, right, nullptr},
    };
    expectStrictWeakOrder(Group::SceneCards, hits);
    SearchHitOrder::sort(Group::SceneCards, hits);
    EXPECT_EQ(codesOf(hits), (std::vector<int>{55, 58, 54, 57}));
    EXPECT_EQ(hits[0].mainObject, left);
    EXPECT_EQ(hits[2].mainObject, right);
}

// A card whose place is no number sorts after every placed card, whatever
// order the queries gave: the order stays a strict weak ordering.
TEST(SearchHitOrder, ACardWithoutAPlaceSortsLast)
{
    Story story;
    story.setStoryFileType(1);
    const auto unplaced = card("unplaced", std::nanf(""), 0.5f);
    const auto right = card("right", 0.6f, 0.1f);
    const auto left = card("left", 0.1f, 0.5f);
    const SearchResults given{
        {&story, 54, right, nullptr}, {&story, 54, unplaced, nullptr}, {&story, 54, left, nullptr}};
    for (std::size_t first = 0; first < given.size(); ++first) {
        SCOPED_TRACE(first);
        SearchResults hits = given;
        std::rotate(hits.begin(), hits.begin() + std::ptrdiff_t(first), hits.end());
        expectStrictWeakOrder(Group::SceneCards, hits);
        SearchHitOrder::sort(Group::SceneCards, hits);
        EXPECT_EQ(hits[0].mainObject, left);
        EXPECT_EQ(hits[1].mainObject, right);
        EXPECT_EQ(hits[2].mainObject, unplaced);
    }
}
