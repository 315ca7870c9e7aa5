#include "records/beatsheets/BeatSheetPageMaths.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <limits>
#include <ostream>
#include <vector>

using namespace BeatSheetPageMaths;

namespace BeatSheetPageMaths {
void PrintTo(const PageRange &range, std::ostream *out)
{
    *out << range.start << "-" << range.end;
}
} // namespace BeatSheetPageMaths

namespace {

using Ranges = std::vector<PageRange>;

// The six sections and four board sections of one style, on a scale ending at 110.
const Ranges kSections = {{1, 1}, {2, 12}, {25, 55}, {55, 55}, {75, 109}, {110, 110}};
const Ranges kBoardSections = {{1, 25}, {25, 55}, {55, 85}, {85, 110}};

QString rangesText(const Ranges &ranges)
{
    QStringList all;
    for (const PageRange &range : ranges)
        all << QStringLiteral("%1-%2").arg(range.start).arg(range.end);
    return all.join(' ');
}

struct ScalingCase {
    const char *name;
    Ranges style;
    qint64 pageCount;
    qint64 styleEndingPage;
    Ranges adjusted;
};

} // namespace

TEST(BeatSheetPageMaths, ScalesStyleRangesToThePageCountInSinglePrecision)
{
    const ScalingCase cases[] = {
        {"sections at the style's own count", kSections, 110, 110, kSections},
        {"sections at 90", kSections, 90, 110, {{1, 1}, {1, 9}, {20, 45}, {45, 45}, {61, 89}, {90, 90}}},
        {"sections at 400", kSections, 400, 110,
         {{1, 1}, {7, 43}, {90, 200}, {200, 200}, {272, 396}, {400, 400}}},
        {"board sections at 90", kBoardSections, 90, 110, {{1, 20}, {20, 45}, {45, 69}, {69, 90}}},
        {"board sections at 400", kBoardSections, 400, 110,
         {{1, 90}, {90, 200}, {200, 309}, {309, 400}}},
        {"fewer pages than sections", kSections, 3, 110,
         {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {2, 2}, {3, 3}}},
        {"board sections at 3", kBoardSections, 3, 110, {{1, 1}, {1, 1}, {1, 2}, {2, 3}}},
        {"no pages", kSections, 0, 110, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {0, 0}}},
        // 55 × (58 / 110) is 28.999998 in single precision: 28, where exact
        // arithmetic gives 29.
        {"a product just below a whole page", {{1, 1}, {25, 55}, {110, 110}}, 58, 110,
         {{1, 1}, {13, 28}, {58, 58}}},
        // 22 × (130 / 110) is 25.999998: 25, not 26.
        {"a start just below a whole page", {{1, 1}, {22, 30}, {110, 110}}, 130, 110,
         {{1, 1}, {25, 35}, {130, 130}}},
        {"a single section at 58", {{1, 110}}, 58, 110, {{1, 57}}},
        {"a single section at 90", {{1, 110}}, 90, 110, {{1, 90}}},
        {"a first section ending on page 1", {{1, 1}, {2, 110}}, 400, 110, {{1, 1}, {7, 400}}},
        {"a first range kept at the style's count", {{1, 3}, {4, 110}}, 110, 110, {{1, 3}, {4, 110}}},
        {"a last item of several pages", {{1, 84}, {85, 110}}, 90, 110, {{1, 68}, {69, 90}}},
        // A style without sections: every scaled page clamps to 1.
        {"a scale that ends on page 0", {{1, 1}, {2, 5}, {6, 8}}, 10, 0, {{1, 1}, {1, 1}, {1, 10}}},
        {"no items", {}, 90, 110, {}},
    };
    for (const ScalingCase &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(adjustedRanges(test.style, test.pageCount, test.styleEndingPage), test.adjusted);
    }
}

TEST(BeatSheetPageMaths, PlacesCardsByActBandAndStylePage)
{
    // A board 880 high with four acts: bands of 219 points below a 4-point margin.
    EXPECT_FLOAT_EQ(topPercentageForAct(880, 4, 0), 5.0f / 880.0f);
    EXPECT_FLOAT_EQ(topPercentageForAct(880, 4, 1), 224.0f / 880.0f);
    EXPECT_FLOAT_EQ(topPercentageForAct(880, 4, 3), 662.0f / 880.0f);
    EXPECT_EQ(topPercentageForAct(880, 4, -1), 0.0f);
    EXPECT_EQ(topPercentageForAct(10, 0, -1), 0.0f);
    EXPECT_EQ(topPercentageForAct(0, 0, -1), 0.0f);

    // A board 2000 wide: act I on pages 1-24, act IIA on 25-54.
    EXPECT_EQ(leftPercentageForPage(2000, 1, 1, 24), 4.0f / 2000.0f);
    EXPECT_EQ(leftPercentageForPage(2000, 12, 1, 24), 839.0f / 2000.0f);
    EXPECT_EQ(leftPercentageForPage(2000, 24, 1, 24), 1746.0f / 2000.0f);
    EXPECT_EQ(leftPercentageForPage(2000, 40, 25, 54), 907.0f / 2000.0f);
    EXPECT_EQ(leftPercentageForPage(0, 12, 1, 24), 0.0f);
    // A one-page act: its last page is the whole row.
    EXPECT_EQ(leftPercentageForPage(2000, 5, 5, 5), 4.0f / 2000.0f);

    // Two cards over a column of style pages 1-6 (pages 10-21 of the beat sheet).
    const OffsetSteps steps = offsetSteps({1, 6}, {10, 21}, 3);
    EXPECT_EQ(steps.stylePages, 2);
    EXPECT_EQ(steps.pages, 4.0f);
    EXPECT_EQ(pageAtOffset(10, 0, steps.pages), 10);
    EXPECT_EQ(pageAtOffset(10, 1, steps.pages), 14);
    EXPECT_EQ(pageAtOffset(10, 2, steps.pages), 18);
    EXPECT_EQ(pageAtOffset(10, 2, 3.7f), 17);
}

TEST(BeatSheetPageMaths, PushesANewCardClearOfTheCardsOfItsRow)
{
    const std::vector<PlacedCard> placed = {{0.1f, 0.2f, 250}, {0.354f, 0.2f, 250}, {0.1f, 0.5f, 250}};
    // On the first card's left edge: 4 points right of it, and then clear of the second.
    EXPECT_FLOAT_EQ(pushedLeft(placed, 0.1f, 0.2f, 1000), 0.608f);
    // At the first card's right edge (touching counts).
    EXPECT_FLOAT_EQ(pushedLeft(std::vector<PlacedCard>(placed.begin(), placed.begin() + 1), 0.35f,
                               0.2f, 1000),
                    0.354f);
    // Left of every card, in another row, or on a board without width: not moved.
    EXPECT_EQ(pushedLeft(placed, 0.05f, 0.2f, 1000), 0.05f);
    EXPECT_EQ(pushedLeft(placed, 0.7f, 0.3f, 1000), 0.7f);
    EXPECT_EQ(pushedLeft(placed, 0.1f, 0.2f, 0), 0.1f);
}

// A page, page count or board side from a damaged or foreign file (the 64-bit limits, -1, just
// past its range) gives what 0 gives, with nothing overflowing under the sanitizers.
TEST(BeatSheetPageMaths, NumbersOutOfRangeAreReadAsZero)
{
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    // Everything the functions give with one input set to v.
    const struct {
        const char *input;
        std::function<QString(qint64)> results;
        qint64 most;
    } inputs[] = {
        {"page count", [](qint64 v) { return rangesText(adjustedRanges(kSections, v, 110)); }, 2000},
        {"style's last page",
         [](qint64 v) { return rangesText(adjustedRanges(kSections, 90, v)); }, 2000},
        {"style range", [](qint64 v) {
             Ranges style = kSections;
             style[2] = {v, v};
             return rangesText(adjustedRanges(style, 90, 110));
         }, 2000},
        {"board height", [](qint64 v) { return QString::number(topPercentageForAct(v, 4, 2)); },
         100000},
        {"board width",
         [](qint64 v) { return QString::number(leftPercentageForPage(v, 30, 25, 55)); }, 100000},
        {"page", [](qint64 v) { return QString::number(leftPercentageForPage(4000, v, 25, 55)); },
         2000},
        {"act start",
         [](qint64 v) { return QString::number(leftPercentageForPage(4000, 30, v, 55)); }, 2000},
        {"act end",
         [](qint64 v) { return QString::number(leftPercentageForPage(4000, 30, 25, v)); }, 2000},
        {"offset pages", [](qint64 v) {
             const OffsetSteps steps = offsetSteps({v, 55}, {20, v}, 3);
             return QStringLiteral("%1 %2").arg(steps.stylePages).arg(double(steps.pages));
         }, 2000},
        {"offset start",
         [](qint64 v) { return QString::number(pageAtOffset(v, 2, 1.5f)); }, 2000},
        {"pushing board width", [](qint64 v) {
             const PlacedCard placed[] = {{0.1f, 0.2f, 150}};
             return QString::number(pushedLeft(placed, 0.1f, 0.2f, v));
         }, 100000},
    };
    for (const auto &input : inputs) {
        const QString atZero = input.results(0);
        for (const qint64 value : {kMin, kMax, qint64(-1), input.most + 1})
            EXPECT_EQ(input.results(value), atZero) << input.input << " " << value;
    }
    // A group of no cards spreads nothing.
    const OffsetSteps none = offsetSteps({25, 55}, {20, 45}, 0);
    EXPECT_EQ(none.stylePages, 0);
    EXPECT_EQ(none.pages, 0.0f);
}
