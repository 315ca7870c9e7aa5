#include "viewmodels/beats/BeatSheetCounts.h"

#include "platform/StringTable.h"

#include <gtest/gtest.h>

using BeatSheetCounts::Answer;

// The count field reads its text without thousands separators, as the
// leading integer; text without one reads as 0.
TEST(BeatSheetCounts, ParsesTheTypedCount)
{
    const struct {
        const char *text;
        qint64 count;
    } cases[] = {
        {"1,500", 1500}, {"0", 0},     {"2001", 2001},  {"abc", 0},      {"", 0},
        {"12 pages", 12}, {" 7", 7},   {"-3", -3},      {"1,2,3", 123},
        {"99999999999999999999999", std::numeric_limits<qint64>::max()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BeatSheetCounts::parse(QString::fromUtf8(c.text)), c.count) << c.text;
}

// Page counts from 1 to 2,000 that differ are set; the same count does
// nothing; anything else is out of range.
TEST(BeatSheetCounts, PageCountAnswers)
{
    const struct {
        const char *typed;
        Answer answer;
    } cases[] = {
        {"1,500", Answer::Apply}, {"110", Answer::Unchanged}, {"1", Answer::Apply},
        {"2000", Answer::Apply},  {"0", Answer::OutOfRange},  {"2001", Answer::OutOfRange},
        {"abc", Answer::OutOfRange},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BeatSheetCounts::forPageCount(110, BeatSheetCounts::parse(QString::fromUtf8(c.typed))),
                  c.answer)
            << c.typed;
}

// A season of 10 episodes: 10 does nothing, fewer are refused, more are
// asked about, and outside 1 to 30 is out of range.
TEST(BeatSheetCounts, StoryCountAnswers)
{
    const struct {
        qint64 typed;
        Answer answer;
    } cases[] = {
        {10, Answer::Unchanged}, {8, Answer::Lower},       {12, Answer::Confirm},
        {30, Answer::Confirm},   {31, Answer::OutOfRange}, {0, Answer::OutOfRange},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BeatSheetCounts::forStoryCount(10, c.typed), c.answer) << c.typed;
}

TEST(BeatSheetCounts, TheQuestionNamesBothCountsAndManyChaptersAddAParagraph)
{
    const QString episodes = BeatSheetCounts::storyCountQuestion(2, 10, 12);
    EXPECT_EQ(episodes, QStringLiteral("%1 10 %2 12?")
                            .arg(localizedString(QStringLiteral("CHANGENUMBEROFEPISODES")),
                                 localizedString(QStringLiteral("CHANGETO"))));
    const QString lots = localizedString(QStringLiteral("LOTSOFCHAPTERS"));
    EXPECT_FALSE(BeatSheetCounts::storyCountQuestion(4, 8, 10).contains(lots));
    EXPECT_TRUE(BeatSheetCounts::storyCountQuestion(4, 8, 11).endsWith(QStringLiteral("\n\n") + lots));
    EXPECT_FALSE(BeatSheetCounts::storyCountQuestion(2, 8, 11).contains(lots));
    EXPECT_EQ(BeatSheetCounts::storyCountKeys(3).lower, QStringLiteral("CHANGECOUNTMOVIESERIES"));
    EXPECT_TRUE(BeatSheetCounts::storyCountKeys(1).title.isEmpty());
}
