#include "views/beats/TitlePaneSection.h"

#include "controls/CustomView.h"
#include "core/Story.h"
#include "session/ProjectSession.h"
#include "session/WindowEffects.h"
#include "views/beats/TitleLoglineViewController.h"
#include "views/common/SectionHost.h"

TitlePaneSection::TitlePaneSection(SectionHost &host) : m_host(host) {}

TitlePaneSection::~TitlePaneSection()
{
    removeControls();
}

void TitlePaneSection::observe(WindowEffects &effects)
{
    // Whether the story shows the pane, whoever wrote it; the pane's model
    // follows what the pane shows.
    connect(&effects, &WindowEffects::splittersConfigurationRequested, this, [this] {
        if (isShown() != bool(m_pane))
            configure(m_container);
    });
}

bool TitlePaneSection::isShown() const
{
    const Story *shown = m_host.thisStory();
    return shown
           && (shown->sectionInFullView() == 1
               || (shown->sectionInFullView() == 0 && shown->titleSectionShowing() == 1));
}

void TitlePaneSection::configure(QWidget *container)
{
    m_container = container;
    Story *shown = m_host.thisStory();
    ProjectSession *session = m_host.session();
    if (!isShown() || !session || !container) {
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
