#pragma once

#include <optional>

// Where the project window's four dividers go and how far the user may drag
// them, apart from the widgets. Each split view has one divider; its position
// is the size of the first pane: a height from the top for the title and notes
// splits, a width from the left for the beat and board splits.
namespace DividerRules {

enum class Split { Logline, Notes, Beats, Board };

// The section in full view (Story's SectionInFullView).
enum FullView { None = 0, TitleAndLogline = 1, Beats = 2, Board = 3, GeneralNotes = 4 };

// Fixed widths of the beat pane and the holding area, and the least height of
// the title pane, before zoom.
inline constexpr double kBeatPaneWidth = 304;
inline constexpr double kHoldingAreaWidth = 304;
inline constexpr double kTitlePaneMinimumHeight = 84;

// Divider thicknesses of the four split views, and of one whose width was never set.
inline constexpr int kLoglineDividerWidth = 14;
inline constexpr int kNotesDividerWidth = 14;
inline constexpr int kBeatsDividerWidth = 5;
inline constexpr int kBoardDividerWidth = 5;
inline constexpr int kUnsetDividerWidth = 10;

// What the story on show says about its sections.
struct Sections {
    bool title = true;
    bool beats = true;
    bool holdingArea = true;
    bool notes = true;
    int fullView = None;
    double zoom = 1.0;
    double loglineShare = 0.2;      // share of the title pane in its split
    double notesShare = 0.8;        // share of the upper pane in the notes split
};

// The sizes of the four split views: heights of the title and notes splits,
// widths of the beat and board splits.
struct Extents {
    double logline = 0;
    double notes = 0;
    double beats = 0;
    double board = 0;
};

// The divider positions for the sections; no value leaves a divider where it is.
struct Placement {
    std::optional<double> logline;
    std::optional<double> notes;
    std::optional<double> beats;
    std::optional<double> board;
};
Placement placement(const Sections &sections, const Extents &extents);

struct Range {
    double lowest = 0;
    double highest = 0;
    double clamp(double position) const;
};

// The positions the user may drag a divider to. extent is the split view's
// height or width, firstPane the present size of its first pane, proposed the
// position the drag asks for.
Range dragLimits(Split split, const Sections &sections, double extent, double firstPane,
                 double proposed);

// The share a first pane of firstPane takes of a split view of extent, as the
// story remembers it; 0 for a split view of no size.
double shareOf(double firstPane, double extent);

} // namespace DividerRules
