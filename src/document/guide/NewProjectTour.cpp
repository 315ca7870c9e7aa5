/*
 * Puts the tour over a project window and takes it off again: the constructor makes the content
 * and toolbar ignore the mouse and builds the overlay with the panel on it, the destructor undoes
 * this. The panel's hooks go to the document's guide, not to this object. For each placement the
 * frames of the window's controls are measured afresh by controlsOf(), HighlightGeometry works out
 * the cut-out and the panel's frame from them, and the results go to the overlay and the panel.
 * Where the window has yet to lay itself out, the placement is repeated from a zero timer.
 */
#include "document/guide/NewProjectTour.h"

#include "app/AppDelegate.h"
#include "controls/BaseView.h"
#include "controls/CustomLabel.h"
#include "document/Document.h"
#include "document/SectionLayout.h"
#include "document/guide/DocumentGuide.h"
#include "document/MainSplitView.h"
#include "document/MainWindowController.h"
#include "document/ViewController.h"
#include "document/guide/HighlighterView.h"
#include "document/guide/OnBoardingViewController.h"
#include "document/guide/TourSteps.h"
#include "views/beats/BeatSection.h"
#include "views/beats/BeatSheetSelectorViewController.h"
#include "views/beats/TitleLoglineViewController.h"
#include "views/beats/TitlePaneSection.h"
#include "views/boards/BoardsSection.h"
#include "views/cards/SceneCardViewController.h"

#include <QPushButton>
#include <QAbstractButton>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>

namespace {

// The frame of a control in the window's coordinates; none while it is not on
// show in the window (shown is the widget whose showing counts).
std::optional<QRectF> inWindow(const QWidget *control, const QWidget *shown, const QWidget *window)
{
    // The parent is needed as well, since a control's frame is relative to it. Null widgets are
    // let in here so that controlsOf() can pass on what it finds without testing each one.
    if (!control || !shown || !window || !control->parentWidget())
        return std::nullopt;
    // Asks whether the widget would show if the window did, so frames are found even before the
    // window itself is on screen.
    if (!shown->isVisibleTo(window))
        return std::nullopt;
    // A control at (10, 20) in a parent whose corner lies at (300, 100) of the window comes out at
    // (310, 120).
    const QPoint offset = control->parentWidget()->mapTo(window, QPoint(0, 0));
    return BaseView::frame(control).translated(offset);
}

std::optional<QRectF> inWindow(const QWidget *control, const QWidget *window)
{
    return inWindow(control, control, window);
}

} // namespace

NewProjectTour::NewProjectTour(Document &document)
    : m_document(document), m_window(document.mainWindowController())
{
    setWindowIgnoresMouse(true);
    m_overlay = new HighlighterView(m_window);
    m_overlay->setGeometry(m_window->rect());
    m_overlay->hide();
    Document *owner = &document;
    // The panel shows its first step inside its own constructor, so the highlight hook runs while
    // m_panel is still null; a call reaching highlightSection() of this object then returns at
    // once.
    m_panel = new OnBoardingViewController(
        m_overlay, TourSteps::kTourType, AppDelegate::shared()->userDefaults(),
        {[owner](int section) { owner->guide().highlightSection(section); },
         [owner] { owner->guide().onBoardingIsDone(); }});
    // The first placement is therefore made by hand, in the middle of the overlay: a panel 640
    // wide on an overlay 1000 wide starts at x 180.
    const QRectF panel = BaseView::frame(m_panel->view());
    BaseView::setFrame(m_panel->view(),
                       QRectF(m_overlay->width() / 2.0 - panel.width() / 2,
                              m_overlay->height() / 2.0 - panel.height() / 2, panel.width(),
                              panel.height()));
    m_window->installEventFilter(this);
    // The overlay stays hidden until this fires or the window brings the tour to the front
    // earlier. With this as context, the timer does nothing once the tour is gone.
    QTimer::singleShot(100, this, [this] { bringToFront(); });
}

NewProjectTour::~NewProjectTour()
{
    // The window may have gone before the tour; the QPointer is null then, and the call returns
    // without touching it.
    setWindowIgnoresMouse(false);
    if (m_window)
        m_window->removeEventFilter(this);
    // Hidden at once, because the deletion below waits for the event loop.
    if (m_panel)
        m_panel->view()->hide();
    if (m_overlay) {
        m_overlay->hide();
        m_overlay->deleteLater();       // the panel with it: its own click may be running
    }
}

void NewProjectTour::setWindowIgnoresMouse(bool ignores)
{
    if (!m_window)
        return;
    // Only these two parts ignore the mouse. The overlay is a child of the window itself, beside
    // them, so its panel can still be clicked. The cast gives both list entries one type.
    for (QWidget *part : {m_window->centralWidget(), static_cast<QWidget *>(m_window->tbMainToolbar())}) {
        if (part)
            part->setAttribute(Qt::WA_TransparentForMouseEvents, ignores);
    }
}

void NewProjectTour::bringToFront()
{
    if (!m_overlay)
        return;
    // Measured again, as the window may have a new size since the overlay was made.
    m_overlay->setGeometry(m_window->rect());
    m_overlay->show();
    m_overlay->raise();
    // The panel handles Return and Tab in a filter on its view and buttons, so the keys reach it
    // only while one of them has the focus.
    if (m_panel)
        m_panel->cmdNextStep()->setFocus();
}

void NewProjectTour::highlightSection(int section)
{
    if (!m_overlay || !m_panel)
        return;
    // The holding area's step shows the pane it points at; the window lays the
    // pane out after this event, and the step is placed again then.
    constexpr int kHoldingAreaStep = 11;
    // A pane squeezed to nothing counts as not shown, although it has a frame.
    const auto paneShown = [this] {
        const std::optional<QRectF> pane = controlsOf(m_document).holdingArea;
        return pane && !pane->isEmpty();
    };
    if (section == kHoldingAreaStep && !paneShown()) {
        m_document.sectionLayout().revealSection(3);
        // The pane is tested once more before the repeat, so that the repeated call does not
        // reveal and wait again: a pane that stays away ends the matter instead of looping. The
        // present call goes on and places the panel by the frames of this moment.
        QTimer::singleShot(0, this, [this, section, paneShown] {
            if (m_panel && paneShown())
                highlightSection(section);
        });
    }
    // Only the panel's size goes in; where it stood before has no influence.
    const std::optional<HighlightGeometry::Highlight> highlight = HighlightGeometry::highlight(
        section, controlsOf(m_document), BaseView::frame(m_panel->view()).size());
    // A number such as 7 leaves both the panel and the cut-out as the last step set them.
    if (!highlight)
        return;
    BaseView::setFrame(m_panel->view(), highlight->panel);
    m_overlay->setHighlightRect(highlight->cutOut);
}

// Whatever is absent, from a whole section down to a single control, leaves its entry empty;
// highlight() then centres the panel instead of pointing at something that is not there.
HighlightGeometry::Controls NewProjectTour::controlsOf(Document &document)
{
    HighlightGeometry::Controls c;
    MainWindowController *window = document.mainWindowController();
    if (!window)
        return c;
    c.window = window->size();
    ViewController *content = document.documentViewController();
    if (const std::optional<QRectF> frame = inWindow(content, window))
        c.content = *frame;
    if (TitlePaneSection *title = document.sections().titlePaneSection) {
        if (TitleLoglineViewController *pane = title->pane()) {
            c.lblTitle = inWindow(pane->lblTitle(), window);
            c.txtTitle = inWindow(pane->txtTitle(), window);
            c.lblLogline = inWindow(pane->lblLogline(), window);
            c.txtLogline = inWindow(pane->txtLogline(), window);
            c.lblGenre = inWindow(pane->lblGenre(), window);
            c.cmbGenre = inWindow(pane->cmbGenre(), window);
        }
    }
    if (content) {
        c.beatPane = inWindow(content->splBeats()->widget(0), window);
        c.holdingArea = inWindow(content->splBoard()->widget(1), window);
    }
    if (BoardsSection *boards = document.sections().boardsSection) {
        if (BoardViewController *canvas = boards->canvas()) {
            // The edit button's own showing follows the pointer; the card's counts.
            if (SceneCardViewController *card = canvas->firstSceneCard())
                c.sceneCardEdit = inWindow(card->editButton(), card->view(), window);
        }
    }
    if (BeatSection *beats = document.sections().beatSection) {
        if (BeatSheetSelectorViewController *selector = beats->selector())
            c.adviceBeatDescription = inWindow(selector->cmdAdviceBeatDescription(), window);
    }
    if (QToolBar *toolbar = window->tbMainToolbar()) {
        // A hidden toolbar leaves c.toolbar empty, and section 9 falls back on the item width
        // measured below.
        if (toolbar->isVisible())
            c.toolbar = inWindow(toolbar, window);
        const QList<QAction *> items = toolbar->actions();
        // Index 3 is the fourth item, so at least four are needed. An item 45 wide makes the
        // fallback band (45 + 15) * 6 = 360 wide.
        if (items.size() > 3) {
            if (QWidget *item = toolbar->widgetForAction(items[3]))
                c.fourthToolbarItemWidth = item->width();
        }
    }
    return c;
}

void NewProjectTour::scrollBoardToOrigin(Document &document)
{
    BoardsSection *boards = document.sections().boardsSection;
    QScrollArea *scroll = boards ? boards->scrollArea() : nullptr;
    if (!scroll)
        return;
    scroll->horizontalScrollBar()->setValue(0);
    scroll->verticalScrollBar()->setValue(0);
}

bool NewProjectTour::eventFilter(QObject *watched, QEvent *event)
{
    // The overlay covers the window whatever its size; the step on show is
    // placed again for the new layout.
    if (watched == m_window && event->type() == QEvent::Resize && m_overlay) {
        m_overlay->setGeometry(m_window->rect());
        // The window lays its content out after this event: the step waits for it.
        QTimer::singleShot(0, this, [this] {
            // Steps count from 1 and the list from 0: step 3 reads entry 2. The test keeps step 0
            // from becoming index -1.
            if (m_panel && m_panel->currentStep() >= 1)
                highlightSection(m_panel->highlighSections()[size_t(m_panel->currentStep() - 1)]);
        });
    }
    // The resize is only watched, not consumed, so the window still handles it itself.
    return QObject::eventFilter(watched, event);
}
