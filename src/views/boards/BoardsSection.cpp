#include "views/boards/BoardsSection.h"

#include "controls/BaseView.h"
#include "controls/Geometry.h"
#include "core/Story.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardLabel.h"
#include "records/board/BoardSequence.h"
#include "session/ProjectSession.h"
#include "viewmodels/boards/BoardCanvasGeometry.h"
#include "viewmodels/boards/BoardCommands.h"
#include "viewmodels/boards/BoardsFollower.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "viewmodels/boards/BoardListItems.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/boards/BeatStrip.h"
#include "views/boards/BoardCardFactory.h"
#include "views/boards/BoardToolbar.h"
#include "views/boards/BoardViewController.h"
#include "views/cardlists/PlainCardRow.h"
#include "views/boards/ScriptCommands.h"
#include "views/cards/TrackingItems.h"
#include "views/common/SectionHost.h"

#include <QAction>
#include <QMenu>
#include <QScrollArea>
#include <QEvent>
#include <QFontDatabase>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// What a card on its own tells when it has nothing to show, by the kind of
// its board entity.
QString nothingTrackedKey(qint64 entityType)
{
    switch (entityType) {
    case 1:
        return QStringLiteral("NOTHINGTRACKEDCHARACTER");
    case 2:
        return QStringLiteral("NOTHINGTRACKEDLOCATION");
    case 3:
        return QStringLiteral("NOTHINGTRACKEDTHING");
    case 4:
        return QStringLiteral("NOTHINGTRACKEDRELATIONSHIP");
    case 5:
        return QStringLiteral("NOTHINGTRACKEDSETUP");
    default:
        return QStringLiteral("NOTHINGTRACKEDPAYOFF");
    }
}

} // namespace

BoardsSection::BoardsSection(SectionHost &host)
    : m_host(host), m_scriptCommands(std::make_unique<ScriptCommands>(host, *this))
{
    const MenuAnswers::Validate onCanvas = [this] { return m_canvas != nullptr; };
    m_menuAnswers.add(MenuItem::mnuVBShowAllTracking, onCanvas,
                      [this](QAction *) { setTrackingOfAllCards(true); });
    m_menuAnswers.add(MenuItem::mnuVBHideAllTracking, onCanvas,
                      [this](QAction *) { setTrackingOfAllCards(false); });
    m_menuAnswers.add(
        MenuItem::mnuBZoom, [this] { return m_boards && m_boards->currentBoard(); },
        [this](QAction *) {
            if (m_boards && m_boards->currentBoard())
                emit boardZoomWanted(m_boards->currentBoard());
        });
    m_host.addMenuSection(nullptr, &m_menuAnswers);
}

BoardsSection::~BoardsSection()
{
    m_host.removeMenuSection(&m_menuAnswers);
    // An import being read is dropped before the boards it writes to.
    m_scriptCommands.reset();
    removeCanvas();
}

namespace {

// Holds the boards of a reload that were shown until then, for as long as
// the widgets made for them live: a card whose handler is still running
// when its board reloads keeps a board to read.
class RetiredBoards final : public QObject
{
public:
    RetiredBoards(std::vector<std::shared_ptr<Board>> boards, QObject *parent)
        : QObject(parent), m_boards(std::move(boards))
    {
    }

private:
    std::vector<std::shared_ptr<Board>> m_boards;
};

} // namespace

void BoardsSection::observe(ProjectSession &session)
{
    // Every change of a row the boards show (an edit in any window, an undo
    // or redo, a partner's batch) is read by the follower, which tells what
    // to show at once, so that the canvas shows the change when the commit
    // returns. The cards and lists shown until a reload are hidden and go
    // once the event loop takes over.
    BoardsFollower::Window window;
    window.project = [this] { return m_host.currentStory(); };
    window.boards = [this] { return m_boards.get(); };
    window.storyGroup = [this] { return !isSingleStory(); };
    window.titlesShown = [this] { return !m_toolbar || m_toolbar->showsTitlesAsStored(); };
    m_follower = std::make_unique<BoardsFollower>(
        session, std::move(window), [this](const BoardsFollower::Told &told) { show(told); },
        nullptr);
}

void BoardsSection::show(const BoardsFollower::Told &told)
{
    if (told.step == BoardsFollower::Told::Step::Reload) {
        follow();
        return;
    }
    // The loaded boards took the change; the lists follow the rows themselves.
    if (!m_canvas)
        return;
    for (const auto &removed : told.removed)
        m_canvas->removeBoardObject(removed.second);
    for (const auto &[object, point] : told.placed)
        m_canvas->addBoardObject(object, point);
    if (told.removed.empty())
        m_canvas->pushBeatsToTheFront();
}

void BoardsSection::configure(QWidget *boardPane, QWidget *holdingArea, BoardTheme theme)
{
    m_boardPane = boardPane;
    if (m_boardPane)
        m_boardPane->installEventFilter(this);
    m_holdingArea = holdingArea;
    m_theme = std::move(theme);
}

bool BoardsSection::isSingleStory() const
{
    return !m_host.thisStory() || m_host.thisStory()->storyFileType() == 1;
}

bool BoardsSection::mayShow() const
{
    const Story *shown = m_host.thisStory();
    return m_boardPane && shown
           && (shown->sectionInFullView() == 0 || shown->sectionInFullView() == 3);
}

void BoardsSection::reload()
{
    Story *project = m_host.currentStory();
    Story *shown = m_host.thisStory();
    if (!project || !shown)
        return;
    storeScrollPosition();
    // The widgets shown until now may be on the stack: they keep the boards
    // they show until they go.
    std::vector<std::shared_ptr<Board>> retired;
    if (m_boards)
        retired.assign(m_boards->boards().records().begin(), m_boards->boards().records().end());
    for (QObject *widget : std::initializer_list<QObject *>{m_scrollArea, m_boardList, m_holdingList}) {
        if (widget && !retired.empty())
            new RetiredBoards(retired, widget);
    }
    removeCanvas();
    if (!m_boards)
        m_boards = std::make_unique<CurrentBoards>(*project, *shown);
    if (!m_boards->reload(m_host.currentBeatSheetUUID()))
        logLine("Error: %s", "the boards could not be read");
    showCurrentBoard();
    emit boardsShown();
}

void BoardsSection::follow()
{
    // The board shown keeps its scroll place, in memory: following the file
    // writes nothing to it.
    const std::optional<QPoint> place =
        m_scrollArea ? std::optional<QPoint>(QPoint(m_scrollArea->horizontalScrollBar()->value(),
                                                    m_scrollArea->verticalScrollBar()->value()))
                     : std::nullopt;
    const QString shown = currentBoardUUID();
    m_following = true;
    reload();
    m_following = false;
    if (!place || !m_scrollArea || currentBoardUUID() != shown)
        return;
    m_scrollArea->horizontalScrollBar()->setValue(place->x());
    m_scrollArea->verticalScrollBar()->setValue(place->y());
}

void BoardsSection::requestReload()
{
    if (m_reloadQueued)
        return;
    m_reloadQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        m_reloadQueued = false;
        if (m_boards)
            reload();
    }, Qt::QueuedConnection);
}

void BoardsSection::removeControls()
{
    storeScrollPosition();
    removeCanvas();
    m_boards.reset();
}

namespace {

// The factories of a board's lists: the dividers and the board's cards.
class BoardListFactories final : public QObject
{
public:
    PlainCardFactory dividers;
    BoardCardFactory cards{dividers};
};

} // namespace

CardListView *BoardsSection::makeList(QWidget *pane, Board &board, int displayType,
                                      const QString &name)
{
    ProjectSession *session = m_host.session();
    Story *shown = m_host.thisStory();
    if (!session || !shown || !pane)
        return nullptr;
    auto *factories = new BoardListFactories;
    factories->cards.setBoard(&board);
    factories->cards.setMessageShown([this](const QString &title, const QString &message) {
        m_host.showMessage(title, message);
    });
    // A card's edit button and a double click on a row open what the canvas
    // opens for the card.
    factories->cards.setEditWanted([this](CardViewController::Target target, const QString &uuid) {
        emit editWanted(target, uuid, false);
    });
    auto *list = new CardListView(factories->cards, pane);
    connect(list, &CardListView::activated, this, [this](const CardListActivation &activation) {
        using T = CardViewController::Target;
        if (activation.action != CardListActivation::Action::OpenBoardObject)
            return;
        if (activation.recordClass == QLatin1String("BoardEntity"))
            emit editWanted(T::BoardEntity, activation.uuid, false);
        else if (activation.recordClass == QLatin1String("BoardLabel"))
            emit editWanted(T::BoardLabel, activation.uuid, false);
        else if (activation.recordClass == QLatin1String("BoardSequence"))
            emit editWanted(T::BoardSequence, activation.uuid, false);
    });
    factories->setParent(list);
    list->setObjectName(name);
    BaseView::setFrame(list, QRectF(QPointF(0, 0), QSizeF(pane->width(), pane->height())));
    BaseView::setAutoresizingMask(list, Geometry::WidthSizable | Geometry::HeightSizable);
    // The model goes with the list, after the list has given its rows back.
    auto *model = new CardListModel(*session, *shown, list);
    model->setBeatSheetUUID(m_host.currentBeatSheetUUID());
    model->setBoard(&board, !isSingleStory());
    // The board as a list is bound to its board: its rows take drops.
    if (displayType != BoardListItems::kHoldingArea)
        model->setEntity(0, board.boardUUID());
    list->setModel(model);
    model->setDisplayType(displayType);
    list->show();
    return list;
}

void BoardsSection::dropList(QPointer<CardListView> &list)
{
    if (!list)
        return;
    // Cleared before it goes, so that it lets its rows go first.
    if (list->model())
        list->model()->setDisplayType(-1);
    list->hide();
    list->deleteLater();
    list = nullptr;
}

void BoardsSection::showCurrentBoard()
{
    Board *board = m_boards ? m_boards->currentBoard() : nullptr;
    if (!board || !mayShow())
        return;
    const Story &shown = *m_host.thisStory();
    if (shown.sectionInFullView() == 0 && shown.blotboxSectionShowing() == 1)
        m_holdingList = makeList(m_holdingArea, *board, BoardListItems::kHoldingArea,
                                 QStringLiteral("blotboxList"));
    showToolbar(*board);
    if (board->boardView() == 2) {
        m_boardList = makeList(m_boardPane, *board,
                               isSingleStory() ? BoardListItems::kSingleStoryBoard
                                               : BoardListItems::kStoryGroupBoard,
                               QStringLiteral("boardList"));
        if (m_boardList) {
            BaseView::setFrame(m_boardList, boardFrame());
            BaseView::setAutoresizingMask(m_boardList, Geometry::NotSizable);   // eventFilter
        }
        return;
    }
    m_scrollArea = new QScrollArea(m_boardPane);
    m_scrollArea->setObjectName(QStringLiteral("scrBoard"));
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(false);
    // Under the toolbar, to the pane's foot at every size of the pane
    // (eventFilter): an autoresized frame made while the pane had no room
    // for it would reach past the foot and cut the strip there.
    BaseView::setFrame(m_scrollArea, boardFrame());
    m_scrollArea->viewport()->installEventFilter(this);

    // The board grows to fill the view, in the dimension it is short in only.
    const QSize visible = m_scrollArea->size();
    const BoardCanvasGeometry::BoardSize grown = BoardCanvasGeometry::grownToView(
        board->boardWidth(), board->boardHeight(), board->layoutZoom(), visible.width(),
        visible.height());
    board->setBoardWidth(grown.width);
    board->setBoardHeight(grown.height);
    if (isSingleStory())
        board->calculateLayoutForBeatSheet(qsizetype(board->acts.size()));
    else
        board->calculateLayoutForSeries();

    CardRowContext context;
    context.project = m_host.currentStory();
    context.shownStory = m_host.thisStory();
    context.session = m_host.session();
    context.zoom = board->layoutZoom();
    m_canvas = new BoardViewController(context, m_theme, nullptr);
    m_canvas->setHoldingArea(m_holdingArea);
    connect(m_canvas, &BoardViewController::trackingToggled, this,
            [this](CardViewController *card) { toggleTracking(card); });
    connect(m_canvas, &BoardViewController::placedFromHoldingArea, this,
            [this](const QString &recordClass, const QString &uuid) {
                if (m_holdingList && m_holdingList->model())
                    m_holdingList->model()->removeObject(recordClass, uuid);
            });
    connect(m_canvas, &BoardViewController::editWanted, this,
            [this](CardViewController::Target target, const QString &uuid, const QString &) {
                emit editWanted(target, uuid, false);
            });
    connect(m_canvas, &BoardViewController::newCardEditWanted, this, [this](const QString &uuid) {
        emit editWanted(CardViewController::Target::BoardEntity, uuid, true);
    });
    connect(m_canvas, &BoardViewController::messageWanted, this,
            [this](const QString &title, const QString &message) {
                m_host.showMessage(title, message);
            });
    // The cards are made once the scroll place is back: those in view there.
    m_canvas->holdCardMaking(true);
    m_canvas->setCurrentBoard(board, !isSingleStory(), m_host.currentStory()->storyFileType() == 4);
    m_scrollArea->setWidget(m_canvas->view());
    m_scrollArea->show();
    // The stored fractions are of the unzoomed size, as they were stored.
    m_scrollArea->horizontalScrollBar()->setValue(
        int(std::lround(double(board->boardWidth()) * board->lastHorizontalScrollPercentage())));
    m_scrollArea->verticalScrollBar()->setValue(
        int(std::lround(double(board->boardHeight()) * board->lastVerticalScrollPercentage())));
    m_canvas->holdCardMaking(false);
    m_beatStrip = new BeatStrip(m_canvas->view());
    m_beatStrip->setBoard(board, !isSingleStory(), shown.zoomPercentage());
    {
        // The band titles in view follow the canvas's look.
        std::vector<BeatStrip::BandTitle> titles;
        for (const BoardCanvasLayout::BandLabel &label : m_canvas->frame().bandLabels)
            titles.push_back({label.frame, label.text});
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPointSizeF(std::max<qreal>(
            BoardCanvasGeometry::kBandLabelFontSize * m_canvas->frame().canvas.zoom, 1));
        font.setBold(true);
        m_beatStrip->setBandTitles(std::move(titles), font,
                                   m_theme.colourOf(QStringLiteral("QMKActFillColor")),
                                   m_theme.colourOf(QStringLiteral("QMKActTextColor")));
    }
    // The titles in view keep clear of the cards, placed again as cards come and go.
    m_beatStrip->setCardFrames([canvas = QPointer<BoardViewController>(m_canvas)](const QRectF &area) {
        return canvas ? canvas->cardFramesMeeting(area) : std::vector<QRectF>();
    });
    connect(m_canvas, &BoardViewController::cardsChanged, m_beatStrip, [this] { placeBeatStrip(); });
    for (QScrollBar *bar : {m_scrollArea->horizontalScrollBar(), m_scrollArea->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, m_beatStrip, [this] { placeBeatStrip(); });
    placeBeatStrip();
}

void BoardsSection::showToolbar(Board &board)
{
    ProjectSession *session = m_host.session();
    if (!session)
        return;
    m_toolbar = new BoardToolbar(*session, *m_host.thisStory(), m_theme, m_boardPane);
    m_toolbar->setDelegate(m_toolbarDelegate);
    m_toolbar->setBoardsOf(board.entityUUID());
    BaseView::setFrame(m_toolbar->view(), QRectF(0, 0, m_boardPane->width(), BoardToolbar::kHeight));
    BaseView::setAutoresizingMask(m_toolbar->view(), Geometry::WidthSizable);
    m_toolbar->view()->show();
}

BoardToolbar *BoardsSection::toolbar() const
{
    return m_toolbar;
}

BeatStrip *BoardsSection::beatStrip() const
{
    return m_beatStrip;
}

BoardViewCentre::Titles BoardsSection::frameTitles() const
{
    if (!m_canvas)
        return {};
    BoardViewCentre::Titles titles;
    titles.kept = BoardCanvasLayout::bandLabelFrames(m_canvas->frame());
    titles.aboveCards = BoardCanvasLayout::columnLabelFrames(m_canvas->frame());
    return titles;
}

QRectF BoardsSection::visibleCanvasRect() const
{
    if (!m_scrollArea || !m_canvas)
        return QRectF();
    const QWidget *viewport = m_scrollArea->viewport();
    return QRectF(m_scrollArea->horizontalScrollBar()->value(),
                  m_scrollArea->verticalScrollBar()->value(), viewport->width(), viewport->height());
}

BoardViewCentre::Titles BoardsSection::titlesInView(const QRectF &visible)
{
    if (!m_canvas)
        return {};
    BoardViewCentre::Titles titles = frameTitles();
    if (m_beatStrip) {
        m_beatStrip->placeForVisibleRect(visible);
        for (const QRectF &shown : m_beatStrip->shownFrames())
            titles.kept.push_back(shown);
        placeBeatStrip();
    }
    return titles;
}

QRectF BoardsSection::boardFrame() const
{
    const qreal top = m_toolbar ? BoardToolbar::kHeight : 0;
    return QRectF(0, top, m_boardPane->width(), std::max<qreal>(0, m_boardPane->height() - top));
}

bool BoardsSection::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && m_scrollArea && watched == m_scrollArea->viewport())
        placeBeatStrip();
    if (event->type() == QEvent::Resize && watched == m_boardPane) {
        for (QWidget *board : {static_cast<QWidget *>(m_scrollArea), static_cast<QWidget *>(m_boardList)}) {
            if (board)
                BaseView::setFrame(board, boardFrame());
        }
    }
    return QObject::eventFilter(watched, event);
}

void BoardsSection::placeBeatStrip()
{
    if (!m_beatStrip || !m_scrollArea)
        return;
    const QWidget *viewport = m_scrollArea->viewport();
    m_beatStrip->placeForVisibleRect(QRectF(m_scrollArea->horizontalScrollBar()->value(),
                                            m_scrollArea->verticalScrollBar()->value(),
                                            viewport->width(), viewport->height()));
}

void BoardsSection::storeScrollPosition()
{
    Board *board = m_boards ? m_boards->currentBoard() : nullptr;
    if (!board || m_following)
        return;
    // A board shown as a list keeps the canvas's place for its next showing.
    if (!m_scrollArea)
        return;
    double x = 0;
    double y = 0;
    if (board->boardWidth() > 0 && board->boardHeight() > 0) {
        x = double(m_scrollArea->horizontalScrollBar()->value()) / double(board->boardWidth());
        y = double(m_scrollArea->verticalScrollBar()->value()) / double(board->boardHeight());
    }
    board->setLastHorizontalScrollPercentage(x);
    board->setLastVerticalScrollPercentage(y);
    // A view setting: written without undo and without a sharing record.
    ChangeContext none;
    if (!board->save(none))
        logLine("Error: %s", "the board's scroll place could not be stored");
}

void BoardsSection::removeCanvas()
{
    dropList(m_boardList);
    dropList(m_holdingList);
    if (m_toolbar) {
        m_toolbar->cleanHouse();
        m_toolbar->view()->hide();
        m_toolbar->view()->deleteLater();     // the toolbar goes with its view
    }
    m_toolbar = nullptr;
    m_beatStrip = nullptr;                      // goes with the canvas
    if (m_canvas)
        m_canvas->cleanHouse();
    if (m_scrollArea) {
        m_scrollArea->hide();
        m_scrollArea->deleteLater();     // the canvas goes with it
    }
    m_scrollArea = nullptr;
    m_canvas = nullptr;
}

QString BoardsSection::currentBoardUUID() const
{
    return m_boards && m_boards->currentBoard() ? m_boards->currentBoard()->boardUUID() : QString();
}

QStringList BoardsSection::loadedBoardUUIDs() const
{
    QStringList uuids;
    if (m_boards) {
        for (const auto &board : m_boards->boards())
            uuids << board->boardUUID();
    }
    return uuids;
}

bool BoardsSection::changeActiveBoard(const QString &boardUUID)
{
    ProjectSession *session = m_host.session();
    if (!m_boards || !session)
        return false;
    // The boards load again as the step commits.
    return BoardCommands::makeActive(*session, *m_boards, boardUUID);
}

std::unique_ptr<QMenu> BoardsSection::boardsSubmenu()
{
    auto menu = std::make_unique<QMenu>();
    if (!m_boards)
        return menu;
    std::vector<std::shared_ptr<Board>> sorted(m_boards->boards().records().begin(),
                                               m_boards->boards().records().end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
        return a->sortBoardsByActiveTitle(*b) < 0;
    });
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i]->activeBoardFlag() == 1)
            continue;
        QAction *item = menu->addAction(sorted[i]->title());
        item->setData(int(i));
        const QString uuid = sorted[i]->boardUUID();
        connect(item, &QAction::triggered, this, [this, uuid] { changeActiveBoard(uuid); });
    }
    return menu;
}

void BoardsSection::toggleTracking(CardViewController *card)
{
    ProjectSession *session = m_host.session();
    // A read-only project's cards keep the tracking its file shows.
    if (!m_canvas || !card || !card->boardEntity() || !session
        || session->project().fileIsReadOnly())
        return;
    // Held here: the boards may load again while the edit commits.
    const std::shared_ptr<BoardEntity> held = card->boardEntity();
    BoardEntity &entity = *held;
    const bool show = entity.trackingVisibleFlag() != 1;
    const bool shown = m_canvas->setTrackingShown(card, show);
    // A card with nothing to show says so, and its flag stays 0.
    const qint64 flag = show && shown ? 1 : 0;
    if (!BoardCommands::setTrackingFlag(*session, entity, flag))
        logLine("Error: %s", "the tracking flag could not be stored");
    if (show && !shown)
        m_host.showMessage(QStringLiteral("Show Tracking"),
                           QStringLiteral("%1\n\n%2").arg(
                               localizedString(nothingTrackedKey(entity.entityType())),
                               localizedString(QStringLiteral("TRACKINGINSTRUCTIONS"))));
}

void BoardsSection::setTrackingOfAllCards(bool show)
{
    ProjectSession *session = m_host.session();
    Board *board = m_boards ? m_boards->currentBoard() : nullptr;
    if (!board || !session)
        return;
    // Every non-scene card of the board takes the flag, also those the
    // filter keeps off the canvas; the cards on it show or hide their items.
    // The cards on the canvas show or hide their items as the flags are set.
    const QPointer<BoardViewController> canvas = m_canvas;
    BoardCommands::setTrackingOfAllCards(*session, *board, show, [canvas, show] {
        if (canvas)
            canvas->showTrackingOfAllCards(show);
    });
}
