#include "views/beats/TitlePaneSection.h"

#include "controls/CustomView.h"
#include "core/Story.h"
#include "records/project/Logline.h"
#include "session/ProjectSession.h"
#include "session/WindowEffects.h"
#include "views/beats/TitleLoglineViewController.h"
#include "views/common/SectionHost.h"

TitlePaneSection::TitlePaneSection(SectionHost &host) : m_host(host) {}

TitlePaneSection::~TitlePaneSection()
{
    removeControls();
}

void TitlePaneSection::observe(ProjectSession &session, WindowEffects &effects)
{
    connect(&session, &ProjectSession::undoStateChanged, this, [this] {
        if (m_pane)
            m_pane->showStoredValues();
    });
    connect(&session, &ProjectSession::fieldChanged, this, [this](const ObjectField &field) {
        Story *shown = m_host.thisStory();
        if (m_pane && shown && field.uuid == shown->storyUUID())
            m_pane->showStoredValues();
    });
    connect(&session, &ProjectSession::currentLoglineChanged, this, [this] {
        if (m_pane)
            m_pane->showCurrentLogline();
    });
    // The pane follows the loglines' rows, and a replay's or a partner's
    // change of whether the story shows it (the window's own edits lay it out
    // as they go).
    session.subscribe(this, {Logline::kTableNumber, Story::kTableNumber},
                      [this](const MatchedChanges &changes) {
                          Story *shown = m_host.thisStory();
                          if (!shown)
                              return;
                          if (WindowEffects::layoutColumnsChanged(
                                  changes, shown->uuid(), {Story::TitleSectionShowingColumn}))
                              configure(m_container);
                          if (m_pane && changes.any([](const RecordChangeRow &row) {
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
    const bool visible = shown
                         && (shown->sectionInFullView() == 1
                             || (shown->sectionInFullView() == 0 && shown->titleSectionShowing() == 1));
    if (!visible || !session || !container) {
        removeControls();
        return;
    }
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
