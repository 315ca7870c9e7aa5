/*
 * Holds the rules of a strip of seven tab buttons as plain functions over a kind number: which
 * tabs it has, how many show, how wide each is and which theme colours it takes. The functions
 * share no state, so the tables must agree with one another by hand. Selection keeps the current
 * tab id in memory, while rememberedTab() and rememberTab() read and write it as a setting of the
 * shown story.
 */
#include "viewmodels/beats/BeatSectionTabs.h"

#include "core/ChangeContext.h"
#include "core/Story.h"
#include "records/project/ProjectSettings.h"

#include <algorithm>

namespace BeatSectionTabs {

namespace {

const IntegerSetting &kRememberedTab = StorySettings::QMKLastBeatSectionSelected;

Tab tab(qint64 id, const char *image, const char *toolTipKey)
{
    return {id, QString::fromLatin1(image), QString(), QString::fromLatin1(toolTipKey), false};
}

Tab hiddenTab(qint64 id)
{
    return {id, QString(), QString(), QString(), true};
}

// The first tab of the beat section by the project's kind.
Tab firstBeatSectionTab(qint64 storyFileType, qint64 projectType)
{
    // Only type 3 looks at projectType: 1 gives STORYGROUPS, any other value the same BOOKSECTIONS
    // tab as type 4.
    switch (storyFileType) {
    case 2:
        return tab(0, "IconTV29x29", "SEASONS");
    case 3:
        return projectType == 1 ? tab(0, "IconMovie29x29", "STORYGROUPS")
                                : tab(0, "IconNovel29x29", "BOOKSECTIONS");
    case 4:
        return tab(0, "IconNovel29x29", "BOOKSECTIONS");
    default:
        return tab(0, "", "BEATS");
    }
}

} // namespace

std::array<Tab, kButtons> tabsForKind(int kind, qint64 storyFileType, qint64 projectType)
{
    // Array order is left to right on the strip and is not the id: kind 1 shows id 5 first and id
    // 0 second. Each list uses the ids 0 to 6 once, which must stay so when a tab is added or
    // moved, or two buttons would select the same tab.
    switch (kind) {
    case 1:
    case 2:
    case 3: {
        static const char *const facts[] = {"CHARACTERFACTS", "LOCATIONFACTS", "THINGFACTS"};
        return {tab(5, "IconFacts29x29", facts[kind - 1]), tab(0, "IconNotes29x29", "NOTES"),
                tab(6, "IconTracking29x29", "TRACKING"), tab(4, "IconBoard29x29", "BOARDS"),
                tab(2, "IconRelationship29x29", "RELATIONSHIPS"),
                tab(3, "IconSetup29x29", "SETUPSPAYOFFS"),
                tab(1, "IconAttachments29x29", "ATTACHMENTS")};
    }
    case 4:
        // Hidden tabs fill up the end of the array. Their number has to match visibleButtons():
        // one hidden here, 6 visible there.
        return {tab(4, "IconFacts29x29", "RELATIONSHIPFACTS"), tab(0, "IconNotes29x29", "NOTES"),
                tab(5, "IconTracking29x29", "TRACKING"), tab(3, "IconBoard29x29", "BOARDS"),
                tab(2, "IconSetup29x29", "SETUPSPAYOFFS"),
                tab(1, "IconAttachments29x29", "ATTACHMENTS"), hiddenTab(6)};
    case 5:
    case 6:
        return {tab(3, "IconFacts29x29", kind == 5 ? "SETUPFACTS" : "PAYOFFFACTS"),
                tab(0, "IconNotes29x29", "NOTES"), tab(4, "IconTracking29x29", "TRACKING"),
                tab(2, "IconBoard29x29", "BOARDS"), tab(1, "IconAttachments29x29", "ATTACHMENTS"),
                hiddenTab(5), hiddenTab(6)};
    case 7:
        return {tab(0, "IconNotes29x29", "NOTES"), tab(6, "IconBoard29x29", "BOARDS"),
                tab(2, "IconCharacter29x29", "CHARACTERS"), tab(3, "IconThing29x29", "THINGS"),
                tab(4, "IconRelationship29x29", "RELATIONSHIPS"),
                tab(5, "IconSetup29x29", "SETUPSPAYOFFS"),
                tab(1, "IconAttachments29x29", "ATTACHMENTS")};
    case kBeatSectionKind:
        return {firstBeatSectionTab(storyFileType, projectType),
                tab(1, "IconCharacter29x29", "CHARACTERS"), tab(2, "IconLocation29x29", "LOCATIONS"),
                tab(3, "IconThing29x29", "THINGS"), tab(4, "IconRelationship29x29", "RELATIONSHIPS"),
                tab(5, "IconSetup29x29", "SETUPS"), tab(6, "IconPayoff29x29", "PAYOFFS")};
    case 11: {
        std::array<Tab, kButtons> tabs;
        for (int i = 0; i < 6; ++i)
            tabs[std::size_t(i)] = {i, QString(), QString::number(i + 1), QString(), false};
        tabs[6] = hiddenTab(6);
        return tabs;
    }
    default: {
        std::array<Tab, kButtons> tabs;
        for (int i = 0; i < kButtons; ++i)
            tabs[std::size_t(i)] = {i, QString(), QString(), QString(), false};
        return tabs;
    }
    }
}

QString designedPicture(int position)
{
    static const char *const pictures[kButtons] = {
        "IconBeats29x29",        "IconCharacter29x29", "IconLocation29x29", "IconThing29x29",
        "IconRelationship29x29", "IconSetup29x29",     "IconPayoff29x29",
    };
    // Positions count from 1, so position 1 reads pictures[0], while 0 and 8 give an empty name.
    if (position < 1 || position > kButtons)
        return QString();
    return QString::fromLatin1(pictures[position - 1]);
}

QString picturePath(const QString &name)
{
    return QStringLiteral(":/images/tabs/%1.png").arg(name);
}

int visibleButtons(int kind)
{
    switch (kind) {
    case 4:
    case 11:
        return 6;
    case 5:
    case 6:
        return 5;
    default:
        return 7;
    }
}

int heightForZoom(int originalHeight, float zoom)
{
    // The cast drops the fraction: a height of 29 at zoom 1.5 is 43.5 and gives 43.
    return int(zoom * float(originalHeight));
}

std::vector<QRect> buttonFrames(int width, int height, int visible)
{
    // At least 1, so that the division below is never by zero, and at most kButtons, so that the
    // loop reaches the last visible position.
    visible = std::clamp(visible, 1, kButtons);
    const int step = width / visible;
    std::vector<QRect> frames;
    int x = 0;
    int w = step;
    for (int position = 1; position <= kButtons; ++position) {
        // The last visible button takes what the integer division left over. Width 100 with 6
        // visible gives a step of 16, five frames of 16 and a sixth at x 80 that is 20 wide; the
        // seventh frame then starts at x 100, past the right edge.
        if (position == visible)
            w = std::max(0, width - x);
        frames.emplace_back(x, 0, w, height);
        x += w;
    }
    return frames;
}

std::optional<int> themeTypeForKind(int kind)
{
    constexpr int kBeatTheme = 2;
    if (kind >= 1 && kind <= 7)
        return kind + 2;        // character 3 ... scene card 9
    if (kind == kBeatSectionKind)
        return kBeatTheme;
    return std::nullopt;
}

std::optional<int> displayTypeForTab(qint64 tab)
{
    // The -1 of a Selection that has not selected yet also ends here.
    if (tab < 0 || tab > 6)
        return std::nullopt;
    return int(tab);
}

std::optional<qint64> Selection::select(qint64 id)
{
    // An empty result means only that nothing changed. The first selection, even of tab 0, returns
    // -1 as the previous id.
    if (id == m_current)
        return std::nullopt;
    const qint64 previous = m_current;
    m_current = id;
    return previous;
}

qint64 rememberedTab(Story &shown)
{
    return kRememberedTab.read(shown).value_or(0);
}

bool rememberTab(Story &project, Story &shown, qint64 tab)
{
    ChangeContext none;
    return kRememberedTab.write(project, shown.storyUUID(), tab, none, false);
}

} // namespace BeatSectionTabs
