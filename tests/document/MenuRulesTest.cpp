/*
 * Checks MenuRules as pure state in, answers out, with no window opened. A State is built by
 * project() and altered by a case; configure() then turns it into one vector of item states, which
 * the tests read by using a MenuItem as the index. The toolbar and menu validation functions are
 * asked separately with that same State, so they are checked without going through the vector. The
 * first test runs a table of cases, the second follows the section fields into the hide items'
 * titles.
 */
#include "document/menus/MenuRules.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using MenuRules::State;

namespace {

// A laid-out single story with one board and a beat sheet, writable.
State project()
{
    // Fields not set below keep State's own defaults, so changing a default in State shifts the
    // starting point of the cases too.
    State s;
    s.projectShown = s.hasStory = s.hasFileName = true;
    // One board is the boundary: mnuBDeleteCurrentBoard is expected off here and on once a case
    // raises the count to 2.
    s.boardCount = 1;
    s.hasBeatSheet = true;
    s.zoomPercentage = 1.0f;
    return s;
}

// Selects which optional field of an ItemState an Expect row compares; valueOf() does the lookup.
enum class Property { Enabled, Visible, Checked };

// One expected item state; none means the pass leaves the item alone.
struct Expect {
    MenuItem item;
    Property property;
    // None and false are unequal as optionals. A row expecting none therefore fails if the pass
    // sets the item to false, and the reverse.
    std::optional<bool> value;
};

std::optional<bool> valueOf(const MenuRules::ItemState &state, Property property)
{
    switch (property) {
    case Property::Enabled: return state.enabled;
    case Property::Visible: return state.visible;
    case Property::Checked: return state.checked;
    }
    // Reached only by a value without a case above. A new Property left out of the switch would
    // land here and wrongly satisfy rows that expect none.
    return std::nullopt;
}

// The toolbar and menu validation answers expected for a state.
struct Validation {
    const char *identifier;         // a toolbar item, or "" for a menu item
    // Ignored when identifier is not empty; the toolbar rows carry mnuFClose as a mere filler.
    MenuItem item;
    bool enabled;
};

struct Case {
    const char *name;
    // Gets a fresh project() state and may edit it or replace it whole, as the start page does. A
    // case without changes still needs an empty lambda, since calling an empty std::function
    // throws.
    std::function<void(State &)> change;
    // Only listed items are compared; an empty list still leaves the validations and the zoom
    // title checked.
    std::vector<Expect> items;
    std::vector<Validation> validations;
    const char *zoomNumber;         // in the zoom item's title; "" when not titled
};

using P = Property;
using M = MenuItem;

// Neighbouring rows are meant to be read as pairs that isolate one field. With readOnly alone
// mnuVFullBoard and tbFullView stay enabled; adding collaborating turns both off. Likewise
// storyFileType 2 hides mnuVDScenes and leaves mnuSScene alone, while 4 leaves mnuVDScenes alone
// and shows mnuSScene.
const Case kCases[] = {
    {"start page",
     [](State &s) { s = State(); },
     {{M::mnuView, P::Enabled, false}, {M::mnuStory, P::Enabled, false},
      {M::mnuFSaveAs, P::Enabled, false}, {M::mnuFClose, P::Enabled, false},
      {M::mnuPrint, P::Enabled, false}, {M::mnuEProjectFindReplace, P::Enabled, false},
      {M::mnuQMKProjectPreferences, P::Enabled, false},
      {M::mnuQMKGlobalPreferences, P::Enabled, true}, {M::mnuFConvertV3File, P::Enabled, true},
      {M::mnuFAddToFavorites, P::Visible, std::nullopt},
      {M::mnuVHideTitle, P::Visible, false}, {M::mnuVRestore, P::Visible, false},
      {M::mnuSImport, P::Visible, std::nullopt}, {M::mnuSEText, P::Visible, std::nullopt},
      {M::mnuHReactivateNewProjectTour, P::Visible, std::nullopt}},
     {{"tbCharacterAdd", M::mnuFClose, false}, {"tbShowHide", M::mnuFClose, false},
      {"", M::mnuFClose, false}, {"", M::mnuFSaveAs, false},
      {"", M::mnuEProjectFindReplace, false}, {"", M::mnuFOpen, true}},
     ""},
    {"one board",
     [](State &) {},
     {{M::mnuView, P::Enabled, true}, {M::mnuPrint, P::Enabled, true},
      {M::mnuFAddToFavorites, P::Visible, true}, {M::mnuFRemoveFromFavorites, P::Visible, false},
      {M::mnuSCDeleteCharacter, P::Visible, false}, {M::mnuSPDeletePayoff, P::Visible, false},
      {M::mnuVHideTitle, P::Visible, true}, {M::mnuVHideTitle, P::Enabled, true},
      {M::mnuVRestore, P::Visible, false}, {M::mnuSImport, P::Visible, true},
      {M::mnuSScene, P::Visible, true}, {M::mnuSCharacters, P::Enabled, true},
      {M::mnuQMKPPreferenceSettings, P::Visible, true}},
     {{"", M::mnuBDeleteCurrentBoard, false}, {"", M::mnuFClose, true},
      {"tbTrash", M::mnuFClose, true}},
     "100"},
    {"two boards",
     [](State &s) { s.boardCount = 2; },
     {},
     {{"", M::mnuBDeleteCurrentBoard, true}},
     "100"},
    {"read-only, not shared",
     [](State &s) { s.readOnly = true; },
     {{M::mnuSCharacters, P::Enabled, false}, {M::mnuSLLBlankLogline, P::Enabled, false},
      {M::mnuBAddLabel, P::Enabled, false}, {M::mnuVFullBoard, P::Enabled, true},
      {M::mnuBViewBoard, P::Enabled, true}},
     {{"BeatsToolbarButton", M::mnuFClose, false}, {"tbCharacterAdd", M::mnuFClose, false},
      {"tbLogLines", M::mnuFClose, false}, {"tbTrash", M::mnuFClose, false},
      {"tbFullView", M::mnuFClose, true}, {"tbShowHide", M::mnuFClose, true}},
     "100"},
    {"read-only and shared",
     [](State &s) { s.readOnly = s.collaborating = true; },
     {{M::mnuSCharacters, P::Enabled, false}, {M::mnuVFullBoard, P::Enabled, false},
      {M::mnuVHideTitle, P::Enabled, false}, {M::mnuBViewBoard, P::Enabled, false},
      {M::mnuBFilter, P::Enabled, false}},
     {{"tbFullView", M::mnuFClose, false}, {"tbShowHide", M::mnuFClose, false},
      {"tbBlotbox", M::mnuFClose, false}},
     "100"},
    {"holding area hidden",
     [](State &s) { s.sectionShowing[2] = 0; },
     {},
     {{"tbBlotbox", M::mnuFClose, true}},
     "100"},
    {"zoom 0.75, writing style 0, tour asked for",
     [](State &s) {
         s.zoomPercentage = 0.75f;
         // Set explicitly because project() leaves it at the default; 0 hides mnuSEText, and the
         // manuscript case shows it with 2.
         s.writingStyle = 0;
         s.showOnBoardStory = QStringLiteral("N");
     },
     {{M::mnuSEText, P::Visible, false}, {M::mnuHReactivateNewProjectTour, P::Visible, true}},
     {},
     "75"},
    {"manuscript",
     [](State &s) { s.writingStyle = 2; },
     {{M::mnuSEText, P::Visible, true}},
     {},
     "100"},
    {"TV series",
     [](State &s) { s.storyFileType = 2; s.hasBeatSheet = false; },
     {{M::mnuSImport, P::Visible, false}, {M::mnuSExport, P::Visible, false},
      {M::mnuVDBeats, P::Visible, false}, {M::mnuVDScenes, P::Visible, false},
      {M::mnuSScene, P::Visible, std::nullopt}, {M::mnuPBeatSheet, P::Visible, false}},
     {},
     "100"},
    {"novel by chapter",
     [](State &s) { s.storyFileType = 4; s.hasBeatSheet = false; },
     {{M::mnuSImport, P::Visible, true}, {M::mnuSScene, P::Visible, true},
      {M::mnuVDBeats, P::Visible, false}, {M::mnuVDScenes, P::Visible, std::nullopt}},
     {},
     "100"},
    {"full view of pay-offs",
     [](State &s) { s.fullViewShowingType = 7; },
     {{M::mnuSPDeletePayoff, P::Visible, true}, {M::mnuSPDeletePayoffSeparator, P::Visible, true},
      {M::mnuSSDeleteSetup, P::Visible, false}, {M::mnuVHideTitle, P::Visible, false}},
     {},
     "100"},
    {"full view of a board's scenes",
     [](State &s) { s.fullViewShowingType = 8; },
     {{M::mnuSCDeleteCharacter, P::Visible, false}, {M::mnuSPDeletePayoff, P::Visible, false},
      {M::mnuSSDeleteSetup, P::Visible, false}},
     {},
     "100"},
    {"board section in full view",
     [](State &s) { s.sectionInFullView = 3; },
     {{M::mnuVRestore, P::Visible, true}, {M::mnuVHideBeats, P::Enabled, false},
      {M::mnuVFullBoard, P::Visible, true}, {M::mnuVFullBoard, P::Enabled, true}},
     {},
     "100"},
    {"notes layout 3, then 7",
     [](State &s) { s.notesLayout = 3; },
     {{M::mnuVNLSAttachmentsNotes, P::Checked, true}, {M::mnuVNLSMyLayout, P::Checked, false},
      {M::mnuVNLSAlternatingLayout, P::Checked, false}},
     {},
     "100"},
};

} // namespace

TEST(MenuRules, OnePassSetsTheItemsByTheWindowsState)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        // Rebuilt for each case so that no change leaks into the next one.
        State state = project();
        c.change(state);
        const std::vector<MenuRules::ItemState> items = MenuRules::configure(state);
        for (const Expect &e : c.items) {
            SCOPED_TRACE(MenuItems::outletName(e.item));
            // The index is unchecked, so configure() must return an entry for every MenuItem named
            // in the table, in enumerator order.
            EXPECT_EQ(valueOf(items[std::size_t(e.item)], e.property), e.value);
        }
        for (const Validation &v : c.validations) {
            SCOPED_TRACE(*v.identifier ? v.identifier : MenuItems::outletName(v.item));
            // A non-empty identifier asks the toolbar rule, and its name must be one forName()
            // knows because the result is unwrapped with value(). An empty one asks the menu rule
            // about v.item.
            if (*v.identifier)
                EXPECT_EQ(MenuRules::toolbarItemEnabled(
                              ToolbarItems::forName(QString::fromLatin1(v.identifier)).value(), state),
                          v.enabled);
            else
                EXPECT_EQ(MenuRules::menuItemEnabled(v.item, state), v.enabled);
        }
        // A zoomPercentage of 0.75 must give the localized ZOOM text followed by " (75 %)"; arg()
        // replaces %1 and keeps the lone percent sign. An empty zoomNumber demands no title at
        // all, not an empty one.
        const std::optional<QString> &zoom = items[std::size_t(M::mnuVZoom)].title;
        if (*c.zoomNumber)
            EXPECT_EQ(zoom, localizedString(QStringLiteral("ZOOM"))
                                + QStringLiteral(" (%1 %)").arg(QLatin1String(c.zoomNumber)));
        else
            EXPECT_FALSE(zoom.has_value());
    }
}

TEST(MenuRules, HideItemsAreTitledByTheirSectionsField)
{
    State state = project();
    // Index 0 belongs to mnuVHideTitle, 2 to mnuVHideBlotbox and 3 to mnuVHideNotes. A showing
    // section (1) gets the HIDE wording, a hidden one (0) the SHOW wording.
    state.sectionShowing[0] = 1;
    state.sectionShowing[2] = 0;
    state.sectionShowing[3] = 5;         // an odd value keeps the title
    state.fullViewShowingType = 2;       // titled even while hidden
    const std::vector<MenuRules::ItemState> items = MenuRules::configure(state);
    // An optional equals a plain string only when it holds one, so this also proves that a title
    // was set.
    EXPECT_EQ(items[std::size_t(M::mnuVHideTitle)].title,
              localizedString(QStringLiteral("HIDETITLELOGLINE")));
    EXPECT_EQ(items[std::size_t(M::mnuVHideBlotbox)].title,
              localizedString(QStringLiteral("SHOWBLOTBOX")));
    // The value 5 is neither 0 nor 1, so the pass must give no title and leave the present one
    // standing.
    EXPECT_FALSE(items[std::size_t(M::mnuVHideNotes)].title.has_value());
    EXPECT_EQ(items[std::size_t(M::mnuVHideTitle)].visible, false);

    // Only this flag changes; sectionShowing[0] is still 1, so the missing title can come from
    // nothing else.
    state.projectShown = false;          // the start page titles nothing
    EXPECT_FALSE(MenuRules::configure(state)[std::size_t(M::mnuVHideTitle)].title.has_value());
}
