#pragma once

#include "app/MenuRegistry.h"

#include <QString>

#include <functional>
#include <memory>

class Document;
class HighlighterView;
class InfoWindows;
class NewProjectTour;
class OnBoardingViewController;
class Story;

// The guidance of one project window: the new-project tour while it is up,
// the information windows of the advice buttons (one per identifier), and
// Help > Reactivate New Project Tour.
class DocumentGuide final
{
public:
    // tourEnded runs when the tour ends by its own buttons.
    DocumentGuide(Document &document, std::function<void()> tourEnded);
    ~DocumentGuide();

    // After a layout: the tour of a new single-story project, when it is due.
    void startTourIfDue(const Story &story);
    // The tour ends with the project it shows.
    void endTour();
    // The tour's overlay in front again (the window became key).
    void bringTourToFront();
    // The tour's panel and overlay while the tour is up; nullptr otherwise.
    OnBoardingViewController *onBoardingViewController() const;
    HighlighterView *highlighterView() const;
    // Scrolls the board to its origin and, while the tour is up, cuts the
    // numbered section out of the dark layer and moves the panel beside it.
    void highlightSection(int section);
    // Ends the tour: the window takes the mouse again, the panel and the
    // overlay go.
    void onBoardingIsDone();

    // Shows the information window of an advice button's identifier, brought
    // to the front when it is open.
    void showInfo(const QString &identifier);
    // Closes the information window of the identifier, if one is open.
    void infoWindowWantsToClose(const QString &identifier);
    const InfoWindows &infoWindows() const { return *m_infoWindows; }

    const MenuAnswers &answers() const { return m_answers; }

private:
    // The next new single-story project shows the tour again; the item hides.
    // Starts no tour.
    void reactivateNewProjectTour();

    Document &m_document;
    std::function<void()> m_tourEnded;
    MenuAnswers m_answers;
    std::unique_ptr<InfoWindows> m_infoWindows;
    std::unique_ptr<NewProjectTour> m_tour;     // before the window it covers goes
};
