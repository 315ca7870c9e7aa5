/*
 * Opens, tracks and closes the full-view windows of one project window, and ties each to the
 * host's menus and the story's view settings. Scene cards and sequences have a window member each,
 * while the other kinds share the list m_open, so code meant for all windows has to visit both
 * places. A request goes through open, which turns an existing window to the object or builds,
 * wires and registers a new one before showing it. A window's closed signal leads back here, where
 * its menu section is removed before the window is let go. closeAll writes the show flags that
 * reopenShownWindows reads.
 */
#include "views/fullviews/FullViewWindows.h"

#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"
#include "core/RecordAccessor.h"
#include "records/beatsheets/Beat.h"
#include "records/board/BoardEntity.h"
#include "session/ProjectSession.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "viewmodels/fullviews/FullViewKinds.h"
#include "viewmodels/fullviews/FullViewRecords.h"
#include "viewmodels/fullviews/FullViewSettings.h"
#include "views/common/SectionHost.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullObjectPane.h"
#include "views/fullviews/FullViewFrame.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/SceneFullViewWindow.h"
#include "records/project/ProjectSettings.h"

#include <algorithm>
#include <optional>

namespace {

// Shows the window in front of the others, as the active one.
void showInFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// The Story menu's item that deletes the object a kind's window shows.
std::optional<MenuItem> deleteItemOf(FullViewKind kind)
{
    // Beats, scene cards and sequences fall to the default, and open then registers no delete
    // answer for the window.
    switch (kind) {
    case FullViewKind::Character: return MenuItem::mnuSCDeleteCharacter;
    case FullViewKind::SceneLocation: return MenuItem::mnuSLDeleteLocation;
    case FullViewKind::Thing: return MenuItem::mnuSTDeleteThing;
    case FullViewKind::Relationship: return MenuItem::mnuSRDeleteRelationship;
    case FullViewKind::Setup: return MenuItem::mnuSSDeleteSetup;
    case FullViewKind::Payoff: return MenuItem::mnuSPDeletePayoff;
    default: return std::nullopt;
    }
}

} // namespace

FullViewWindows::FullViewWindows(SectionHost &host, VisitedObjects visited)
    : m_host(host), m_visited(std::move(visited))
{
}

FullViewWindows::~FullViewWindows()
{
    // Left to the members' own destruction, the windows would go without their close handling: no
    // edit or frame stored, no show flag written, no menu section removed.
    closeAll();
}

bool FullViewWindows::hasView(FullViewKind kind)
{
    return kind == FullViewKind::Thing || kind == FullViewKind::SceneLocation
           || kind == FullViewKind::Setup || kind == FullViewKind::Payoff
           || kind == FullViewKind::Beat || kind == FullViewKind::Character
           || kind == FullViewKind::Relationship || kind == FullViewKind::SceneCard
           || kind == FullViewKind::Sequence;
}

FullViewWindow *FullViewWindows::window(FullViewKind kind) const
{
    // Scene and sequence windows are not in m_open, so those two kinds give nullptr here even
    // while their windows are open. The pointer stays owned by its entry and must not be kept past
    // windowClosed.
    for (const Open &open : m_open) {
        if (open.window->kind() == kind)
            return open.window.get();
    }
    return nullptr;
}

void FullViewWindows::bringToFront(FullViewKind kind)
{
    QWidget *shown = window(kind);
    if (kind == FullViewKind::SceneCard)
        shown = m_scene.get();
    else if (kind == FullViewKind::Sequence)
        shown = m_sequence.get();
    // showInFront calls show(), so without the visibility test a hidden window would reappear
    // here.
    if (shown && shown->isVisible())
        showInFront(shown);
}

bool FullViewWindows::open(FullViewKind kind, const QString &uuid)
{
    // The session and the story are dereferenced further down without another test, also in the
    // helpers for scenes, sequences and beats.
    if (!hasView(kind) || !m_host.session() || !m_host.thisStory())
        return false;
    if (kind == FullViewKind::SceneCard)
        return openScene(uuid);
    if (kind == FullViewKind::Sequence)
        return openSequence(uuid);
    // A beat is shown among the beats of its own sheet.
    const bool otherSheet = kind == FullViewKind::Beat && rememberBeatSheetOf(uuid);
    // For a beat the sheet setting has been written by now, whether or not a window exists, so a
    // new window also starts with the right sheet stored. An open window goes through configure,
    // as a new one does, when the sheet changed; within the same sheet it is enough to show the
    // other beat.
    if (FullViewWindow *shown = window(kind)) {
        if (otherSheet)
            shown->configure(uuid);
        else
            shown->refreshForEntityUUID(uuid);
        showInFront(shown);
        return true;
    }
    Open open;
    open.window.reset(new FullViewWindow(m_host, *m_host.session(), *m_host.thisStory(), kind,
                                         m_visited));
    FullViewWindow *window = open.window.get();
    // Until the push_back below, the local entry is the sole owner. A failed configure therefore
    // discards the window before a signal is connected or a menu section registered, and nothing
    // has to be undone.
    if (!window->configure(uuid))
        return false;
    connect(window, &FullViewWindow::becameKey, this, &FullViewWindows::windowBecameKey);
    connect(window, &FullViewWindow::closed, this, &FullViewWindows::windowClosed);
    connect(window, &FullViewWindow::editRequested, this, &FullViewWindows::editRequested);
    connect(window, &FullViewWindow::objectAddRequested, this,
            &FullViewWindows::objectAddRequested);
    // The call needs this->, because the local variable open hides the method of the same name.
    connect(window, &FullViewWindow::openRequested, this,
            [this](FullViewKind other, const QString &uuid) { this->open(other, uuid); });
    open.answers = std::make_unique<MenuAnswers>();
    // The answers hold the bare window pointer, so they must not outlive the window. Both sit in
    // one entry, and answers, declared after window, is destroyed first.
    open.answers->add(MenuItem::mnuFClose, {},
                      [window](QAction *) { window->closeWhenAllowed(); });
    if (const std::optional<MenuItem> item = deleteItemOf(kind))
        open.answers->add(*item, {}, [window](QAction *) {
            // The view is looked up when the menu item is used, since the window holds it by a
            // QPointer that turns null once the view is gone.
            if (FullObjectViewController *view = window->objectView())
                view->deleteCurrentObject();
        });
    m_host.addMenuSection(window->centralWidget(), open.answers.get());
    // Calling an empty std::function throws, so a missing prepareWindow is skipped.
    if (prepareWindow)
        prepareWindow(*window);
    // Moving the entry moves only the two owning pointers. The window and the answers keep their
    // addresses, so the pointers handed to the host and captured above still hold.
    m_open.push_back(std::move(open));
    showInFront(window);
    return true;
}

bool FullViewWindows::openKind(FullViewKind kind)
{
    if (!hasView(kind) || !m_host.session() || !m_host.thisStory())
        return false;
    Story &project = m_host.session()->project();
    Story &shown = *m_host.thisStory();
    const FullViewKinds::Kind &row = FullViewKinds::of(kind);
    const QString remembered =
        FullViewSettings::value(project, shown, *row.rememberedKey)
            .value_or(QString());
    // openScene needs a scene to name, so this kind finds its own fallback and returns false
    // without a message when the board has no scene card either.
    if (kind == FullViewKind::SceneCard) {
        const QString scene = remembered.isEmpty() ? firstSceneOfBoard() : remembered;
        return !scene.isEmpty() && open(kind, scene);
    }
    // This tests the key's first character: a kind with an empty key skips the count and goes
    // straight to open.
    if (*row.noObjectsKey) {
        // The records are read here only to learn whether there are any, and are dropped before
        // the window is made. A failed read ends without a message; only a list that was read and
        // is empty is reported to the user.
        const std::unique_ptr<FullViewRecords> records = recordsOfKind(kind, project, shown);
        if (!records || !records->reload())
            return false;
        if (records->siblingUUIDs().isEmpty()) {
            m_host.showMessage(localizedString(QStringLiteral("DETAILVIEW")),
                               localizedString(QLatin1String(row.noObjectsKey)));
            return false;
        }
    }
    // The window's list shows the remembered object, else its first.
    return open(kind, remembered);
}

QString FullViewWindows::firstSceneOfBoard() const
{
    CurrentBoards *boards = m_host.boards();
    Board *board = boards ? boards->currentBoard() : nullptr;
    if (!board)
        return QString();
    // The order of boardEntities decides which scene is first; entities of other types are passed
    // over.
    for (const auto &entity : board->boardEntities) {
        if (entity->entityType() == BoardEntity::kSceneCardType)
            return entity->uuid();
    }
    return QString();
}

void FullViewWindows::reopenShownWindows()
{
    if (!m_host.session() || !m_host.thisStory())
        return;
    Story &project = m_host.session()->project();
    Story &shown = *m_host.thisStory();
    // Each successful open ends by activating its window, so of the windows reopened, the one with
    // the highest type number ends up in front.
    for (int type = 1; type <= 9; ++type) {
        const FullViewKinds::Kind *row = FullViewKinds::ofType(type);
        // A type number without a row, a kind without a view, and a flag that is absent or cannot
        // be read all count as not shown.
        if (!row || !hasView(row->kind)
            || !SettingText<SettingType::Flag>::read(
                    FullViewSettings::value(project, shown, *row->showingKey).value_or(QString()))
                    .value_or(false))
            continue;
        const QString remembered =
            FullViewSettings::value(project, shown, *row->rememberedKey)
                .value_or(QString());
        // A scene or a sequence is named by its setting; the other kinds' lists
        // take their remembered object themselves.
        const bool named = row->kind == FullViewKind::SceneCard
                           || row->kind == FullViewKind::Sequence;
        if (named && remembered.isEmpty())
            continue;
        // The result is not used, so one window that cannot open does not keep the later ones from
        // opening.
        open(row->kind, remembered);
    }
}

bool FullViewWindows::rememberBeatSheetOf(const QString &beatUUID)
{
    // The caller must have checked the session and the story. An unknown beat returns false and
    // leaves the stored sheet as it was.
    Story &project = m_host.session()->project();
    Retained<Beat> beat = records<Beat>(project).retainForUUID(beatUUID);
    if (!beat)
        return false;
    const QString key = ProjectSettings::QMKLastFullViewViewingBeatSheet;
    // The sheet's id is copied while the beat is still held; after release() the beat must not be
    // used.
    const QString sheet = beat->beatSheetUUID();
    beat.release();
    // With sheet A stored, a beat of sheet B stores B and returns true, and a second beat of B
    // then returns false. When nothing is stored yet, the empty optional equals no text, so the
    // first beat counts as a change.
    if (FullViewSettings::value(project, *m_host.thisStory(), key) == sheet)
        return false;
    // A view setting; a write the file refuses leaves the beats of the sheet shown.
    FullViewSettings::store(project, *m_host.thisStory(), key, sheet);
    return true;
}

void FullViewWindows::storeShowing(FullViewKind kind, bool open)
{
    // The open state is written from closeAll alone; opening a window stores nothing, while
    // closing a single one writes the closed state at once.
    if (!m_host.session() || !m_host.thisStory())
        return;
    // A view setting; a write the file refuses costs only the next opening's windows.
    FullViewSettings::store(m_host.session()->project(), *m_host.thisStory(),
                            *FullViewKinds::of(kind).showingKey,
                            FlagSetting::textOf(open));
}

void FullViewWindows::zoomPercentageChanged()
{
    for (SceneFullViewWindow *window : {m_scene.get(), m_sequence.get()}) {
        if (window && window->sceneView())
            window->sceneView()->zoomPercentageChanged();
    }
    // Frames exist only for some kinds; the loop after this also reaches the views whose panes
    // have none.
    forEachFrame([](FullViewFrame &frame) { frame.zoomPercentageChanged(); });
    for (const Open &open : m_open) {
        if (FullObjectViewController *view = open.window->objectView())
            view->zoomPercentageChanged();
    }
}

void FullViewWindows::setEnabled(bool enabled)
{
    for (const Open &open : m_open)
        open.window->setEnabled(enabled);
    for (QWidget *window : {static_cast<QWidget *>(m_scene.get()),
                            static_cast<QWidget *>(m_sequence.get())}) {
        if (window)
            window->setEnabled(enabled);
    }
}

void FullViewWindows::windowBoardsChanged()
{
    // The scene and sequence windows are not told: makeSceneWindow gave them a function that asks
    // the host for its boards.
    forEachFrame([](FullViewFrame &frame) { frame.windowBoardsChanged(); });
}

void FullViewWindows::forEachFrame(const std::function<void(FullViewFrame &)> &apply) const
{
    // apply must not open or close a window of m_open, as that would change the vector during this
    // loop.
    for (const Open &open : m_open) {
        FullObjectViewController *view = open.window->objectView();
        // Set-ups, pay-offs and beats show in panes of their own, which have no frame.
        if (FullViewFrame *frame = view ? view->fullView() : nullptr)
            apply(*frame);
    }
}

void FullViewWindows::windowClosed(FullViewKind kind)
{
    const auto found = std::find_if(m_open.begin(), m_open.end(), [kind](const Open &open) {
        return open.window->kind() == kind;
    });
    // closeAll may call this for a window that has already been dropped; the second call then ends
    // here.
    if (found == m_open.end())
        return;
    // While closeAll runs, the flags are already stored. Writing here would turn the 1 of a window
    // open at project close into 0, and it would not come back next time.
    if (!m_closingAll)
        storeShowing(kind, false);
    // The host was given a bare pointer to the answers, so the section has to go before erase
    // destroys them.
    m_host.removeMenuSection(found->answers.get());
    // The window is still in its close handler: it goes once control is back
    // in the event loop.
    m_open.erase(found);
}

bool FullViewWindows::preventsClosing() const
{
    return std::any_of(m_open.begin(), m_open.end(), [](const Open &open) {
        FullObjectViewController *view = open.window->objectView();
        return view && view->pane()->preventsClosing();
    });
}

bool FullViewWindows::validateAll()
{
    // Asking stops at the first refusal, so the windows after it in the list are not asked in that
    // round.
    for (const Open &open : m_open) {
        FullObjectViewController *view = open.window->objectView();
        if (view && !view->validate()) {
            showInFront(open.window.get());
            return false;
        }
    }
    return true;
}

void FullViewWindows::makeSceneWindow(FullViewKind kind,
                                      std::unique_ptr<SceneFullViewWindow, DeleteLater> &held,
                                      std::unique_ptr<MenuAnswers> &answers)
{
    // The sequence's window steps along its own slider only: it keeps no visited objects.
    held.reset(new SceneFullViewWindow(*m_host.session(), *m_host.thisStory(),
                                       kind == FullViewKind::SceneCard ? m_visited
                                                                       : VisitedObjects{},
                                       kind));
    // Callers come here only while held is empty. Replacing a live window would destroy its
    // answers with their menu section still registered at the host.
    SceneFullViewWindow *window = held.get();
    connect(window, &SceneFullViewWindow::editRequested, this,
            [this, window](const EditRequest &request) {
                emit editRequested(request, window->centralWidget());
            });
    connect(window, &SceneFullViewWindow::openRequested, this,
            [this](FullViewKind other, const QString &uuid) { open(other, uuid); });
    connect(window, &SceneFullViewWindow::becameKey, this, &FullViewWindows::windowBecameKey);
    connect(window, &SceneFullViewWindow::sceneAddRequested, this,
            &FullViewWindows::sceneAddRequested);
    // Each kind needs its own handler because these windows live in members of their own, where
    // windowClosed would not find them.
    connect(window, &SceneFullViewWindow::closed, this,
            kind == FullViewKind::SceneCard ? &FullViewWindows::sceneWindowClosed
                                            : &FullViewWindows::sequenceWindowClosed);
    connect(window->sceneView(), &SceneFullView::colorCodesWanted, this,
            [this, window] { emit colorCodesWanted(window); });
    connect(window->sceneView(), &SceneFullView::adviceWanted, this,
            [this](const QString &identifier) { m_host.infoButtonForIdentifier(identifier); });
    window->sceneView()->setHost(&m_host);
    // The boards are fetched at each call instead of being kept, so the view follows when the
    // host's boards are replaced.
    window->sceneView()->setWindowBoards([this] { return m_host.boards(); });
    answers = std::make_unique<MenuAnswers>();
    answers->add(MenuItem::mnuFClose, {}, [window](QAction *) { window->closeWhenAllowed(); });
    m_host.addMenuSection(window->centralWidget(), answers.get());
    if (prepareWindow)
        prepareWindow(*window);
}

// The scenes' window shows one board placement's scene at a time.
bool FullViewWindows::openScene(const QString &boardEntityUUID)
{
    if (!m_scene)
        makeSceneWindow(FullViewKind::SceneCard, m_scene, m_sceneAnswers);
    // The scene is set before the window is shown, so a new window does not first appear without
    // one.
    m_scene->showEntity(boardEntityUUID);
    showInFront(m_scene.get());
    return true;
}

// The sequence's window shows the scenes of one sequence, from its first.
bool FullViewWindows::openSequence(const QString &boardSequenceUUID)
{
    const bool made = !m_sequence;
    if (made)
        makeSceneWindow(FullViewKind::Sequence, m_sequence, m_sequenceAnswers);
    if (!m_sequence->showSequence(boardSequenceUUID)) {
        // Only a window made by this call is dropped on failure; one that was already open stays.
        if (made) {
            // The closed signal may already have run the handler inside close(). Calling it again
            // covers the case where it has not, and its null test makes a repeat do nothing.
            m_sequence->close();
            sequenceWindowClosed();
        }
        return false;
    }
    showInFront(m_sequence.get());
    return true;
}

void FullViewWindows::sceneWindowClosed()
{
    if (!m_scene)
        return;
    if (!m_closingAll)
        storeShowing(FullViewKind::SceneCard, false);
    // The order matters: the host lets go of the answers, then they are destroyed, and last the
    // window whose pointer they captured.
    m_host.removeMenuSection(m_sceneAnswers.get());
    m_sceneAnswers.reset();
    m_scene.reset();                        // goes once control is back in the event loop
}

void FullViewWindows::sequenceWindowClosed()
{
    if (!m_sequence)
        return;
    if (!m_closingAll)
        storeShowing(FullViewKind::Sequence, false);
    m_host.removeMenuSection(m_sequenceAnswers.get());
    m_sequenceAnswers.reset();
    m_sequence.reset();                     // goes once control is back in the event loop
}

void FullViewWindows::storePendingEdits()
{
    // The windows in m_open are not visited; they store their edit in progress when they close.
    for (SceneFullViewWindow *window : {m_scene.get(), m_sequence.get()}) {
        if (window && window->sceneView())
            window->sceneView()->storePendingEdits();
    }
}

bool FullViewWindows::hasPendingEdits() const
{
    for (SceneFullViewWindow *window : {m_scene.get(), m_sequence.get()}) {
        if (window && window->sceneView() && window->sceneView()->hasPendingEdits())
            return true;
    }
    return false;
}

void FullViewWindows::closeAll()
{
    // The flags say which windows the project opens with next time.
    for (int type = 1; type <= 9; ++type) {
        // The cast relies on the type numbers 1 to 9 being the enum's own values. This loop must
        // run before the closing below, because it takes open or closed from the pointers that
        // closing clears. With only a character and a scene window open, those two kinds get 1 and
        // the other kinds with a view get 0.
        const FullViewKind kind = FullViewKind(type);
        if (hasView(kind))
            storeShowing(kind, kind == FullViewKind::SceneCard   ? m_scene != nullptr
                               : kind == FullViewKind::Sequence ? m_sequence != nullptr
                                                                : window(kind) != nullptr);
    }
    m_closingAll = true;
    if (m_scene) {
        m_scene->close();
        sceneWindowClosed();                // closed already: forget it all the same
    }
    if (m_sequence) {
        m_sequence->close();
        sequenceWindowClosed();
    }
    while (!m_open.empty()) {
        FullViewWindow *window = m_open.back().window.get();
        // closeNow normally emits closed, and windowClosed erases the entry at once, taking the
        // list from 3 to 2, say. If it is still 3, no signal came, and the entry is removed by
        // hand; otherwise this loop would never end.
        const std::size_t before = m_open.size();
        window->closeNow();
        if (m_open.size() == before)
            windowClosed(window->kind());   // closed already: forget it all the same
    }
    // From here on, closing a single window writes its flag again.
    m_closingAll = false;
}
