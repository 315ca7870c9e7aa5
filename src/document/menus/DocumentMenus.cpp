/*
 * Connects the shared menus and the toolbar's pop-up menus to one document window. A snapshot of
 * the document, taken by state(), decides which items are enabled; configure() rebuilds the
 * submenus and applies the snapshot while this document is the key one. A chosen entry comes back
 * as a tag, which is looked up in the lists kept by the last rebuild. Commands are looked for
 * along the chain that answerChain() builds, from vetoes through the focused section to the
 * window-wide answers. follow() ties rebuilds to a session, and release() drops what was kept for
 * it.
 */
#include "document/menus/DocumentMenus.h"

#include "app/AppDelegate.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "document/menus/BeatSheetMenus.h"
#include "document/menus/LoglineMenus.h"
#include "document/menus/MenuPassCache.h"
#include "document/menus/MenuStates.h"
#include "platform/UserDefaults.h"
#include "session/ProjectSession.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "viewmodels/menus/StoryMenuRows.h"
#include "views/beats/BeatAreaCommands.h"
#include "views/beats/BeatSection.h"
#include "views/beats/BeatSheetSelectorViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/notes/GeneralNotesSection.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QToolButton>

#include <algorithm>

namespace {

MenuRegistry &menus()
{
    return AppDelegate::shared()->menus();
}

// Turns the shared item of a submenu off while the submenu is empty (it is
// shown disabled, not opened empty), and with enableOtherwise on while it has
// entries.
void disableIfEmpty(MenuItem submenuItem, bool enableOtherwise)
{
    QAction *item = menus().action(submenuItem);
    if (!item)
        return;
    const bool empty = !item->menu() || item->menu()->isEmpty();
    // With enableOtherwise false, an item whose submenu has entries keeps its present state, so
    // one disabled by the configuration stays disabled.
    if (empty || enableOtherwise)
        item->setEnabled(!empty);
}

} // namespace

// The hooks beatArea, resignFocus and syncRuns are called without a test for being set, so the
// owner has to supply all three.
DocumentMenus::DocumentMenus(Document &document, Hooks hooks)
    : m_document(document), m_hooks(std::move(hooks))
{
    m_passCache = std::make_unique<MenuPassCache>();
    m_typeMenus = std::make_unique<TypeMenus>(
        menus(), [this](TypeMenus::Family family, int tag) { chooseType(family, tag); });
    // The entries of the logline and beat-sheet menus run the beat area's commands.
    const auto beatArea = [this](void (BeatAreaCommands::*run)()) {
        // The beat area is asked for at each run and not captured, so an entry chosen while there
        // is none does nothing.
        return [this, run] {
            if (BeatAreaCommands *commands = m_hooks.beatArea())
                (commands->*run)();
        };
    };
    // The callbacks go through m_loglineMenus, which is still null while the object is being
    // constructed, so they may run only after this assignment.
    m_loglineMenus = std::make_unique<LoglineMenus>(
        menus(),
        [this](int tag) {
            if (BeatAreaCommands *commands = m_hooks.beatArea())
                commands->makeCurrentLogline(m_loglineMenus->loglineForTag(tag));
        },
        [this](int tag) {
            BeatAreaCommands *commands = m_hooks.beatArea();
            if (!commands)
                return;
            if (tag == LoglineMenus::kDeleteCurrent)
                commands->askDeleteCurrentLogline();
            else
                commands->addLogline(tag);
        });
    // A tag is turned into a style when the entry is chosen: -1 becomes an empty string and a tag
    // outside the list becomes nullopt. Either is handed on to the beat area.
    m_beatSheetMenus = std::make_unique<BeatSheetMenus>(
        menus(),
        BeatSheetMenus::Commands{[this](int tag) {
                                     if (BeatAreaCommands *commands = m_hooks.beatArea())
                                         commands->addBlankBeatSheet(
                                             m_beatSheetMenus->styleForTag(tag));
                                 },
                                 beatArea(&BeatAreaCommands::askCopyBeatSheet),
                                 beatArea(&BeatAreaCommands::askDeleteBeatSheet),
                                 beatArea(&BeatAreaCommands::askAddStoryGroup),
                                 beatArea(&BeatAreaCommands::askAddStory),
                                 beatArea(&BeatAreaCommands::askDeleteStoryGroup)});
    // The toolbar's logline, beats and series items pop their menus up.
    m_toolbarAnswers.add(ToolbarItem::tbLogLines, {}, [this](QAction *item) {
        popUp(m_loglineMenus->popUpMenu(), item);
    });
    m_toolbarAnswers.add(ToolbarItem::BeatsToolbarButton, {},
                         [this](QAction *item) { popUp(beatsPopUp(), item); });
    // The three series items share one builder; the story file type in the state decides which
    // keys its entries get.
    for (ToolbarItem series : {ToolbarItem::TVSeriesToolbarButton,
                               ToolbarItem::MovieSeriesToolbarButton, ToolbarItem::BookToolbarButton})
        m_toolbarAnswers.add(series, {}, [this](QAction *item) { popUp(seriesPopUp(), item); });
    // Added without a root, so the toolbar items are answered wherever the focus is.
    addSection(nullptr, &m_toolbarAnswers);
}

DocumentMenus::~DocumentMenus() = default;

void DocumentMenus::addSection(QWidget *root, const MenuAnswers *answers)
{
    // Whether a root was given is recorded separately, so a section added for a widget doesn't
    // turn into a window-wide one, whatever root holds later. The answers are kept by address and
    // must be removed with removeSection() before they are destroyed.
    m_sections.push_back({root, root != nullptr, answers});
}

void DocumentMenus::removeSection(const MenuAnswers *answers)
{
    std::erase_if(m_sections, [answers](const Section &section) { return section.answers == answers; });
}

void DocumentMenus::chooseType(TypeMenus::Family family, int tag) const
{
    // The tag is resolved before resignFocus() runs, so that a rebuild during that call could not
    // change which type the tag stands for. An empty result ends the choice.
    const QString type = m_typeMenus->typeUUIDForTag(family, tag);
    if (type.isEmpty())
        return;
    const MenuItem item = TypeMenus::storyMenuItem(family);
    for (const MenuAnswers *answers : static_cast<const MenuResponder &>(m_document).menuAnswerChain()) {
        // The first answers with a handler for the family's item take the choice. The search ends
        // there even when the focus could not be resigned, so no outer section gets it instead.
        if (const MenuAnswers::Choose *choose = answers->findEntries(item)) {
            if (m_hooks.resignFocus())
                (*choose)(type);
            return;
        }
    }
}

std::vector<const MenuAnswers *> DocumentMenus::answerChain(const MenuAnswers &last) const
{
    // The chain holds the address of m_vetoes, a member, so the vetoes outlive this call. The next
    // call replaces them, also for a chain that is still held from before.
    std::vector<const MenuAnswers *> chain;
    // The items the configuration disabled, and those refused now, first.
    m_vetoes = MenuAnswers();
    const MenuRules::State now = state(m_projectShown);
    // A refusal is an entry whose enabled test is false and which has no action. As m_vetoes
    // stands first in the chain, it is found before the section that would run the command.
    const auto refuse = [this](MenuItem item) { m_vetoes.add(item, [] { return false; }, {}); };
    for (MenuItem item : m_configuredOff)
        refuse(item);
    // These four are judged again from the state as it is now, since m_configuredOff dates from
    // the last configure().
    for (MenuItem item : {MenuItem::mnuFClose, MenuItem::mnuFSaveAs,
                          MenuItem::mnuEProjectFindReplace, MenuItem::mnuBDeleteCurrentBoard}) {
        if (!MenuRules::menuItemEnabled(item, now))
            refuse(item);
    }
    chain.push_back(&m_vetoes);
    // From the focus widget outwards, so that the innermost section answers;
    // an active full-view window with no focus in it answers for its content.
    QWidget *focus = QApplication::focusWidget();
    if (auto *active = qobject_cast<QMainWindow *>(QApplication::activeWindow()); !focus && active)
        focus = active->centralWidget();
    // A size of 1 means that the chain holds just the vetoes, so the climb ends at the first
    // widget that has a section. When one section lies inside another, the inner one answers and
    // the outer one is left out.
    for (QWidget *widget = focus; widget && chain.size() == 1; widget = widget->parentWidget()) {
        for (const Section &section : m_sections) {
            if (section.hasRoot && section.root == widget) {
                chain.push_back(section.answers);
                break;
            }
        }
    }
    // Window-wide sections follow the focused one in the order they were added, and last comes
    // after them as the fallback.
    for (const Section &section : m_sections) {
        if (!section.hasRoot)
            chain.push_back(section.answers);
    }
    chain.push_back(&last);
    // While a publish or download run writes the file, no command of this window runs: an edit
    // would be lost for the partners or written over by the run.
    if (m_hooks.syncRuns()) {
        // The search starts behind m_vetoes, so that an item counts only if this window has an
        // answer for it. Refusing it now still takes effect, because the chain points at the same
        // m_vetoes.
        for (const MenuRegistry::ItemInfo &info : MenuRegistry::items()) {
            if (std::any_of(chain.begin() + 1, chain.end(), [&info](const MenuAnswers *answers) {
                    return answers->find(info.item) != nullptr;
                }))
                refuse(info.item);
        }
    }
    return chain;
}

MenuRules::State DocumentMenus::state(bool projectShown) const
{
    const Document &document = m_document;
    const bool hasProject = document.hasProject();
    MenuRules::State state;
    state.projectShown = projectShown && hasProject;
    // An episode without a file name of its own counts as having one when its parent does.
    const Document *parent = document.isEpisode() ? document.episodeParent() : nullptr;
    state.hasFileName = !document.thisFileName().isEmpty()
                        || (parent && !parent->thisFileName().isEmpty());
    Story *project = hasProject ? document.currentStory() : nullptr;
    Story *story = hasProject ? document.thisStory() : nullptr;
    state.hasStory = project != nullptr;
    // A value whose source is missing keeps the default it has in MenuRules::State. Read-only
    // comes from the project's story, while type, style, zoom and sections come from the story on
    // show.
    if (project)
        state.readOnly = project->fileIsReadOnly();
    if (ProjectSession *projectSession = hasProject ? document.session() : nullptr)
        state.collaborating = projectSession->collaborating();
    if (story) {
        state.storyFileType = story->storyFileType();
        state.writingStyle = story->writingStyle();
        state.zoomPercentage = float(story->zoomPercentage());
        state.sectionShowing[0] = story->titleSectionShowing();
        state.sectionShowing[1] = story->beatSectionShowing();
        state.sectionShowing[2] = story->blotboxSectionShowing();
        state.sectionShowing[3] = story->generalNotesSectionShowing();
        state.sectionInFullView = story->sectionInFullView();
    }
    if (CurrentBoards *loaded = document.boards())
        state.boardCount = int(loaded->boards().size());
    state.hasBeatSheet = !document.currentBeatSheetUUID().isEmpty();
    const Document::Sections sections = document.sections();
    if (BeatSheetSelectorViewController *selector =
            sections.beatSection ? sections.beatSection->selector() : nullptr) {
        state.hasSelector = true;
        state.selectorCount = int(selector->selection().titles().size());
    }
    // The kind of the full-view window in front, when it is one of this window's.
    if (sections.fullViews) {
        // The kinds are numbered from 1 to 9; with none of these windows active the field keeps
        // its default.
        for (int type = 1; type <= 9; ++type) {
            const FullViewWindow *window = sections.fullViews->window(FullViewKind(type));
            if (window && window->isActiveWindow())
                state.fullViewShowingType = type;
        }
    }
    state.showOnBoardStory =
        AppDelegate::shared()->userDefaults().stringForKey(UserDefaults::ShowOnBoardStory);
    return state;
}

void DocumentMenus::configure(bool projectShown)
{
    if (m_document.controller().keyDocument() != &m_document)
        return;                         // the shared items follow the key window
    // The toolbar items are validated once, after every shared item is set.
    MainWindowController *window = m_document.mainWindowController();
    if (window)
        window->holdToolbarValidation(true);
    MenuRules::State now = state(projectShown);
    // state() doesn't fill in notesLayout; it is worked out here, and only with a project on show,
    // because both stories are dereferenced.
    if (now.projectShown)
        now.notesLayout = m_passCache->notesLayout(*m_document.currentStory(),
                                                   *m_document.thisStory(), m_rows.get());
    Story *project = now.hasStory ? m_document.currentStory() : nullptr;
    for (TypeMenus::Family family : {TypeMenus::Family::Characters, TypeMenus::Family::Relationships,
                                     TypeMenus::Family::Notes, TypeMenus::Family::Attachments})
        m_typeMenus->rebuild(family, project, m_rows.get());
    configureLoglines();
    // Any file type other than 1 passes nullptr, which leaves an empty submenu on the item.
    m_beatSheetMenus->rebuild(project && now.storyFileType == 1 ? project : nullptr, m_rows.get());
    // Emptied before the new states are applied, or answerChain() would go on refusing items that
    // have since been enabled.
    m_configuredOff.clear();
    applyMenuStates(menus(), m_passCache->configured(now), &m_configuredOff);
    // These follow the submenu rebuilds and the applied states, so that an empty submenu has the
    // last word. The board item can only be turned off here, while the loglines item is set either
    // way.
    disableIfEmpty(MenuItem::mnuBViewBoard, false);
    disableIfEmpty(MenuItem::mnuSLLMyOtherLoglines, true);
    menus().validateAll();
    if (window) {
        window->holdToolbarValidation(false);
        m_passState = now;              // one reading of the window for every item
        window->validateToolbarItems();
        // Dropped right after the validation, so that later questions about toolbar items read the
        // window afresh.
        m_passState.reset();
    }
}

void DocumentMenus::configureLoglines()
{
    const bool shown = m_document.hasProject() && m_document.thisStory();
    m_loglineMenus->rebuild(shown ? m_document.currentStory() : nullptr,
                            shown ? m_document.thisStory() : nullptr, m_rows.get());
    // This method also runs without configure(), so it makes its own key-document test before
    // touching the shared item. The logline list itself is rebuilt either way.
    if (m_document.controller().keyDocument() == &m_document)
        disableIfEmpty(MenuItem::mnuSLLMyOtherLoglines, true);
}

void DocumentMenus::follow(ProjectSession &session)
{
    // Following another session replaces the rows object, and the connections of the former one
    // end with it.
    m_rows = std::make_unique<StoryMenuRows>(session);
    connect(m_rows.get(), &StoryMenuRows::menusChanged, this, [this] {
        if (m_projectShown)
            configure(true);
    });
    // A change of loglines rebuilds their submenu alone, not the whole set of menus.
    connect(m_rows.get(), &StoryMenuRows::loglinesChanged, this, [this] { configureLoglines(); });
}

void DocumentMenus::checkNotesLayout(int code)
{
    // Each layout row is set, not just the matching one, so that the earlier check mark is
    // removed.
    for (const GeneralNotesSection::LayoutItem &row : GeneralNotesSection::kLayoutItems) {
        if (QAction *action = menus().action(row.item))
            action->setChecked(row.code == code);
    }
}

bool DocumentMenus::toolbarItemEnabled(ToolbarItem item) const
{
    // While configure() validates the toolbar, its stored state answers for each item; at other
    // times the state is read anew.
    return MenuRules::toolbarItemEnabled(item, m_passState ? *m_passState : state(m_projectShown));
}

bool DocumentMenus::toolbarDropEnabled(ToolbarItem item) const
{
    // The holding-area item shows the holding area, so its click is off while
    // that is shown; it still takes cards and sequences moved there.
    const MenuRules::State now = m_passState ? *m_passState : state(m_projectShown);
    if (item == ToolbarItem::tbBlotbox)
        return now.hasStory && !now.readOnly;
    return MenuRules::toolbarItemEnabled(item, now);
}

void DocumentMenus::release()
{
    m_typeMenus->releaseTypes();        // before the project's caches go
    m_passCache->clear();
    m_loglineMenus->release();
    m_beatSheetMenus->releaseStyles();
    // Destroying the rows ends their connections, so a change in the old session no longer
    // rebuilds the menus. Until follow() runs again, the beat-sheet styles are read at every
    // rebuild.
    m_rows.reset();
}

std::unique_ptr<QMenu> DocumentMenus::beatsPopUp() const
{
    const MenuRules::State now = state(m_projectShown);
    // Index 1 is the beat section. With one beat sheet in the selector, copy is offered but delete
    // is not; delete needs at least two.
    const bool selector = now.sectionShowing[1] == 1 && now.hasSelector;
    return m_beatSheetMenus->beatsPopUp(selector && now.hasBeatSheet,
                                        selector && now.selectorCount > 1);
}

std::unique_ptr<QMenu> DocumentMenus::seriesPopUp() const
{
    const MenuRules::State now = state(m_projectShown);
    // Deleting a group follows the same rule as deleting a beat sheet: the beat section is on show
    // and the selector has more than one entry.
    return m_beatSheetMenus->seriesPopUp(
        now.storyFileType, now.sectionShowing[1] == 1 && now.hasSelector && now.selectorCount > 1);
}

void DocumentMenus::popUp(std::unique_ptr<QMenu> menu, QAction *item)
{
    // popup() returns before the user has chosen, so the member has to keep the menu alive.
    // Storing a new one destroys the previous menu.
    m_popUp = std::move(menu);
    if (!m_popUp || m_popUp->isEmpty() || !m_hooks.resignFocus())
        return;
    // Under the item's toolbar button.
    const QWidget *button = nullptr;
    // If the item has several tool buttons, the last one found is used; without one the menu opens
    // at the mouse pointer.
    for (QObject *shown : item ? item->associatedObjects() : QList<QObject *>()) {
        if (auto *tool = qobject_cast<QToolButton *>(shown))
            button = tool;
    }
    m_popUp->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
}

// Unlike popUp(), this shows the menu without testing it, so it must not be null. A refused
// resignFocus() leaves the previous menu in place.
void DocumentMenus::popUpAt(std::unique_ptr<QMenu> menu, const QPoint &position)
{
    if (!m_hooks.resignFocus())
        return;
    m_popUp = std::move(menu);
    m_popUp->popup(position);
}
