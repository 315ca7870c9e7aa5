#pragma once

#include "document/guide/HighlightGeometry.h"

#include <QObject>
#include <QPointer>

class Document;
class HighlighterView;
class MainWindowController;
class OnBoardingViewController;

// A new-project tour while it is up: the dark overlay over the project
// window, the tour panel on it, and the main window's content and toolbar
// ignoring the mouse. Made by the document when a new single-story project
// has been laid out; letting it go ends the tour (the content takes the mouse
// again, the panel and the overlay go once control is back in the event loop).
class NewProjectTour final : public QObject
{
    Q_OBJECT

public:
    explicit NewProjectTour(Document &document);
    ~NewProjectTour() override;

    HighlighterView *highlighterView() const { return m_overlay; }
    OnBoardingViewController *onBoardingViewController() const { return m_panel; }

    // The overlay in front again (the window became key).
    void bringToFront();
    // Cuts the section out of the dark layer and moves the panel beside it;
    // a number that is no section changes nothing.
    void highlightSection(int section);

    // Where the window's controls lie now, in its own coordinates.
    static HighlightGeometry::Controls controlsOf(Document &document);
    // Scrolls the board of the document's window to its origin.
    static void scrollBoardToOrigin(Document &document);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setWindowIgnoresMouse(bool ignores);

    Document &m_document;
    QPointer<MainWindowController> m_window;
    QPointer<HighlighterView> m_overlay;
    QPointer<OnBoardingViewController> m_panel;
};
