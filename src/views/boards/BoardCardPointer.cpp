/*
 * Turns the mouse events of one card's view into moving, resizing, opening and dragging out that
 * card. eventFilter() sends each event to press(), drag(), release() or doubleClick(), and m_state
 * decides whether moves and releases count. press() records where the card, the pointer and the
 * visible canvas were, and drag() works out each step from those values and changes only what is
 * shown or held in memory. release() then hands the result to BoardCommands through storeMove() or
 * storeSize(). A drag layer made on the way has to be dropped on every way out.
 */
#include "views/boards/BoardCardPointer.h"

#include "views/cards/EntityNoteViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/DragPayload.h"
#include "core/Story.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardLabel.h"
#include "records/board/BoardSequence.h"
#include "viewmodels/boards/BoardCommands.h"
#include "viewmodels/boards/BoardCardDrag.h"
#include "views/boards/BoardDragLayer.h"
#include "views/boards/BoardViewController.h"
#include "views/cards/SceneCardViewController.h"
#include "views/cards/PaintedCardTexts.h"
#include "views/cards/SequenceCardViewController.h"

#include <QDrag>
#include <QGuiApplication>
#include <QHoverEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolTip>

#include <algorithm>
#include <type_traits>

namespace {

// Gives null for a card of another kind, so the callers below use the three casts both to test the
// kind and to reach the card.
SceneCardViewController *sceneCard(CardViewController *card)
{
    return qobject_cast<SceneCardViewController *>(card);
}

SequenceCardViewController *sequenceCard(CardViewController *card)
{
    return qobject_cast<SequenceCardViewController *>(card);
}

EntityNoteViewController *labelCard(CardViewController *card)
{
    return qobject_cast<EntityNoteViewController *>(card);
}

} // namespace

BoardCardPointer::BoardCardPointer(BoardViewController &canvas, CardViewController &card)
    : QObject(card.view()), m_canvas(canvas), m_card(&card)
{
    // The filter sees the view's events first; where eventFilter() returns true, the view never
    // gets the event.
    card.view()->installEventFilter(this);
    // The cursor tells where a resize starts.
    if (resizable())
        card.view()->attachTrackingArea();
}

BoardCardPointer::~BoardCardPointer()
{
    // The layer is a child of the card's parent widget, not of the card, so it would stay over the
    // canvas if the card went away in the middle of a drag.
    dropLayer();
}

void BoardCardPointer::endLayer()
{
    if (!m_layer)
        return;
    // finish() needs the layer alive: it turns the layer's painting off, hides it and asks the
    // card to paint itself again. Only then is the layer let go.
    m_layer->finish();
    dropLayer();
}

void BoardCardPointer::dropLayer()
{
    // Hidden at once, so that nothing paints it again; its parent's event
    // loop deletes it.
    if (BoardDragLayer *layer = m_layer) {
        // Cleared first, so m_layer is null from here on although the object lives until the event
        // loop runs.
        m_layer = nullptr;
        layer->hide();
        layer->deleteLater();
    }
}

BoardDragLayer::ShownPage BoardCardPointer::shownPage() const
{
    using Page = SceneCardViewController::Field;
    if (SceneCardViewController *scene = sceneCard(m_card)) {
        // The layer keeps the function below and may outlive the card until its deferred deletion;
        // the guarded pointer then yields an empty text instead of reading a deleted card.
        const QPointer<SceneCardViewController> card = scene;
        return {scene->fieldRect(Page::Page),
                [card] { return card ? card->fieldText(Page::Page) : QString(); }};
    }
    if (SequenceCardViewController *sequence = sequenceCard(m_card)) {
        using SequencePage = SequenceCardViewController::Field;
        const QPointer<SequenceCardViewController> card = sequence;
        return {sequence->fieldRect(SequencePage::Page),
                [card] { return card ? card->fieldText(SequencePage::Page) : QString(); }};
    }
    // Other cards give no text function, and the layer's follow() then skips drawing the page
    // number again.
    return {};
}

void BoardCardPointer::hover(const QPointF &point)
{
    // Leaves the cursor alone during a move or resize, when the pointer may run ahead of the
    // corner.
    QWidget *view = m_card->view();
    if (m_state == State::Idle && onBoard() && inResizeCorner(point))
        view->setCursor(Qt::SizeFDiagCursor);
    else if (m_state == State::Idle)
        view->unsetCursor();
}

bool BoardCardPointer::eventFilter(QObject *watched, QEvent *event)
{
    // m_card becomes null by itself when the card is deleted, while this object hangs on the view
    // and can still receive events.
    if (!m_card || watched != m_card->view())
        return false;
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        if (resizable())
            hover(static_cast<QHoverEvent *>(event)->position());
        return false;
    case QEvent::HoverLeave:
        if (m_state == State::Idle)
            m_card->view()->unsetCursor();
        return false;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A press that press() turns down, as on a card that is not on the board, goes on to the
        // view.
        return mouse->button() == Qt::LeftButton && press(mouse);
    }
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !onBoard())
            return false;
        // Qt sends press, release, double click, release. The first pair has already run as an
        // empty move, and the last release finds the state Idle and passes through.
        doubleClick();
        return true;
    }
    case QEvent::MouseMove:
        if (m_state == State::Idle)
            return false;
        drag(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseButtonRelease:
        if (m_state == State::Idle || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        release();
        return true;
    default:
        return false;
    }
}

bool BoardCardPointer::onBoard() const
{
    // A sequence or entity counts only with its flag at exactly 1; for a label it is enough that
    // it has a record. Past this check the record of the card's kind is not null, which
    // storeMove(), storeSize() and dragOut() rely on.
    if (!m_card || !m_canvas.currentBoard())
        return false;
    if (SequenceCardViewController *sequence = sequenceCard(m_card))
        return sequence->boardSequence() && sequence->boardSequence()->onBoardFlag() == 1;
    if (EntityNoteViewController *label = labelCard(m_card))
        return label->boardLabel() != nullptr;
    return m_card->boardEntity() && m_card->boardEntity()->onBoardFlag() == 1;
}

bool BoardCardPointer::hasTitleBar() const
{
    return sceneCard(m_card) || sequenceCard(m_card);
}

bool BoardCardPointer::resizable() const
{
    return hasTitleBar() || labelCard(m_card);
}

bool BoardCardPointer::inResizeCorner(const QPointF &point) const
{
    const QSizeF size = BaseView::frame(m_card->view()).size();
    return labelCard(m_card) ? BoardCardDrag::inLabelResizeCorner(point, size)
                             : BoardCardDrag::inResizeCorner(point, size);
}

bool BoardCardPointer::inTitleBar(const QPointF &point) const
{
    // Call it only when hasTitleBar() is true: a card that is neither scene nor sequence gives a
    // null cast here. press() tests that first.
    const QLabel *bar = sceneCard(m_card) ? sceneCard(m_card)->titleBar()
                                          : sequenceCard(m_card)->titleBar();
    return bar->geometry().contains(point.toPoint());
}

QPointF BoardCardPointer::canvasPoint(const QMouseEvent *event) const
{
    // Taken from the global position because the card moves under the pointer, which would shift
    // card coordinates. If the canvas scrolls by 30 points under a still pointer, the result
    // changes by 30 too, and the card stays with the pointer.
    return m_canvas.view()->mapFromGlobal(event->globalPosition());
}

float BoardCardPointer::storyZoom() const
{
    // The result is above zero in every case: no shown story, a zoom of 0 and a negative zoom all
    // give 1, while 0.5 stays 0.5.
    const Story *shown = m_card->context().shownStory;
    const float zoom = shown ? float(shown->zoomPercentage()) : 1.0f;
    return zoom > 0 ? zoom : 1.0f;
}

bool BoardCardPointer::press(QMouseEvent *event)
{
    if (!onBoard())
        return false;
    // A read-only project's cards stay where its file has them: no move,
    // resize or drag out starts.
    const Story *project = m_card->context().project;
    // The press is used up but the state stays Idle, so later moves do nothing. A double click
    // does not pass here and still opens the card.
    if (project && project->fileIsReadOnly())
        return true;
    m_canvas.popToTheTop(m_card);
    QWidget *view = m_card->view();
    const QPointF inCard = view->mapFromGlobal(event->globalPosition());
    // A label moves from anywhere but its resize corner.
    const bool labelCorner = labelCard(m_card) && inResizeCorner(inCard);
    // True anywhere on an object card, in the bar of a scene or sequence card, and on a label
    // outside its corner. It is tested before the resize corner, so the label's corner has to be
    // excluded here or a label could never be resized.
    const bool titleBar = !labelCorner && (!hasTitleBar() || inTitleBar(inCard));
    // Leaves before anything is recorded: the state stays Idle, so the card is not moved on the
    // canvas as well.
    if (titleBar && (event->modifiers() & Qt::ControlModifier)) {
        dragOut();
        return true;
    }
    m_pressPoint = canvasPoint(event);
    // Each step of the drag starts from this frame and not from the step before, so rounding and
    // clamping do not add up over many mouse moves.
    m_frameAtPress = BaseView::frame(view);
    m_geometryAtPress = view->geometry();
    m_layerLeft = false;
    m_origin = m_frameAtPress.topLeft();
    m_visibleAtPress = m_canvas.visibleRect();
    m_atHoldingArea = false;
    if (titleBar) {
        const QRectF shown = m_canvas.visibleRect();
        // Fixed for the whole drag, even when the canvas scrolls later. A card whose bottom is at
        // 640 while the visible part ends at 600 counts as hidden below until the release.
        m_hiddenBelow = m_frameAtPress.bottom() > shown.bottom();
        m_hiddenRight = m_frameAtPress.right() > shown.right();
        m_state = State::Moving;
        return true;
    }
    if (inResizeCorner(inCard)) {
        m_state = State::Resizing;
        return true;
    }
    // Reached on the body of a scene or sequence card: the press is used up and the state stays
    // Idle.
    return true;
}

void BoardCardPointer::drag(QMouseEvent *event)
{
    Board *board = m_canvas.currentBoard();
    // Asked again at each move, since the board or the card's record may change while the button
    // is down.
    if (!board || !onBoard() || board->boardView() != 1)
        return;
    // The whole way since the press, not since the last move: 10 points and then 5 more arrive as
    // 10 and 15.
    const QPointF delta = canvasPoint(event) - m_pressPoint;
    QWidget *view = m_card->view();
    if (m_state == State::Resizing && labelCard(m_card)) {
        const BoardCardDrag::StoredSize stored =
            BoardCardDrag::labelSize(m_frameAtPress.size(), delta, board->layoutZoom());
        // Changes the record in memory only; release() has it written.
        setStoredSize(stored.width, stored.height);
        return;
    }
    if (m_state == State::Resizing) {
        const QSizeF size = BoardCardDrag::resizedSize(m_frameAtPress.size(), delta,
                                                       BaseView::frame(view).size(),
                                                       board->layoutZoom());
        const BoardCardDrag::StoredSize stored = BoardCardDrag::storedSize(size, board->layoutZoom());
        setStoredSize(stored.width, stored.height);
        return;
    }
    // Labels have no place in the holding area.
    const bool holdable = !labelCard(m_card);
    const QPoint global = event->globalPosition().toPoint();
    const bool atHoldingArea = holdable && m_canvas.overHoldingArea(global);
    // The second condition catches the one move that leaves the area: it hides the tip, and the
    // same event then goes on to move the card from its place at the press.
    if (atHoldingArea || m_atHoldingArea)
        waitAtHoldingArea(atHoldingArea, global);
    if (atHoldingArea)
        return;
    // The layer comes before the card first moves, while the window still
    // shows the canvas as it was; it lives while the button is down and the
    // canvas does not scroll.
    if (!(event->buttons() & Qt::LeftButton))
        endLayer();
    else if (!m_layer && !m_layerLeft && BoardDragLayer::canCover(*m_canvas.view()))
        m_layer = new BoardDragLayer(*view, m_geometryAtPress, shownPage());
    BoardCardDrag::MoveInput in;
    in.frame = m_frameAtPress;
    in.canvas = BaseView::frame(m_canvas.view()).size();
    in.delta = delta;
    in.visible = m_canvas.visibleRect();
    in.storyZoom = storyZoom();
    in.hiddenBelow = m_hiddenBelow;
    in.hiddenRight = m_hiddenRight;
    // Object cards count with their height cut to whole points and capped by the constant: 120.7
    // becomes 120, or the constant if that is smaller.
    in.bottomHeight = resizable()
                          ? m_frameAtPress.height()
                          : std::min(std::trunc(m_frameAtPress.height()),
                                     BoardCardDrag::kObjectCardBottomHeight);
    const BoardCardDrag::MoveStep step = BoardCardDrag::moveStep(in);
    m_origin = step.origin;
    // The size is the one at the press, so a move never resizes the card.
    BaseView::setFrame(view, QRectF(step.origin, m_frameAtPress.size()));
    m_canvas.scrollToShow(step.scrollTo);
    // The page number is renewed before follow() below, which compares its text with the last one
    // and redraws that part of the card's picture when it differs.
    if (SequenceCardViewController *sequence = sequenceCard(m_card))
        sequence->setPageNumber();
    else if (SceneCardViewController *scene = sceneCard(m_card))
        scene->showPage();
    else if (EntityNoteViewController *label = labelCard(m_card))
        label->setPageNumber();
    else
        m_card->setPageNumber();
    if (!m_layer)
        return;
    // Has to come after scrollToShow(): follow() compares the visible area with the one the layer
    // began with, and gives up if the canvas has scrolled.
    m_layer->follow();
    if (m_layer->hasLeft()) {
        m_layerLeft = true;             // for the rest of this drag
        dropLayer();
    }
}

void BoardCardPointer::waitAtHoldingArea(bool over, const QPoint &global)
{
    if (!over) {
        m_atHoldingArea = false;
        QToolTip::hideText();
        return;
    }
    // The way back is done once, on entry; further moves over the area only bring the tip to the
    // pointer.
    if (!m_atHoldingArea) {
        m_atHoldingArea = true;
        // With the origin back at its value from the press, release() sees no move and stores
        // nothing.
        m_origin = m_frameAtPress.topLeft();
        BaseView::setFrame(m_card->view(), m_frameAtPress);
        m_canvas.scrollToShow(m_visibleAtPress);
        if (SceneCardViewController *scene = sceneCard(m_card))
            scene->showPage();
        else if (SequenceCardViewController *sequence = sequenceCard(m_card))
            sequence->setPageNumber();
        else
            m_card->setPageNumber();
        // Last, so the layer picks up the restored place, scroll position and page number
        // together.
        if (m_layer)
            m_layer->follow();
    }
    QToolTip::showText(global, localizedString(QStringLiteral("HOLDCONTROLFORHOLDINGAREA")));
}

void BoardCardPointer::release()
{
    // Kept in a copy because the state goes back to Idle before the early return below; a drag
    // ends even if its board has gone meanwhile.
    const State state = m_state;
    m_state = State::Idle;
    if (m_atHoldingArea)
        waitAtHoldingArea(false, QPoint());
    endLayer();
    m_hiddenBelow = false;
    m_hiddenRight = false;
    Board *board = m_canvas.currentBoard();
    if (!board || !onBoard() || board->boardView() != 1)
        return;
    if (state == State::Moving && m_origin != m_frameAtPress.topLeft()) {
        // Read before storeMove(), which may have the card made again. It stays empty for other
        // kinds of card, and then no drop on a sequence is looked for.
        const QString scene = sceneCard(m_card) ? m_card->boardEntity()->boardEntityUUID() : QString();
        const QRectF dropped(m_origin, m_frameAtPress.size());
        if (storeMove() && !scene.isEmpty())
            m_canvas.seeIfSceneCardDroppedOnSequence(scene, dropped);
    } else if (state == State::Resizing) {
        // drag() has already put the size into the record; only the writing is left.
        storeSize();
    }
}

bool BoardCardPointer::storeMove()
{
    ProjectSession *session = m_card->context().session;
    Board *board = m_canvas.currentBoard();
    if (!session)
        return false;
    bool kept = false;
    QString uuid;
    // The card shows the place it stores: it is not made again for it.
    if (SequenceCardViewController *sequence = sequenceCard(m_card)) {
        const std::shared_ptr<BoardSequence> record = sequence->boardSequence();
        // The page the card shows where it was dropped is stored with its place.
        bool isPage = false;
        // A text that is not a whole number leaves the stored page as it was: "12" sets 12, while
        // an empty text or "12a" sets nothing.
        const qint64 page =
            sequence->texts()->text(int(SequenceCardViewController::Field::Page)).toLongLong(&isPage);
        if (isPage)
            record->setPageNumber(page);
        uuid = record->uuid();
        // Set before storePlace(), so that it holds while the store runs; the other two branches
        // keep the same order. It takes the record's uuid(), a different call from the
        // boardSequenceUUID() used for opening and dragging out.
        m_canvas.setKeptCard(uuid);
        kept = BoardCommands::storePlace(*session, record, *board, m_canvas.isStoryGroupBoard(),
                                         m_origin);
    } else if (EntityNoteViewController *label = labelCard(m_card)) {
        uuid = label->boardLabel()->uuid();
        m_canvas.setKeptCard(uuid);
        kept = BoardCommands::storePlace(*session, label->boardLabel(), *board,
                                         m_canvas.isStoryGroupBoard(), m_origin);
    } else {
        const std::shared_ptr<BoardEntity> record = m_card->boardEntity();
        uuid = record->uuid();
        m_canvas.setKeptCard(uuid);
        kept = BoardCommands::storePlace(*session, record, *board, m_canvas.isStoryGroupBoard(),
                                         m_origin);
    }
    // Cleared whether or not the store worked, and before showAgain() asks for the same card.
    m_canvas.setKeptCard(QString());
    if (!kept) {
        logLine("Error: %s", "the card's new place could not be stored");
        // Made again where its file has it; this pointer goes with the old
        // card once the event loop deletes it.
        m_canvas.showAgain(uuid);
    }
    m_canvas.pushBeatsToTheFront();
    return kept;
}

void BoardCardPointer::setStoredSize(qint64 width, qint64 height)
{
    if (SequenceCardViewController *sequence = sequenceCard(m_card)) {
        sequence->boardSequence()->setWidth(width);
        sequence->boardSequence()->setHeight(height);
    } else if (EntityNoteViewController *label = labelCard(m_card)) {
        label->boardLabel()->setWidth(width);
        label->boardLabel()->setHeight(height);
    } else {
        m_card->boardEntity()->setWidth(width);
        m_card->boardEntity()->setHeight(height);
    }
    // Follows the setters, so the record already holds the new width and height when the card is
    // laid out.
    m_card->configureForWidth(int(width));
}

void BoardCardPointer::storeSize()
{
    ProjectSession *session = m_card->context().session;
    if (!session)
        return;
    bool kept = false;
    QString uuid;
    if (SequenceCardViewController *sequence = sequenceCard(m_card)) {
        uuid = sequence->boardSequence()->uuid();
        kept = BoardCommands::storeSize(*session, sequence->boardSequence());
    } else if (EntityNoteViewController *label = labelCard(m_card)) {
        uuid = label->boardLabel()->uuid();
        kept = BoardCommands::storeSize(*session, label->boardLabel());
    } else {
        uuid = m_card->boardEntity()->uuid();
        kept = BoardCommands::storeSize(*session, m_card->boardEntity());
    }
    if (!kept) {
        logLine("Error: %s", "the card's new size could not be stored");
        m_canvas.showAgain(uuid);       // as its file has it
    }
}

void BoardCardPointer::doubleClick()
{
    // Ends whatever the presses before have started, so that no layer stays over the canvas while
    // an editor opens.
    m_state = State::Idle;
    endLayer();
    if (EntityNoteViewController *label = labelCard(m_card)) {
        emit m_canvas.editWanted(CardViewController::Target::BoardLabel,
                                 label->boardLabel()->boardLabelUUID(), QString());
        return;
    }
    if (SequenceCardViewController *sequence = sequenceCard(m_card)) {
        // Sequences report through their own signal, while labels and entities go through the
        // canvas's editWanted.
        emit sequence->fullViewWanted(sequence->boardSequence()->boardSequenceUUID());
        return;
    }
    if (!m_card->boardEntity())
        return;
    emit m_canvas.editWanted(CardViewController::Target::BoardEntity,
                             m_card->boardEntity()->boardEntityUUID(), QString());
}

void BoardCardPointer::dragOut()
{
    // The payload names the kind and the object, so an entity with the UUID abc travels as
    // "BoardEntity:abc".
    QString string;
    if (SequenceCardViewController *sequence = sequenceCard(m_card))
        string = QStringLiteral("BoardSequence:%1").arg(sequence->boardSequence()->boardSequenceUUID());
    else if (EntityNoteViewController *label = labelCard(m_card))
        string = QStringLiteral("BoardLabel:%1").arg(label->boardLabel()->boardLabelUUID());
    else
        string = QStringLiteral("BoardEntity:%1").arg(m_card->boardEntity()->boardEntityUUID());
    QWidget *view = m_card->view();
    // Made with new and not deleted here, since Qt disposes of a QDrag itself once the drag is
    // over.
    auto *drag = new QDrag(view);
    drag->setMimeData(DragPayload::mimeDataForStrings({string}));
    drag->setPixmap(view->grab());
    DragPayload::run(*drag, Qt::MoveAction);
}
