#pragma once

#include <QtGlobal>

#include <span>
#include <vector>

// The page and board-position arithmetic of beat sheets, as plain functions.
//
// Page scaling and card placement are single-precision on purpose: stored
// card positions and the pages shown on beats depend on the exact float
// results (55 × (58 / 110) truncates to 28, not 29). This file is compiled
// without floating-point contraction, so no fused multiply-add changes them.
//
// Every page number, page count and board side comes from a project file, so
// each function reads one out of range (FileNumbers) as 0 and logs it; a
// divisor below 1 spreads nothing.
namespace BeatSheetPageMaths {

struct PageRange {
    qint64 start = 0;
    qint64 end = 0;
    friend bool operator==(const PageRange &, const PageRange &) = default;
};

// P / E with both converted to single precision first.
float scaleFactor(qint64 pageCount, qint64 styleEndingPage);
// page × factor in single precision, truncated toward zero; 0 when the product
// is not finite or no integer holds it (a style without sections has E = 0).
qint64 scalePage(qint64 page, float factor);

// The style ranges of a list of sections or board sections, in list order,
// scaled to pageCount on a style scale that ends at styleEndingPage. Equal
// page counts keep the ranges. Otherwise the first item starts on page 1, the
// last ends on the page count (a one-page last item is P–P), every range
// starts on page 1 or later and never ends before it starts; each range is
// scaled on its own, so neighbours may share or skip pages.
std::vector<PageRange> adjustedRanges(std::span<const PageRange> styleRanges, qint64 pageCount,
                                      qint64 styleEndingPage);

// The top of an act's band as a fraction of the board height: the band height
// (boardHeight − 4) divided among actCount bands, 5 points into band
// actIndex. actIndex < 0 (no such act), no acts or a board not taller than 5
// points give 0.
float topPercentageForAct(qint64 boardHeight, qsizetype actCount, qsizetype actIndex);

// The left edge of a style page as a fraction of the board width, inside an
// act whose style pages run from actStart to actEnd: the act's last page keeps
// a column of at least 250 points at the right edge, the other pages share
// the width before it. A board of width 0 gives 0.
float leftPercentageForPage(qint64 boardWidth, qint64 page, qint64 actStart, qint64 actEnd);

// The offsets of a group of divisor cards spread over one board section: in
// whole style pages for the position, in single-precision beat-sheet pages for
// the page number.
struct OffsetSteps {
    qint64 stylePages = 0;
    float pages = 0.0f;
};
OffsetSteps offsetSteps(PageRange stylePages, PageRange adjustedPages, qint64 divisor);
// The beat-sheet page of the card at offset k: the adjusted start itself for
// k = 0, else trunc(float(start) + k × step).
qint64 pageAtOffset(qint64 adjustedStart, qint64 offset, float step);

// A card already placed on a board: its left edge and top as fractions of the
// board, its width in points.
struct PlacedCard {
    float left = 0.0f;
    float top = 0.0f;
    qint64 width = 0;
};
// The left edge of a new card at (left, top) after it is pushed clear of the
// cards placed before it, compared once each in their order: a card of the
// same top (exactly) on whose left edge, inside or at whose right edge the new
// card starts moves the new card to 4 points right of it. A board of width 0
// pushes nothing.
float pushedLeft(std::span<const PlacedCard> placed, float left, float top, qint64 boardWidth);

} // namespace BeatSheetPageMaths
