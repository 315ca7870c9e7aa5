/*
 * Runs the new-project tour on documents opened through DocumentFixture and checks the panel, the
 * dark layer and the stored setting together. The document's guide hands out the panel and the
 * layer; both are null once the tour has ended, which is how the tests tell that it is over.
 * Whether a tour starts depends on the just-started flag, the project kind and the stored Y or N,
 * so all three have to be in place before the project opens. Positions are compared in window
 * coordinates, which the layer shares because it is a child of the window and covers it exactly.
 * One test paints a HighlighterView by itself, with no document.
 */
#include "DocumentFixture.h"
#include "WindowPicture.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/BaseView.h"
#include "controls/CustomLabel.h"
#include "controls/Geometry.h"
#include "document/Document.h"
#include "document/guide/DocumentGuide.h"
#include "document/DocumentController.h"
#include "document/MainSplitView.h"
#include "document/MainWindowController.h"
#include "document/ViewController.h"
#include "document/guide/HighlighterView.h"
#include "document/guide/OnBoardingViewController.h"
#include "document/guide/TourPanelBorder.h"
#include "platform/UserDefaults.h"
#include "views/beats/BeatSection.h"
#include "views/beats/BeatSheetSelectorViewController.h"
#include "views/beats/TitleLoglineViewController.h"
#include "views/beats/TitlePaneSection.h"
#include "views/boards/BoardsSection.h"
#include "views/cards/SceneCardViewController.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kSingleStory{1, 1};
// The height in which panelFrame mirrors y, so it has to match the panel's real height. A label
// expected at y 74 with height 83 lies 280 - 74 - 83 = 123 points below the panel's top.
constexpr double kPanelHeight = 280;

QString showOnBoardStory(DocumentFixture &fixture)
{
    // The setting is a string, "Y" or "N", and is read back from the defaults, so a test sees what
    // the tour stored and not just what the panel did.
    return fixture.app().userDefaults().stringForKey(UserDefaults::ShowOnBoardStory);
}

// Opens a completed project as the new-project path leaves it: the flag set
// before the layout.
Document *openAsNew(DocumentFixture &fixture, ProjectKind kind, const QString &name)
{
    // Opening a project clears this flag, so it is set again for each project that should count as
    // new.
    fixture.app().setJustStartedNewProject(true);
    return fixture.open(fixture.completedProjectFile(kind, name));
}

// True when neither the central widget nor the toolbar ignores the mouse. The two carry separate
// attributes, so a tour that gave back just one of them still yields false.
bool windowTakesTheMouse(Document *document)
{
    MainWindowController *window = document->mainWindowController();
    return !window->centralWidget()->testAttribute(Qt::WA_TransparentForMouseEvents)
           && !window->tbMainToolbar()->testAttribute(Qt::WA_TransparentForMouseEvents);
}

int greenDots(OnBoardingViewController *panel)
{
    int green = 0;
    // Dots are numbered from 1 up to and including totalSteps(). The result is a count, so it
    // tells how many dots are green and not which ones.
    for (int i = 1; i <= panel->totalSteps(); ++i)
        green += panel->dot(i)->property("imageName").toString() == QLatin1String("OnBoardProgressGreenDot");
    return green;
}

// The frame of a control of the panel with the origin at the panel's bottom left.
QRectF panelFrame(const QWidget *control)
{
    return Geometry::flippedRect(BaseView::frame(control), kPanelHeight);
}

QRectF inWindow(const QWidget *control, Document *document)
{
    // mapTo gives the control's top-left corner in the window, whatever the nesting of its
    // parents, so the result can be compared directly with highlightRect() and the panel's frame.
    return QRectF(control->mapTo(document->mainWindowController(), QPoint(0, 0)),
                  QSizeF(control->size()));
}

// Frames of the window's widgets are whole points while BaseView keeps the
// fractions: compared within a point.
void expectNear(const QRectF &actual, const QRectF &expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1);
    EXPECT_NEAR(actual.y(), expected.y(), 1);
    EXPECT_NEAR(actual.width(), expected.width(), 1);
    EXPECT_NEAR(actual.height(), expected.height(), 1);
}

// What the panel should show at one step. The mascot flag stands for both the quill image and the
// title label, which are expected to come and go together.
struct StepState {
    int step;
    bool previous;
    const char *next;
    bool mascot;
    const char *background;
};

void expectStep(OnBoardingViewController *panel, const StepState &s)
{
    SCOPED_TRACE(s.step);
    EXPECT_EQ(panel->currentStep(), s.step);
    // isVisibleTo asks whether the button would show if the panel did, so the check does not
    // depend on the window already being on screen.
    EXPECT_EQ(panel->cmdPreviousStep()->isVisibleTo(panel->view()), s.previous);
    EXPECT_EQ(panel->cmdNextStep()->text(), QLatin1String(s.next));
    EXPECT_EQ(greenDots(panel), s.step);
    EXPECT_EQ(panel->imgQuill()->isVisibleTo(panel->view()), s.mascot);
    EXPECT_EQ(panel->lblTitle()->isVisibleTo(panel->view()), s.mascot);
    EXPECT_EQ(panel->imgBackground()->imageName(), QLatin1String(s.background));
    // Steps count from 1 and the texts from 0: step 1 reads stepText().at(0).
    EXPECT_EQ(panel->lblText()->text(), panel->stepText().at(s.step - 1));
}

// Counts the mouse presses that reach the widget it watches.
class PressCounter final : public QObject
{
public:
    // Keeps a reference to the caller's counter, so that variable has to outlive the filter.
    explicit PressCounter(int &presses) : m_presses(presses) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++m_presses;
        // The base class returns false, which lets the event go on to the widget. Counting a press
        // therefore does not change what the press does.
        return QObject::eventFilter(watched, event);
    }

private:
    int &m_presses;
};

// A new single-story project with its tour on show, and the writer's click on a control of
// its window, where the control shows.
struct TourOnShow {
    DocumentFixture fixture;
    Document *document = nullptr;
    OnBoardingViewController *panel = nullptr;
    MainWindowController *window = nullptr;

    // False when the tour did not come up.
    bool open(const QString &name)
    {
        document = openAsNew(fixture, kSingleStory, name);
        // A project that fails to open and one that opens without a tour both end in a null panel,
        // so one test below covers both, and window stays null as well.
        panel = document ? document->guide().onBoardingViewController() : nullptr;
        if (!panel)
            return false;
        window = document->mainWindowController();
        // The panel exists as soon as the project is open, but the dark layer may become visible
        // later. The guide is asked again on each round, so a layer that is not there yet counts
        // as not ready.
        return spinUntil([this] {
            return document->guide().highlighterView() && document->guide().highlighterView()->isVisible();
        });
    }
    void clickAt(QWidget *widget) const
    {
        // The click goes to the native window at the control's position, and Qt finds the receiver
        // under that point. Sent straight to the widget it would bypass the dark layer, and the
        // tests could not tell whether the layer lets it through.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(window, widget->rect().center()));
    }
};

} // namespace

TEST(NewProjectTour, ANewSingleStoryWalksTheTenStepsOverTheDarkenedWindow)
{
    DocumentFixture fixture;
    Document *document = fixture.controller().documents().front();
    // The answer is queued before newProject runs, because the path is asked for during that call.
    fixture.dialogs().answers << fixture.path(QStringLiteral("Story"));
    fixture.controller().newProject(kSingleStory);
    // Having a project is not enough: the queue of the please-wait panel must be idle too, so that
    // the checks below see the finished layout.
    ASSERT_TRUE(spinUntil([&] { return document->hasProject() && document->pleaseWait().queue().isIdle(); },
                          kWaitMilliseconds));
    EXPECT_FALSE(fixture.app().justStartedNewProject());
    OnBoardingViewController *panel = document->guide().onBoardingViewController();
    ASSERT_NE(panel, nullptr);
    // A QPointer turns null when the layer is deleted, which the end of this test relies on.
    QPointer<HighlighterView> overlay = document->guide().highlighterView();
    ASSERT_NE(overlay, nullptr);
    MainWindowController *window = document->mainWindowController();
    EXPECT_FALSE(windowTakesTheMouse(document));
    EXPECT_EQ(overlay->parentWidget(), window);
    ASSERT_TRUE(spinUntil([&] { return overlay->isVisible(); }));
    EXPECT_EQ(overlay->geometry(), window->rect());

    // Step 1: centred, all dark, no pointer.
    EXPECT_TRUE(overlay->highlightRect().isEmpty());
    EXPECT_EQ(BaseView::frame(panel->view()).center().x(), overlay->width() / 2.0);
    expectStep(panel, {1, false, "Next", true, "OnBoardBorderNoPointer"});
    EXPECT_EQ(panelFrame(panel->lblText()), QRectF(60, 74, 509, 83));
    EXPECT_EQ(panelFrame(panel->cmdGotIt()), QRectF(577, 240, 44, 25));

    // Step 2 lets the text take the mascot's room; going back gives step 1's frames.
    panel->cmdNextStep()->click();
    expectStep(panel, {2, true, "Next", false, "OnBoardBorderTopLeft"});
    // The text grows from 83 to 115 points while its bottom drops from 74 to 58, so its middle
    // stays at 115.5. The height gains 32, half of it below and half above.
    EXPECT_EQ(panelFrame(panel->lblText()), QRectF(60, 58, 509, 115));
    EXPECT_EQ(panelFrame(panel->cmdGotIt()), QRectF(577, 220, 44, 25));
    panel->cmdPreviousStep()->click();
    expectStep(panel, {1, false, "Next", true, "OnBoardBorderNoPointer"});
    EXPECT_EQ(panelFrame(panel->lblText()), QRectF(60, 74, 509, 83));

    // Return presses Next, as the writer's key does on the default button.
    for (int step = 2; step <= 7; ++step) {
        // Return goes to the focused control if that lies in the panel, otherwise to Next. The
        // loop thus works whether or not the window system has given the window the focus. Six
        // presses lead from step 1 to step 7.
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused && panel->view()->isAncestorOf(focused) ? focused
                                                                         : panel->cmdNextStep(),
                        Qt::Key_Return);
        EXPECT_EQ(panel->currentStep(), step);
    }
    // Step 7: the whole toolbar is lit, the panel under it.
    const QRectF toolbar = inWindow(window->tbMainToolbar(), document);
    expectNear(overlay->highlightRect(), toolbar);
    picture(window, QStringLiteral("tour-toolbar-step"));
    EXPECT_NEAR(BaseView::frame(panel->view()).top(), toolbar.bottom(), 1);
    panel->cmdNextStep()->click();
    panel->cmdNextStep()->click();
    expectStep(panel, {9, true, "Next", false, "OnBoardBorderLeftCenter"});
    // Step 9: the selector's description advice button with a 3-point margin,
    // the panel 4 right of it and 4 lower than centred on it.
    const QRectF advice =
        inWindow(document->sections().beatSection->selector()->cmdAdviceBeatDescription(), document);
    expectNear(overlay->highlightRect(), advice.adjusted(-3, -3, 3, 3));
    const QRectF beside = BaseView::frame(panel->view());
    EXPECT_NEAR(beside.left(), advice.right() + 4, 1);
    // HighlightGeometryTest has the same rule in plain numbers: for a 16-point button at (100,
    // 500) the panel's left edge is 100 + 16 + 4 = 120 and its top is 508 + 4 - 280 / 2 = 372.
    EXPECT_NEAR(beside.center().y(), advice.center().y() + 4, 1);
    panel->cmdNextStep()->click();
    expectStep(panel, {10, true, "Done", false, "OnBoardBorderTopLeft"});
    // Step numbers are not section numbers. Step 10 lands where HighlightGeometry places section 6
    // in a window 1200 wide, just as step 7 lit the toolbar, which is section 9.
    EXPECT_EQ(BaseView::frame(panel->view()).topLeft(), QPointF(520, 0));

    // Done ends the tour and keeps it on for the next project.
    panel->cmdNextStep()->click();
    EXPECT_EQ(document->guide().onBoardingViewController(), nullptr);
    EXPECT_EQ(document->guide().highlighterView(), nullptr);
    EXPECT_TRUE(windowTakesTheMouse(document));
    EXPECT_EQ(showOnBoardStory(fixture), QStringLiteral("Y"));
    // The layer is deleted through a deferred delete, which would otherwise wait for the event
    // loop. Without this line the pointer could still be set although the tour is over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(overlay.isNull());
    // Menu items are brought up to date by validation. The item that switches the tour back on
    // stays hidden, since Done left the setting at "Y".
    fixture.app().menus().validateAll();
    EXPECT_FALSE(fixture.app().menus().action(MenuItem::mnuHReactivateNewProjectTour)->isVisible());
}

TEST(NewProjectTour, OnlyANewSingleStoryWithTheTourOnStartsIt)
{
    struct Case {
        const char *name;
        ProjectKind kind;
        bool justStarted;
        const char *showOnBoardStory;
        bool tour;
    };
    // Each row without a tour breaks a single condition: the first is not new, the next two are of
    // another kind, the fourth has the tour switched off. The last row meets them all and shows
    // that the conditions together are enough.
    const Case cases[] = {
        {"opened single story", kSingleStory, false, "Y", false},
        {"new series", {2, 4}, true, "Y", false},
        {"new novel by chapter", {4, 3}, true, "Y", false},
        {"new single story, tour off", kSingleStory, true, "N", false},
        {"new single story", kSingleStory, true, "Y", true},
    };
    DocumentFixture fixture;
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fixture.app().userDefaults().setObject(QLatin1String(c.showOnBoardStory),
                                               UserDefaults::ShowOnBoardStory);
        fixture.app().setJustStartedNewProject(c.justStarted);
        // The cases share one fixture, so the running number gives each its own project name,
        // "Kind 1" to "Kind 5".
        Document *document = fixture.open(
            fixture.completedProjectFile(c.kind, QStringLiteral("Kind %1").arg(++n)));
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->guide().onBoardingViewController() != nullptr, c.tour);
        EXPECT_EQ(windowTakesTheMouse(document), !c.tour);
        // The flag is used up even where no tour starts. If it stayed set, the next project merely
        // opened would be taken for a new one.
        EXPECT_FALSE(fixture.app().justStartedNewProject());
    }
}

TEST(NewProjectTour, GotItSwitchesTheTourOffUntilTheHelpMenuSwitchesItOn)
{
    DocumentFixture fixture;
    Document *document = openAsNew(fixture, kSingleStory, QStringLiteral("First"));
    ASSERT_NE(document, nullptr);
    OnBoardingViewController *panel = document->guide().onBoardingViewController();
    ASSERT_NE(panel, nullptr);
    MenuRegistry &menus = fixture.app().menus();
    QAction *reactivate = menus.action(MenuItem::mnuHReactivateNewProjectTour);
    EXPECT_FALSE(reactivate->isVisible());

    // Got it is pressed at step 3, so leaving in the middle of the tour counts as switching it
    // off.
    panel->cmdNextStep()->click();
    panel->cmdNextStep()->click();
    panel->cmdGotIt()->click();
    EXPECT_EQ(showOnBoardStory(fixture), QStringLiteral("N"));
    EXPECT_EQ(document->guide().onBoardingViewController(), nullptr);
    EXPECT_TRUE(windowTakesTheMouse(document));
    EXPECT_TRUE(reactivate->isVisible());

    Document *later = openAsNew(fixture, kSingleStory, QStringLiteral("Second"));
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->guide().onBoardingViewController(), nullptr);
    EXPECT_TRUE(reactivate->isVisible());

    // The menu switches it on and hides itself; it starts no tour.
    menus.validateAll();
    // A disabled action ignores trigger(), so without this check a failure would show up only as a
    // wrong setting further down.
    ASSERT_TRUE(reactivate->isEnabled());
    reactivate->trigger();
    EXPECT_EQ(showOnBoardStory(fixture), QStringLiteral("Y"));
    EXPECT_FALSE(reactivate->isVisible());
    EXPECT_EQ(later->guide().onBoardingViewController(), nullptr);
    // The window becoming key must not bring the item back while the setting is "Y".
    later->windowBecameKey();
    EXPECT_FALSE(reactivate->isVisible());
    Document *third = openAsNew(fixture, kSingleStory, QStringLiteral("Third"));
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third->guide().onBoardingViewController(), nullptr);
}

TEST(NewProjectTour, TheHighlighterCutsOutTheWindowsOwnControls)
{
    DocumentFixture fixture;
    Document *document = openAsNew(fixture, kSingleStory, QStringLiteral("Sections"));
    ASSERT_NE(document, nullptr);
    OnBoardingViewController *panel = document->guide().onBoardingViewController();
    HighlighterView *overlay = document->guide().highlighterView();
    ASSERT_NE(panel, nullptr);

    // The title: its label and field show through; the panel 3 under the field.
    document->guide().highlightSection(1);
    TitleLoglineViewController *title = document->sections().titlePaneSection->pane();
    const QRectF field = inWindow(title->txtTitle(), document);
    const QRectF label = inWindow(title->lblTitle(), document);
    // Both frames are shrunk by a point on each side, because the cut-out may hold fractions while
    // widget frames are whole points.
    EXPECT_TRUE(overlay->highlightRect().contains(field.adjusted(1, 1, -1, -1)));
    EXPECT_TRUE(overlay->highlightRect().contains(label.adjusted(1, 1, -1, -1)));
    EXPECT_NEAR(overlay->highlightRect().top(), label.top() - 3, 1);
    EXPECT_NEAR(BaseView::frame(panel->view()).top(), field.bottom() + 3, 1);

    // The first scene card's edit button, with the board scrolled back to its origin.
    QScrollArea *scroll = document->sections().boardsSection->scrollArea();
    ASSERT_NE(scroll, nullptr);
    // The board is scrolled away first, so that the value 0 below is the work of highlightSection.
    // The button's place in the window is read after the call, since scrolling moves it.
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    document->guide().highlightSection(5);
    EXPECT_EQ(scroll->horizontalScrollBar()->value(), 0);
    SceneCardViewController *card = document->sections().boardsSection->canvas()->firstSceneCard();
    ASSERT_NE(card, nullptr);
    expectNear(overlay->highlightRect(), inWindow(card->editButton(), document));

    // Numbers without a section only scroll the board.
    const QRectF cut = overlay->highlightRect();
    // The cut-out and the panel's place left by section 5 are the reference: a number without a
    // section has to leave both exactly as they were, so these are compared without tolerance.
    const QRectF placed = BaseView::frame(panel->view());
    for (int section : {7, 8, 12, -1}) {
        SCOPED_TRACE(section);
        // Each round scrolls away again, because the previous one has put both bars back to 0.
        scroll->horizontalScrollBar()->setValue(40);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        document->guide().highlightSection(section);
        EXPECT_EQ(scroll->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
        EXPECT_EQ(overlay->highlightRect(), cut);
        EXPECT_EQ(BaseView::frame(panel->view()), placed);
    }

    // Without a tour any number only scrolls.
    document->guide().onBoardingIsDone();
    scroll->horizontalScrollBar()->setValue(40);
    document->guide().highlightSection(1);
    EXPECT_EQ(scroll->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(document->guide().highlighterView(), nullptr);
}

TEST(NewProjectTour, TheDarkLayerLeavesTheCutOutAsTheWindowDrawsIt)
{
    // No parent and no document are needed: the layer paints from its size and highlightRect()
    // alone. The cut-out covers x 20 to 50 and y 10 to 50, so (30, 30) lies inside it, while (5,
    // 5) and (60, 30) lie outside.
    HighlighterView view(nullptr);
    view.resize(100, 80);
    view.setHighlightRect(QRectF(20, 10, 30, 40));
    QImage image(100, 80, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // DrawChildren without DrawWindowBackground keeps the widget's own background out of the
    // image. White that remains is therefore a place the layer did not paint.
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(image.pixelColor(30, 30), QColor(Qt::white));
    const QColor dimmed = image.pixelColor(5, 5);
    // White at 255 under a half-opaque black becomes about 127; the tolerance of 2 takes up
    // rounding.
    EXPECT_NEAR(dimmed.red(), 127, 2);
    EXPECT_EQ(dimmed.alpha(), 255);
    EXPECT_EQ(image.pixelColor(60, 30), dimmed);

    // An empty rectangle cuts nothing out.
    view.setHighlightRect(QRectF());
    // Starting from white again matters: painted over the first result, the dimmed parts would
    // darken a second time, to about 64.
    image.fill(Qt::white);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(image.pixelColor(30, 30), dimmed);
}

// The holding area's step shows the pane when it is hidden, and points at it.
TEST(NewProjectTour, TheHoldingAreaStepShowsTheHiddenPane)
{
    DocumentFixture fixture;
    const QString path = fixture.completedProjectFile(kSingleStory, QStringLiteral("Hidden"));
    // The file is changed before it is opened, so the pane is already hidden when the tour lays
    // out the window.
    ASSERT_TRUE(executeOnFile(path, "UPDATE tblStory SET BlotboxSectionShowing = 0"));
    fixture.app().setJustStartedNewProject(true);
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    HighlighterView *overlay = document->guide().highlighterView();
    ASSERT_NE(overlay, nullptr);
    QWidget *pane = document->documentViewController()->splBoard()->widget(1);
    // A splitter pane can be out of sight in two ways, hidden or squeezed to no width, and either
    // will do as the starting point.
    ASSERT_TRUE(pane->isHidden() || pane->width() == 0);

    document->guide().highlightSection(11);
    // The pane may take time to appear and the cut-out can follow only when it has a size, so all
    // three conditions are awaited before the frames are compared.
    ASSERT_TRUE(spinUntil([&] {
        return pane->isVisible() && pane->width() > 0 && !overlay->highlightRect().isEmpty();
    }));
    expectNear(overlay->highlightRect(), inWindow(pane, document));
    // Showing the pane for the tour is also written to the project file, as if the writer had
    // opened it.
    EXPECT_EQ(fileValue(path, QStringLiteral("SELECT BlotboxSectionShowing FROM tblStory")),
              QStringLiteral("1"));
}

// The writer's own clicks while the tour is up reach the panel's buttons through the dark
// layer and nothing of the window beneath; once the tour ends the window takes them again.
TEST(NewProjectTour, TheWritersClicksReachOnlyThePanel)
{
    TourOnShow tour;
    ASSERT_TRUE(tour.open(QStringLiteral("Clicks")));
    Document *document = tour.document;
    OnBoardingViewController *panel = tour.panel;
    const auto clickAt = [&tour](QWidget *widget) { tour.clickAt(widget); };
    // The title field counts the presses that reach it.
    QWidget *title = document->sections().titlePaneSection->pane()->txtTitle();
    int presses = 0;
    PressCounter counter(presses);
    title->installEventFilter(&counter);

    // The press must not reach the field, and the step staying at 1 shows that it did not act on
    // the panel either.
    clickAt(title);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(panel->currentStep(), 1);
    clickAt(panel->cmdNextStep());
    EXPECT_EQ(panel->currentStep(), 2);
    clickAt(panel->cmdNextStep());
    EXPECT_EQ(panel->currentStep(), 3);
    clickAt(panel->cmdPreviousStep());
    EXPECT_EQ(panel->currentStep(), 2);
    clickAt(panel->cmdGotIt());
    EXPECT_EQ(showOnBoardStory(tour.fixture), QStringLiteral("N"));
    EXPECT_EQ(document->guide().onBoardingViewController(), nullptr);
    // Clears away the dark layer, whose deletion is deferred, before the window is clicked again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The same click at the same place now counts once. This proves that the filter works and that
    // the zero above was due to the tour.
    clickAt(title);
    EXPECT_EQ(presses, 1);
    title->removeEventFilter(&counter);
}

// The keys of the writer go to the panel while the tour is up: Tab and Backtab move among
// its buttons and never onto the controls under the dark layer.
TEST(NewProjectTour, TabStaysAmongThePanelsButtons)
{
    TourOnShow tour;
    ASSERT_TRUE(tour.open(QStringLiteral("Keys")));
    OnBoardingViewController *panel = tour.panel;
    tour.window->activateWindow();
    // QApplication::focusWidget() is null while no window of the application is active, so the key
    // presses below need the window active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(tour.window));
    panel->cmdNextStep()->setFocus();
    ASSERT_TRUE(spinUntil([&] { return QApplication::focusWidget() == panel->cmdNextStep(); }));
    tour.clickAt(panel->cmdNextStep());
    ASSERT_EQ(panel->currentStep(), 2);   // Previous shows now: three buttons
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        QSet<QWidget *> visited;
        // Six presses go twice round three buttons, so the step from the last button back to the
        // first is covered too, where the focus could slip out of the panel.
        for (int press = 0; press < 6; ++press) {
            QWidget *focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            // Backtab is sent with Shift, as a keyboard does when Shift and Tab are pressed.
            QTest::keyClick(focused, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget *now = QApplication::focusWidget();
            ASSERT_NE(now, nullptr);
            EXPECT_TRUE(panel->view()->isAncestorOf(now))
                << (key == Qt::Key_Tab ? "Tab " : "Backtab ") << press << " "
                << now->metaObject()->className() << " " << now->objectName().toStdString();
            visited << now;
        }
        // The set is new for each direction. Equality asks for two things at once: every one of
        // the three buttons was reached, and nothing else was.
        EXPECT_EQ(visited, (QSet<QWidget *>{panel->cmdPreviousStep(), panel->cmdNextStep(),
                                             panel->cmdGotIt()}));
    }
}
