#include "views/fullviews/FullViewWindows.h"

#include "views/common/SectionHost.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullObjectPane.h"
#include "views/fullviews/FullViewFrame.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/SceneFullViewWindow.h"

#include <algorithm>

FullViewWindows::FullViewWindows(SectionHost &host, VisitedObjects visited)
    : m_host(host), m_visited(std::move(visited))
{
}

FullViewWindows::~FullViewWindows()
{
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
    for (const Open &open : m_open) {
        if (open.window->kind() == kind)
            return open.window.get();
    }
    return nullptr;
}

bool FullViewWindows::open(FullViewKind kind, const QString &uuid)
{
    if (!hasView(kind) || !m_host.session() || !m_host.thisStory())
        return false;
    if (kind == FullViewKind::SceneCard)
        return openScene(uuid);
    if (kind == FullViewKind::Sequence)
        return openSequence(uuid);
    if (FullViewWindow *shown = window(kind)) {
        shown->refreshForEntityUUID(uuid);
        shown->show();
        shown->raise();
        shown->activateWindow();
        return true;
    }
    Open open;
    open.window.reset(new FullViewWindow(m_host, *m_host.session(), *m_host.thisStory(), kind,
                                         m_visited));
    FullViewWindow *window = open.window.get();
    if (!window->configure(uuid))
        return false;
    connect(window, &FullViewWindow::becameKey, this, &FullViewWindows::windowBecameKey);
    connect(window, &FullViewWindow::closed, this, &FullViewWindows::windowClosed);
    connect(window, &FullViewWindow::editRequested, this, &FullViewWindows::editRequested);
    connect(window, &FullViewWindow::objectAddRequested, this,
            &FullViewWindows::objectAddRequested);
    connect(window, &FullViewWindow::openRequested, this,
            [this](FullViewKind other, const QString &uuid) { this->open(other, uuid); });
    open.answers = std::make_unique<MenuAnswers>();
    open.answers->add(MenuItem::mnuFClose, {},
                      [window](QAction *) { window->closeWhenAllowed(); });
    m_host.addMenuSection(window->centralWidget(), open.answers.get());
    m_open.push_back(std::move(open));
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

void FullViewWindows::zoomPercentageChanged()
{
    for (SceneFullViewWindow *window : {m_scene.get(), m_sequence.get()}) {
        if (window && window->sceneView())
            window->sceneView()->zoomPercentageChanged();
    }
    forEachFrame([](FullViewFrame &frame) { frame.zoomPercentageChanged(); });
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
    forEachFrame([](FullViewFrame &frame) { frame.windowBoardsChanged(); });
}

void FullViewWindows::forEachFrame(const std::function<void(FullViewFrame &)> &apply) const
{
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
    if (found == m_open.end())
        return;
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

void FullViewWindows::makeSceneWindow(FullViewKind kind,
                                      std::unique_ptr<SceneFullViewWindow, DeleteLater> &held,
                                      std::unique_ptr<MenuAnswers> &answers)
{
    // The sequence's window steps along its own slider only: it keeps no visited objects.
    held.reset(new SceneFullViewWindow(*m_host.session(), *m_host.thisStory(),
                                       kind == FullViewKind::SceneCard ? m_visited
                                                                       : VisitedObjects{},
                                       kind));
    SceneFullViewWindow *window = held.get();
    connect(window, &SceneFullViewWindow::editRequested, this, &FullViewWindows::editRequested);
    connect(window, &SceneFullViewWindow::openRequested, this,
            [this](FullViewKind other, const QString &uuid) { open(other, uuid); });
    connect(window, &SceneFullViewWindow::becameKey, this, &FullViewWindows::windowBecameKey);
    connect(window, &SceneFullViewWindow::closed, this,
            kind == FullViewKind::SceneCard ? &FullViewWindows::sceneWindowClosed
                                            : &FullViewWindows::sequenceWindowClosed);
    connect(window->sceneView(), &SceneFullView::adviceWanted, this,
            [this](const QString &identifier) { m_host.infoButtonForIdentifier(identifier); });
    window->sceneView()->setWindowBoards([this] { return m_host.boards(); });
    answers = std::make_unique<MenuAnswers>();
    answers->add(MenuItem::mnuFClose, {}, [window](QAction *) { window->close(); });
    m_host.addMenuSection(window->centralWidget(), answers.get());
}

// The scenes' window shows one board placement's scene at a time.
bool FullViewWindows::openScene(const QString &boardEntityUUID)
{
    if (!m_scene)
        makeSceneWindow(FullViewKind::SceneCard, m_scene, m_sceneAnswers);
    m_scene->showEntity(boardEntityUUID);
    m_scene->show();
    m_scene->raise();
    m_scene->activateWindow();
    return true;
}

// The sequence's window shows the scenes of one sequence, from its first.
bool FullViewWindows::openSequence(const QString &boardSequenceUUID)
{
    const bool made = !m_sequence;
    if (made)
        makeSceneWindow(FullViewKind::Sequence, m_sequence, m_sequenceAnswers);
    if (!m_sequence->showSequence(boardSequenceUUID)) {
        if (made) {
            m_sequence->close();
            sequenceWindowClosed();
        }
        return false;
    }
    m_sequence->show();
    m_sequence->raise();
    m_sequence->activateWindow();
    return true;
}

void FullViewWindows::sceneWindowClosed()
{
    if (!m_scene)
        return;
    m_host.removeMenuSection(m_sceneAnswers.get());
    m_sceneAnswers.reset();
    m_scene.reset();                        // goes once control is back in the event loop
}

void FullViewWindows::sequenceWindowClosed()
{
    if (!m_sequence)
        return;
    m_host.removeMenuSection(m_sequenceAnswers.get());
    m_sequenceAnswers.reset();
    m_sequence.reset();                     // goes once control is back in the event loop
}

void FullViewWindows::storePendingEdits()
{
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
        const std::size_t before = m_open.size();
        window->closeNow();
        if (m_open.size() == before)
            windowClosed(window->kind());   // closed already: forget it all the same
    }
}
