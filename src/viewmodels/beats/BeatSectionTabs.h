#pragma once

#include <QRect>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class Story;

// The tab strip's rules, without its widgets: the tabs of each kind of strip,
// their layout for a zoom, and which tab is selected.
namespace BeatSectionTabs {

// Kinds of strip: 1 to 7 the full views of characters, locations, things,
// relationships, set-ups, pay-offs and scenes; 8 the project window's beat
// section; 11 the numbered strip.
inline constexpr int kBeatSectionKind = 8;
inline constexpr int kButtons = 7;

struct Tab {
    qint64 id = 0;
    QString image;          // empty: the button's own image (or, with a title, none)
    QString title;          // a plain title (numbered strip), else empty
    QString toolTipKey;     // empty: no tool tip set
    bool hidden = false;
};

// The seven buttons of a kind, left to right. storyFileType and projectType
// choose the first tab of the beat section. Kinds outside the tables keep
// the interface's ids 0 to 6 and hide nothing.
std::array<Tab, kButtons> tabsForKind(int kind, qint64 storyFileType = 1, qint64 projectType = 1);
// The picture a button at a position (1 to 7) is designed with: the beat
// section's tabs, which a kind keeps where it names no picture. The
// resource path of a picture by name.
QString designedPicture(int position);
QString picturePath(const QString &name);
// The number of visible buttons of a kind: 7, 6 or 5.
int visibleButtons(int kind);

// The strip's height at a zoom: the height taken at the first layout times
// the zoom, in single precision, truncated.
int heightForZoom(int originalHeight, float zoom);
// The frames of the seven buttons in a strip width x height with visible
// buttons shown: equal widths, the last visible one taking the rest.
std::vector<QRect> buttonFrames(int width, int height, int visible);

// The theme colours of a kind's strip, as a kind of the theme appliers (the
// beat section's for the beat section, each full view's own for the others);
// none for the numbered strip and unknown kinds, which keep their background.
std::optional<int> themeTypeForKind(int kind);

// The card-list display type of a beat-section tab: the tab itself for 0 to
// 6, none for any other tab.
std::optional<int> displayTypeForTab(qint64 tab);

// The selected tab: -1 until the first selection.
class Selection
{
public:
    qint64 current() const { return m_current; }
    // Selects the tab; the previous id when it changed, none when it was
    // selected already.
    std::optional<qint64> select(qint64 id);

private:
    qint64 m_current = -1;
};

// The beat-section tab the story remembers (ProjectSettings::QMKLastBeatSectionSelected; 0
// for a missing setting), and remembering one: a view setting, written
// without undo text or change logging.
qint64 rememberedTab(Story &shown);
bool rememberTab(Story &project, Story &shown, qint64 tab);

} // namespace BeatSectionTabs
