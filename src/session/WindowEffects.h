#pragma once

#include "session/ComparableFollower.h"
#include "undo/UndoViewEffects.h"

#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class ProjectSession;
class Story;
struct MatchedChanges;

// What a replay reads of the window it runs in, and the story it shows: the
// window answers for itself, at the moment it is asked.
class WindowState : public UndoWindowReads
{
public:
    // The story the window shows: the project itself or a member story.
    virtual Story &shownStory() = 0;
};

// A window that shows one story and holds nothing else: what a replay reads
// of it is empty.
class StoryWindow final : public WindowState
{
public:
    explicit StoryWindow(Story &story) : m_story(story) {}
    Story &shownStory() override { return m_story; }
    std::vector<VisitedItem> visitedItems() const override { return {}; }
    QString currentBoardUUID() const override { return {}; }
    QStringList loadedBoardUUIDs() const override { return {}; }
    std::optional<int> beatListDisplayType() const override { return std::nullopt; }
    std::optional<QString> selectorBeatSheetUUID() const override { return std::nullopt; }
    std::optional<QString> selectorStoryGroupUUID() const override { return std::nullopt; }
    bool holdingAreaListShown() const override { return false; }

private:
    Story &m_story;
};

// The view effects of undo and redo in one window, as typed signals that the
// window's sections connect to (generated from viewEffects.def). Reads go to
// the window's WindowState. A full view's tab to select goes to the session as
// its typed event, which reaches every window of the project once the replay
// has ended.
class WindowEffects final : public QObject, public UndoViewEffects, public ComparableFollower
{
    Q_OBJECT

public:
    WindowEffects(ProjectSession &session, WindowState &state, QObject *parent = nullptr);
    ~WindowEffects() override;

    ProjectSession &session() const { return m_session; }
    Story &shownStory() { return m_state.shownStory(); }

    std::vector<VisitedItem> visitedItems() const override { return m_state.visitedItems(); }
    QString currentBoardUUID() const override { return m_state.currentBoardUUID(); }
    QStringList loadedBoardUUIDs() const override { return m_state.loadedBoardUUIDs(); }
    std::optional<int> beatListDisplayType() const override
    {
        return m_state.beatListDisplayType();
    }
    std::optional<QString> selectorBeatSheetUUID() const override
    {
        return m_state.selectorBeatSheetUUID();
    }
    std::optional<QString> selectorStoryGroupUUID() const override
    {
        return m_state.selectorStoryGroupUUID();
    }
    bool holdingAreaListShown() const override { return m_state.holdingAreaListShown(); }

// moc reads the table once per header: it sees only the signals.
#ifndef Q_MOC_RUN
#define QM_EFFECT(call, signal, params, args) void call params override;
#include "session/viewEffects.def"
#endif

#define QM_EFFECT(call, signal, params, args) Q_SIGNAL void signal params;
#include "session/viewEffects.def"

    // What the window lays out itself, from the rows of the story it shows,
    // the same for every change (an edit, an undo or redo, a partner's batch):
    // a change of the section shown full size or of the holding area lays it
    // out again; of the sections shown or the divider percentages it places
    // the dividers, and the sections show or let go their views as the row
    // says. Laying out for the window's own edit, which lays it out as it
    // goes, is idempotent.
    Q_SIGNAL void windowRelayoutRequested();
    Q_SIGNAL void splittersConfigurationRequested();

    // While a replay writes and its rows and events reach the views, the
    // session holds what must come after them (ProjectSession::replay): a
    // full view brought to the front is made the active window again then,
    // since a view rebuilding as it follows (the boards reloaded, a focused
    // card hidden) moves the focus, and with it the active window, back into
    // the project window. Released, the held work runs in the order asked;
    // asked while nothing is held, it runs at once.
    void holdUntilTheRowsAreShown() { m_holding = true; }
    void rowsShown();
    void whenTheRowsAreShown(std::function<void()> work);

    // The shown story's section and divider columns as the window was last
    // laid out by them.
    QStringList snapshot() const override;
    // The same for the story on session, in a window that holds nothing else.
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

private:
    void follow(const MatchedChanges &changes);
    // The shown story's layout columns, as they stand.
    QStringList layoutColumns();
    // The session's event of a full view's tab.
    void postTab(FullViewKind kind, int tab);

    ProjectSession &m_session;
    WindowState &m_state;
    QStringList m_laidOut;
    bool m_holding = false;
    std::vector<std::function<void()>> m_held;
};
