/*
 * Carries out the board commands of a story window, whether they come from the menu, the toolbar,
 * a card that wants editing or a search hit. The menu adds or copies a board at once, while the
 * toolbar asks first. Changes to the stored rows go through BoardCommands, SceneCommands or the
 * two panels, and the views follow the rows. Editors and full views open through callbacks that
 * may be unset, so each is tested before it is called. The add and delete questions share one
 * alert pointer, so a new question dismisses the one before it.
 */
#include "document/BoardWindowCommands.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "viewmodels/boards/BoardMenuRules.h"
#include "controls/BaseView.h"
#include "core/Story.h"
#include "core/TextHelpers.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/SearchResultObject.h"
#include "records/annotations/EntityTracking.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardLabel.h"
#include "records/board/BoardSequence.h"
#include "records/board/BoardSequenceBoardSceneCard.h"
#include "records/picklists/BoardLabelType.h"
#include "records/picklists/SequenceType.h"
#include "viewmodels/boards/BoardCanvasLayout.h"
#include "viewmodels/boards/BoardCommands.h"
#include "viewmodels/boards/BoardResizeRules.h"
#include "viewmodels/boards/BoardViewCentre.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/boards/BoardFilterPanel.h"
#include "views/boards/BoardResizePanel.h"
#include "views/boards/BoardViewController.h"
#include "views/cards/CardViewController.h"
#include "controls/CustomView.h"
#include "views/boards/BoardsSection.h"
#include "views/cardlists/CardListView.h"
#include "views/notes/EditPopovers.h"
#include "views/common/SectionHost.h"
#include "viewmodels/boards/SceneCommands.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/SceneFullViewWindow.h"
#include "viewmodels/cardlists/BoardListPlacement.h"
#include "session/ProjectSession.h"

#include <QDialog>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <tuple>

namespace {

// A new label's height while no card lays it out (the board shown as a
// list): the height of a label row at 100 %.
constexpr qint64 kListLabelHeight = 60;

const QString kDeleteBoardAlert = QStringLiteral("deleteCurrentBoard");

// The place after the board list's first visible card, label or sequence;
// with none in view, after its first visible column or member story header
// (act and group bands give none); with neither, after the first row below
// that gives one. Unset when no row does.
BoardViewCentre::Place placeInList(const Board &board, CardListView *list)
{
    if (!list || !list->model())
        return {};
    const CardListModel &model = *list->model();
    const int first = std::max(0, list->firstVisibleRow());
    // With no row at the bottom edge, rowAt() gives a negative number and the model's last row
    // becomes the end. With 5 rows last is then 4, and the pass below the view starts at 5 and
    // finds nothing.
    const int below = list->rowAt(list->viewport()->height() - 1);
    const int last = below >= 0 ? below : model.rowCount() - 1;
    const auto isCard = [](const CardListRow &row) {
        return std::dynamic_pointer_cast<BoardEntity>(row.record)
               || std::dynamic_pointer_cast<BoardLabel>(row.record)
               || std::dynamic_pointer_cast<BoardSequence>(row.record);
    };
    // Walks the rows from one index to the other, both included. A row without a record is passed
    // over, and so is one whose place has no percentageLeft, the field that tells a found place
    // from an empty one here. An empty model gives last = -1, so the loop never starts.
    const auto placeAfter = [&](int from, int to, bool cardsOnly) -> BoardViewCentre::Place {
        for (int row = from; row <= to && row < model.rowCount(); ++row) {
            const CardListRow &shown = model.row(row);
            if (!shown.record || (cardsOnly && !isCard(shown)))
                continue;
            const BoardViewCentre::Place place = BoardViewCentre::listPlace(board, shown);
            if (place.percentageLeft)
                return place;
        }
        return {};
    };
    // The order of the passes is the order of preference. With rows 4 to 9 of 20 in view, the
    // first looks for cards in 4 to 9, the second takes any row in 4 to 9, and the third takes any
    // row in 10 to 19. A card at row 9 therefore wins over a column header at row 4.
    for (const auto &[from, to, cardsOnly] :
         {std::tuple{first, last, true}, std::tuple{first, last, false},
          std::tuple{last + 1, model.rowCount() - 1, false}}) {
        const BoardViewCentre::Place place = placeAfter(from, to, cardsOnly);
        if (place.percentageLeft)
            return place;
    }
    return {};
}

// Copies only the fields that the place has; the others keep the object's own values, so an empty
// place changes nothing. Labels and sequences share the setter names, which lets one template
// serve both.
template <class T>
void takePlace(T &object, const BoardViewCentre::Place &place)
{
    if (place.beatBoardSectionUUID)
        object.setBeatBoardSectionUUID(*place.beatBoardSectionUUID);
    if (place.pageNumber)
        object.setPageNumber(*place.pageNumber);
    if (place.percentageLeft)
        object.setPercentageLeft(float(*place.percentageLeft));
    if (place.percentageTop)
        object.setPercentageTop(float(*place.percentageTop));
}

} // namespace

BoardWindowCommands::BoardWindowCommands(SectionHost &host, BoardsSection &section)
    : m_host(host), m_section(section)
{
    // A callable and not a stored answer: the current board is looked up each time a menu item is
    // validated, so the items follow boards that load or change later.
    const MenuAnswers::Validate hasBoard = [this] { return currentBoard() != nullptr; };
    m_menuAnswers.add(MenuItem::mnuBAddNewBoard, hasBoard, [this](QAction *) { addBoard(false); });
    m_menuAnswers.add(MenuItem::mnuBCopyBoard, hasBoard, [this](QAction *) { addBoard(true); });
    m_menuAnswers.add(MenuItem::mnuBFilter, hasBoard, [this](QAction *) { filterBoard(); });
    m_menuAnswers.add(MenuItem::mnuBResize, hasBoard, [this](QAction *) { resizeBoard(); });
    // The last board cannot be deleted. The same limit is tested again before the question is
    // asked and before the deletion, because the number of boards can change in between.
    m_menuAnswers.add(
        MenuItem::mnuBDeleteCurrentBoard,
        [this] { return m_section.boards() && m_section.boards()->boards().size() > 1; },
        [this](QAction *) { askToDeleteCurrentBoard(); });
    // The numbers are the board's boardView values: 1 shows the canvas, 2 the list. Code below
    // compares with the same two numbers.
    m_menuAnswers.add(MenuItem::mnuVBStandardLayout, hasBoard, [this](QAction *) { selectLayout(1); });
    m_menuAnswers.add(MenuItem::mnuVBListLayout, hasBoard, [this](QAction *) { selectLayout(2); });
    // A scene needs a board to stand on.
    m_menuAnswers.add(
        MenuItem::mnuSSAddScene,
        [this] { return m_host.session() && m_host.boards() && !m_host.boards()->boards().empty(); },
        [this](QAction *) { addScene(SceneCommands::Middle); });
    // From here the host and the section hold pointers into this object; the destructor takes both
    // back.
    m_host.addMenuSection(nullptr, &m_menuAnswers);
    m_section.setToolbarDelegate(this);
    // What uuid names depends on the target: a record for most, an info identifier for Advice.
    // Most branches test their callback in the condition, so with an unset callback the request
    // falls through the chain and nothing opens. Tracking is passed on as not new whatever the
    // card says.
    connect(&m_section, &BoardsSection::editWanted, this,
            [this](CardViewController::Target target, const QString &uuid, bool isNew) {
                if (target == CardViewController::Target::BoardEntity)
                    openBoardEntity(uuid, isNew);
                else if (target == CardViewController::Target::BoardLabel && openEditor)
                    openEditor({EditRequest::Kind::BoardLabel, uuid, isNew});
                else if (target == CardViewController::Target::EntityTracking && openEditor)
                    openEditor({EditRequest::Kind::Tracking, uuid, false});
                else if (target == CardViewController::Target::SceneColorCodes && openColorCodes)
                    openColorCodes();
                else if (target == CardViewController::Target::Advice)
                    m_host.infoButtonForIdentifier(uuid);
                else if (target == CardViewController::Target::Story && openStory)
                    openStory(uuid);
                else if (target == CardViewController::Target::BoardSequence
                         && openSequenceFullView && sequenceHoldsScenes(uuid))
                    openSequenceFullView(uuid);
            });
}

// A sequence without scenes opens no window: it would show nothing.
bool BoardWindowCommands::sequenceHoldsScenes(const QString &boardSequenceUUID) const
{
    Story *project = m_host.currentStory();
    return project
           && BoardSequenceBoardSceneCard::numberOfCardsInSequence(*project, boardSequenceUUID) > 0;
}

// Chooses between the two ways to edit an entity: scene cards have a full view, other types the
// editor. The entity is looked up again by its UUID, so a request for one that is no longer among
// the records does nothing.
void BoardWindowCommands::openBoardEntity(const QString &boardEntityUUID, bool isNew)
{
    Story *project = m_host.currentStory();
    const auto entity = project ? records<BoardEntity>(*project).getForUUID(boardEntityUUID) : nullptr;
    if (!entity)
        return;
    if (entity->entityType() == BoardEntity::kSceneCardType) {
        if (openSceneFullView)
            openSceneFullView(boardEntityUUID);
        // Returns even when no full view could be opened, so that a scene card never reaches the
        // editor for the other types.
        return;
    }
    if (!openEditor)
        return;
    EditRequest request;
    request.kind = EditRequest::Kind::BoardEntity;
    request.uuid = boardEntityUUID;
    request.isNew = isNew;
    openEditor(request);
}

BoardWindowCommands::~BoardWindowCommands()
{
    // The toolbar delegate and the menu section go first, so that neither the section nor the host
    // can call back into an object that is being destroyed.
    m_section.setToolbarDelegate(nullptr);
    m_host.removeMenuSection(&m_menuAnswers);
    if (m_alert)
        m_alert->dismiss();
    for (QObject *panel : {static_cast<QObject *>(m_filterPanel), static_cast<QObject *>(m_resizePanel)}) {
        if (!panel)
            continue;
        // Disconnected before the dialog closes: a done, cancelled or saved signal sent while
        // closing must not reach this object any more.
        panel->disconnect(this);
        if (auto *dialog = qobject_cast<QDialog *>(panel->parent()))
            dialog->close();
    }
}

BoardFilterPanel *BoardWindowCommands::filterPanel() const
{
    return m_filterPanel;
}

BoardResizePanel *BoardWindowCommands::resizePanel() const
{
    return m_resizePanel;
}

// Null while no boards are loaded or none is current. Callers test the result before use, and a
// board that is not null also implies that m_section.boards() is set.
Board *BoardWindowCommands::currentBoard() const
{
    return m_section.boards() ? m_section.boards()->currentBoard() : nullptr;
}

// False also without a story. The answer goes into the placing of new objects, both when a free
// spot is searched and when a canvas point is turned into a place.
bool BoardWindowCommands::isStoryGroupBoard() const
{
    return m_host.thisStory() && m_host.thisStory()->storyFileType() != 1;
}

QRectF BoardWindowCommands::visibleCanvasRect() const
{
    return m_section.visibleCanvasRect();
}

BoardViewCentre::Titles BoardWindowCommands::titlesInView(const QRectF &view) const
{
    return m_section.titlesInView(view);
}

bool BoardWindowCommands::addBoard(bool copy)
{
    Board *board = currentBoard();
    ProjectSession *session = m_host.session();
    if (!board || !session || !m_host.thisStory())
        return false;
    // The boards follow the new board's rows: it shows as the active one.
    return BoardCommands::addBoard(*session, *m_host.thisStory(), *board, copy);
}

void BoardWindowCommands::confirmAddBoard(bool copy)
{
    // m_alert can follow only one question. Dismissing the open one first keeps an older question
    // from staying on screen unwatched.
    if (m_alert)
        m_alert->dismiss();
    // The key gives the title, and the key with CONFIRM added gives the message: a copy reads
    // COPYBOARD and COPYBOARDCONFIRM.
    const QString key = copy ? QStringLiteral("COPYBOARD") : QStringLiteral("ADDBOARD");
    m_alert = new AlertViewController(QStringLiteral("messageOnly"), localizedString(key),
                                      localizedString(key + QStringLiteral("CONFIRM")),
                                      localizedString(QStringLiteral("YES")),
                                      localizedString(QStringLiteral("NO")), QString(), 1, 0);
    // The answer arrives later, perhaps after the window and this object are gone. The guarded
    // pointer is then null and the answer is dropped.
    QPointer<BoardWindowCommands> self(this);
    AppDelegate::showModalAlert(m_alert, [self, copy](int button) {
        if (self && button == 1)
            self->addBoard(copy);
    });
}

void BoardWindowCommands::askToDeleteCurrentBoard()
{
    if (!currentBoard() || !m_section.boards() || m_section.boards()->boards().size() < 2)
        return;
    if (m_alert)
        m_alert->dismiss();
    m_alert = new AlertViewController(kDeleteBoardAlert, localizedString(QStringLiteral("DELETEBOARD")),
                                      localizedString(QStringLiteral("DELETECURRENTBOARD")),
                                      localizedString(QStringLiteral("YES")),
                                      localizedString(QStringLiteral("NO")), QString(), 1, 0);
    // Unlike the add question, which carries its own callback, this one is answered through
    // alertViewControllerDidClickButton().
    m_alert->setDelegate(this);
    // Beside the canvas, or the toolbar while the board shows as a list.
    QWidget *anchor = m_section.scrollArea();
    if (!anchor)
        anchor = m_section.toolbar() ? m_section.toolbar()->view() : m_host.contentWidget();
    // The popover points at the middle of the anchor's right edge: for an anchor of 800 by 600
    // that is its point (800, 300) in screen coordinates, wrapped in a rectangle of one pixel.
    const QPoint rightEdge = anchor->mapToGlobal(QPoint(anchor->width(), anchor->height() / 2));
    m_alert->presentAsPopover(anchor, QRect(rightEdge, QSize(1, 1)));
}

void BoardWindowCommands::alertViewControllerDidClickButton(AlertViewController *alert, int button)
{
    // The delete-board question is the only one answered here.
    const bool deleting = alert == m_alert.data();
    // The alert was compared with m_alert above, before this call, so the result does not depend
    // on what dismissing does to the pointer. The question is dismissed before the board it asked
    // about is deleted.
    alert->dismiss();
    if (deleting && button == 1)
        deleteCurrentBoard();
}

bool BoardWindowCommands::deleteCurrentBoard()
{
    Board *board = currentBoard();
    ProjectSession *session = m_host.session();
    if (!board || !session || m_section.boards()->boards().size() < 2)
        return false;
    return BoardCommands::deleteBoard(*session, *m_section.boards(), *board);
}

// The shared path of new labels and sequences: find a place, tie the object to the current board,
// store it through BoardCommands with a callback that makes its card, then scroll to it or clear
// up. The caller fills in type, text and size beforehand. False means that there was no board or
// session, or that the step failed.
template <class T>
bool BoardWindowCommands::addBoardObject(const std::shared_ptr<T> &object)
{
    Board *board = currentBoard();
    ProjectSession *session = m_host.session();
    if (!board || !session)
        return false;
    const double zoom = double(board->layoutZoom());
    // This height serves only the search for a free spot. A label's stored height is settled
    // later, once its card has been laid out.
    const double height = std::is_same_v<T, BoardLabel> ? BoardViewCentre::kNewLabelHeight
                                                        : BoardViewCentre::kNewSequenceHeight;
    // Besides the corner for the object, the spot carries the view that shows it whole. That view
    // is used for scrolling once the object has been added.
    const BoardViewCentre::Spot spot = BoardViewCentre::freeSpotAndView(
        *board, isStoryGroupBoard(), [this](const QRectF &view) { return titlesInView(view); },
        visibleCanvasRect(), QSizeF(BoardViewCentre::kNewObjectWidth, height));
    const QPointF point = spot.corner;
    const bool asList = board->boardView() == 2;
    if (asList) {
        // In the list, the object goes next to the rows the writer is looking at; canvas
        // coordinates mean nothing there.
        takePlace(*object, placeInList(*board, m_section.boardList()));
    } else {
        takePlace(*object, BoardViewCentre::canvasPlace(*board, point, isStoryGroupBoard()));
    }
    object->setBoardUUID(board->uuid());
    // The canvas makes the card where the writer looks, inside the step; a
    // label keeps the height its card takes at its width. A list shows the
    // new row as it follows the rows.
    const QPointer<BoardViewController> canvas = asList ? nullptr : m_section.canvas();
    // Set inside the callback and read again after the step, so that a failed step can tell
    // whether a card was made and has to be removed.
    CardViewController *card = nullptr;
    // Captures the locals by reference, so it may run only while this method does. Its result
    // tells the step whether the object is complete; for a label that is whether the save with the
    // final height worked.
    const auto shown = [&](ChangeContext &context) {
        if (canvas)
            card = canvas->addBoardObject(BoardObject(object), point);
        if constexpr (std::is_same_v<T, BoardLabel>) {
            // The card is measured on screen, so the zoom is divided out: a card 90 high at zoom
            // 1.5 is stored as 60. Without a card, or with a zoom of 0, the height set by the
            // caller stays.
            if (card && zoom > 0)
                object->setHeight(qint64(std::trunc(BaseView::frame(card->view()).height() / zoom)));
            return object->save(context);
        }
        return true;
    };
    bool added = false;
    if constexpr (std::is_same_v<T, BoardLabel>)
        added = BoardCommands::addLabel(*session, *board, object, shown);
    else
        added = BoardCommands::addSequence(*session, *board, object, shown);
    // A step that failed took the row back: its card goes too.
    if (!added && card && canvas)
        canvas->removeBoardObject(object->uuid());
    if (added && !asList)
        scrollTo(spot.view);
    return added;
}

// A view that had no room for a new object whole moves to show it.
void BoardWindowCommands::scrollTo(const QRectF &view)
{
    // An empty view, or one equal to what is already visible, leaves the scroll bars alone, so
    // adding into free space in view does not make the canvas jump. Fractions are rounded to whole
    // pixels: 120.6 becomes 121.
    QScrollArea *area = m_section.scrollArea();
    if (!area || !m_section.canvas() || view.isEmpty() || view == visibleCanvasRect())
        return;
    area->horizontalScrollBar()->setValue(int(std::lround(view.x())));
    area->verticalScrollBar()->setValue(int(std::lround(view.y())));
}

// Makes a label that starts with its type's title as text, and opens its editor when new cards are
// set to do so. An unknown type UUID adds nothing. The result tells whether the label was added,
// not whether an editor opened.
bool BoardWindowCommands::addBoardLabelOfType(const QString &boardLabelTypeUUID)
{
    Story *project = m_host.currentStory();
    const auto type = project ? records<BoardLabelType>(*project).getForUUID(boardLabelTypeUUID) : nullptr;
    if (!type)
        return false;
    auto label = std::make_shared<BoardLabel>();
    label->setBoardLabelTypeUUID(type->uuid());
    label->setDescription(type->title());
    label->setWidth(qint64(BoardViewCentre::kNewObjectWidth));
    // A starting value that stays when the board is shown as a list; on the canvas the measured
    // height of the card replaces it.
    label->setHeight(kListLabelHeight);
    const bool popsEditor = openEditor && m_host.thisStory()
                            && BoardViewController::popsEditorOfNewCards(*project, *m_host.thisStory());
    // A label whose editor opens waits for an open editor that stays (it
    // asks something first): nothing is stored that no editor would show.
    if (popsEditor && !EditPopovers::makeRoom(m_host.contentWidget()))
        return false;
    if (!addBoardObject(label))
        return false;
    // The editor opens only after the label has been added, because the request carries nothing
    // but its UUID and the editor needs a record to find. isNew marks it as just made.
    if (popsEditor) {
        EditRequest request;
        request.kind = EditRequest::Kind::BoardLabel;
        request.uuid = label->uuid();
        request.isNew = true;
        openEditor(request);
    }
    return true;
}

// The counterpart of addBoardLabelOfType() for sequences. It opens no editor, so it needs no room
// for one, and the height set here is also the one stored, since sequences are not measured from
// their card.
bool BoardWindowCommands::addSequenceOfType(const QString &sequenceTypeUUID)
{
    Story *project = m_host.currentStory();
    const auto type = project ? records<SequenceType>(*project).getForUUID(sequenceTypeUUID) : nullptr;
    if (!type)
        return false;
    auto sequence = std::make_shared<BoardSequence>();
    sequence->setSequenceTypeUUID(type->uuid());
    sequence->setTitle(type->title());
    sequence->setWidth(qint64(BoardViewCentre::kNewObjectWidth));
    sequence->setHeight(qint64(BoardViewCentre::kNewSequenceHeight));
    sequence->setOnBoardFlag(1);
    return addBoardObject(sequence);
}

void BoardWindowCommands::filterBoard()
{
    Board *board = currentBoard();
    ProjectSession *session = m_host.session();
    // While m_filterPanel is set, a second request does nothing, so menu and toolbar cannot open
    // two panels on the same board.
    if (!board || !session || !m_host.thisStory() || m_filterPanel)
        return;
    m_filterPanel = new BoardFilterPanel(*session, *m_host.thisStory(), *board, m_host.windowWidget());
    // The panel's bool result is ignored: it closes however the filtering ended.
    connect(m_filterPanel, &BoardFilterPanel::doneFiltering, this,
            [](BoardFilterPanel *panel, bool) { panel->view()->close(); });
    m_filterPanel->view()->show();
}

void BoardWindowCommands::resizeBoard()
{
    Board *board = currentBoard();
    ProjectSession *session = m_host.session();
    if (!board || !session || !m_host.thisStory() || m_resizePanel)
        return;
    // Never smaller than the area that shows the board; no minimum while it
    // shows as a list.
    const QRectF visible = visibleCanvasRect();
    const BoardResizeRules::Size minimum =
        BoardResizeRules::minimumSize(visible.width(), visible.height(), double(board->layoutZoom()));
    m_resizePanel = new BoardResizePanel(*session, *m_host.thisStory(), *board, minimum,
                                         m_host.windowWidget());
    // Cancelling and saving both just close the panel here. It was given the session, story and
    // board, so nothing is left to store in this class.
    connect(m_resizePanel, &BoardResizePanel::cancelled, this,
            [](BoardResizePanel *panel) { panel->view()->close(); });
    connect(m_resizePanel, &BoardResizePanel::saved, this,
            [](BoardResizePanel *panel) { panel->view()->close(); });
    m_resizePanel->view()->show();
}

bool BoardWindowCommands::selectLayout(qint64 boardView)
{
    Board *board = currentBoard();
    ProjectSession *session = m_host.session();
    if (!board || !session)
        return false;
    // The boards follow the board's row: the list or the canvas shows.
    return BoardCommands::selectLayout(*session, *board, boardView);
}

// Brings the cards of an entity into view on the canvas and opens what edits them, with criteria
// as the text to select. An empty trackingUUID means the entity itself, any other the tracking
// record. Returns true if at least one card was shown, even when no editor is set, and false while
// the board shows as a list.
bool BoardWindowCommands::showObject(const QString &boardEntityUUID, const QString &criteria,
                               const QString &trackingUUID)
{
    BoardViewController *canvas = m_section.canvas();
    QScrollArea *area = m_section.scrollArea();
    if (!canvas || !area || !currentBoard() || currentBoard()->boardView() != 1)
        return false;
    bool shown = false;
    // Every card of the entity, labels and sequences aside, made if out of view.
    const std::vector<CardViewController *> cards = canvas->cardsOf(boardEntityUUID);
    for (CardViewController *card : cards) {
        const std::shared_ptr<BoardEntity> &entity = card->boardEntity();
        if (!entity || entity->uuid() != boardEntityUUID)
            continue;
        const QRect frame = BaseView::frame(card->view()).toRect();
        // ensureVisible() keeps a margin around a point. With the card's centre as the point and
        // half its size as margins, the whole card comes into view: 200 by 100 gives margins of
        // 100 and 50.
        area->ensureVisible(frame.center().x(), frame.center().y(), frame.width() / 2,
                            frame.height() / 2);
        shown = true;
        if (entity->entityType() == entityCode(EntityType::SceneCard)) {
            if (openSceneFullView)
                openSceneFullView(boardEntityUUID);
            continue;
        }
        if (openEditor) {
            EditRequest request;
            request.kind = trackingUUID.isEmpty() ? EditRequest::Kind::BoardEntity
                                                  : EditRequest::Kind::Tracking;
            request.uuid = trackingUUID.isEmpty() ? boardEntityUUID : trackingUUID;
            request.selectText = criteria;
            openEditor(request);
        }
    }
    return shown;
}

// Hits come in two shapes. When the main object is a board entity, the text was found in one of
// its tracking records, and any other sub-object gives false. Otherwise the sub-object must be the
// board entity itself, which is then shown without a tracking UUID. A missing object fails its
// cast and gives false.
bool BoardWindowCommands::selectText(const QString &text, const SearchResultObject &hit)
{
    if (std::dynamic_pointer_cast<BoardEntity>(hit.mainObject)) {
        const auto tracking = std::dynamic_pointer_cast<EntityTracking>(hit.subObject);
        return tracking && showObject(hit.mainObject->uuid(), text, tracking->uuid());
    }
    const auto card = std::dynamic_pointer_cast<BoardEntity>(hit.subObject);
    return card && showObject(card->uuid(), text);
}

void BoardWindowCommands::boardToolbarViewWantsToShowBoard(BoardToolbar *, const QString &boardUUID)
{
    // Shown again once the chooser's own change has returned: the toolbar
    // is made anew with the boards.
    QPointer<BoardWindowCommands> self(this);
    // Queued, so it runs from the event loop after the toolbar's handler has returned. The UUID is
    // captured by value because the reference may not live that long.
    QMetaObject::invokeMethod(this, [self, boardUUID] {
        if (self)
            self->m_section.changeActiveBoard(boardUUID);
    }, Qt::QueuedConnection);
}

void BoardWindowCommands::boardToolbarViewWantsToAddBoard(BoardToolbar *)
{
    confirmAddBoard(false);
}

void BoardWindowCommands::boardToolbarViewWantsToCopyBoard(BoardToolbar *)
{
    confirmAddBoard(true);
}

void BoardWindowCommands::boardToolbarViewWantsToFilter(BoardToolbar *)
{
    filterBoard();
}

void BoardWindowCommands::boardToolbarViewWantsToResize(BoardToolbar *)
{
    resizeBoard();
}

void BoardWindowCommands::boardToolbarViewWantsToAddSequenceOfType(BoardToolbar *,
                                                             const QString &sequenceTypeUUID)
{
    addSequenceOfType(sequenceTypeUUID);
}

void BoardWindowCommands::boardToolbarViewWantsToAddBoardLabelOfType(BoardToolbar *,
                                                               const QString &boardLabelTypeUUID)
{
    addBoardLabelOfType(boardLabelTypeUUID);
}

void BoardWindowCommands::boardToolbarViewWantsToAddScene(BoardToolbar *)
{
    addScene(SceneCommands::Middle);
}

// Adds a scene before or after the one in the scene window, or in the middle of what the user
// sees. It first collects what is visible, on the canvas and in the list, then lets SceneCommands
// place the card, and last scrolls to it and shows it.
void BoardWindowCommands::addScene(int mode)
{
    ProjectSession *session = m_host.hasProject() ? m_host.session() : nullptr;
    CurrentBoards *loaded = m_host.boards();
    // resignFocus() stands last because it acts on the window: it is called only when a scene
    // could be added at all. If it is unset or answers false, the command ends before anything has
    // changed.
    if (!session || !loaded || loaded->boards().empty() || !resignFocus || !resignFocus())
        return;
    SceneFullViewWindow *window = sceneWindow ? sceneWindow() : nullptr;
    QString nextTo;
    // Any number other than Before and After becomes Middle, which also makes the cast to
    // SceneCommands::Mode further down valid.
    if (mode != SceneCommands::Before && mode != SceneCommands::After) {
        mode = SceneCommands::Middle;
        if (window)
            window->close();            // the new card goes where the user looks instead
        window = nullptr;
    } else if (window && window->sceneView()) {
        // The scene that the window shows is the neighbour of the new one. Without a window nextTo
        // stays empty, and SceneCommands gets the mode alone.
        nextTo = window->sceneView()->boundUUID();
    }
    SceneCommands::View view;
    const qint64 fullView = m_host.thisStory()->sectionInFullView();
    view.boardVisible = fullView == 0 || fullView == 3;
    view.visible = visibleCanvasRect();
    view.titlesAt = [this](const QRectF &shown) { return titlesInView(shown); };
    if (CardListView *list = m_section.boardList(); list && list->model() && loaded->currentBoard()) {
        // The rows are addressed by the list's own row numbers: the number from rowAt() is used
        // directly as an index here.
        const std::vector<BoardListPlacement::Row> rows =
            BoardListPlacement::rowsOf(*loaded->currentBoard(), list->model()->rows());
        // A divider across the middle gives way to the card below it.
        const int atMiddle = list->rowAt(list->viewport()->height() / 2);
        // With no row at the middle the search starts at the end, and listMiddle stays unset. If
        // row 7 lies across the middle and is a divider, and row 8 is a card, the place of row 8
        // is taken.
        std::size_t middle = atMiddle >= 0 ? std::size_t(atMiddle) : rows.size();
        while (middle < rows.size() && rows[middle].isDivider())
            ++middle;
        if (middle < rows.size())
            view.listMiddle = rows[middle].place;
        // Searched from the back, so that a list ending in dividers still gives the place of its
        // last real row. If all rows are dividers, listEnd stays unset.
        const auto last = std::find_if(rows.rbegin(), rows.rend(),
                                       [](const auto &row) { return !row.isDivider(); });
        if (last != rows.rend())
            view.listEnd = last->place;
    }
    const SceneCommands::Added added = SceneCommands::addScene(
        *session, *m_host.thisStory(), *loaded, SceneCommands::Mode(mode), nextTo, view);
    // Both UUIDs are needed: without a card, or without an entity to show for it, neither the
    // scroll position nor the scene window changes.
    if (added.sceneCardUUID.isEmpty() || added.shownBoardEntityUUID.isEmpty())
        return;
    scrollTo(added.shownView);
    // The window is still set only for Before and After, and it moves on to the new scene. For
    // Middle it was closed above, so a full view opens instead if the result asks for it.
    if (window)
        window->showEntity(added.shownBoardEntityUUID);
    else if (added.openInSceneWindow && openSceneFullView)
        openSceneFullView(added.shownBoardEntityUUID);
}

void BoardWindowCommands::boardToolbarViewWantsToShowInfo(BoardToolbar *, const QString &identifier)
{
    m_host.infoButtonForIdentifier(identifier);
}

// Works from its arguments alone, so section and story may be null: the inputs then keep their
// defaults or count no boards. BoardMenuRules decides what each item shows, and this method only
// applies the result to the actions.
void BoardWindowCommands::configureMenus(MenuRegistry &menus, BoardsSection *section, Story *story,
                                   bool hasBeatSheet)
{
    CurrentBoards *boards = section ? section->boards() : nullptr;
    BoardMenuRules::Inputs inputs;
    inputs.hasStory = story != nullptr;
    if (story) {
        inputs.storyFileType = story->storyFileType();
        inputs.sectionInFullView = story->sectionInFullView();
    }
    inputs.hasBeatSheet = hasBeatSheet;
    inputs.loadedBoards = boards ? int(boards->boards().size()) : 0;
    // 0 stands for no current board, apart from the layouts 1 and 2.
    inputs.boardView = boards && boards->currentBoard() ? boards->currentBoard()->boardView() : 0;
    const BoardMenuRules::Items items = BoardMenuRules::configure(inputs);
    // An item for which the registry has no action is skipped, so the calls below need no test of
    // their own.
    const auto set = [&menus](MenuItem item, const std::function<void(QAction *)> &apply) {
        if (QAction *action = menus.action(item))
            apply(action);
    };
    for (MenuItem item : {MenuItem::mnuBoard, MenuItem::mnuVBStandardLayout, MenuItem::mnuVBListLayout})
        set(item, [&](QAction *action) { action->setVisible(items.boardMenuVisible); });
    set(MenuItem::mnuVBStandardLayout,
        [&](QAction *action) { action->setChecked(items.standardLayoutChecked); });
    set(MenuItem::mnuVBListLayout, [&](QAction *action) { action->setChecked(items.listLayoutChecked); });
    set(MenuItem::mnuSImport, [&](QAction *action) { action->setEnabled(items.importEnabled); });
    for (MenuItem item : {MenuItem::mnuBAddSequence, MenuItem::mnuSScene})
        set(item, [&](QAction *action) { action->setVisible(items.addSequenceVisible); });
    set(MenuItem::mnuBDeleteCurrentBoard,
        [&](QAction *action) { action->setEnabled(items.deleteBoardEnabled); });
    // An optional: when the rules leave it unset, the two tracking items keep the visibility they
    // have.
    if (items.trackingVisible) {
        for (MenuItem item : {MenuItem::mnuVBShowAllTracking, MenuItem::mnuVBHideAllTracking})
            set(item, [&](QAction *action) { action->setVisible(*items.trackingVisible); });
    }
    if (section && items.boardMenuVisible)
        menus.replaceSubmenu(MenuItem::mnuBViewBoard, section->boardsSubmenu());
    // The Board menu's types are the toolbar's, whose commands they ask for.
    if (BoardToolbar *toolbar = section ? section->toolbar() : nullptr) {
        menus.replaceSubmenu(MenuItem::mnuBAddSequence, toolbar->newSequenceTypesMenu());
        menus.replaceSubmenu(MenuItem::mnuBAddLabel, toolbar->newBoardLabelTypesMenu());
    }
}
