/*
 * Works out divider positions and drag limits from plain numbers, keeping no state and touching no
 * widget. placement turns the section flags and the full view into positions, dragLimits narrows
 * what a drag may ask for, and shareOf turns a position back into the share that placement
 * multiplies out. An extent less 1 stands for the far end of a split throughout.
 */
#include "DividerRules.h"

#include <algorithm>

namespace DividerRules {

namespace {

double atLeastTitleMinimum(double position, double zoom)
{
    return std::max(position, kTitlePaneMinimumHeight * zoom);
}

Range pinned(double position)
{
    return {position, position};
}

} // namespace

Placement placement(const Sections &s, const Extents &e)
{
    Placement p;
    const double z = s.zoom;
    switch (s.fullView) {
    case None:
        // An extent of 501 with share 0.2 gives 100; an extent of 301 gives 60, which is raised to
        // 84 at zoom 1.
        p.logline = s.title ? atLeastTitleMinimum((e.logline - 1) * s.loglineShare, z) : 0.0;
        p.notes = s.notes ? (e.notes - 1) * s.notesShare : e.notes - 1;
        p.beats = s.beats ? kBeatPaneWidth * z : 0.0;
        p.board = s.holdingArea ? e.board - kHoldingAreaWidth * z : e.board;
        break;
    case TitleAndLogline:
        p.logline = atLeastTitleMinimum(e.logline - 1, z);
        break;
    case Beats:
        p.logline = 0.0;
        p.notes = e.notes - 1;
        p.beats = e.beats - 1;
        break;
    case Board:
        p.logline = 0.0;
        p.notes = e.notes - 1;
        p.beats = 0.0;
        p.board = e.board - 1;
        break;
    case GeneralNotes:
        p.logline = 0.0;
        p.notes = 0.0;
        break;
    default:
        break;
    }
    return p;
}

double Range::clamp(double position) const
{
    // std::clamp needs its bounds in order: a title split 150 high gives the range 0 to -50, which
    // becomes 0 to 0 here.
    return std::clamp(position, lowest, std::max(lowest, highest));
}

Range dragLimits(Split split, const Sections &s, double extent, double firstPane, double proposed)
{
    const double z = s.zoom;
    switch (split) {
    case Split::Logline:
        if (s.fullView == TitleAndLogline)
            return pinned(firstPane - 1);
        if (!s.title || s.fullView == GeneralNotes)
            return pinned(0);
        return {0, extent - 200};
    case Split::Beats:
        if (s.fullView == Beats)
            return pinned(firstPane - 1);
        return s.beats ? Range{0, kBeatPaneWidth * z} : pinned(0);
    case Split::Notes:
        if (s.fullView == Beats || s.fullView == Board)
            return pinned(extent - 1);
        if (s.fullView == GeneralNotes)
            return pinned(0);
        if (!s.notes)
            return pinned(extent - 1);
        // The upper bound follows the drag itself, so only the lower one of 100 holds.
        if (s.fullView == None)
            return {100, std::max(100.0, proposed)};
        return pinned(proposed);
    case Split::Board:
        if (s.fullView == Board || !s.holdingArea)
            return pinned(extent - 1);
        return pinned(extent - kHoldingAreaWidth * z);
    }
    return pinned(proposed);
}

double shareOf(double firstPane, double extent)
{
    // 100 of 501 gives 0.2; an extent of 1 or less gives 0 instead of dividing by zero.
    return extent - 1 > 0 ? firstPane / (extent - 1) : 0.0;
}

} // namespace DividerRules
