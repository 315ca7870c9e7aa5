/*
 * Runs a window that shows one scene at full size above a slider of its sibling scenes, those of a
 * board or those of a sequence, with m_kind deciding between the two. The follower m_slider holds
 * the siblings and their pictures, m_view holds the bound scene, and m_items holds one card per
 * sibling in the same order. refreshSlider rebuilds the cards, layoutContent places them, and
 * markShown matches the line, the step controls and the back button to the bound scene. Presses,
 * steps and the back button end an open editor and then go through showEntity. Edits are written
 * through SceneWindowEdits and reach the slider again through siblingsChanged.
 */
#include "views/fullviews/SceneFullViewWindow.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/QtColor.h"
#include "controls/ThemeAppliers.h"
#include "core/Story.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "session/ProjectSession.h"
#include "viewmodels/common/CardAppearance.h"
#include "viewmodels/fullviews/FullViewKinds.h"
#include "viewmodels/fullviews/FullViewNavigation.h"
#include "viewmodels/fullviews/FullViewSettings.h"
#include "viewmodels/fullviews/SceneWindowEdits.h"
#include "viewmodels/fullviews/SliderLayout.h"
#include "viewmodels/fullviews/VisitedTargets.h"
#include "views/common/NextPrevViewController.h"
#include "views/fullviews/FullViewButtons.h"
#include "views/fullviews/FullViewSliderItem.h"
#include "views/fullviews/FullViewSliderLook.h"
#include "views/fullviews/ResizedView.h"
#include "views/fullviews/SelectionLine.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/WindowFramePlacement.h"

#include "views/notes/EditPopovers.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace {

using SceneWindowContent = ResizedView<QWidget>;

const QString kBeforeOrAfter = QStringLiteral("beforeOrAfterScene");
const QString kDeleteCurrent = QStringLiteral("deleteCurrentObject");
// What a slider card of a sequence carries when dragged: its link.
const QString kLinkPrefix = QStringLiteral("BoardSequenceBoardSceneCard:");

} // namespace

// Builds the window with no scene in it: nothing is bound and no slider card exists until
// showEntity or showSequence is called. The session and the story are held by reference and must
// outlive the window. An empty VisitedObjects is allowed, since its functions are tested before
// they are called; the back button then stays hidden.
SceneFullViewWindow::SceneFullViewWindow(ProjectSession &session, Story &shownStory,
                                         VisitedObjects visited, FullViewKind kind)
    : m_kind(kind), m_session(session), m_shownStory(shownStory), m_slider(session, shownStory),
      m_visited(std::move(visited))
{
    setObjectName(QStringLiteral("fullViewWindow%1").arg(int(m_kind)));
    auto *content = new SceneWindowContent(this);
    // The layout is worked out again through this hook, from the size of the central widget and
    // not of the window, which also has to hold the menu bar.
    content->resized = [this] { layoutContent(); };
    m_content = content;
    setCentralWidget(m_content);
    m_title = new QLabel(m_content);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_view = new SceneFullView(session, shownStory, m_content);
    connect(m_view, &SceneFullView::titleChanged, this, &QWidget::setWindowTitle);
    connect(m_view, &SceneFullView::editRequested, this, &SceneFullViewWindow::editRequested);
    connect(m_view, &SceneFullView::openRequested, this, &SceneFullViewWindow::openRequested);
    m_back = new QPushButton(localizedString(QStringLiteral("FULLVIEWBACK")), m_content);
    m_back->setObjectName(QStringLiteral("cmdPreviousFullView"));
    m_back->hide();
    connect(m_back, &QPushButton::clicked, this, &SceneFullViewWindow::goBack);
    const FullViewButtons buttons =
        FullViewButtons::make(m_content, FullViewKinds::of(m_kind), this,
                              !m_session.project().fileIsReadOnly());
    m_add = buttons.add;
    m_trash = buttons.trash;
    m_close = buttons.close;
    connect(m_add, &QPushButton::clicked, this, &SceneFullViewWindow::askBeforeOrAfter);
    connect(m_trash, &QToolButton::clicked, this, &SceneFullViewWindow::deleteCurrentScene);
    connect(m_close, &QPushButton::clicked, this, &SceneFullViewWindow::closeWhenAllowed);
    m_line = SelectionLine::make(m_content, m_title->palette().color(QPalette::WindowText));
    const int type = int(m_kind);
    m_previous = new NextPrevViewController(NextPrevViewController::Previous, type, nullptr,
                                            m_content);
    m_next = new NextPrevViewController(NextPrevViewController::Next, type, nullptr, m_content);
    connect(m_previous, &NextPrevViewController::wantsToSelectObjectFor, this,
            [this] { step(false); });
    connect(m_next, &NextPrevViewController::wantsToSelectObjectFor, this, [this] { step(true); });
    // Scenes added, moved, retitled or deleted show in the slider, and the
    // scenes' pictures on their cards, as the slider's follower tells them.
    connect(&m_slider, &SceneSliderFollower::siblingsChanged, this,
            &SceneFullViewWindow::siblingsChanged);
    // Only the pictures are swapped here and the cards stay. The loop stops at the shorter of the
    // two lists, so a picture list that does not match the cards in length is not read past its
    // end.
    connect(&m_slider, &SceneSliderFollower::picturesChanged, this, [this] {
        const auto &pictures = m_slider.pictures();
        for (std::size_t i = 0; i < m_items.size() && i < pictures.size(); ++i)
            m_items[i]->setPicture(FullViewSliderLook::cardPicture(m_kind, pictures[i]));
    });
    // The slider's cards take the scenes' theme colours again, and the step
    // controls redraw their state in them.
    NotificationCenter::shared().addObserver(
        Notice::ThemeChanged, this, [this](const QString &, const QString &) {
            const FullViewSliderLook::Colours colours = sliderColours();
            for (FullViewSliderItem *item : m_items)
                item->setColours(colours);
            for (NextPrevViewController *control : {m_previous, m_next})
                control->setEnabled(control->enabled());
        });
    // Comes last because a new window size can lead to layoutContent, which uses the title, the
    // buttons, the step controls and the line made above.
    applyStoredFrame();
}

// Takes the follower's news in a fixed order: reasons to close, then the title, then a replacement
// for a scene that has gone, and the cards last, so that they are marked for the scene finally
// bound. When the siblings could not be read, a board's window keeps what it shows, while a
// sequence's window closes.
void SceneFullViewWindow::siblingsChanged(const SceneSliderFollower::Change &change)
{
    const SceneSiblings &siblings = m_slider.siblings();
    // A sequence deleted (or its creation undone), or left with no scenes,
    // takes its window with it.
    if (m_kind == FullViewKind::Sequence && (!change.read || siblings.uuids().isEmpty())) {
        close();
        return;
    }
    if (!change.read)
        return;
    if (change.titleChanged) {
        m_title->setText(siblings.title());
        if (m_kind == FullViewKind::Sequence)
            applySequenceColours();
    }
    // The scene shown was deleted or left the sequence: the one that followed
    // it shows, else the new last one; with none left the window closes.
    const QString shown = m_view ? m_view->boundUUID() : QString();
    const QStringList now = siblings.uuids();
    // In a sequence's window a scene missing from the list counts as gone at once. In a board's
    // window it must also have been in the former list, so a scene that never had a card in this
    // slider is left on view.
    if (m_view && !now.contains(shown)
        && (m_kind == FullViewKind::Sequence || change.former.contains(shown))) {
        if (now.isEmpty()) {
            close();
            return;
        }
        // The old position picks the replacement. With A B C D and B deleted, B's index 1 now
        // names C; with D deleted, index 3 is cut to 2, the last of A B C. A scene that the former
        // list lacks gives -1, which is raised to 0, the first scene.
        const qsizetype at = std::max<qsizetype>(0, change.former.indexOf(shown));
        m_view->bind(now.value(std::min(at, now.size() - 1)));
    }
    // Both branches end in markShown, since refreshSlider reaches it through layoutContent; the
    // cheaper branch keeps the cards as they are.
    if (change.cardsChanged)
        refreshSlider();
    else
        markShown();
}

// Nothing is stored, bound or redrawn unless the sequence loads with at least one scene. The
// window's kind must have a remembered key, which is dereferenced here.
bool SceneFullViewWindow::showSequence(const QString &boardSequenceUUID)
{
    if (!m_view || !m_slider.loadSequence(boardSequenceUUID)
        || m_slider.siblings().uuids().isEmpty())
        return false;
    // A view setting: a write the file refuses costs only the next opening's choice.
    FullViewSettings::store(m_session.project(), m_shownStory,
                            *FullViewKinds::of(m_kind).rememberedKey,
                            boardSequenceUUID);
    m_title->setText(m_slider.siblings().title());
    applySequenceColours();
    const QStringList uuids = m_slider.siblings().uuids();
    // Bound before the cards are made, because refreshSlider ends by marking the card of the bound
    // scene.
    m_view->bind(uuids.front());
    refreshSlider();
    return true;
}

// Works on copies of the present palettes and replaces only the colours the sequence names. An
// empty fill or text colour therefore leaves the colour set before, not a default.
void SceneFullViewWindow::applySequenceColours()
{
    QPalette palette = m_content->palette();
    if (!m_slider.siblings().fillColor().isEmpty())
        palette.setColor(QPalette::Window, QtColor::fromColorString(m_slider.siblings().fillColor()));
    // A plain child widget does not paint its Window colour by itself; without this the sequence's
    // fill colour would not show.
    m_content->setAutoFillBackground(true);
    m_content->setPalette(palette);
    QPalette titlePalette = m_title->palette();
    if (!m_slider.siblings().textColor().isEmpty())
        titlePalette.setColor(QPalette::WindowText,
                              QtColor::fromColorString(m_slider.siblings().textColor()));
    // The title's palette has to be in place first, as the selection line reads its colour from it
    // just below.
    m_title->setPalette(titlePalette);
    // The selection line takes the title's colour.
    SelectionLine::setColour(m_line, m_title->palette().color(QPalette::WindowText));
}

// The observer registered in the constructor captures this window, so it has to be taken off
// before the window is gone and a theme change calls into it.
SceneFullViewWindow::~SceneFullViewWindow()
{
    NotificationCenter::shared().removeObserver(this);
}

qreal SceneFullViewWindow::zoom() const
{
    const qreal zoom = m_shownStory.zoomPercentage();
    // The value serves as a factor with 1.0 as neutral; a stored 0 or a negative number becomes
    // 1.0, so the layouts do not get a scale that would shrink everything to nothing.
    return zoom > 0 ? zoom : 1.0;
}

// Binds the scene first and then decides whether the slider can stay. It neither ends an open
// editor nor adds to the visited stack: sliderPressed, goBack and step end the editor before they
// call it, and of these only sliderPressed pushes an entry.
void SceneFullViewWindow::showEntity(const QString &boardEntityUUID)
{
    if (!m_view)
        return;
    m_view->bind(boardEntityUUID);
    // A sequence's window keeps its slider whatever scene is bound. A board's slider is kept if it
    // already has the scene, which spares the cards a rebuild.
    if (m_kind == FullViewKind::Sequence || m_slider.siblings().uuids().contains(boardEntityUUID)) {
        markShown();
        return;
    }
    // A scene of another board brings that board's slider.
    m_slider.load(boardEntityUUID);
    m_title->setText(m_slider.siblings().title());
    refreshSlider();
}

// The scenes' theme colours, with their label colour for the edge lines.
FullViewSliderLook::Colours SceneFullViewWindow::sliderColours() const
{
    FullViewSliderLook::Colours colours =
        FullViewSliderLook::themeColours(FullViewSliderLook::themeType(m_kind));
    // Replaces the line colour only if the theme names one; with an empty text the line keeps what
    // themeColours gave.
    const QString line = CardAppearance::themeColorText(QStringLiteral("QMKSceneCardLabelColor"));
    if (!line.isEmpty())
        colours.line = QtColor::fromColorString(line);
    return colours;
}

// Replaces all cards instead of patching the old ones. The card at position i in m_items belongs
// to the scene at position i among the siblings, and markShown relies on that to find the card of
// the bound scene.
void SceneFullViewWindow::refreshSlider()
{
    for (FullViewSliderItem *item : m_items) {
        // This can run while a card's own signal is still being handled, for instance when a drop
        // reorders the sequence. The cards are therefore hidden now and deleted from the event
        // loop; a plain delete could destroy the sender in the middle of its signal.
        item->hide();
        item->deleteLater();
    }
    m_items.clear();
    const QStringList uuids = m_slider.siblings().uuids();
    const auto &pictures = m_slider.pictures();
    const FullViewSliderLook::Colours colours = sliderColours();
    const QString board = m_kind == FullViewKind::Sequence ? QString() : m_slider.siblings().boardUUID();
    for (int i = 0; i < uuids.size(); ++i) {
        auto *item = new FullViewSliderItem(uuids[i], m_slider.siblings().heading(i), m_content);
        item->setIsLastControl(i == uuids.size() - 1);
        item->setPicture(FullViewSliderLook::cardPicture(m_kind, pictures[std::size_t(i)]));
        item->setColours(colours);
        // Runs when a hover card is wanted, not now: the board is captured by value, while the
        // zoom and the tool tip setting are read at that moment and so follow later changes.
        item->hover().make = [this, board](const QString &uuid, QWidget *parent) {
            const CardRowContext context{&m_session.project(), &m_shownStory, &m_session, zoom(),
                                         ThemeAppliers::showToolTips()};
            return FullViewSliderLook::makeHoverCard(m_kind, uuid, context, board, parent);
        };
        connect(item, &FullViewSliderItem::pressed, this, &SceneFullViewWindow::sliderPressed);
        // A scene dropped on a sequence's card joins it; not in a read-only project.
        if (m_kind == FullViewKind::Sequence && !m_session.project().fileIsReadOnly()) {
            // The same prefix that markShown puts before the link in a card's drag text and that
            // sliderDropped cuts off again; the three have to agree.
            item->setDropPrefix(kLinkPrefix);
            connect(item, &FullViewSliderItem::dropped, this,
                    &SceneFullViewWindow::sliderDropped);
        }
        item->show();
        m_items.push_back(item);
    }
    layoutContent();
}

// The test for the scene already shown comes first, so a press on its card does nothing at all and
// leaves an open editor open.
void SceneFullViewWindow::sliderPressed(const QString &boardEntityUUID)
{
    if ((m_view && boardEntityUUID == m_view->boundUUID()) || !openEditorEnded())
        return;
    // Pushed before showEntity, whose markShown reads the stack to decide whether the back button
    // shows.
    if (m_visited.push)
        m_visited.push(int(FullViewKind::SceneCard), boardEntityUUID);
    showEntity(boardEntityUUID);
}

void SceneFullViewWindow::goBack()
{
    if (!m_visited.items || !m_visited.popLast || !openEditorEnded())
        return;
    const auto exists = [this](const VisitedItem &item) {
        return VisitedTargets::exists(item, m_session.project(), m_shownStory);
    };
    // backStep only reckons: from the stack and the test for what still exists it gives a target
    // and the number of entries to take off. Without a target the stack stays untouched.
    const FullViewNavigation::Back back = FullViewNavigation::backStep(m_visited.items(), exists);
    if (!back.target)
        return;
    // The entries go before the target is shown, so that the back button is judged by the
    // shortened stack.
    for (int i = 0; i < back.pops; ++i)
        m_visited.popLast();
    if (back.target->objectType == int(m_kind))
        showEntity(back.target->objectUUID);
    else
        emit openRequested(FullViewKind(back.target->objectType), back.target->objectUUID);
    // Needed for the branch that asks for another window: showEntity has marked already, but the
    // signal does not, and the stack has become shorter in both.
    markShown();
}

// Matches all that depends on the bound scene to it: the back button, the drag text, the step
// controls and the line. It reads the frame of a card, so the cards must have been placed;
// layoutContent calls it last for that reason.
void SceneFullViewWindow::markShown()
{
    if (m_visited.items) {
        m_back->setVisible(FullViewNavigation::canGoBack(
            m_visited.items(), [this](const VisitedItem &item) {
                return VisitedTargets::exists(item, m_session.project(), m_shownStory);
            }));
    }
    const QStringList uuids = m_slider.siblings().uuids();
    const QString shown = m_view ? m_view->boundUUID() : QString();
    if (m_kind == FullViewKind::Sequence) {
        const QStringList links = m_slider.siblings().linkUUIDs();
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            // The links run parallel to the cards: with the third card shown, its drag text is the
            // prefix and links[2]. The other cards get an empty text, and so does the shown one if
            // the link list is too short to reach it.
            const bool dragged = m_items[i]->uuid() == shown && int(i) < links.size();
            m_items[i]->setDragText(dragged ? kLinkPrefix + links[int(i)] : QString());
        }
    }
    const FullViewNavigation::Steps steps = FullViewNavigation::stepsFor(uuids, shown);
    m_previous->setEnabled(steps.previous);
    m_next->setEnabled(steps.next);
    // A negative position means that the bound scene has no card, as with an empty slider; the
    // line then has nothing to stand under.
    if (steps.shown < 0 || std::size_t(steps.shown) >= m_items.size()) {
        m_line->hide();
        return;
    }
    const QRectF card = BaseView::frame(m_items[std::size_t(steps.shown)]);
    BaseView::setFrame(m_line, SliderLayout::selectionLine(card));
    m_line->show();
    // refreshSlider makes its cards after the line, and Qt stacks later children on top, so the
    // line has to be raised above them.
    m_line->raise();
}

bool SceneFullViewWindow::openEditorEnded()
{
    return EditPopovers::makeRoom(this);
}

bool SceneFullViewWindow::closeWhenAllowed()
{
    if (!openEditorEnded())
        return false;
    // A close made by the program is not a spontaneous event, so closeEvent does not ask about the
    // editor a second time.
    close();
    return true;
}

// An empty target from stepped means that there is nowhere to go, and the scene stays. Unlike a
// press on a card, a step is not put on the visited stack.
void SceneFullViewWindow::step(bool forward)
{
    if (!openEditorEnded())
        return;
    const QString target = FullViewNavigation::stepped(
        m_slider.siblings().uuids(), m_view ? m_view->boundUUID() : QString(), forward);
    if (!target.isEmpty())
        showEntity(target);
}

void SceneFullViewWindow::layoutContent()
{
    const qreal width = m_content->width();
    const qreal height = m_content->height();
    const qreal z = zoom();
    const QSize title = m_title->sizeHint();
    // Centred across the content, 10 from the top: a title 200 wide in a content 1000 wide starts
    // at 500 - 100 = 400.
    BaseView::setFrame(m_title, QRectF(QPointF(width * 0.5 - title.width() * 0.5, 10), title));
    FullViewButtons{m_add, m_trash, m_close}.layOut(m_back, width);
    // The card frames are worked out before the scene view's, which takes them as input below.
    const std::vector<QRectF> frames =
        SliderLayout::itemFrames(m_kind, width, height, int(m_items.size()), z);
    for (std::size_t i = 0; i < frames.size() && i < m_items.size(); ++i)
        BaseView::setFrame(m_items[i], frames[i]);
    // 10 plus the title's height is the title's bottom edge, where the space left for the scene
    // view begins.
    const QRectF full =
        SliderLayout::fullViewFrame(width, height, 10 + title.height(),
                                    FullViewKinds::of(m_kind).sideMargin, frames, z);
    if (m_view)
        BaseView::setFrame(m_view->view(), full);
    // The previous and next controls stand beside the scene view, a quarter of its height.
    const qreal controlHeight = full.height() / 4;
    // Centres the controls on the scene view: with its top at 60 and a height of 400 they are 100
    // high and start at 60 + 200 - 50 = 210.
    const qreal controlTop = full.top() + full.height() / 2 - controlHeight / 2;
    // Leaves a gap of 4 on both sides of the control: with the scene view at 40 it is 32 wide and
    // runs from 4 to 36. The lower bound of 1 keeps the width positive when the margin is 8 or
    // less.
    const qreal controlWidth = std::max<qreal>(1, full.left() - 8);
    BaseView::setFrame(m_previous->view(), QRectF(full.left() - 4 - controlWidth, controlTop,
                                                  controlWidth, controlHeight));
    BaseView::setFrame(m_next->view(),
                       QRectF(full.right() + 4, controlTop, controlWidth, controlHeight));
    markShown();
}

void SceneFullViewWindow::applyStoredFrame()
{
    // While this is set, the moves and resizes caused by placing the window do not reach
    // m_frameText through recordFrame, so the stored text is not replaced by an adjusted one.
    m_applying = true;
    m_frameText = WindowFramePlacement::applyStored(this, m_session, m_shownStory, m_kind);
    m_applying = false;
}

void SceneFullViewWindow::recordFrame()
{
    if (!m_applying && !m_finished)
        m_frameText = WindowFramePlacement::textFor(this, m_frameText);
}

void SceneFullViewWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    recordFrame();
}

void SceneFullViewWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    recordFrame();
}

void SceneFullViewWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Qt sends this event for losing activation as well as for gaining it; the second test lets
    // only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        emit becameKey();
    else if (event->type() == QEvent::WindowStateChange)
        recordFrame();
}

void SceneFullViewWindow::closeEvent(QCloseEvent *event)
{
    // The writer's own close (the title bar) waits for an open editor as the
    // close button does; the window's own closes go through.
    if (!m_finished && event->spontaneous() && !openEditorEnded()) {
        event->ignore();
        return;
    }
    if (!m_finished) {
        if (m_view)
            m_view->cleanHouse();
        // From here on recordFrame leaves the text alone, and a second close event skips this
        // block, so the view is not cleaned up and the frame not stored twice.
        m_finished = true;
        // The frame is a view setting; a write the file refuses costs only the place.
        if (!m_frameText.isEmpty())
            FullViewSettings::store(m_session.project(), m_shownStory,
                                    *FullViewKinds::of(m_kind).frameKey,
                                    m_frameText);
    }
    event->accept();
    emit closed();
}

// The alert and its handler are handed to m_alert before the alert is presented, so the handler is
// in place when an answer comes. The anchor is used only for a popover, with its rectangle turned
// into screen coordinates; a sheet takes a null anchor.
void SceneFullViewWindow::showAlert(AlertViewController *alert, bool popover, QWidget *anchor,
                                    std::function<void(int)> answered)
{
    m_alert.hold(alert, this, std::move(answered));
    if (popover)
        alert->presentAsPopover(anchor, QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()));
    else
        alert->presentAsSheet(this);
}

void SceneFullViewWindow::askBeforeOrAfter()
{
    if (m_kind != FullViewKind::SceneCard || !m_view || m_view->boundUUID().isEmpty())
        return;
    m_view->storePendingEdits();
    if (!openEditorEnded())
        return;
    showAlert(new AlertViewController(kBeforeOrAfter, localizedString(QStringLiteral("ADDSCENE")),
                                      localizedString(QStringLiteral("SCENEADDBEFOREORAFTER")),
                                      localizedString(QStringLiteral("CANCEL")),
                                      localizedString(QStringLiteral("BEFORE")),
                                      localizedString(QStringLiteral("AFTER")), 1, 0),
              true, m_add, [this](int button) {
                  // Buttons count from 1 in the order of the captions: 1 is Cancel and emits
                  // nothing, 2 becomes placement 1 and 3 becomes placement 2.
                  if (button == 2 || button == 3)
                      emit sceneAddRequested(button - 1);     // 1 before, 2 after
              });
}

void SceneFullViewWindow::deleteCurrentScene()
{
    if (!m_view || m_view->boundUUID().isEmpty())
        return;
    m_view->storePendingEdits();
    if (!openEditorEnded())
        return;
    // Copied, because the answer can come after this method has returned, when another scene may
    // be bound.
    const QString askedAbout = m_view->boundUUID();
    const QString heading = m_view->presenter().field(SceneFullViewPresenter::Field::Heading);
    showAlert(new AlertViewController(
                  kDeleteCurrent, localizedString(QStringLiteral("DELETECURRENTOBJECT")),
                  SceneWindowEdits::deleteMessage(heading, m_kind == FullViewKind::Sequence),
                  localizedString(QStringLiteral("YES")), localizedString(QStringLiteral("NO")),
                  QString(), 1, 0),
              false, nullptr, [this, askedAbout](int button) {
                  // Only for the scene asked about, should another show meanwhile.
                  if (button != 1 || !m_view || m_view->boundUUID() != askedAbout)
                      return;
                  // The boards and lists follow the rows the edit wrote.
                  if (m_kind == FullViewKind::Sequence)
                      SceneWindowEdits::removeFromSequence(m_session, m_slider.siblings().sequenceUUID(),
                                                           askedAbout);
                  else
                      SceneWindowEdits::deleteScene(m_session, askedAbout);
              });
}

void SceneFullViewWindow::dropToolbarItemReceivedDroppedString(DropToolbarItem *,
                                                               const QString &string)
{
    if (!openEditorEnded())
        return;
    std::optional<TrashDrops::Question> question = TrashDrops::questionFor(m_session, string);
    // The rows of the scene's lists: its notes, attachments and links; a
    // board card is deleted from the board's trash.
    static constexpr QuestionId kRows[] = {
        QuestionId::deleteEntityNote,         QuestionId::deleteEntityAttachment,
        QuestionId::deleteSceneCardCharacter, QuestionId::deleteSceneCardThing,
        QuestionId::deleteSceneCardRelationship,
    };
    // A dropped string that gives no question, or one about something else than these rows, is
    // ignored without a word. A new kind of row that may be dropped here needs its id in the list
    // above.
    if (!question || std::find(std::begin(kRows), std::end(kRows), question->id) == std::end(kRows))
        return;
    const QStringList &keys = question->buttonKeys;
    // Questions differ in their number of buttons: with two keys, caption(2) gives an empty string
    // for the third button instead of reading past the list.
    const auto caption = [&keys](int i) {
        return i < keys.size() ? localizedString(keys[i]) : QString();
    };
    auto *alert = new AlertViewController(questionName(question->id),
                                          localizedString(question->titleKey),
                                          question->message, caption(0), caption(1), caption(2),
                                          1, 0);
    alert->setInfo(question->info);
    // The closure carries its own copy of the question, since the local one ends with this method.
    // The lists are read again only if the answer changed something and the view still exists.
    showAlert(alert, true, m_trash, [this, asked = *question](int button) {
        if (TrashDrops::answer(m_session, asked, button) == EditOutcome::Changed && m_view)
            m_view->reloadList();
    });
}

void SceneFullViewWindow::sliderDropped(const QString &targetUUID, const QString &dragText)
{
    const QStringList links = m_slider.siblings().linkUUIDs();
    // Cuts off the prefix and looks up the link; a link of another sequence gives -1 and the drop
    // is ignored. With links L1 L2 L3, a drag of L2 gives 1, and uuids()[1] is the scene to move.
    const qsizetype dragged = links.indexOf(dragText.mid(kLinkPrefix.size()));
    if (dragged < 0 || m_kind != FullViewKind::Sequence || !openEditorEnded())
        return;
    const QString draggedUUID = m_slider.siblings().uuids().value(dragged);
    // Only the edit is made here; the cards keep their order until siblingsChanged brings the new
    // one.
    SceneWindowEdits::moveInSequence(m_session, m_slider.siblings().sequenceUUID(), draggedUUID, targetUUID);
}
