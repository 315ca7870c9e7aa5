#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class BaseView;
class QLabel;
class QPushButton;
class QWidget;
class TourPanelBorder;
class UserDefaults;

// The panel of the new-project tour: a title, an explanation, the progress
// dots and the Previous, Next and Got It buttons over a bordered background
// whose pointer points at the section the step explains. Each step shown asks
// the project window to highlight its section; Next on the last step and
// Got It end the tour through the window, and Got It first switches the tour
// off for later projects ("ShowOnBoardStory" "N").
//
// The controller and its view are children of the overlay that carries them,
// so that ending the tour from one of the panel's own buttons is safe: they go
// with the overlay once control is back in the event loop.
class OnBoardingViewController final : public QObject
{
    Q_OBJECT

public:
    struct Hooks {
        std::function<void(int section)> highlightSection;
        std::function<void()> onBoardingIsDone;
    };

    // Builds the panel in overlay for the tour type and shows step 1.
    OnBoardingViewController(QWidget *overlay, int onBoardingType, UserDefaults &defaults,
                             Hooks hooks);

    BaseView *view() const { return m_view; }
    int onBoardingType() const { return m_onBoardingType; }
    int currentStep() const { return m_currentStep; }
    int totalSteps() const { return m_totalSteps; }
    const QStringList &stepTitles() const { return m_stepTitles; }
    const QStringList &stepText() const { return m_stepText; }
    const std::vector<int> &highlighSections() const { return m_highlighSections; }
    const std::vector<int> &pointerPositions() const { return m_pointerPositions; }

    QLabel *imgQuill() const { return m_imgQuill; }
    TourPanelBorder *imgBackground() const { return m_imgBackground; }
    QLabel *lblTitle() const { return m_lblTitle; }
    QLabel *lblText() const { return m_lblText; }
    QPushButton *cmdNextStep() const { return m_cmdNextStep; }
    QPushButton *cmdPreviousStep() const { return m_cmdPreviousStep; }
    QPushButton *cmdGotIt() const { return m_cmdGotIt; }
    // The progress dot tagged with the step number; nullptr outside 1 to totalSteps.
    QLabel *dot(int step) const;

    // Shows step n (1 to totalSteps); other numbers are ignored.
    void configureForStep(int step);
    void next();
    void previous();
    void gotIt();

protected:
    // Return and Enter on the panel press Next, as on a default button.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeDots();
    // Moves the focus to the next (step 1) or previous (step -1) button of the panel on show.
    void moveFocus(int step);

    int m_onBoardingType;
    UserDefaults &m_defaults;
    Hooks m_hooks;
    int m_currentStep = 0;
    int m_totalSteps = 0;
    QStringList m_stepTitles;
    QStringList m_stepText;
    std::vector<int> m_highlighSections;
    std::vector<int> m_pointerPositions;

    BaseView *m_view = nullptr;
    TourPanelBorder *m_imgBackground = nullptr;
    QLabel *m_imgQuill = nullptr;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblText = nullptr;
    QPushButton *m_cmdNextStep = nullptr;
    QPushButton *m_cmdPreviousStep = nullptr;
    QPushButton *m_cmdGotIt = nullptr;
};
