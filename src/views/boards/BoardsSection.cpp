#include "views/boards/BoardsSection.h"

#include "controls/BaseView.h"
#include "controls/Geometry.h"
#include "core/Story.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/annotations/EntityTracking.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/BoardEntityPayoff.h"
#include "records/board/BoardEntitySetup.h"
#include "records/board/BoardFilterEntity.h"
#include "records/board/BoardLabel.h"
#include "records/board/BoardSequence.h"
#include "records/board/BoardSequenceBoardSceneCard.h"
#include "records/project/StoryGroup.h"
#include "records/scenes/SceneCard.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "session/WindowEffects.h"
#include "viewmodels/boards/BoardCanvasGeometry.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "viewmodels/boards/BoardListItems.h"
#include "viewmodels/boards/BoardVisibility.h"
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

#include <QSet>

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

// The tables whose rows a loaded board shows or is laid out by. A card's
// pictures and attachments follow their object's events on the card itself.
const std::vector<int> &boardTables()
{
    static const std::vector<int> tables{
        Board::kTableNumber, BoardEntity::kTableNumber, BoardSequence::kTableNumber,
        BoardLabel::kTableNumber, BoardSequenceBoardSceneCard::kTableNumber,
        BoardEntitySetup::kTableNumber, BoardEntityPayoff::kTableNumber,
        BoardFilterEntity::kTableNumber, EntityTracking::kTableNumber, BeatSheet::kTableNumber,
        Beat::kTableNumber, BeatBoardSection::kTableNumber, Story::kTableNumber,
        StoryGroup::kTableNumber, SceneCard::kTableNumber, Character::kTableNumber,
        SceneLocation::kTableNumber, Thing::kTableNumber, Relationship::kTableNumber,
        Setup::kTableNumber, Payoff::kTableNumber};
    return tables;
}

bool onlyColumns(const RecordChangeRow &row, std::initializer_list<int> columns)
{
    return std::all_of(row.columns.begin(), row.columns.end(), [&columns](int column) {
        return std::find(columns.begin(), columns.end(), column) != columns.end();
    });
}

// Whether an update only moved, sized or flagged a card, sequence or label
// on its board, or renamed the board: the canvas or toolbar that made the
// change shows it already.
bool onlyPlaced(const RecordChangeRow &row)
{
    if (row.change != RecordChange::Updated)
        return false;
    if (row.table == BoardEntity::kTableNumber)
        return onlyColumns(row, {BoardEntity::PercentageLeftColumn, BoardEntity::PercentageTopColumn,
                                 BoardEntity::WidthColumn, BoardEntity::HeightColumn,
                                 BoardEntity::BeatBoardSectionUUIDColumn,
                                 BoardEntity::PageNumberColumn,
                                 BoardEntity::TrackingVisibleFlagColumn});
    if (row.table == BoardSequence::kTableNumber)
        return onlyColumns(row, {BoardSequence::PercentageLeftColumn,
                                 BoardSequence::PercentageTopColumn, BoardSequence::WidthColumn,
                                 BoardSequence::HeightColumn,
                                 BoardSequence::BeatBoardSectionUUIDColumn,
                                 BoardSequence::PageNumberColumn});
    // A board's new title is shown by the toolbar that took it.
    if (row.table == Board::kTableNumber)
        return onlyColumns(row, {Board::TitleColumn});
    if (row.table == BoardLabel::kTableNumber)
        return onlyColumns(row, {BoardLabel::PercentageLeftColumn, BoardLabel::PercentageTopColumn,
                                 BoardLabel::WidthColumn, BoardLabel::HeightColumn,
                                 BoardLabel::BeatBoardSectionUUIDColumn,
                                 BoardLabel::PageNumberColumn});
    return false;
}

bool isBoardObjectTable(int table)
{
    return table == BoardEntity::kTableNumber || table == BoardLabel::kTableNumber
           || table == BoardSequence::kTableNumber;
}

// The objects a board card stands for.
bool isCardObjectTable(int table)
{
    static const std::vector<int> objects{SceneCard::kTableNumber, Character::kTableNumber,
                                          SceneLocation::kTableNumber, Thing::kTableNumber,
                                          Relationship::kTableNumber, Setup::kTableNumber,
                                          Payoff::kTableNumber};
    return std::find(objects.begin(), objects.end(), table) != objects.end();
}

// Whether the row leaves what the loaded boards show as it is: a story's
// window settings, an object's own texts (its cards follow the object), or
// a placement that the canvas made itself or that an undo or redo tells the
// card of (it moves itself).
bool boardsKeep(const RecordChangeRow &row, RecordChanges::Source source)
{
    if (row.changesMembership())
        return false;
    if (row.table == Story::kTableNumber)
        return !row.touches(Story::StoryNumberColumn) && !row.touches(Story::SortOrderColumn)
               && !row.touches(Story::TitleColumn) && !row.touches(Story::StoryGroupUUIDColumn);
    if (isCardObjectTable(row.table) || row.table == Beat::kTableNumber)
        return true;
    // A label or board is told of nothing: it is drawn again with the boards.
    if (source == RecordChanges::Source::Replay)
        return row.table != BoardLabel::kTableNumber && row.table != Board::kTableNumber
               && onlyPlaced(row);
    return source == RecordChanges::Source::Edit && onlyPlaced(row);
}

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

void BoardsSection::observe(ProjectSession &session, WindowEffects &effects)
{
    // Every change of a row the boards show (an edit in any window, an undo
    // or redo, a partner's batch) loads them again at once, so that the
    // canvas shows the change when the commit returns. The cards and lists
    // shown until then are hidden and go once the event loop takes over.
    session.subscribe(this, boardTables(), [this](const MatchedChanges &changes) {
        if (!m_boards || std::all_of(changes.rows.begin(), changes.rows.end(),
                                     [&changes](const RecordChangeRow *row) {
                                         return boardsKeep(*row, changes.source);
                                     }))
            return;
        if (!addAppeared(changes) && !dropRemoved(changes))
            follow();
    });
    // The import's records are written without undo text: no rows tell of them.
    connect(&session, &ProjectSession::scriptImported, this, [this] { requestReload(); });
    Q_UNUSED(effects);
}

namespace {

// Whether an edit only added scenes, cards, labels or sequences, rows that
// the loaded boards take by themselves: every other row leaves the boards as
// they are, and no card, label or sequence was changed besides.
bool onlyAdded(const MatchedChanges &changes)
{
    if (changes.source != RecordChanges::Source::Edit)
        return false;
    bool any = false;
    for (const RecordChangeRow *row : changes.rows) {
        const bool boardObject = row->table == BoardEntity::kTableNumber
                                 || row->table == BoardLabel::kTableNumber
                                 || row->table == BoardSequence::kTableNumber;
        if (row->change == RecordChange::Inserted
            && (boardObject || row->table == SceneCard::kTableNumber)) {
            any = any || boardObject;
            continue;
        }
        if (boardObject || !boardsKeep(*row, changes.source))
            return false;
    }
    return any;
}

// Whether a change (of any source) only deleted cards, labels or sequences,
// and perhaps the objects they showed: every other row leaves the boards as
// they are, and no card, label or sequence was changed besides (an undone
// Add Scene Before deletes the new card and moves the shown one back).
bool onlyRemoved(const MatchedChanges &changes)
{
    bool any = false;
    for (const RecordChangeRow *row : changes.rows) {
        if (row->change == RecordChange::Deleted && isBoardObjectTable(row->table)) {
            any = true;
            continue;
        }
        if (isBoardObjectTable(row->table))
            return false;
        if (row->change == RecordChange::Deleted && isCardObjectTable(row->table))
            continue;
        if (!boardsKeep(*row, changes.source))
            return false;
    }
    return any;
}

// The loaded board of the UUID, when it holds its cards.
Board *boardHolding(CurrentBoards &boards, const QString &boardUUID)
{
    for (const std::shared_ptr<Board> &board : boards.boards()) {
        if (board->boardUUID() == boardUUID)
            return boards.holdsCardsOf(boardUUID) ? board.get() : nullptr;
    }
    return nullptr;
}

} // namespace

bool BoardsSection::addAppeared(const MatchedChanges &changes)
{
    Story *project = m_host.currentStory();
    Board *current = m_boards ? m_boards->currentBoard() : nullptr;
    if (!project || !current || !onlyAdded(changes))
        return false;
    // Read first, held until the boards hold them: a row that cannot be read,
    // or that no list would hold as a reload reads it, has the boards loaded
    // again instead.
    RecordList<BoardEntity> entities;
    RecordList<BoardLabel> labels;
    RecordList<BoardSequence> sequences;
    std::vector<std::pair<Board *, BoardObject>> added;
    for (const RecordChangeRow *row : changes.rows) {
        BoardObject object;
        if (row->table == BoardEntity::kTableNumber) {
            if (!records<BoardEntity>(*project).retainUUID(entities, row->key)
                || !entities.containsUUID(row->key))
                return false;
            object = entities.back();
        } else if (row->table == BoardLabel::kTableNumber) {
            if (!records<BoardLabel>(*project).retainUUID(labels, row->key)
                || !labels.containsUUID(row->key))
                return false;
            object = labels.back();
        } else if (row->table == BoardSequence::kTableNumber) {
            if (!records<BoardSequence>(*project).retainUUID(sequences, row->key)
                || !sequences.containsUUID(row->key))
                return false;
            object = sequences.back();
        } else {
            continue;
        }
        const QString boardUUID = std::visit([](const auto &pointer) { return pointer->boardUUID(); },
                                             object);
        // A board that has not read its cards reads this one when it does.
        if (Board *board = boardHolding(*m_boards, boardUUID))
            added.emplace_back(board, std::move(object));
    }
    // The lists hold what a reload would read: the new rows join them (once:
    // another window of the project may hold the same board).
    const auto join = [project](auto &list, const QString &uuid) {
        using Record = typename std::decay_t<decltype(list)>::value_type::element_type;
        return list.containsUUID(uuid) || records<Record>(*project).retainUUID(list, uuid);
    };
    for (const auto &[board, object] : added) {
        bool taken = true;
        if (const auto entity = BoardObjects::entity(object)) {
            if (entity->onBoardFlag() == 1)
                taken = join(board->boardEntities, entity->uuid());
            else if (entity->onBoardFlag() == 2)
                taken = join(board->blotboxEntities, entity->uuid());
        } else if (const auto label = BoardObjects::label(object)) {
            taken = join(board->boardLabels, label->uuid());
        } else if (const auto sequence = BoardObjects::sequence(object)) {
            if (sequence->onBoardFlag() == 1)
                taken = join(board->boardSequences, sequence->uuid());
            else if (sequence->onBoardFlag() == 2)
                taken = join(board->blotboxSequences, sequence->uuid());
        }
        if (!taken) {
            logLine("Error: %s", "a new card could not be read; the boards are read again");
            return false;
        }
    }
    // The canvas places the cards that it would have placed on a reload, on
    // top; the lists follow the rows themselves.
    if (!m_canvas)
        return true;
    const bool storyGroup = !isSingleStory();
    const bool withSequences = !storyGroup || project->storyFileType() == 4;
    for (const auto &[board, object] : added) {
        if (board != current)
            continue;
        bool shown = false;
        if (const auto entity = BoardObjects::entity(object))
            shown = entity->onBoardFlag() == 1
                    && BoardVisibility::showsObject(*project, *current, object, storyGroup);
        else if (BoardObjects::label(object))
            shown = BoardVisibility::showsLabel(*current);
        else if (const auto sequence = BoardObjects::sequence(object))
            shown = withSequences && sequence->onBoardFlag() == 1
                    && BoardVisibility::showsSequence(*current, *sequence);
        if (shown)
            m_canvas->addBoardObject(object,
                                     BoardCanvasLayout::storedPoint(*current, object, storyGroup));
    }
    m_canvas->pushBeatsToTheFront();
    return true;
}

bool BoardsSection::dropRemoved(const MatchedChanges &changes)
{
    if (!m_boards || !onlyRemoved(changes))
        return false;
    QSet<QString> gone;
    QSet<QString> goneObjects;
    for (const RecordChangeRow *row : changes.rows) {
        if (row->change != RecordChange::Deleted)
            continue;
        (isBoardObjectTable(row->table) ? gone : goneObjects).insert(row->key);
    }
    // A card that stays and shows a deleted object, or hangs from a card that
    // goes, needs the boards read again.
    const auto staysStale = [&](const std::shared_ptr<BoardEntity> &entity) {
        return !gone.contains(entity->uuid())
               && (goneObjects.contains(entity->entityUUID())
                   || gone.contains(entity->sceneCardBoardEntityUUID()));
    };
    for (const std::shared_ptr<Board> &board : m_boards->boards()) {
        if (std::any_of(board->boardEntities.begin(), board->boardEntities.end(), staysStale)
            || std::any_of(board->blotboxEntities.begin(), board->blotboxEntities.end(), staysStale))
            return false;
    }
    const auto isGone = [&gone](const auto &record) { return gone.contains(record->uuid()); };
    for (const std::shared_ptr<Board> &board : m_boards->boards()) {
        board->boardEntities.releaseIf(isGone);
        board->blotboxEntities.releaseIf(isGone);
        board->boardLabels.releaseIf(isGone);
        board->boardSequences.releaseIf(isGone);
        board->blotboxSequences.releaseIf(isGone);
    }
    // The canvas drops their cards; the lists follow the rows themselves.
    if (m_canvas) {
        for (const RecordChangeRow *row : changes.rows) {
            if (row->table == BoardEntity::kTableNumber)
                m_canvas->removeBoardEntity(row->key);
            else if (row->table == BoardLabel::kTableNumber)
                m_canvas->removeBoardLabel(row->key);
            else if (row->table == BoardSequence::kTableNumber)
                m_canvas->removeBoardSequence(row->key);
        }
    }
    return true;
}

void BoardsSection::configure(QWidget *boardPane, QWidget *holdingArea, BoardTheme theme)
{
    m_boardPane = boardPane;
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
        if (m_boardList)
            BaseView::setFrame(m_boardList, boardFrame());
        return;
    }
    m_scrollArea = new QScrollArea(m_boardPane);
    m_scrollArea->setObjectName(QStringLiteral("scrBoard"));
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(false);
    BaseView::setFrame(m_scrollArea, boardFrame());
    BaseView::setAutoresizingMask(m_scrollArea, Geometry::WidthSizable | Geometry::HeightSizable);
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

QRectF BoardsSection::boardFrame() const
{
    const qreal top = m_toolbar ? BoardToolbar::kHeight : 0;
    return QRectF(0, top, m_boardPane->width(), std::max<qreal>(0, m_boardPane->height() - top));
}

bool BoardsSection::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && m_scrollArea && watched == m_scrollArea->viewport())
        placeBeatStrip();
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
    const auto &boards = m_boards->boards();
    const auto chosen = std::find_if(boards.begin(), boards.end(), [&](const auto &board) {
        return board->boardUUID() == boardUUID;
    });
    if (chosen == boards.end() || (*chosen)->activeBoardFlag() == 1)
        return true;
    {
        UndoableEdit edit(*session, localizedString(QStringLiteral("CHANGEDBOARDS")));
        if (!edit.isActive())
            return false;
        for (const auto &board : boards) {
            board->setActiveBoardFlag(board->boardUUID() == boardUUID ? 1 : 0);
            if (!board->save(edit.context()))
                return false;
        }
        // The boards load again as the edit commits.
        if (!edit.commit())
            return false;
    }
    return true;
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
    if (!m_canvas || !card || !card->boardEntity() || !session)
        return;
    // Held here: the boards may load again while the edit commits.
    const std::shared_ptr<BoardEntity> held = card->boardEntity();
    BoardEntity &entity = *held;
    const bool show = entity.trackingVisibleFlag() != 1;
    const bool shown = m_canvas->setTrackingShown(card, show);
    // A card with nothing to show says so, and its flag stays 0.
    const qint64 flag = show && shown ? 1 : 0;
    if (flag != entity.trackingVisibleFlag()) {
        UndoableEdit edit(*session, localizedString(QStringLiteral("SHOWHIDETRACKING")));
        entity.setTrackingVisibleFlag(flag);
        if (!edit.isActive() || !entity.save(edit.context()) || !edit.commit())
            logLine("Error: %s", "the tracking flag could not be stored");
    }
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
    UndoableEdit edit(*session, localizedString(QStringLiteral("SHOWHIDETRACKING")));
    if (!edit.isActive())
        return;
    for (const auto &entity : board->boardEntities) {
        if (entity->entityType() < 1 || entity->entityType() > 6)
            continue;
        entity->setTrackingVisibleFlag(show ? 1 : 0);
        if (!entity->save(edit.context()))
            return;
    }
    if (!edit.commit())
        return;
    if (m_canvas)
        m_canvas->showTrackingOfAllCards(show);
}
