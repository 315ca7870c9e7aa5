/*
 * Holds at most one title and logline pane and keeps it in step with the story. Building and
 * dropping both go through configure; the subscription made in observe reruns it on the remembered
 * container, then passes data changes to the pane that is left. The pane's signals are relayed as
 * the section's own, so listeners stay connected when the pane is replaced.
 */
#include "views/beats/TitlePaneSection.h"

#include "controls/CustomView.h"
#include "core/Story.h"
#include "records/project/Genre.h"
#include "records/project/Logline.h"
#include "session/ProjectSession.h"
#include "session/WindowEffects.h"
#include "views/beats/TitleLoglineViewController.h"
#include "views/common/SectionHost.h"

TitlePaneSection::TitlePaneSection(SectionHost &host) : m_host(host) {}

// Defined where the pane's header is included, since deleting it through the unique_ptr needs the
// complete type.
TitlePaneSection::~TitlePaneSection()
{
    removeControls();
}

void TitlePaneSection::observe(ProjectSession &session, WindowEffects &effects)
{
    // The story's title and genre, the genres offered and the current
    // logline, whoever wrote them; and a replay's or a partner's change of
    // whether the story shows the pane (the window's own edits lay it out as
    // they go).
    session.subscribe(Follower::TitlePane, this, {Story::kTableNumber, Genre::kTableNumber, Logline::kTableNumber},
                      [this](const MatchedChanges &changes) {
                          const Story *shown = m_host.thisStory();
                          if (!shown)
                              return;
                          if (WindowEffects::layoutColumnsChanged(
                                  changes, shown->uuid(), {Story::TitleSectionShowingColumn}))
                              configure(m_container);
                          // Tested only after configure, which may have just built the pane or let
                          // it go.
                          if (!m_pane)
                              return;
                          if (changes.any([](const RecordChangeRow &row) {
                                  return row.table == Genre::kTableNumber;
                              }))
                              m_pane->showGenres();
                          else if (changes.any([shown](const RecordChangeRow &row) {
                                       return row.table == Story::kTableNumber
                                              && row.key == shown->storyUUID();
                                   }))
                              m_pane->showStoredValues();
                          if (changes.any([](const RecordChangeRow &row) {
                                  return row.table == Logline::kTableNumber;
                              }))
                              m_pane->showCurrentLogline();
                      });
    Q_UNUSED(effects);
}

void TitlePaneSection::configure(QWidget *container)
{
    m_container = container;
    Story *shown = m_host.thisStory();
    ProjectSession *session = m_host.session();
    // Full view wins over the showing flag: 1 shows the pane whatever the flag says, 0 leaves it
    // to the flag, and another value hides it even with the flag at 1.
    const bool visible = shown
                         && (shown->sectionInFullView() == 1
                             || (shown->sectionInFullView() == 0 && shown->titleSectionShowing() == 1));
    if (!visible || !session || !container) {
        removeControls();
        return;
    }
    // A pane already there is kept with the container it was built in, so the connections below
    // are made once per pane; removeControls must come first for it to move to a new container.
    if (!m_pane) {
        m_pane = std::make_unique<TitleLoglineViewController>(*session, *shown, container);
        connect(m_pane.get(), &TitleLoglineViewController::editRefused, this,
                &TitlePaneSection::editRefused);
        connect(m_pane.get(), &TitleLoglineViewController::loglinesMenuWanted, this,
                &TitlePaneSection::loglinesMenuWanted);
        connect(m_pane.get(), &TitleLoglineViewController::adviceWanted, this,
                &TitlePaneSection::adviceWanted);
    }
    m_pane->zoomPercentageChanged();
}

void TitlePaneSection::removeControls()
{
    if (!m_pane)
        return;
    m_pane.reset();
}
