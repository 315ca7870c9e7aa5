/*
 * Runs the new-project tour and the info windows of one document, and hides or offers the menu
 * item that switches the tour back on according to the user default. The tour is created by
 * startTourIfDue, and m_tour is null while none runs, so the methods that use it test it first. It
 * ends through endTour, which just drops it, or through onBoardingIsDone, which also calls
 * m_tourEnded.
 */
#include "document/guide/DocumentGuide.h"

#include "app/AppDelegate.h"
#include "core/Story.h"
#include "document/guide/HighlighterView.h"
#include "document/guide/InfoWindows.h"
#include "document/guide/NewProjectTour.h"
#include "document/guide/OnBoardingViewController.h"
#include "document/guide/TourSteps.h"
#include "platform/UserDefaults.h"

#include <QAction>

DocumentGuide::DocumentGuide(Document &document, std::function<void()> tourEnded)
    : m_document(document),
      m_tourEnded(std::move(tourEnded)),
      m_infoWindows(std::make_unique<InfoWindows>(
          [this](const QString &identifier) { infoWindowWantsToClose(identifier); }))
{
    AppDelegate &app = *AppDelegate::shared();
    m_answers.add(MenuItem::mnuHReactivateNewProjectTour, {},
                  [this](QAction *) { reactivateNewProjectTour(); });
    // The item shows only while the tour is switched off.
    if (app.userDefaults().stringForKey(UserDefaults::ShowOnBoardStory) != QLatin1String("N"))
        app.menus().action(MenuItem::mnuHReactivateNewProjectTour)->setVisible(false);
}

// Defined here because InfoWindows and NewProjectTour must be complete types where their unique
// pointers are destroyed.
DocumentGuide::~DocumentGuide() = default;

void DocumentGuide::startTourIfDue(const Story &story)
{
    AppDelegate &app = *AppDelegate::shared();
    // A running tour is kept, so a second call does not start it over.
    if (!m_tour
        && TourSteps::tourStarts(app.justStartedNewProject(), story.storyFileType(),
                                 app.userDefaults().stringForKey(UserDefaults::ShowOnBoardStory)))
        m_tour = std::make_unique<NewProjectTour>(m_document);
}

void DocumentGuide::endTour()
{
    m_tour.reset();
}

void DocumentGuide::bringTourToFront()
{
    if (m_tour)
        m_tour->bringToFront();
}

OnBoardingViewController *DocumentGuide::onBoardingViewController() const
{
    return m_tour ? m_tour->onBoardingViewController() : nullptr;
}

HighlighterView *DocumentGuide::highlighterView() const
{
    return m_tour ? m_tour->highlighterView() : nullptr;
}

void DocumentGuide::highlightSection(int section)
{
    // The board is scrolled even when no tour runs.
    NewProjectTour::scrollBoardToOrigin(m_document);
    if (m_tour)
        m_tour->highlightSection(section);
}

void DocumentGuide::onBoardingIsDone()
{
    // Dropped before the callback, so code that m_tourEnded runs already finds no tour.
    m_tour.reset();
    // Got It may have switched the tour off: the item to switch it on shows.
    if (m_tourEnded)
        m_tourEnded();
}

void DocumentGuide::reactivateNewProjectTour()
{
    AppDelegate &app = *AppDelegate::shared();
    // This changes the default and hides the item but starts nothing; a tour begins at a later
    // startTourIfDue that finds its conditions met.
    app.userDefaults().setObject(QStringLiteral("Y"), UserDefaults::ShowOnBoardStory);
    app.menus().action(MenuItem::mnuHReactivateNewProjectTour)->setVisible(false);
}

void DocumentGuide::showInfo(const QString &identifier)
{
    m_infoWindows->show(identifier);
}

void DocumentGuide::infoWindowWantsToClose(const QString &identifier)
{
    m_infoWindows->close(identifier);
}
