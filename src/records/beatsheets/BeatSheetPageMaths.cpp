/*
 * Scales page ranges from a style's page scale to a beat sheet's page count, and turns acts, pages
 * and cards into fractions of a board's sides. adjustedRanges checks its input, takes one factor
 * from scaleFactor and runs the range ends through scalePage. offsetSteps gives the steps for a
 * group of cards, and pageAtOffset turns one of them into a page. No state is kept between calls,
 * so results depend on the arguments alone.
 */
#include "BeatSheetPageMaths.h"

#include "records/FileNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BeatSheetPageMaths {

namespace {

// trunc() of a single-precision value, 0 where no qint64 holds it.
qint64 truncated(float value)
{
    // The test has to come before the cast, because converting a float outside the qint64 range is
    // undefined behaviour; 9.2e18 lies just below 2^63.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18f)
        return 0;
    return qint64(value);
}

using FileNumbers::checkedPage;
using FileNumbers::checkedSide;

PageRange checkedRange(PageRange range)
{
    // Each end is checked on its own: when one is read as 0 the other stays, so a checked range
    // can end before it starts.
    return {checkedPage(range.start, "beat sheet page number"),
            checkedPage(range.end, "beat sheet page number")};
}

} // namespace

float scaleFactor(qint64 pageCount, qint64 styleEndingPage)
{
    // A zero styleEndingPage gives infinity or NaN here, which scalePage turns into page 0.
    return float(pageCount) / float(styleEndingPage);
}

qint64 scalePage(qint64 page, float factor)
{
    const float product = float(page) * factor;
    // The fraction is dropped, not rounded: at 58 / 110, page 30 gives about 15.8 and so page 15.
    return truncated(product);
}

std::vector<PageRange> adjustedRanges(std::span<const PageRange> styleRanges, qint64 pageCount,
                                      qint64 styleEndingPage)
{
    std::vector<PageRange> checkedStyle;
    checkedStyle.reserve(styleRanges.size());
    for (const PageRange &range : styleRanges)
        checkedStyle.push_back(checkedRange(range));
    // The span now views the local checked copy, which lives until the function returns; adjusted
    // is a second copy, so the loop can read style values while it writes.
    styleRanges = checkedStyle;
    pageCount = checkedPage(pageCount, "beat sheet page count");
    styleEndingPage = checkedPage(styleEndingPage, "beat sheet style page count");
    std::vector<PageRange> adjusted(styleRanges.begin(), styleRanges.end());
    if (pageCount == styleEndingPage)
        return adjusted;
    const float factor = scaleFactor(pageCount, styleEndingPage);
    // Wraps to the largest size_t for an empty list, but the loop then makes no pass and never
    // reads it.
    const size_t last = adjusted.size() - 1;
    for (size_t index = 0; index < adjusted.size(); ++index) {
        const PageRange style = styleRanges[index];
        PageRange &range = adjusted[index];
        // A list of one item takes this branch, not the last-item one, so its end is scaled. A
        // style end of 1 stays 1 even when the factor is above 1.
        if (index == 0) {
            range.start = 1;
            range.end = style.end == 1 ? 1 : std::max(scalePage(style.end, factor), range.start);
        } else if (index == last) {
            if (style.start == style.end) {
                range = {pageCount, pageCount};
            } else {
                // The end is set first because the start is clamped against it.
                range.end = pageCount;
                range.start = std::min(std::max(scalePage(style.start, factor), qint64(1)),
                                       range.end);
            }
        } else {
            range.start = std::max(scalePage(style.start, factor), qint64(1));
            // At factor 0.25 a middle range 3–3 truncates to 0–0 and is lifted to 1–1.
            range.end = std::max(std::max(scalePage(style.end, factor), qint64(1)), range.start);
        }
    }
    return adjusted;
}

float topPercentageForAct(qint64 boardHeight, qsizetype actCount, qsizetype actIndex)
{
    boardHeight = checkedSide(boardHeight, "board height");
    if (boardHeight == 0)
        return 0.0f;
    if (actIndex < 0 || actCount <= 0)
        return float(5 / boardHeight);
    // Integer division drops the remainder: height 1000 with 5 acts gives bands of 199, so act 2
    // starts at (398 + 5) / 1000 = 0.403.
    const qint64 bandHeight = (boardHeight - 4) / actCount;
    return (float(bandHeight) * float(actIndex) + 5.0f) / float(boardHeight);
}

float leftPercentageForPage(qint64 boardWidth, qint64 page, qint64 actStart, qint64 actEnd)
{
    boardWidth = checkedSide(boardWidth, "board width");
    page = checkedPage(page);
    actStart = checkedPage(actStart);
    actEnd = checkedPage(actEnd);
    // An act that ends one page before it starts has a page count of 0, which would be the divisor
    // below.
    if (boardWidth == 0 || actEnd - actStart + 1 == 0)
        return 0.0f;
    // On a board 2008 wide, an act of pages 1–10 has 2000 / 10 = 200 points a page, raised to 250.
    const qint64 column = std::max((boardWidth - 8) / (actEnd - actStart + 1), qint64(250));
    qint64 x;
    // Taking one-page acts here also keeps the ratio below from dividing by zero.
    if (page == actEnd || actEnd == actStart) {
        x = boardWidth - 4 - column;
    } else {
        const float ratio = float(page - actStart) / float(actEnd - actStart);
        const float scaled = float(boardWidth - 4 - column) * ratio;
        // With the same board and act, page 4 has ratio 3 / 9, so 1754 × 0.333 + 4 rounds to 589.
        x = truncated(std::round(scaled + 4.0f));
    }
    return float(x) / float(boardWidth);
}

OffsetSteps offsetSteps(PageRange stylePages, PageRange adjustedPages, qint64 divisor)
{
    OffsetSteps steps;
    if (divisor <= 0)
        return steps;
    stylePages = checkedRange(stylePages);
    adjustedPages = checkedRange(adjustedPages);
    // Whole pages only: style pages 10–20 are 11 pages, and with divisor 4 the step is 2.
    steps.stylePages = (stylePages.end + 1 - stylePages.start) / divisor;
    // The 1 is added in double, and the quotient is rounded to float once; adjusted pages 5–11
    // with divisor 4 give 1.75.
    const double adjustedSpan = double(float(adjustedPages.end - adjustedPages.start)) + 1.0;
    steps.pages = float(adjustedSpan / double(divisor));
    return steps;
}

qint64 pageAtOffset(qint64 adjustedStart, qint64 offset, float step)
{
    adjustedStart = checkedPage(adjustedStart, "beat sheet page number");
    // Offset 0 skips the float conversion, which cannot hold every whole number above 2^24.
    if (offset == 0)
        return adjustedStart;
    const float stepped = float(offset) * step;
    return truncated(float(adjustedStart) + stepped);
}

float pushedLeft(std::span<const PlacedCard> placed, float left, float top, qint64 boardWidth)
{
    boardWidth = checkedSide(boardWidth, "board width");
    if (boardWidth == 0)
        return left;
    const float width = float(boardWidth);
    // Each move counts for the cards that follow, but cards already passed are not compared again.
    // On a board 1000 wide with 250-wide cards at 0.1 and 0.3, a new card at 0.1 moves to 0.354
    // and then to 0.554.
    for (const PlacedCard &earlier : placed) {
        const float earlierX = width * earlier.left;
        const float x = width * left;
        const float earlierRight = earlierX + float(earlier.width);
        if (x >= earlierX && earlier.top == top && earlierRight >= x)
            left = (earlierRight + 4.0f) / width;
    }
    return left;
}

} // namespace BeatSheetPageMaths
