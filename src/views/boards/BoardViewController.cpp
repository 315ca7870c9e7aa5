/*
 * Shows a board as a canvas of card widgets, making each card only when it comes near the visible
 * part and dropping it again when it is far away. The follower holds what the board places;
 * setCurrentBoard turns that into waiting entries, makeCardsWhere turns entries into cards, and
 * retireCardsOutOfView turns cards back into entries. Scrolling, resizing and reparenting reach
 * this cycle through the event filter, which also handles drops and double clicks. A rank, the
 * placing order, travels with an entry and its card and decides the stacking, until a card is used
 * and raised. Code that needs a card that may still be waiting has to ask for it through a method
 * that makes it first.
 */
#include "views/boards/BoardViewController.h"

#include "views/boards/BoardCanvasPainting.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/ThemeAppliers.h"
#include "core/Database.h"
#include "core/Story.h"
#include "platform/NotificationCenter.h"
#include "records/annotations/Attachment.h"
#include "platform/StringTable.h"
#include "platform/ToolbarItem.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardSequence.h"
#include "records/project/ProjectSettings.h"
#include "session/ProjectSession.h"
#include "viewmodels/boards/BoardCommands.h"
#include "controls/DragPayload.h"
#include "controls/DropDecision.h"
#include "viewmodels/boards/BoardCanvasDrops.h"
#include "viewmodels/boards/BoardCardDrag.h"
#include "viewmodels/common/CardAppearance.h"
#include "views/boards/BoardCardPointer.h"
#include "views/cards/BeatViewController.h"
#include "views/cards/CharacterViewController.h"
#include "views/cards/EntityNoteViewController.h"
#include "views/cards/SceneCardViewController.h"
#include "views/cards/SequenceCardViewController.h"
#include "views/cards/TrackingItems.h"
#include "views/notes/EditPopovers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// How far beyond the visible part of the canvas cards are made, so that a
// short scroll finds them there.
constexpr qreal kViewMargin = 16;
// How far beyond it, at least, a made card stays: one visible width or
// height, so that scrolling to and fro does not make and drop the same cards.
constexpr qreal kKeptMargin = 400;

// The canvas area a placed card is taken to cover before it is made. A
// scene card, sequence or label of a stored size is laid out at that size
// and zoomed by the board's zoom alone: its area is that frame. Any other
// card takes its stored size at the largest zoom a card may take, at least
// as high as wide for cards laid out from their width. A card that shows its
// tracking entries below it reaches down to the canvas's foot.
QRectF shownArea(const BoardObject &object, const QRectF &frame, qreal boardZoom, qreal largestZoom,
                 qreal canvasHeight)
{
    const auto entity = BoardObjects::entity(object);
    const bool scene = entity && entity->entityType() == BoardEntity::kSceneCardType;
    const bool sized = frame.width() > 0 && frame.height() > 0;
    QSizeF size;
    // A scene, label or sequence of 200 x 100 on a board at zoom 0.5 is taken to cover 101 x 51.
    // An entity that is no scene, stored as 120 x 80 with a largest zoom of 1.5, goes the other
    // way: 180 x 120, then raised to 180 x 180. The area may be too large, which only makes a card
    // early; too small an area would leave a gap on screen.
    if (sized && (scene || !entity)) {
        // A pixel more for the rounding of the zoomed frame.
        size = frame.size() * boardZoom + QSizeF(1, 1);
    } else {
        size = frame.size() * largestZoom;
        if (!scene)
            size.setHeight(std::max(size.height(), size.width()));
    }
    // On a canvas 2000 high, a card at y 300 with its tracking entries shown covers at least 1700
    // in height, so it is made even when only its entries are in view.
    if (entity && entity->trackingVisibleFlag() == 1)
        size.setHeight(std::max(size.height(), canvasHeight - frame.y()));
    return QRectF(frame.topLeft(), size);
}

} // namespace

// Builds the canvas, the overlay and the follower, in an order that matters at the end:
// themeChanged uses both the view and the overlay, so it runs last. No board is shown until
// setCurrentBoard.
BoardViewController::BoardViewController(const CardRowContext &context, BoardTheme theme,
                                         QWidget *parent)
    : m_context(context), m_theme(std::move(theme))
{
    m_view = new BoardCanvasView(*this, m_theme, parent);
    m_view->setObjectName(QStringLiteral("vBoardCanvas"));
    // The controller becomes a child of its own view: whoever deletes the view deletes the
    // controller with it, and the parent passed in owns the view alone.
    setParent(m_view);
    m_overlay = new BoardFrameOverlay(*this, m_theme, m_view);
    m_overlay->setObjectName(QStringLiteral("vBoardFrameOverlay"));
    // The filter sees the canvas's events before the canvas does; drags, double clicks and the
    // making of cards all depend on it.
    m_view->installEventFilter(this);
    m_view->setAcceptDrops(true);
    if (ThemeAppliers::showToolTips())
        m_view->setToolTip(localizedString(QStringLiteral("TTBOARDVIEW")));
    m_themeToken = NotificationCenter::shared().addObserver(
        Notice::ThemeChanged, this,
        [this](const QString &, const QString &) { themeChanged(); });
    follow();
    themeChanged();
}

// The observer goes first, so that no theme notice reaches a controller that is being taken down.
// An open question is dismissed because its answer would call back into this object.
BoardViewController::~BoardViewController()
{
    NotificationCenter::shared().removeObserver(this);
    if (m_question)
        m_question->dismiss();
}

QWidget *BoardViewController::view() const
{
    return m_view;
}

void BoardViewController::follow()
{
    // The follower holds what the canvas places; the canvas makes the card
    // of what it read again and re-reads the tracking entries on show.
    m_follower = new BoardCanvasFollower(m_context.project, m_context.session,
                                         m_context.shownStory, this);
    // A replaced record gets a new card, not an update of the old one, so pointers to its former
    // card do not outlive this signal.
    connect(m_follower, &BoardCanvasFollower::replaced, this,
            [this](const QString &key) { showAgain(key); });
    connect(m_follower, &BoardCanvasFollower::trackingFlagWritten, this, [this](const QString &key) {
        // A flag the cards show already as stored (the board that set it
        // showed it) leaves them as they are.
        if (!showsTrackingAsStored(key))
            showAgain(key);
    });
    // Hiding and showing again is what makes a list read its entries anew. Hidden lists are passed
    // over, as they read when they are next shown.
    connect(m_follower, &BoardCanvasFollower::trackingEntriesChanged, this, [this] {
        for (const auto &[card, items] : m_tracking) {
            if (!items->isShown())
                continue;
            items->hide();
            items->show();
        }
    });
}

// Leaves the canvas empty and no longer following theme changes. The waiting entries go before the
// cards, so that nothing can be made from them while cards are being removed.
void BoardViewController::cleanHouse()
{
    NotificationCenter::shared().removeObserver(this);
    m_waiting.clear();
    // Removing from the back keeps the index valid and moves no other card within the list.
    while (!m_controls.empty())
        removeCard(m_controls.size() - 1);
    m_follower->show(nullptr, false, false, {});
    m_overlay->prepare();
}

// Replaces everything shown: old entries and cards go, the follower takes the new board, and each
// object it places becomes a waiting entry. Only those near the visible part become cards here. A
// null board leaves an empty canvas.
void BoardViewController::setCurrentBoard(Board *board, bool storyGroupBoard, bool withSequences)
{
    m_waiting.clear();
    while (!m_controls.empty())
        removeCard(m_controls.size() - 1);
    m_rank.clear();
    m_raised.clear();
    // Ranks are compared with this value to tell whether a new card belongs on top; -1 lets a
    // first card of rank 0 count as higher.
    m_highestMadeRank = -1;
    const QFontMetricsF metrics(BoardCanvasPainting::bandFont(board ? board->layoutZoom() : 1.0f));
    // Sequences are left out only on a story group board that was asked for without them. The
    // follower gets a function to measure titles with, in the band font at the board's own zoom,
    // so its layout has the widths that font gives.
    m_follower->show(board, storyGroupBoard, !storyGroupBoard || withSequences,
                     [metrics](const QString &title) { return float(metrics.horizontalAdvance(title)); });
    if (!currentBoard()) {
        m_overlay->prepare();
        m_view->update();
        return;
    }
    // The canvas gets its size before the entries are built and before visible cards are looked
    // for, since both steps work in the new board's canvas.
    placeFrame();
    for (const BoardCanvasFollower::Placed &placed : m_follower->placed())
        m_waiting.push_back(waitingFor(placed));
    // A canvas without a parent is not on screen yet; its cards are made
    // when it is put in its scroll area.
    if (m_view->parentWidget() && !m_makingHeld) {
        // Painting is off while the cards are made, so they appear together and not one after the
        // other.
        m_view->setUpdatesEnabled(false);
        makeCardsInView();
        m_view->setUpdatesEnabled(true);
    }
    pushBeatsToTheFront();
}

// While held, neither scrolling nor a new board makes cards, and none are retired. Letting go
// catches up with whatever is in view by then. Methods that ask for particular cards, such as
// cardsOf, still make them during a hold, because makeCardsWhere does not look at the flag.
void BoardViewController::holdCardMaking(bool held)
{
    m_makingHeld = held;
    if (held || !m_view->parentWidget())
        return;
    m_view->setUpdatesEnabled(false);
    makeCardsInView();
    m_view->setUpdatesEnabled(true);
}

// Returns true only for what is dealt with here for good: drags and drops on the canvas, and a
// double click that hit a story's band. Moves, resizes and the like are acted on and then passed
// on.
bool BoardViewController::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_view && (type == QEvent::DragEnter || type == QEvent::DragMove
                              || type == QEvent::Drop))
        return dragEvent(event);
    if (watched == m_view && type == QEvent::MouseButtonDblClick && currentBoard()
        && isStoryGroupBoard()) {
        // A double click on a member story's band opens that story's window.
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        // An empty answer means that the click hit no band; the event then goes on to the canvas
        // as usual.
        const QString story = currentBoard()->storyGroupStoryUUIDForPositionInNormalLayout(at.x(), at.y());
        if (!story.isEmpty())
            emit editWanted(CardViewController::Target::Story, story, QString());
        return !story.isEmpty();
    }
    if (watched == m_view) {
        // The new parent is watched before the cards are made, so that its later resizes are
        // noticed too.
        if (type == QEvent::ParentChange)
            watchParent();
        // Scrolling arrives here as a Move: the scroll area shifts the whole canvas widget inside
        // its viewport.
        if (type == QEvent::ParentChange || type == QEvent::Move || type == QEvent::Resize
            || type == QEvent::Show)
            makeCardsInView();
        // Cards coming into view are made before those out of view are dropped.
        if (type == QEvent::Move || type == QEvent::Resize) {
            retireCardsOutOfView();
            m_overlay->viewMoved(visibleRect());
        }
    } else if (watched == m_watchedParent && type == QEvent::Resize) {
        // A larger viewport uncovers more of the canvas without the canvas itself moving or
        // resizing, so the parent's resize has to be handled separately.
        makeCardsInView();
        retireCardsOutOfView();
        m_overlay->viewMoved(visibleRect());
    }
    return QObject::eventFilter(watched, event);
}

namespace {

// The canvas takes our object strings of the kinds its drop rules name;
// plain text, files and images are refused.
class CanvasValidator final : public DropDecision::Validator
{
public:
    explicit CanvasValidator(Story &project) : m_project(project) {}
    std::optional<int> objectString(const QString &string, bool) override
    {
        return BoardCanvasDrops::canvasOperation(m_project, string);
    }

private:
    Story &m_project;
};

// Everything but Move becomes a link. None has no drop action of its own, so dragEvent refuses it
// before asking here.
Qt::DropAction dropActionOf(int operation)
{
    return operation == DropDecision::Move ? Qt::MoveAction : Qt::LinkAction;
}

} // namespace

// A story without this setting counts as having it off.
bool BoardViewController::popsEditorOfNewCards(Story &project, const Story &shown)
{
    return StorySettings::QMKPopEditWindowForBoardEntities.read(project, shown.storyUUID())
        .value_or(false);
}

// Answers enter, move and drop alike and returns true on every path, so the canvas widget sees
// none of them. Enter and move only decide and store nothing; the drop asks the same validator, so
// it follows the rules the pointer showed.
bool BoardViewController::dragEvent(QEvent *event)
{
    // The cast holds for all three event types, as Qt's enter and move events derive from
    // QDropEvent.
    auto *drag = static_cast<QDropEvent *>(event);
    // A read-only project's board takes no drop.
    if (!currentBoard() || !m_context.project || !m_context.session
        || m_context.project->fileIsReadOnly()) {
        drag->ignore();
        return true;
    }
    // A card that takes drops answers for itself: what it refuses does not
    // fall through to the board under it.
    for (QWidget *under = m_view->childAt(drag->position().toPoint()); under && under != m_view;
         under = under->parentWidget()) {
        if (under->acceptDrops()) {
            drag->ignore();
            return true;
        }
    }
    const DragPayload::Contents contents = DragPayload::restrictedTo(
        DragPayload::read(drag->mimeData()), DragPayload::StringType | DragPayload::ObjectStringsOnly);
    CanvasValidator validator(*m_context.project);
    if (event->type() != QEvent::Drop) {
        const int operation = DropDecision::entering(contents, validator).operation;
        if (operation == DropDecision::None) {
            drag->ignore();
            return true;
        }
        // The action is set here because the one the drag source proposes may differ from what the
        // drop rules chose. accept() keeps the action set, whereas acceptProposedAction() would
        // put the proposed one back.
        drag->setDropAction(dropActionOf(operation));
        drag->accept();
        return true;
    }
    // A new card whose editor opens waits for an open editor that asks
    // something first: nothing is stored that no editor would show.
    if (m_context.shownStory && popsEditorOfNewCards(*m_context.project, *m_context.shownStory)
        && !EditPopovers::makeRoom(m_view)) {
        drag->ignore();
        return true;
    }
    // One drag can carry several strings, and each succeeds or fails alone. If one of three is
    // refused, the other two are still placed and the drop counts as accepted; it is ignored only
    // when nothing was placed.
    bool any = false;
    for (const DropDecision::Delivery &delivery :
         DropDecision::dropping(contents, {}, validator, drag->position())) {
        if (delivery.kind != DropDecision::Delivery::Kind::ObjectString)
            continue;
        // The command stores the object first and the canvas shows it afterwards. If the follower
        // has placed it by then, addBoardObject finds that card and makes no second one.
        const auto dropped = BoardCanvasDrops::dropOnCanvas(*m_context.session, *currentBoard(),
                                                            isStoryGroupBoard(), delivery.value,
                                                            delivery.point);
        if (!dropped)
            continue;
        any = true;
        addBoardObject(dropped->object, delivery.point);
        // An editor is wanted only for a new card. One that comes from the holding area is
        // announced by its kind and key instead, so that the listener can tell which item has left
        // there.
        if (!dropped->fromHoldingArea && m_context.shownStory
            && popsEditorOfNewCards(*m_context.project, *m_context.shownStory))
            emit newCardEditWanted(BoardObjects::record(dropped->object).uuid());
        if (dropped->fromHoldingArea)
            emit placedFromHoldingArea(BoardObjects::entity(dropped->object)
                                           ? QStringLiteral("BoardEntity")
                                           : QStringLiteral("BoardSequence"),
                                       BoardObjects::record(dropped->object).uuid());
    }
    pushBeatsToTheFront();
    if (any)
        drag->acceptProposedAction();
    else
        drag->ignore();
    return true;
}

// Moves the filter from the old parent to the new one. Without the removal, a former parent would
// go on sending its resizes here. No parent is a valid state: the pointer is then null and nothing
// is watched.
void BoardViewController::watchParent()
{
    if (m_watchedParent)
        m_watchedParent->removeEventFilter(this);
    m_watchedParent = m_view->parentWidget();
    if (m_watchedParent)
        m_watchedParent->installEventFilter(this);
}

// What cards are made for: the visible part and 16 more on each side. With 300 to 1100 visible
// across, cards from 284 to 1116 are made.
QRectF BoardViewController::visibleArea() const
{
    if (!m_view->parentWidget())
        return QRectF(m_view->rect());
    return visibleRect().adjusted(-kViewMargin, -kViewMargin, kViewMargin, kViewMargin);
}

QRectF BoardViewController::visibleRect() const
{
    const QWidget *parent = m_view->parentWidget();
    if (!parent)
        return QRectF(m_view->rect());
    // A scrolled canvas has a negative position in its parent, so negating it gives the visible
    // corner. At x -300 and y 0 in a viewport of 800 x 600, the visible part is 300, 0, 800 x 600.
    return QRectF(QPointF(-m_view->x(), -m_view->y()), QSizeF(parent->size()));
}

// True when the global point lies over the holding area's view or over its toolbar item. Either
// counts only while it is visible, so a hidden one takes no card.
bool BoardViewController::overHoldingArea(const QPoint &global) const
{
    const auto under = [&global](const QWidget *widget) {
        return widget && widget->isVisible() && widget->rect().contains(widget->mapFromGlobal(global));
    };
    if (under(m_holdingArea))
        return true;
    // The toolbar's item, found once in the canvas's window.
    if (!m_holdingAreaItem) {
        // The item is recognised by the value of its property, not by its class or name. If none
        // is found, the pointer stays null and the next call searches again.
        for (QWidget *item : m_view->window()->findChildren<QWidget *>()) {
            const QVariant drop = item->property("qmToolbarDrop");
            if (drop.isValid() && drop.toInt() == int(ToolbarItem::tbBlotbox))
                m_holdingAreaItem = item;
        }
    }
    return under(m_holdingAreaItem);
}

void BoardViewController::scrollToShow(const QRectF &rect)
{
    QWidget *viewport = m_view->parentWidget();
    // Scrolling needs the usual nesting of canvas, viewport and scroll area; for a canvas placed
    // in any other way this does nothing.
    auto *area = viewport ? qobject_cast<QAbstractScrollArea *>(viewport->parentWidget()) : nullptr;
    if (!area)
        return;
    const QPointF origin = BoardCardDrag::scrolledOrigin(
        visibleRect(), rect, QSizeF(m_view->width(), m_view->height()));
    // Setting the bars moves the canvas, and the Move that follows makes the cards of the part now
    // in view.
    area->horizontalScrollBar()->setValue(int(origin.x()));
    area->verticalScrollBar()->setValue(int(origin.y()));
}

void BoardViewController::makeCardsInView()
{
    if (m_waiting.empty() || m_makingHeld)
        return;
    const QRectF area = visibleArea();
    makeCardsWhere([&area](const Waiting &waiting) { return waiting.shown.intersects(area); });
}

void BoardViewController::makeAllCards()
{
    makeCardsWhere([](const Waiting &) { return true; });
}

// Makes a card of each waiting entry that matches. The scroll handling, cardsOf, firstSceneCard
// and the others differ only in the test they pass. It returns early when nothing matches, so that
// frequent calls while scrolling cost no transaction or query.
void BoardViewController::makeCardsWhere(const std::function<bool(const Waiting &)> &wanted)
{
    // Taken out of the list first: making a card may bring events back here.
    const auto kept = std::stable_partition(m_waiting.begin(), m_waiting.end(),
                                            [&wanted](const Waiting &waiting) {
                                                // The test is negated so that the wanted entries
                                                // gather at the end, both groups keeping their
                                                // order. With ranks 0 to 4 waiting and 1 and 3
                                                // wanted, the list becomes 0, 2, 4, 1, 3, and the
                                                // last two are cut off.
                                                return !wanted(waiting);
                                            });
    if (kept == m_waiting.end())
        return;
    std::vector<Waiting> making(std::make_move_iterator(kept),
                                std::make_move_iterator(m_waiting.end()));
    m_waiting.erase(kept, m_waiting.end());
    // The cards made together read their records in one read transaction
    // (outside any transaction only), not one per query; they write nothing.
    Database *database = m_context.project ? m_context.project->database() : nullptr;
    // Opened only when no transaction is running, so a caller's own transaction is left as it is.
    // It has to stay open until the last card is placed, since placing is what reads the records.
    std::optional<SavePoint> reading;
    if (database && !database->inTransaction())
        reading.emplace(*database, "qm_board_cards");
    // The theme's colours too, and the pictures of the scenes.
    const CardAppearance::ReadOnce colours;
    // One query finds every scene that has a picture, and each scene card is then told whether to
    // expect one. Without a project there is no set, and the cards are told nothing.
    std::optional<QSet<QString>> pictures;
    if (m_context.project)
        pictures = Attachment::entitiesWithPrimaryImage(*m_context.project, BoardEntity::kSceneCardType);
    for (Waiting &waiting : making) {
        // The entry is kept under the card's view so that the card can go back to waiting later.
        // Cards placed directly by showAgain or addBoardObject have no entry, so they are not
        // retired. An object that gets no card drops out of the waiting list.
        if (CardViewController *card = placeCard(waiting.object, waiting.frame, waiting.rank,
                                                 pictures ? &*pictures : nullptr))
            m_madeFrom.insert(card->view(), std::move(waiting));
    }
    if (reading && reading->isActive())
        reading->release();
    pushBeatsToTheFront();
}

// The opposite of makeCardsInView: cards far outside the visible part are removed and their
// entries wait again. Scrolling over a large board thus does not pile up widgets.
void BoardViewController::retireCardsOutOfView()
{
    if (m_madeFrom.isEmpty() || !m_view->parentWidget() || m_makingHeld)
        return;
    const QRectF visible = visibleRect();
    // The margin is the larger of 400 and one visible length. A viewport 300 wide and 900 high
    // keeps cards within 400 to the sides and 900 above and below. This has to stay wider than the
    // margin for making cards, or a card could be made and dropped at the same spot.
    const qreal dx = std::max(kKeptMargin, visible.width());
    const qreal dy = std::max(kKeptMargin, visible.height());
    const QRectF kept = visible.adjusted(-dx, -dy, dx, dy);
    const QWidget *focus = QApplication::focusWidget();
    const QWidget *grabber = QWidget::mouseGrabber();
    // Runs backwards because removeCard closes the gap in the list; the indexes still to come stay
    // right.
    for (std::size_t i = m_controls.size(); i-- > 0;) {
        CardViewController *card = m_controls[i];
        const QWidget *view = card->view();
        const auto made = m_madeFrom.constFind(view);
        // A card stays if someone may still depend on its widget: it was raised by use, handed to
        // a caller, or holds the keyboard focus or the mouse. Sequence cards also stay while the
        // question is open, since it is anchored to one of them.
        if (made == m_madeFrom.constEnd() || made->shown.intersects(kept) || m_raised.contains(view)
            || m_handedOut.contains(view)
            || (focus && view->isAncestorOf(focus)) || (grabber && view->isAncestorOf(grabber))
            || (m_question && qobject_cast<SequenceCardViewController *>(card)))
            continue;
        // A card that ever had a tracking list stays too, even if the list is hidden now.
        if (std::any_of(m_tracking.begin(), m_tracking.end(),
                        [card](const auto &entry) { return entry.first == card; }))
            continue;
        // Copied before the removal, because removeCard erases the entry that made points to. The
        // copy is put at the end, so the waiting list is not sorted by rank; code that needs the
        // order has to compare ranks.
        Waiting waiting = *made;
        removeCard(i);
        m_waiting.push_back(std::move(waiting));
    }
}

// Takes the matching entries off the list without making cards. The caller learns from the result
// whether there were any.
std::vector<BoardViewController::Waiting> BoardViewController::takeWaiting(
    const std::function<bool(const BoardObject &)> &matches)
{
    std::vector<Waiting> taken;
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        if (matches(it->object)) {
            taken.push_back(std::move(*it));
            it = m_waiting.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

// Makes the widget for one object, puts it in its place in the list and in the stacking, gives it
// its record and shows it. Returns null for an object that has no card. Callers have to finish
// with pushBeatsToTheFront, directly or through popToTheTop, because a new widget can lie above
// the overlay.
CardViewController *BoardViewController::placeCard(const BoardObject &object, const QRectF &frame,
                                                   int rank, const QSet<QString> *scenesWithPictures)
{
    CardViewController *card = makeCard(object);
    if (!card)
        return nullptr;
    QWidget *view = card->view();
    m_rank.insert(view, rank);
    // The cards in placing order, then the cards added.
    const auto at = std::upper_bound(m_controls.begin(), m_controls.end(), rank,
                                     [this](int value, const CardViewController *other) {
                                         return value < m_rank.value(other->view());
                                     });
    m_controls.insert(at, card);
    stackInPlacingOrder(card, rank);
    BaseView::setFrame(view, frame);
    if (auto *scene = qobject_cast<SceneCardViewController *>(card)) {
        // The hint is given before the entity, so that the card has it when it takes its record.
        // Cards placed singly pass no set and get no hint.
        if (scenesWithPictures)
            scene->setPictureExpected(
                scenesWithPictures->contains(BoardObjects::entity(object)->entityUUID()));
        scene->setBoardEntity(BoardObjects::entity(object));
    } else if (auto *image = qobject_cast<CharacterViewController *>(card))
        image->setBoardEntity(BoardObjects::entity(object));
    else if (auto *beat = qobject_cast<BeatViewController *>(card))
        beat->setBoardEntity(BoardObjects::entity(object));
    else if (auto *label = qobject_cast<EntityNoteViewController *>(card))
        label->setBoardLabel(BoardObjects::label(object));
    else if (auto *sequence = qobject_cast<SequenceCardViewController *>(card))
        sequence->setBoardSequence(BoardObjects::sequence(object));
    // Image and beat-style cards are laid out for their stored width.
    if (qobject_cast<CharacterViewController *>(card) || qobject_cast<BeatViewController *>(card))
        card->configureForWidth(int(frame.width()));
    new BoardCardPointer(*this, *card);
    // A child added to a parent that is already on screen stays hidden in Qt until it is shown.
    view->show();
    if (const auto entity = BoardObjects::entity(object); entity && entity->trackingVisibleFlag() == 1)
        setTrackingShown(card, true);
    return card;
}

void BoardViewController::stackInPlacingOrder(CardViewController *card, int rank)
{
    QWidget *view = card->view();
    // A new child is on top; that is its place while no card was raised and
    // none placed after it is made.
    if (m_raised.isEmpty() && rank > m_highestMadeRank) {
        m_highestMadeRank = rank;
        return;
    }
    m_highestMadeRank = std::max(m_highestMadeRank, rank);
    // Otherwise under the lowest card that was raised or placed after it
    // (or under the overlay).
    for (QObject *child : m_view->children()) {
        auto *other = qobject_cast<QWidget *>(child);
        if (!other || other == view)
            continue;
        const auto found = m_rank.constFind(other);
        if (other == m_overlay || m_raised.contains(other)
            || (found != m_rank.constEnd() && *found > rank)) {
            view->stackUnder(other);
            return;
        }
    }
}

BoardViewController::Waiting BoardViewController::waitingFor(const BoardCanvasFollower::Placed &placed) const
{
    const Board &board = *currentBoard();
    // The largest zoom a card may take is the greatest of 1, the story's zoom and the board's.
    // With the story at 1.5 and the board at 0.75, areas are reckoned at 1.5. A board has to be
    // current here.
    const qreal zoom = std::max({1.0, m_context.zoom, qreal(board.layoutZoom())});
    return {placed.object, placed.frame,
            shownArea(placed.object, placed.frame, board.layoutZoom(), zoom, frame().canvas.height),
            placed.rank};
}

void BoardViewController::placeFrame()
{
    const QSizeF size(frame().canvas.width, frame().canvas.height);
    // Only the size changes; the corner stays, so the canvas keeps its scrolled position. The
    // overlay lies inside the canvas and therefore starts at 0, 0.
    BaseView::setFrame(m_view, QRectF(BaseView::frame(m_view).topLeft(), size));
    BaseView::setFrame(m_overlay, QRectF(QPointF(0, 0), size));
    m_overlay->prepare();
    m_view->update();
}

// Reads the colour and the picture once per theme change and keeps them, then has the view and the
// overlay take up the new theme and paint again.
void BoardViewController::themeChanged()
{
    m_background = m_theme.colourOf(QStringLiteral("QMKBoardBackgroundFillColor"));
    m_backgroundImage = m_theme.background();
    m_view->recolour();
    m_overlay->prepare();
    m_overlay->update();
    m_view->update();
}

namespace {

QString boardEntityUUIDOf(const CardViewController &card)
{
    // A card without an entity gives an empty key, so an empty key must not be searched for; it
    // would match such cards.
    return card.boardEntity() ? card.boardEntity()->boardEntityUUID() : QString();
}

// The key of the board entity, label or sequence a card shows.
QString recordUUIDOf(const CardViewController &card)
{
    if (const auto *label = qobject_cast<const EntityNoteViewController *>(&card))
        return label->boardLabel() ? label->boardLabel()->boardLabelUUID() : QString();
    if (const auto *sequence = qobject_cast<const SequenceCardViewController *>(&card))
        return sequence->boardSequence() ? sequence->boardSequence()->boardSequenceUUID() : QString();
    return boardEntityUUIDOf(card);
}

} // namespace

// Picks the card class by the kind of object, and for entities by type: the scene type, 1 to 4,
// and 5 or 6. Any other type gives null, which callers have to expect. The card comes back with
// context and board set and its signals connected, but without a record; placeCard adds that.
CardViewController *BoardViewController::makeCard(const BoardObject &object)
{
    CardViewController *card = nullptr;
    if (const auto entity = BoardObjects::entity(object)) {
        const qint64 type = entity->entityType();
        if (type == BoardEntity::kSceneCardType)
            // Made at the zoom it is laid out at: its fonts are then set once.
            card = new SceneCardViewController(m_view, 0, currentBoard() ? currentBoard()->layoutZoom() : 1.0f);
        else if (type >= 1 && type <= 4)
            card = new CharacterViewController(m_view);
        else if (type == 5 || type == 6)
            card = new BeatViewController(m_view);
    } else if (BoardObjects::label(object)) {
        card = new EntityNoteViewController(m_view);
    } else if (BoardObjects::sequence(object)) {
        card = new SequenceCardViewController(m_view);
    }
    if (!card)
        return nullptr;
    card->setContext(m_context);
    card->setBoard(currentBoard(), true);
    card->setOnCanvas(true);
    connect(card, &CardViewController::editWanted, this, &BoardViewController::editWanted);
    connect(card, &CardViewController::dropMessage, this, &BoardViewController::messageWanted);
    // The sequence card's signal carries only a key; the target is added here, so that listeners
    // get one kind of edit request for all cards.
    if (auto *sequence = qobject_cast<SequenceCardViewController *>(card))
        connect(sequence, &SequenceCardViewController::fullViewWanted, this,
                [this](const QString &uuid) {
                    emit editWanted(CardViewController::Target::BoardSequence, uuid, QString());
                });
    if (auto *scene = qobject_cast<SceneCardViewController *>(card))
        connect(scene, &SceneCardViewController::linkMessage, this,
                &BoardViewController::messageWanted);
    // The card is brought to the front before the signal goes out, so that its tracking entries
    // are not opened under its neighbours.
    if (auto *image = qobject_cast<CharacterViewController *>(card))
        connect(image->trackingButton(), &QAbstractButton::clicked, this,
                [this, card] { popToTheTop(card); emit trackingToggled(card); });
    if (auto *beat = qobject_cast<BeatViewController *>(card))
        connect(beat->trackingButton(), &QAbstractButton::clicked, this,
                [this, card] { popToTheTop(card); emit trackingToggled(card); });
    return card;
}

// Shows an object that was just added and returns its card, or null if the follower does not take
// it. Its card may be waiting, made already, or not there at all; only in the last case is one
// placed and raised here. cardsChanged is sent in each of these cases.
CardViewController *BoardViewController::addBoardObject(const BoardObject &object,
                                                        const QPointF &point)
{
    // A record has one card: the one its command placed already is the card
    // that the rows it wrote add.
    const BoardCanvasFollower::Placed *placed = m_follower->add(object, point);
    if (!placed)
        return nullptr;
    const QString uuid = placed->key();
    makeCardsWhere([&uuid](const Waiting &waiting) {
        return BoardObjects::record(waiting.object).uuid() == uuid;
    });
    const auto made = std::find_if(m_controls.begin(), m_controls.end(),
                                   [&uuid](const CardViewController *card) {
                                       return recordUUIDOf(*card) == uuid;
                                   });
    CardViewController *card = made != m_controls.end() ? *made : nullptr;
    if (made == m_controls.end()) {
        card = placeCard(placed->object, placed->frame, placed->rank);
        popToTheTop(card);
    }
    emit cardsChanged();
    return card;
}

// Every table that knows the card or its view is cleared here, so no lookup can meet a removed
// card. A new table keyed by card or view has to be cleared here as well. The index must be within
// the list.
void BoardViewController::removeCard(std::size_t index)
{
    CardViewController *card = m_controls[index];
    m_controls.erase(m_controls.begin() + qsizetype(index));
    m_rank.remove(card->view());
    m_raised.remove(card->view());
    m_madeFrom.remove(card->view());
    m_handedOut.remove(card->view());
    m_tracking.erase(std::remove_if(m_tracking.begin(), m_tracking.end(),
                                    [card](const auto &entry) { return entry.first == card; }),
                     m_tracking.end());
    m_trackingAsked.remove(card);
    card->cleanHouse();
    // Hidden at once, but deleted only when control is back in the event loop: a card may be
    // removed while one of its own events is still being handled.
    card->view()->hide();
    card->view()->deleteLater();        // the card goes with its view
}



bool BoardViewController::removeBoardObject(const QString &uuid)
{
    const bool held = m_follower->remove(uuid);
    // takeCardsOf stands first so that it runs in any case; after held it would be skipped
    // whenever the follower had known the record, and the card would stay on screen.
    const bool taken = takeCardsOf(uuid) || held;
    if (taken)
        emit cardsChanged();
    return taken;
}

// Clears a record from both places it can be in, the made cards and the waiting entries, and tells
// whether it was in either. The follower is not touched, so showAgain can place the record anew.
bool BoardViewController::takeCardsOf(const QString &uuid)
{
    bool taken = false;
    for (std::size_t i = m_controls.size(); i-- > 0;) {
        if (recordUUIDOf(*m_controls[i]) == uuid) {
            removeCard(i);
            taken = true;
        }
    }
    // The waiting list comes first for the same reason: it has to be cleared even when a made card
    // was already found.
    return !takeWaiting([&uuid](const BoardObject &object) {
               return BoardObjects::record(object).uuid() == uuid;
           }).empty()
           || taken;
}

// Replaces the card of a changed record. If the follower no longer holds the record, the old card
// just goes and none takes its place.
void BoardViewController::showAgain(const QString &uuid)
{
    // While a card stores the place it shows already (the end of a move),
    // its widget stays.
    if (!m_keptCard.isEmpty() && uuid == m_keptCard)
        return;
    takeCardsOf(uuid);
    // Made now, on top, as a used card is.
    if (const BoardCanvasFollower::Placed *placed = m_follower->find(uuid))
        popToTheTop(placeCard(placed->object, placed->frame, placed->rank));
    pushBeatsToTheFront();
    emit cardsChanged();
}

// Marks a card as used. From then on it is not retired, and cards made later are stacked under it
// whatever their rank. A null card is ignored, so the result of placeCard can be passed straight
// in.
void BoardViewController::popToTheTop(CardViewController *card)
{
    if (!card)
        return;
    card->view()->raise();
    m_raised.insert(card->view());
    m_lastUsed = card->view();
    pushBeatsToTheFront();
}

// Restores the layers after any change of the stacking. Each raise puts a widget on top of all
// others, so the calls run from the lowest layer to the highest: overlay, items that belong under
// the used card, the card last used, the other items above the cards, and the drag layer.
void BoardViewController::pushBeatsToTheFront()
{
    m_overlay->raise();
    // Raising reorders the children: the list is read first.
    const QObjectList children = m_view->children();
    const auto raiseAbove = [&children](bool underUsedCard) {
        for (QObject *child : children) {
            // A widget without the property reads as false, so ordinary cards are passed over
            // here.
            if (child->isWidgetType() && child->property(kAboveCards).toBool()
                && child->property(kUnderUsedCard).toBool() == underUsedCard)
                static_cast<QWidget *>(child)->raise();
        }
    };
    raiseAbove(true);
    if (m_lastUsed && m_lastUsed->parentWidget() == m_view)
        m_lastUsed->raise();
    raiseAbove(false);
    // A card being moved keeps the layer that shows the canvas on top.
    if (auto *layer = m_view->findChild<QWidget *>(QStringLiteral("vBoardDragLayer"),
                                                   Qt::FindDirectChildrenOnly))
        layer->raise();
}

// Answers for the whole board without making a card: made cards count with their real geometry,
// waiting ones with the area they are taken to cover, which may be larger than the card will be.
// Hidden cards are left out.
std::vector<QRectF> BoardViewController::cardFramesMeeting(const QRectF &area) const
{
    std::vector<QRectF> frames;
    const auto meeting = [&](const QRectF &frame) {
        if (frame.intersects(area))
            frames.push_back(frame);
    };
    for (const CardViewController *card : m_controls) {
        if (!card->view()->isHidden())
            meeting(QRectF(card->view()->geometry()));
    }
    for (const Waiting &waiting : m_waiting)
        meeting(waiting.shown);
    return frames;
}

// Makes every card of the board, which is costly on a large one, and marks them all as handed out
// so that scrolling does not delete what the caller holds. The reference is to the live list and
// changes with each card made or removed.
const std::vector<CardViewController *> &BoardViewController::controls()
{
    makeAllCards();
    for (const CardViewController *card : m_controls)
        m_handedOut.insert(card->view());
    return m_controls;
}

SceneCardViewController *BoardViewController::firstSceneCard()
{
    const auto isScene = [](const BoardObject &object) {
        const auto entity = BoardObjects::entity(object);
        return entity && entity->entityType() == BoardEntity::kSceneCardType;
    };
    // The made cards stand in placing order: the first made scene card is
    // the first unless one placed before it waits.
    SceneCardViewController *first = nullptr;
    for (CardViewController *card : m_controls) {
        if ((first = qobject_cast<SceneCardViewController *>(card)))
            break;
    }
    // With no scene card made, the limit is the largest int, so any waiting scene comes before it.
    // With one made at rank 6 and another waiting at rank 2, the waiting one wins and only that
    // one is made.
    const int firstRank = first ? m_rank.value(first->view()) : std::numeric_limits<int>::max();
    const Waiting *earlier = nullptr;
    for (const Waiting &waiting : m_waiting) {
        if (waiting.rank < firstRank && isScene(waiting.object)
            && (!earlier || waiting.rank < earlier->rank))
            earlier = &waiting;
    }
    if (earlier) {
        // The rank is copied because earlier points into the waiting list, which makeCardsWhere
        // rearranges.
        const int rank = earlier->rank;
        makeCardsWhere([rank](const Waiting &waiting) { return waiting.rank == rank; });
        const auto made = std::find_if(m_controls.begin(), m_controls.end(),
                                       [this, rank](const CardViewController *card) {
                                           return m_rank.value(card->view()) == rank;
                                       });
        first = made == m_controls.end() ? nullptr : qobject_cast<SceneCardViewController *>(*made);
    }
    if (first)
        m_handedOut.insert(first->view());
    return first;
}

// Makes the waiting cards of the record first, then collects them with those already made. The
// cards returned are kept from being retired. An empty key gives nothing, as it would otherwise
// match cards that have no record.
std::vector<CardViewController *> BoardViewController::cardsOf(const QString &recordUUID)
{
    if (recordUUID.isEmpty())
        return {};
    makeCardsWhere([&recordUUID](const Waiting &waiting) {
        return BoardObjects::record(waiting.object).uuid() == recordUUID;
    });
    std::vector<CardViewController *> cards;
    for (CardViewController *card : m_controls) {
        if (recordUUIDOf(*card) == recordUUID) {
            cards.push_back(card);
            m_handedOut.insert(card->view());
        }
    }
    return cards;
}

// A list that exists but is hidden counts as none.
TrackingItems *BoardViewController::trackingItemsOf(const CardViewController *card) const
{
    for (const auto &[owner, items] : m_tracking) {
        if (owner == card && items->isShown())
            return items;
    }
    return nullptr;
}

// Compares the stored flag with what was asked of the card, not with what is visible. It is also
// true when no made card shows the entity: a waiting one reads the flag when it is made, so
// nothing has to be replaced.
bool BoardViewController::showsTrackingAsStored(const QString &boardEntityUUID) const
{
    return std::all_of(m_controls.begin(), m_controls.end(), [&](const CardViewController *card) {
        return boardEntityUUIDOf(*card) != boardEntityUUID
               || m_trackingAsked.contains(card) == (card->boardEntity()->trackingVisibleFlag() == 1);
    });
}

// Returns whether the list reports itself shown; hiding gives false. The wish is noted first and
// stays noted even if show() returns false, because showsTrackingAsStored compares against it.
bool BoardViewController::setTrackingShown(CardViewController *card, bool show)
{
    if (show)
        m_trackingAsked.insert(card);
    else
        m_trackingAsked.remove(card);
    auto found = std::find_if(m_tracking.begin(), m_tracking.end(),
                              [card](const auto &entry) { return entry.first == card; });
    if (!show) {
        if (found != m_tracking.end())
            found->second->hide();
        return false;
    }
    // The list is built the first time it is asked for and reused afterwards. found is set again
    // because adding to the vector may move its elements.
    if (found == m_tracking.end()) {
        m_tracking.emplace_back(card, new TrackingItems(*card));
        found = m_tracking.end() - 1;
    }
    return found->second->show();
}

void BoardViewController::showTrackingOfAllCards(bool show)
{
    // Only cards made by now are switched; a waiting card goes by its stored flag when it is made.
    for (CardViewController *card : m_controls) {
        if (qobject_cast<CharacterViewController *>(card) || qobject_cast<BeatViewController *>(card))
            setTrackingShown(card, show);
    }
}

namespace {

const QString kAddSceneToSequence = QStringLiteral("addSceneToSequence");

} // namespace

// Called with the frame a scene card was dropped at. If it meets a sequence card, a question opens
// beside that card, and only the answer moves the scene.
void BoardViewController::seeIfSceneCardDroppedOnSequence(const QString &boardEntityUUID,
                                                          const QRectF &frame)
{
    if (boardEntityUUID.isEmpty() || !m_context.session)
        return;
    // Every sequence card is asked, those out of view too.
    makeCardsWhere([](const Waiting &waiting) { return bool(BoardObjects::sequence(waiting.object)); });
    // The two lists run in parallel: the index that comes back for a frame also names the sequence
    // card.
    std::vector<SequenceCardViewController *> sequences;
    std::vector<QRectF> frames;
    for (CardViewController *card : m_controls) {
        auto *sequence = qobject_cast<SequenceCardViewController *>(card);
        if (sequence && sequence->boardSequence()) {
            sequences.push_back(sequence);
            frames.push_back(BaseView::frame(sequence->view()));
        }
    }
    const auto met = BoardCardDrag::sequenceUnderScene(frame, frames);
    if (!met)
        return;
    // An earlier question still open gives way, so there is at most one at a time.
    if (m_question)
        m_question->dismiss();
    m_question = new AlertViewController(
        kAddSceneToSequence, localizedString(QStringLiteral("ADDSCENETOSEQUENCETITLE")),
        localizedString(QStringLiteral("ADDSCENETOSEQUENCE")), localizedString(QStringLiteral("YES")),
        localizedString(QStringLiteral("NO")), QString(), 1, 0);
    // The answer keeps what it asks about; the cards may be made again meanwhile.
    connect(m_question, &AlertViewController::answered, this,
            [this, boardEntityUUID,
             sequenceUUID = sequences[*met]->boardSequence()->boardSequenceUUID()](int button) {
                // Button 1 is YES, the first title given; any other answer leaves the scene card
                // where it was dropped.
                if (button == 1)
                    addSceneToSequence(boardEntityUUID, sequenceUUID);
            });
    QWidget *anchor = sequences[*met]->view();
    // The question points at the middle of the card's right edge: for a card of 200 x 80 that is
    // 200, 40 in the card, then turned into screen coordinates.
    const QPoint rightEdge = anchor->mapToGlobal(QPoint(anchor->width(), anchor->height() / 2));
    m_question->presentAsPopover(anchor, QRect(rightEdge, QSize(1, 1)));
}

// Time passes between question and answer, so everything is checked again: there must be a session
// and a board, and the entity must still be in it, be a scene and be on the board. False means
// that nothing was changed.
bool BoardViewController::addSceneToSequence(const QString &boardEntityUUID,
                                             const QString &boardSequenceUUID)
{
    ProjectSession *session = m_context.session;
    if (!session || !currentBoard() || !currentBoard()->boardEntities.containsUUID(boardEntityUUID))
        return false;
    // The shared pointer keeps the entity alive through the command, even if the board's own list
    // is loaded again meanwhile.
    std::shared_ptr<BoardEntity> entity;
    for (const std::shared_ptr<BoardEntity> &candidate : currentBoard()->boardEntities) {
        if (candidate->boardEntityUUID() == boardEntityUUID)
            entity = candidate;
    }
    if (!entity || entity->entityType() != BoardEntity::kSceneCardType || entity->onBoardFlag() != 1)
        return false;
    if (!BoardCommands::addSceneToSequence(*session, boardSequenceUUID, *entity))
        return false;
    // The boards may have loaded again as the edit committed: this canvas
    // then shows nothing more.
    if (!currentBoard())
        return true;
    // The card goes before the board's list lets go of the entity, so no card is left showing an
    // entity the board has dropped.
    removeBoardObject(boardEntityUUID);
    currentBoard()->boardEntities.releaseIf(
        [&boardEntityUUID](const auto &held) { return held->boardEntityUUID() == boardEntityUUID; });
    return true;
}
