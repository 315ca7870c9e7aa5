#include "MenuRules.h"

#include "viewmodels/beats/StoryGroupCommands.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <iterator>

namespace MenuRules {

namespace {

using Answer = std::optional<bool>;

const SectionKeys kSections[] = {
    {"HIDETITLELOGLINE", "SHOWTITLELOGLINE", "tbRestoreTitle", "FULLTITLEVIEW", "tbFullViewTitle"},
    {"HIDEBEATSSECTION", "SHOWBEATSSECTION", "tbRestoreBeatsSection", "FULLBEATSVIEW",
     "tbFullViewBeats"},
    {"HIDEBLOTBOX", "SHOWBLOTBOX", "tbRestoreBlotbox", "FULLBOARDVIEW", "tbFullViewBoard"},
    {"HIDENOTESSECTION", "SHOWNOTESSECTION", "tbRestoreNotes", "FULLNOTESVIEW", "tbFullViewNotes"},
};

// The rules of menuRules.def. Those after the start page's part of the pass
// answer none without a project, so that the items keep what they showed.

Answer always(const State &) { return true; }
Answer never(const State &) { return false; }
Answer projectShown(const State &s) { return s.projectShown; }
Answer tourWanted(const State &s)
{
    return s.showOnBoardStory == QLatin1String("N") ? Answer(true) : std::nullopt;
}
Answer withStory(const State &s) { return s.hasStory ? Answer(true) : std::nullopt; }

// The View menu's section items show in the normal view of a project only.
bool showsSections(const State &s) { return s.projectShown && s.fullViewShowingType == 0; }
Answer sectionItemsShown(const State &s) { return showsSections(s); }
Answer restoreShown(const State &s) { return showsSections(s) && s.sectionInFullView != 0; }
Answer sectionsCanHide(const State &s)
{
    return showsSections(s) ? Answer(s.sectionInFullView == 0) : std::nullopt;
}

template <int Code>
std::optional<QString> showHideTitle(const State &s)
{
    if (!s.projectShown)
        return std::nullopt;
    const qint64 field = s.sectionShowing[Code - 1];
    if (field != 0 && field != 1)
        return std::nullopt;            // an odd value keeps the title it had
    const SectionKeys &keys = sectionKeys(Code);
    return localizedString(QString::fromLatin1(field == 1 ? keys.hideKey : keys.showKey));
}

Answer manuscript(const State &s)
{
    return s.projectShown ? Answer(s.writingStyle == 2) : std::nullopt;
}
std::optional<QString> zoomItemTitle(const State &s)
{
    return s.projectShown ? std::optional<QString>(MenuRules::zoomTitle(s.zoomPercentage))
                          : std::nullopt;
}
Answer singleStory(const State &s)
{
    return s.projectShown ? Answer(s.storyFileType == 1) : std::nullopt;
}
template <int Code>
Answer notesLayoutIs(const State &s)
{
    return s.projectShown ? Answer(s.notesLayout == Code) : std::nullopt;
}

bool writesScript(const State &s) { return s.storyFileType == 1 || s.storyFileType == 4; }
Answer importExportShown(const State &s)
{
    return s.projectShown ? Answer(writesScript(s)) : std::nullopt;
}
Answer sceneMenuShown(const State &s)
{
    if (!s.projectShown)
        return std::nullopt;
    if (s.storyFileType == 4 || (s.storyFileType == 1 && s.hasBeatSheet))
        return true;
    return std::nullopt;
}
Answer beatsDetailShown(const State &s)
{
    return s.projectShown && s.storyFileType != 1 ? Answer(false) : std::nullopt;
}
Answer scenesDetailShown(const State &s)
{
    return s.projectShown && !writesScript(s) ? Answer(false) : std::nullopt;
}
template <int Type>
Answer fullViewOf(const State &s)
{
    return s.projectShown && s.fullViewShowingType == Type ? Answer(true) : std::nullopt;
}
// Answered for every project, not only read-only ones: the items are shared by
// every window, and a writable project's window must not keep the disabled
// state a read-only one left.
Answer writable(const State &s)
{
    return s.projectShown ? Answer(!s.readOnly) : std::nullopt;
}
Answer layoutWritable(const State &s)
{
    return s.projectShown ? Answer(!(s.readOnly && s.collaborating)) : std::nullopt;
}

// The Story menu's beat-sheet menu for a single story, the story-group menu
// for a series, titled by its kind.
Answer beatSheetMenuShown(const State &s)
{
    return s.projectShown ? Answer(s.storyFileType == 1) : std::nullopt;
}
Answer storyGroupMenuShown(const State &s)
{
    return s.projectShown ? Answer(StoryGroupCommands::keysFor(s.storyFileType) != nullptr)
                          : std::nullopt;
}
template <const char *StoryGroupCommands::Keys::*Key>
std::optional<QString> storyGroupTitle(const State &s)
{
    const StoryGroupCommands::Keys *keys = StoryGroupCommands::keysFor(s.storyFileType);
    if (!s.projectShown || !keys)
        return std::nullopt;
    return localizedString(QString::fromLatin1(keys->*Key));
}
// The copy and delete items while the beat section shows its selector; a
// beat sheet or group is deleted only while another one is left.
bool selectorShown(const State &s)
{
    return s.projectShown && s.sectionShowing[1] == 1 && s.hasSelector;
}
Answer copyBeatSheetShown(const State &s)
{
    return s.projectShown ? Answer(selectorShown(s) && s.hasBeatSheet) : std::nullopt;
}
Answer deleteFromSelectorShown(const State &s)
{
    return s.projectShown ? Answer(selectorShown(s) && s.selectorCount > 1) : std::nullopt;
}

// A rule's answer into the item's state.
// An item is enabled when every rule of the pass that answers for it agrees.
void setEnabled(ItemState &item, Answer a)
{
    if (a)
        item.enabled = item.enabled ? *item.enabled && *a : *a;
}
void setVisible(ItemState &item, Answer a) { if (a) item.visible = a; }
void setChecked(ItemState &item, Answer a) { if (a) item.checked = a; }

// The toolbar items refused in a read-only project, and those refused too
// while its writing partners share it.
constexpr ToolbarItem kWritingItems[] = {
    ToolbarItem::BeatsToolbarButton, ToolbarItem::tbBoardAddSceneCard, ToolbarItem::tbLogLines,
    ToolbarItem::tbCharacterAdd,     ToolbarItem::tbLocationAdd,       ToolbarItem::tbThingAdd,
    ToolbarItem::tbRelationshipAdd,  ToolbarItem::tbSetupAdd,          ToolbarItem::tbPayoffAdd,
    ToolbarItem::tbNoteAdd,          ToolbarItem::tbAttachmentAdd,     ToolbarItem::tbTrash,
};
constexpr ToolbarItem kLayoutItems[] = {ToolbarItem::tbFullView, ToolbarItem::tbShowHide};

template <std::size_t N>
bool listed(ToolbarItem item, const ToolbarItem (&list)[N])
{
    return std::find(std::begin(list), std::end(list), item) != std::end(list);
}

} // namespace

std::vector<ItemState> configure(const State &state)
{
    std::vector<ItemState> items(std::size_t(MenuItems::kCount));
#define QM_MENU_RULE(item, property, rule) \
    set##property(items[std::size_t(MenuItem::item)], rule(state));
#define QM_MENU_TITLE(item, rule) \
    if (std::optional<QString> title = rule(state)) \
        items[std::size_t(MenuItem::item)].title = *title;
#include "document/menus/menuRules.def"
    return items;
}

bool menuItemEnabled(MenuItem item, const State &state)
{
    switch (item) {
    case MenuItem::mnuFClose:
    case MenuItem::mnuFSaveAs:
    case MenuItem::mnuEProjectFindReplace:
        return state.hasFileName;
    case MenuItem::mnuBDeleteCurrentBoard:
        return state.boardCount >= 2;   // the last board is never deleted
    default:
        return true;
    }
}

bool toolbarItemEnabled(ToolbarItem item, const State &state)
{
    if (!state.hasStory)
        return false;
    if (state.readOnly && listed(item, kWritingItems))
        return false;
    if (state.readOnly && state.collaborating && listed(item, kLayoutItems))
        return false;
    if (item == ToolbarItem::tbBlotbox)
        return state.sectionShowing[2] == 0;
    return true;
}

QString zoomTitle(float zoomPercentage)
{
    // Single precision and truncated, as the zoom is stored; the sign stays
    // with its number: "Zoom (75 %)".
    const float percent = zoomPercentage * 100.0f;
    return QStringLiteral("%1 (%2 %)").arg(localizedString(QStringLiteral("ZOOM"))).arg(long(percent));
}

const SectionKeys &sectionKeys(int code)
{
    return kSections[std::clamp(code, 1, 4) - 1];
}

} // namespace MenuRules
