#pragma once

#include "viewmodels/boards/FilterCheckList.h"

#include <array>

class Board;
class ProjectSession;
class Story;

// The working state of the board filter panel: one check-box list per kind
// (characters to scene colours, in that order) and whether labels show. The
// ticks are the whole state; the board changes only in apply().
class BoardFilter
{
public:
    static constexpr int kKinds = 7;

    // Builds the lists from the project and presets them from the board: a
    // kind whose show flag is 1 is all ticked; otherwise the objects its
    // filter rows name are ticked (names of objects no longer listed are
    // skipped), and then headings whose members are all ticked. False when
    // the records could not be read.
    bool load(Story &project, const Board &board);

    FilterCheckList &list(int kind) { return m_lists[std::size_t(kind - 1)]; }
    const FilterCheckList &list(int kind) const { return m_lists[std::size_t(kind - 1)]; }
    bool showLabels() const { return m_showLabels; }
    void setShowLabels(bool show) { m_showLabels = show; }

    // Show everything ticks every row and labels. Hide everything unticks
    // them; the scene-colour list is left as it is when the panel does not
    // show it (story-group projects), since the user cannot see it change.
    void showEverything();
    void hideEverything(bool sceneColoursShown);

    // Replaces the board's filter with the ticks in one undo step
    // "FILTERBOARD": every old filter row deleted in one delete group, each
    // kind's flag 1 when all its objects are ticked (no rows) or 0 with one
    // row per ticked object, the labels flag, the board saved. False, with
    // nothing kept, when a write failed.
    bool apply(ProjectSession &session, Board &board) const;

private:
    std::array<FilterCheckList, kKinds> m_lists;
    bool m_showLabels = true;
};
