#pragma once

#include "platform/MenuItem.h"
#include "platform/ToolbarItem.h"

#include <QString>

#include <optional>
#include <vector>

// The rules of a project window's menu and toolbar items: which are enabled,
// shown, checked and how some are titled, as plain functions of what the
// window shows. They keep no state; the window applies their answers to the
// application's shared actions when it is key.
namespace MenuRules {

// What the rules read of the window in front.
struct State {
    bool projectShown = false;      // the window lays out a project (not the start page)
    bool hasStory = false;          // a project is open
    bool hasFileName = false;       // the window names a project file
    int boardCount = 0;             // boards of the project
    bool readOnly = false;          // the project file was opened for reading only
    bool collaborating = false;     // the project is shared with writing partners
    qint64 storyFileType = 1;       // 1 single story, 2 TV series, 3 series, 4 novel by chapter
    qint64 writingStyle = 1;        // 1 screenplay, 2 manuscript
    float zoomPercentage = 1.0f;    // 1.0 is 100 percent
    // The story's section fields: title, beats, holding area, general notes
    // (1 shown, 0 hidden), and the section in full view (0 none, 1 to 4).
    qint64 sectionShowing[4] = {1, 1, 1, 1};
    qint64 sectionInFullView = 0;
    int fullViewShowingType = 0;    // 0 sections, else the full object view's type
    bool hasBeatSheet = false;      // a beat sheet is on show
    bool hasSelector = false;       // the beat section shows its beat-sheet selector
    int selectorCount = 0;          // the beat sheets or story groups the selector lists
    qint64 notesLayout = 0;         // the general notes' layout code, 0 none
    QString showOnBoardStory;       // the user default: "N" asks for the tour item

    bool operator==(const State &) const = default;
};

// The state one pass gives an item; none leaves what the last pass left.
struct ItemState {
    std::optional<bool> enabled;
    std::optional<bool> visible;
    std::optional<bool> checked;
    std::optional<QString> title;
};

// One configuration pass: the states of every item, indexed by MenuItem.
std::vector<ItemState> configure(const State &state);

// Whether the item may be chosen now: Close, Save As and the project search
// need a project file, and Delete Current Board a second board to leave.
// Every other item answers yes.
bool menuItemEnabled(MenuItem item, const State &state);

// Whether the toolbar item is enabled: nothing without a project, no writing
// item in a read-only project (nor the layout items when it is shared), the
// holding-area item only while the holding area is hidden.
bool toolbarItemEnabled(ToolbarItem item, const State &state);

// The zoom item's title: "Zoom (75) %" for 0.75.
QString zoomTitle(float zoomPercentage);

// The title keys of a section's show/hide entry (code 1 to 4), hide first.
struct SectionKeys {
    const char *hideKey;
    const char *showKey;
    const char *hideImage;
    const char *fullViewKey;
    const char *fullViewImage;
};
const SectionKeys &sectionKeys(int code);

} // namespace MenuRules
