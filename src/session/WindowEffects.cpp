/*
 * Turns changes of the shown story's row into a request to lay out the window again or to set its
 * splitters, and passes requests for a full view's tab on to the session as events. follow() is
 * told of story rows and refreshes m_laidOut, the layout values last read, which snapshot()
 * reports and buildOn() uses to find the story again. Work that needs the rows on screen can be
 * held until rowsShown(). The remaining methods come from viewEffects.def and emit one signal
 * apiece.
 */
#include "WindowEffects.h"

#include "core/ProjectRecordBases.h"
#include "core/Story.h"
#include "session/ProjectSession.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// Whether a change wrote one of the columns of the story's row.
bool layoutColumnsChanged(const MatchedChanges &changes, const QString &storyUUID,
                          std::initializer_list<int> columns)
{
    // Unlike MatchedChanges::wrote(), this compares the key too, so a change to another story's
    // row asks for no new layout.
    return changes.any([&](const RecordChangeRow &row) {
        return row.table == Story::kTableNumber && row.key == storyUUID
               && std::any_of(columns.begin(), columns.end(),
                              [&row](int column) { return row.touches(column); });
    });
}

// The columns follow() reacts to, in the order their values appear in the snapshot. A column added
// here alone would change the snapshot without any signal being sent.
constexpr int kLayoutColumns[] = {
    Story::SectionInFullViewColumn,         Story::BlotboxSectionShowingColumn,
    Story::TitleSectionShowingColumn,       Story::BeatSectionShowingColumn,
    Story::GeneralNotesSectionShowingColumn, Story::LoglineSplitterPercentageColumn,
    Story::GeneralNotesSplitterPercentageColumn, Story::BeatsSplitterPercentageColumn,
    Story::BoardSplitterPercentageColumn};

} // namespace

WindowEffects::WindowEffects(ProjectSession &session, WindowState &state, QObject *parent)
    : QObject(parent), m_session(session), m_state(state)
{
    // Read before subscribing, so that snapshot() and buildOn() have values before the first
    // change arrives.
    m_laidOut = layoutColumns();
    session.subscribe(Follower::WindowLayout, this, {Story::kTableNumber},
                      [this](const MatchedChanges &changes) { follow(changes); });
    connect(this, &WindowEffects::fullViewTabSelectRequested, this,
            [this](FullViewKind kind, int tab) { postTab(kind, tab); });
}

void WindowEffects::postTab(FullViewKind kind, int tab)
{
    switch (kind) {
    case FullViewKind::Character:
        return m_session.post<SessionEvent::fullViewCharacterSelectTab>({tab});
    case FullViewKind::SceneLocation:
        return m_session.post<SessionEvent::fullViewLocationSelectTab>({tab});
    case FullViewKind::Thing:
        return m_session.post<SessionEvent::fullViewThingSelectTab>({tab});
    case FullViewKind::Relationship:
        return m_session.post<SessionEvent::fullViewRelationshipSelectTab>({tab});
    // Setups and payoffs share one event; a kind without a case posts nothing.
    case FullViewKind::Setup:
    case FullViewKind::Payoff:
        return m_session.post<SessionEvent::fullViewSetupPayoffSelectTab>({tab});
    case FullViewKind::SceneCard:
        return m_session.post<SessionEvent::fullViewSceneSelectTab>({tab});
    default:
        return;
    }
}

QStringList WindowEffects::layoutColumns()
{
    // The story's key has to stay first: buildOn() takes it from place 0.
    QStringList values{m_state.shownStory().uuid()};
    for (int column : kLayoutColumns)
        values << m_state.shownStory().valueText(column);
    return values;
}

QStringList WindowEffects::snapshot() const
{
    // Gives the values last read instead of reading them anew, so a change that follow() was not
    // told of leaves the old text here.
    return {QStringLiteral("layout ") + m_laidOut.join(u' ')};
}

std::unique_ptr<QObject> WindowEffects::buildOn(ProjectSession &session) const
{
    const std::shared_ptr<Story> shown = storyOn(session, m_laidOut.value(0));
    if (!shown)
        return nullptr;
    // The new follower works on the story and window state it is given, so the returned object
    // holds both along with it.
    auto built = std::make_unique<HeldFollower>();
    WindowState &state = built->hold(std::make_shared<StoryWindow>(built->hold(shown)));
    built->setFollower(std::make_unique<WindowEffects>(session, state));
    return built;
}

// Sends at most one signal per change. A commit that writes both SectionInFullViewColumn and
// BoardSplitterPercentageColumn asks for the relayout alone. The values are refreshed first, even
// when no signal follows, so that slots find m_laidOut up to date.
void WindowEffects::follow(const MatchedChanges &changes)
{
    const QString shown = m_state.shownStory().uuid();
    m_laidOut = layoutColumns();
    // A section shown full size, or the holding area opened or closed (its
    // list is made as it opens), lays the whole window out again.
    if (layoutColumnsChanged(changes, shown,
                             {Story::SectionInFullViewColumn, Story::BlotboxSectionShowingColumn}))
        emit windowRelayoutRequested();
    else if (layoutColumnsChanged(
                 changes, shown,
                 {Story::TitleSectionShowingColumn, Story::BeatSectionShowingColumn,
                  Story::GeneralNotesSectionShowingColumn,
                  Story::LoglineSplitterPercentageColumn,
                  Story::GeneralNotesSplitterPercentageColumn, Story::BeatsSplitterPercentageColumn,
                  Story::BoardSplitterPercentageColumn}))
        emit splittersConfigurationRequested();
}

WindowEffects::~WindowEffects() = default;

void WindowEffects::rowsShown()
{
    // Cleared before the held work runs: work that calls whenTheRowsAreShown() again is then run
    // at once and not put in a list that nobody is about to empty.
    m_holding = false;
    // Held work may ask for more: take the list first.
    std::vector<std::function<void()>> held = std::exchange(m_held, {});
    for (const std::function<void()> &work : held)
        work();
}

// Runs the work before returning unless m_holding is set; held work runs later in rowsShown(), in
// the order it was given.
void WindowEffects::whenTheRowsAreShown(std::function<void()> work)
{
    if (m_holding)
        m_held.push_back(std::move(work));
    else
        work();
}

// The params and args of an entry bring their own parentheses, so they stand bare after the
// method's and the signal's name.
#define QM_EFFECT(call, signal, params, args)                                                      \
    void WindowEffects::call params                                                                \
    {                                                                                              \
        emit signal args;                                                                          \
    }
#include "session/viewEffects.def"
