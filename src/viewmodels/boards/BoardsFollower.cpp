/*
 * Turns a set of changed rows into one answer for the boards a window has loaded: nothing to do,
 * taken in place, or read again. follow() first asks boardsKeep about the rows, then tries
 * takeAdded for pure additions and dropRemoved for pure deletions, and falls back to a reload.
 * Taking a change in place edits the lists held by CurrentBoards and also names what the canvas
 * must add or remove. The constructor ties follow() to the session's changes, while snapshot and
 * buildOn give the held boards as text and load the same boards afresh, so that the two can be
 * compared.
 */
#include "viewmodels/boards/BoardsFollower.h"

#include "core/Story.h"
#include "platform/LogSink.h"
#include "records/annotations/EntityTracking.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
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
#include "viewmodels/boards/BoardCanvasLayout.h"
#include "viewmodels/boards/BoardVisibility.h"
#include "viewmodels/boards/CurrentBoards.h"

#include <QSet>

#include <algorithm>

namespace {

// One column outside the list is enough for false: a row that changed its left edge and its title
// fails against a list of left and top. A row with no columns passes.
bool onlyColumns(const RecordChangeRow &row, std::initializer_list<int> columns)
{
    return std::all_of(row.columns.begin(), row.columns.end(), [&columns](int column) {
        return std::find(columns.begin(), columns.end(), column) != columns.end();
    });
}

// Whether an update only moved, sized or flagged a card, sequence or label
// on its board: the canvas makes the card again where its row puts it, unless
// it shows it there already.
bool onlyPlaced(const RecordChangeRow &row)
{
    // Only an update can be a mere placement; an inserted or deleted card changes what the boards'
    // lists hold.
    if (row.change != RecordChange::Updated)
        return false;
    // The on-board flag is not in this list, because changing it moves a card between
    // boardEntities and blotboxEntities, which placing the card again would not do.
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
    if (row.table == BoardLabel::kTableNumber)
        return onlyColumns(row, {BoardLabel::PercentageLeftColumn, BoardLabel::PercentageTopColumn,
                                 BoardLabel::WidthColumn, BoardLabel::HeightColumn,
                                 BoardLabel::BeatBoardSectionUUIDColumn,
                                 BoardLabel::PageNumberColumn});
    return false;
}

// These are the tables whose rows stand in the loaded boards' own lists. Link tables such as
// BoardEntitySetup are not among them, so a change to one of those ends in a reload.
bool isBoardObjectTable(int table)
{
    return table == BoardEntity::kTableNumber || table == BoardLabel::kTableNumber
           || table == BoardSequence::kTableNumber;
}

// The objects a board card stands for.
bool isCardObjectTable(int table)
{
    // Besides sorting updates in boardsKeep, this list settles which deleted objects onlyRemoved
    // lets through beside their cards.
    static const std::vector<int> objects{SceneCard::kTableNumber, Character::kTableNumber,
                                          SceneLocation::kTableNumber, Thing::kTableNumber,
                                          Relationship::kTableNumber, Setup::kTableNumber,
                                          Payoff::kTableNumber};
    return std::find(objects.begin(), objects.end(), table) != objects.end();
}

// Whether the row leaves what the loaded boards show as it is: a story's
// window settings, an object's own texts (its cards follow the object), a
// placement (the canvas follows the card's row), or a board's title that the
// window shows as stored already.
bool boardsKeep(const RecordChangeRow &row, const std::function<bool()> &titlesShown)
{
    // This must come before the table tests, since a card object's row is otherwise kept whatever
    // it changed.
    if (row.changesMembership())
        return false;
    // Touching any one of these four columns is enough to have the boards read again; an update of
    // other story columns leaves them alone.
    if (row.table == Story::kTableNumber)
        return !row.touches(Story::StoryNumberColumn) && !row.touches(Story::SortOrderColumn)
               && !row.touches(Story::TitleColumn) && !row.touches(Story::StoryGroupUUIDColumn);
    if (isCardObjectTable(row.table) || row.table == Beat::kTableNumber)
        return true;
    // titlesShown is asked only when the title is all that changed, and a caller that passes no
    // function is taken to show the stored title.
    if (row.table == Board::kTableNumber)
        return row.change == RecordChange::Updated && onlyColumns(row, {Board::TitleColumn})
               && (!titlesShown || titlesShown());
    return onlyPlaced(row);
}

// Whether a change only added scenes, cards, labels or sequences, rows that
// the loaded boards take by themselves: every other row leaves the boards as
// they are, and no card, label or sequence was changed besides.
bool onlyAdded(const MatchedChanges &changes, const std::function<bool()> &titlesShown)
{
    // Stays false when the rows bring new scenes but no card, label or sequence, so such a change
    // is not treated as an addition to the boards.
    bool any = false;
    for (const RecordChangeRow *row : changes.rows) {
        const bool boardObject = isBoardObjectTable(row->table);
        if (row->change == RecordChange::Inserted
            && (boardObject || row->table == SceneCard::kTableNumber)) {
            any = any || boardObject;
            continue;
        }
        // A changed card, label or sequence is refused here even when it was only moved, although
        // boardsKeep alone would accept it: takeAdded tells the canvas about new objects only.
        if (boardObject || !boardsKeep(*row, titlesShown))
            return false;
    }
    return any;
}

// Whether a change only deleted cards, labels or sequences, and perhaps the
// objects they showed: every other row leaves the boards as they are, and no
// card, label or sequence was changed besides (an undone Add Scene Before
// deletes the new card and moves the shown one back).
bool onlyRemoved(const MatchedChanges &changes, const std::function<bool()> &titlesShown)
{
    bool any = false;
    for (const RecordChangeRow *row : changes.rows) {
        if (row->change == RecordChange::Deleted && isBoardObjectTable(row->table)) {
            any = true;
            continue;
        }
        // Deleted board objects were dealt with above, so this one was inserted or updated, and
        // dropRemoved could not bring it up to date.
        if (isBoardObjectTable(row->table))
            return false;
        // Letting the deleted object through is only half the test: dropRemoved still looks for a
        // remaining card that shows it.
        if (row->change == RecordChange::Deleted && isCardObjectTable(row->table))
            continue;
        if (!boardsKeep(*row, titlesShown))
            return false;
    }
    return any;
}

// The loaded board of the UUID, when it holds its cards.
Board *boardHolding(CurrentBoards &boards, const QString &boardUUID)
{
    // A board that is not loaded and one whose cards have not been read both give nullptr, and
    // takeAdded skips the new row in either case. The raw pointer is good only while boards keeps
    // its shared pointer to the board.
    for (const std::shared_ptr<Board> &board : boards.boards()) {
        if (board->boardUUID() == boardUUID)
            return boards.holdsCardsOf(boardUUID) ? board.get() : nullptr;
    }
    return nullptr;
}

using Told = BoardsFollower::Told;

// The new cards, labels and sequences join the lists of the loaded boards
// that hold their cards, as a reload would read them; the ones the current
// board shows are placed. Nothing when a row cannot be read or no list would
// hold it as a reload reads it: the boards are read again instead.
std::optional<Told> takeAdded(const MatchedChanges &changes, Story &project, CurrentBoards &boards,
                              bool storyGroup)
{
    // Without a current board there is no canvas to place anything on, so the change is left to a
    // reload.
    Board *current = boards.currentBoard();
    if (!current)
        return std::nullopt;
    // Read first, held until the boards hold them.
    RecordList<BoardEntity> entities;
    RecordList<BoardLabel> labels;
    RecordList<BoardSequence> sequences;
    // Filled completely before any board's list is touched, so a row that cannot be read gives up
    // with the boards as they were.
    std::vector<std::pair<Board *, BoardObject>> added;
    for (const RecordChangeRow *row : changes.rows) {
        BoardObject object;
        if (row->table == BoardEntity::kTableNumber) {
            // A failed read and a read that leaves the row out of the list both give up here.
            // back() then relies on the row just read standing last.
            if (!records<BoardEntity>(project).retainUUID(entities, row->key)
                || !entities.containsUUID(row->key))
                return std::nullopt;
            object = entities.back();
        } else if (row->table == BoardLabel::kTableNumber) {
            if (!records<BoardLabel>(project).retainUUID(labels, row->key)
                || !labels.containsUUID(row->key))
                return std::nullopt;
            object = labels.back();
        } else if (row->table == BoardSequence::kTableNumber) {
            if (!records<BoardSequence>(project).retainUUID(sequences, row->key)
                || !sequences.containsUUID(row->key))
                return std::nullopt;
            object = sequences.back();
        } else {
            // New scenes and rows that boardsKeep accepted have no list of their own on a board.
            continue;
        }
        const QString boardUUID = std::visit([](const auto &pointer) { return pointer->boardUUID(); },
                                             object);
        // A board that has not read its cards reads this one when it does.
        if (Board *board = boardHolding(boards, boardUUID))
            added.emplace_back(board, std::move(object));
    }
    // Once: another window of the project may hold the same board.
    const auto join = [&project](auto &list, const QString &uuid) {
        using Record = typename std::decay_t<decltype(list)>::value_type::element_type;
        // A UUID already in the list counts as taken, which makes following the same change twice
        // harmless; otherwise the list reads the row by its key. The list's values are smart
        // pointers, so element_type names the record class to read.
        return list.containsUUID(uuid) || records<Record>(project).retainUUID(list, uuid);
    };
    for (const auto &[board, object] : added) {
        // On-board flag 1 goes to the board's list and 2 to the holding list. With another value
        // the object joins neither, and taken stays true because that is no failed read.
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
        // Rows handled earlier in the loop may already have joined their lists; giving up is still
        // right, because the answer becomes a reload.
        if (!taken) {
            logLine("Error: %s", "a new card could not be read; the boards are read again");
            return std::nullopt;
        }
    }
    // The cards the canvas would have placed on a reload.
    Told told;
    told.step = Told::Step::InPlace;
    // A story group's boards place sequences only when storyFileType is 4, while other boards
    // place them without that condition.
    const bool withSequences = !storyGroup || project.storyFileType() == 4;
    // All loaded boards that hold their cards took their rows above, but the canvas shows just
    // one, so only the current board's objects are told.
    for (const auto &[board, object] : added) {
        if (board != current)
            continue;
        // An object can join a list and still not be placed: a card with on-board flag 2 is now in
        // blotboxEntities, and a card hidden by the filter is in boardEntities, yet neither is
        // drawn on the canvas.
        bool shown = false;
        if (const auto entity = BoardObjects::entity(object))
            shown = entity->onBoardFlag() == 1
                    && BoardVisibility::showsObject(project, *current, object, storyGroup);
        else if (BoardObjects::label(object))
            shown = BoardVisibility::showsLabel(*current);
        else if (const auto sequence = BoardObjects::sequence(object))
            shown = withSequences && sequence->onBoardFlag() == 1
                    && BoardVisibility::showsSequence(*current, *sequence);
        if (shown)
            told.placed.emplace_back(object,
                                     BoardCanvasLayout::storedPoint(*current, object, storyGroup));
    }
    return told;
}

// The rows deleted leave the loaded boards, unless a card that stays shows a
// deleted object or hangs from a card that goes (the boards are read again).
std::optional<Told> dropRemoved(const MatchedChanges &changes, CurrentBoards &boards)
{
    // Keys of deleted cards, labels and sequences are kept apart from those of deleted scenes,
    // characters and the like, because a remaining card refers to the two through different
    // fields.
    QSet<QString> gone;
    QSet<QString> goneObjects;
    Told told;
    told.step = Told::Step::InPlace;
    for (const RecordChangeRow *row : changes.rows) {
        if (row->change != RecordChange::Deleted)
            continue;
        if (isBoardObjectTable(row->table)) {
            gone.insert(row->key);
            // Noted without asking whether a loaded board holds the object, so the receiver must
            // cope with a key that it does not show.
            told.removed.emplace_back(row->table, row->key);
        } else {
            goneObjects.insert(row->key);
        }
    }
    // Picks out a card that stays although its object or the card it hangs from is deleted. If
    // scene S and card A are deleted while card B also shows S, B is such a card and the boards
    // are read again; if B is deleted too, the change can be taken in place.
    const auto staysStale = [&](const std::shared_ptr<BoardEntity> &entity) {
        return !gone.contains(entity->uuid())
               && (goneObjects.contains(entity->entityUUID())
                   || gone.contains(entity->sceneCardBoardEntityUUID()));
    };
    // All boards are checked before the first release, so giving up here leaves every list whole.
    for (const std::shared_ptr<Board> &board : boards.boards()) {
        if (std::any_of(board->boardEntities.begin(), board->boardEntities.end(), staysStale)
            || std::any_of(board->blotboxEntities.begin(), board->blotboxEntities.end(), staysStale))
            return std::nullopt;
    }
    const auto isGone = [&gone](const auto &record) { return gone.contains(record->uuid()); };
    // The deleted keys are tried on every loaded board, in the holding lists as well as on the
    // board, since a deleted row need not belong to the current one.
    for (const std::shared_ptr<Board> &board : boards.boards()) {
        board->boardEntities.releaseIf(isGone);
        board->blotboxEntities.releaseIf(isGone);
        board->boardLabels.releaseIf(isGone);
        board->boardSequences.releaseIf(isGone);
        board->blotboxSequences.releaseIf(isGone);
    }
    return told;
}

} // namespace

BoardsFollower::BoardsFollower(ProjectSession &session, Window window,
                               std::function<void(const Told &)> told, QObject *parent)
    : QObject(parent), m_window(std::move(window))
{
    // The callback moves into the subscription because it is needed long after the constructor has
    // returned.
    session.subscribe(Follower::Boards, this, tables(), [this, told = std::move(told)](const MatchedChanges &changes) {
        // The window is asked anew at each change, so a project or set of boards that it has
        // exchanged since is picked up. Any of its functions may be empty, which counts as no
        // project, no boards or no story group.
        Story *project = m_window.project ? m_window.project() : nullptr;
        CurrentBoards *boards = m_window.boards ? m_window.boards() : nullptr;
        if (!project || !boards)
            return;
        const Told answer = follow(changes, *project, *boards,
                                   m_window.storyGroup && m_window.storyGroup(),
                                   m_window.titlesShown);
        // By this time follow() has already edited the loaded boards' lists, so the receiver can
        // read them as they now stand.
        if (answer.step != Told::Step::Nothing)
            told(answer);
    });
}

const std::vector<int> &BoardsFollower::tables()
{
    // The subscription covers just these tables, so a table that boards depend on must be listed
    // to be followed. One that is listed without a rule of its own, such as Act, BeatSheet or
    // BoardFilterEntity, ends in a reload when it changes.
    static const std::vector<int> tables{
        Board::kTableNumber, BoardEntity::kTableNumber, BoardSequence::kTableNumber,
        BoardLabel::kTableNumber, BoardSequenceBoardSceneCard::kTableNumber,
        BoardEntitySetup::kTableNumber, BoardEntityPayoff::kTableNumber,
        BoardFilterEntity::kTableNumber, EntityTracking::kTableNumber, BeatSheet::kTableNumber,
        Beat::kTableNumber, BeatBoardSection::kTableNumber, Act::kTableNumber, Story::kTableNumber,
        StoryGroup::kTableNumber, SceneCard::kTableNumber, Character::kTableNumber,
        SceneLocation::kTableNumber, Thing::kTableNumber, Relationship::kTableNumber,
        Setup::kTableNumber, Payoff::kTableNumber};
    return tables;
}

// The rules work on the whole set of rows, not row by row. One inserted card alone is taken in
// place, but one inserted card together with one moved card fails both onlyAdded and onlyRemoved,
// and the boards are read again.
BoardsFollower::Told BoardsFollower::follow(const MatchedChanges &changes, Story &project,
                                            CurrentBoards &boards, bool storyGroup,
                                            const std::function<bool()> &titlesShown)
{
    // A set without rows passes as well and gives the default answer, Nothing.
    if (std::all_of(changes.rows.begin(), changes.rows.end(), [&](const RecordChangeRow *row) {
            return boardsKeep(*row, titlesShown);
        }))
        return {};
    std::optional<Told> told;
    if (onlyAdded(changes, titlesShown))
        told = takeAdded(changes, project, boards, storyGroup);
    // When takeAdded has given up, onlyRemoved refuses too, because the set holds an inserted
    // card, label or sequence; control then reaches the reload below.
    if (!told && onlyRemoved(changes, titlesShown))
        told = dropRemoved(changes, boards);
    if (!told) {
        told.emplace();
        told->step = Told::Step::Reload;
    }
    return *told;
}

QStringList BoardsFollower::snapshot() const
{
    CurrentBoards *boards = m_window.boards ? m_window.boards() : nullptr;
    // A fixed line stands for boards not yet loaded, which keeps that state distinct from loaded
    // boards without a sheet or a current board.
    if (!boards)
        return {QStringLiteral("no boards")};
    QStringList lines{QStringLiteral("sheet %1 shows %2")
                          .arg(boards->currentBeatSheet() ? boards->currentBeatSheet()->uuid() : QString(),
                               boards->currentBoard() ? boards->currentBoard()->uuid() : QString())};
    // These lines keep the order of the loaded boards, so a difference in board order shows up in
    // the snapshot; only the lines from heldLines are sorted.
    for (const std::shared_ptr<Board> &loaded : boards->boards())
        lines << QStringLiteral("board %1 %2").arg(loaded->uuid(), loaded->title());
    return lines + heldLines(*boards);
}

QStringList BoardsFollower::heldLines(const CurrentBoards &boards)
{
    QStringList held;
    for (const std::shared_ptr<Board> &loaded : boards.boards()) {
        // The lists of a board whose cards were not read would look like those of an empty board,
        // so such a board is left out.
        if (!boards.holdsCardsOf(loaded->uuid()))
            continue;
        for (const auto &entity : loaded->boardEntities)
            held << QStringLiteral("on %1 card %2").arg(loaded->uuid(), entity->uuid());
        for (const auto &entity : loaded->blotboxEntities)
            held << QStringLiteral("held %1 card %2").arg(loaded->uuid(), entity->uuid());
        for (const auto &sequence : loaded->boardSequences)
            held << QStringLiteral("on %1 sequence %2").arg(loaded->uuid(), sequence->uuid());
        for (const auto &sequence : loaded->blotboxSequences)
            held << QStringLiteral("held %1 sequence %2").arg(loaded->uuid(), sequence->uuid());
        // A label's line carries its text, so a changed text shows here. Cards and sequences give
        // their UUIDs alone, and moving one leaves its line the same.
        for (const auto &label : loaded->boardLabels)
            held << QStringLiteral("on %1 label %2 %3").arg(loaded->uuid(), label->uuid(), label->description());
    }
    held.sort();
    return held;
}

std::unique_ptr<QObject> BoardsFollower::buildOn(ProjectSession &session) const
{
    CurrentBoards *boards = m_window.boards ? m_window.boards() : nullptr;
    auto built = std::make_unique<HeldFollower>();
    // Stays null when this window has no boards; the built follower then also reports that it has
    // none, which matches this one's snapshot.
    CurrentBoards *loaded = nullptr;
    const bool storyGroup = m_window.storyGroup && m_window.storyGroup();
    if (boards) {
        const std::shared_ptr<Story> shown = storyOn(session, boards->shownStory().storyUUID());
        // Boards cannot be loaded for a story that the other session does not have, so nothing is
        // built.
        if (!shown)
            return nullptr;
        // The built object keeps both the story and the boards alive. The raw pointer taken here,
        // which the window's function below hands out, is therefore good as long as the built
        // object lives.
        loaded = &built->hold(std::make_shared<CurrentBoards>(session.project(), built->hold(shown)));
        // The sheet's boards have to be loaded before the cards of single boards are read in the
        // loop below.
        loaded->reload(boards->currentBeatSheet() ? boards->currentBeatSheet()->uuid() : QString());
        for (const std::shared_ptr<Board> &board : boards->boards()) {
            // Called for the cards it reads. Without it heldLines would skip boards here that it
            // lists for the window.
            if (boards->holdsCardsOf(board->uuid()))
                loaded->loadedBoard(board->uuid());
        }
    }
    Window window;
    // The session is captured by reference and must outlive the built object, while the
    // story-group answer below is a copied value and stays as it was at this moment.
    window.project = [&session] { return &session.project(); };
    window.boards = [loaded] { return loaded; };
    window.storyGroup = [storyGroup] { return storyGroup; };
    // No window edits a title here, so the loaded titles are taken to be the stored ones.
    window.titlesShown = [] { return true; };
    // There is no canvas to tell, so the callback does nothing; follow() still keeps the loaded
    // lists up to date. The follower has no parent because the unique pointer given to the built
    // object owns it.
    built->setFollower(std::make_unique<BoardsFollower>(session, std::move(window),
                                                        [](const Told &) {}, nullptr));
    return built;
}
