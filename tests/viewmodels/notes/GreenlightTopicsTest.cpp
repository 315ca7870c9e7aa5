#include "viewmodels/notes/GreenlightTopics.h"

#include <gtest/gtest.h>

// Every question from 1 to 55 stands on one page, in order; topic 3 shows
// question 5, topic 19 questions 51 to 55 without Next; topic 1 has no
// Previous; other numbers are empty pages.
TEST(GreenlightTopics, EveryQuestionOnOnePage)
{
    int next = 1;
    for (int t = 1; t <= GreenlightTopics::kTopicCount; ++t) {
        const auto topic = GreenlightTopics::topic(t);
        ASSERT_TRUE(topic);
        EXPECT_EQ(topic->firstQuestion, next);
        next += topic->rows;
    }
    EXPECT_EQ(next, 56);

    const auto third = GreenlightTopics::topic(3);
    EXPECT_EQ(third->rows, 1);
    EXPECT_EQ(third->questionOfRow(1), 5);
    const auto last = GreenlightTopics::topic(19);
    EXPECT_EQ(last->firstQuestion, 51);
    EXPECT_EQ(last->rows, 5);
    EXPECT_FALSE(last->hasNext());
    EXPECT_TRUE(last->hasPrevious());
    EXPECT_FALSE(GreenlightTopics::topic(1)->hasPrevious());
    EXPECT_EQ(GreenlightTopics::topic(13)->questionKey(2), QStringLiteral("GCT13Q2"));
    EXPECT_EQ(last->titleKey(), QStringLiteral("GCTOPIC19"));
    EXPECT_FALSE(GreenlightTopics::topic(0));
    EXPECT_FALSE(GreenlightTopics::topic(20));
}
