/*
 * Keeps the list of objects placed on a board canvas in step with changes to their rows, and tells
 * the canvas which of them moved or left. show() takes a board and fills the frame and the list
 * from BoardCanvasLayout; from then on add() and remove() change the list from outside, while
 * session changes come in through follow(), which places a written object again and then emits its
 * signal. Ranks come from one counter that show() sets back to 0, so what is placed later stands
 * higher. The board is held by a plain pointer; a follower made by buildOn() also holds the boards
 * that pointer leads into.
 */
#include "viewmodels/boards/BoardCanvasFollower.h"

#include "core/Story.h"
#include "records/annotations/EntityTracking.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"
#include "session/ProjectSession.h"
#include "viewmodels/boards/CurrentBoards.h"

#include <algorithm>

namespace {

// One decimal is kept, so frames that differ by less than the rounding read the same in a
// snapshot: (10.04, 20) sized 250 x 175 gives "10.0,20.0 250.0x175.0".
QString rectText(const QRectF &rect)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x(), 0, 'f', 1)
        .arg(rect.y(), 0, 'f', 1)
        .arg(rect.width(), 0, 'f', 1)
        .arg(rect.height(), 0, 'f', 1);
}

int tableOf(const BoardObject &object)
{
    if (BoardObjects::entity(object))
        return BoardEntity::kTableNumber;
    if (BoardObjects::label(object))
        return BoardLabel::kTableNumber;
    return BoardSequence::kTableNumber;
}

} // namespace

BoardCanvasFollower::BoardCanvasFollower(Story *project, ProjectSession *session,
                                         const Story *shownStory, QObject *parent)
    : QObject(parent), m_project(project),
      m_shownStoryUUID(shownStory ? shownStory->storyUUID() : QString())
{
    if (!session)
        return;
    // Rows of these four tables reach follow(). Tracking entries have no placed object of their
    // own and are handled apart there.
    session->subscribe(Follower::BoardCanvas, this,
                      {BoardEntity::kTableNumber, BoardSequence::kTableNumber,
                       BoardLabel::kTableNumber, EntityTracking::kTableNumber},
                      [this](const MatchedChanges &changes) { follow(changes); });
}

BoardCanvasFollower::~BoardCanvasFollower()
{
    // The entries hold the board's records, so they go before the own boards are cleaned up. A
    // follower that shows a board loaded elsewhere has no m_ownBoards and leaves that board alone.
    m_placed.clear();
    m_board = nullptr;
    if (m_ownBoards)
        m_ownBoards->cleanHouse();
}

bool BoardCanvasFollower::hasCard(const BoardObject &object)
{
    // Only entities are told apart by type: 1 and 6 have a card, while 0 or 7 has one only if it
    // is the scene card type. Labels and sequences pass without a test.
    if (const auto entity = BoardObjects::entity(object)) {
        const qint64 type = entity->entityType();
        return type == BoardEntity::kSceneCardType || (type >= 1 && type <= 6);
    }
    return true;
}

void BoardCanvasFollower::show(Board *board, bool storyGroupBoard, bool withSequences,
                               BoardCanvasLayout::MeasureTitle measure)
{
    m_board = board;
    m_storyGroupBoard = storyGroupBoard;
    m_withSequences = withSequences;
    m_measure = std::move(measure);
    // Emptied before the checks below, so that a call without a board or a project leaves nothing
    // of the board shown before.
    m_frame = {};
    m_placed.clear();
    m_nextRank = 0;
    if (!m_board || !m_project) {
        m_board = nullptr;
        return;
    }
    m_frame = BoardCanvasLayout::frameFor(*m_board, storyGroupBoard, m_measure);
    for (BoardCanvasLayout::PlacedObject &placed : BoardCanvasLayout::placedObjects(
             *m_project, *m_board, storyGroupBoard, withSequences)) {
        // A rank is used up only by an object that has a card: when the second of three has none,
        // the others get 0 and 1.
        if (hasCard(placed.object))
            m_placed.push_back({std::move(placed.object), placed.frame, m_nextRank++});
    }
}

// The pointer leads into m_placed, so it holds only until the next show(), add() or remove(), or
// the next followed change.
const BoardCanvasFollower::Placed *BoardCanvasFollower::find(const QString &key) const
{
    const auto found = std::find_if(m_placed.begin(), m_placed.end(),
                                    [&key](const Placed &placed) { return placed.key() == key; });
    return found == m_placed.end() ? nullptr : &*found;
}

const BoardCanvasFollower::Placed *BoardCanvasFollower::add(const BoardObject &object,
                                                            const QPointF &point)
{
    if (!m_board || !hasCard(object))
        return nullptr;
    // The held entry keeps its frame and rank and the point is ignored, which is why placeAgain()
    // erases the entry before it calls add().
    if (const Placed *held = find(BoardObjects::record(object).uuid()))
        return held;
    m_placed.push_back({object, BoardCanvasLayout::addedFrame(*m_board, object, point), m_nextRank++});
    return &m_placed.back();
}

bool BoardCanvasFollower::remove(const QString &key)
{
    return std::erase_if(m_placed, [&key](const Placed &placed) { return placed.key() == key; }) > 0;
}

void BoardCanvasFollower::follow(const MatchedChanges &changes)
{
    // A card, label or sequence written in place (moved, sized, given a page,
    // retitled) is placed again where its row puts it; what comes or goes
    // the boards' follower tells.
    bool tracking = false;
    for (const RecordChangeRow *row : changes.rows) {
        if (row->table == EntityTracking::kTableNumber) {
            tracking = true;
            continue;
        }
        if (row->change != RecordChange::Updated)
            continue;
        // Table and key must both match, so a row of one table cannot hit an object of another
        // kind.
        const auto found = std::find_if(m_placed.begin(), m_placed.end(), [row](const Placed &placed) {
            return tableOf(placed.object) == row->table && placed.key() == row->key;
        });
        if (found == m_placed.end())
            continue;
        // Only a write of this single column takes the short way; written together with any other
        // column, the card is placed again. The table is tested too, because the column number
        // belongs to the entity table.
        if (row->columns == std::vector<int>{BoardEntity::TrackingVisibleFlagColumn}
            && row->table == BoardEntity::kTableNumber) {
            emit trackingFlagWritten(row->key);
            continue;
        }
        const QString key = row->key;
        placeAgain(std::size_t(found - m_placed.begin()));
        // Sent once the list is settled: find() with this key gives the new entry, or nullptr when
        // the object left the canvas.
        emit replaced(key);
    }
    // One signal for the whole batch, however many tracking rows it held.
    if (tracking)
        emit trackingEntriesChanged();
}

void BoardCanvasFollower::placeAgain(std::size_t index)
{
    // A copy, because erasing destroys the entry and the object is still needed below.
    const BoardObject object = m_placed[index].object;
    m_placed.erase(m_placed.begin() + qsizetype(index));
    // A card that left the board (for the holding area or a sequence) or a
    // deleted card or label is placed no more.
    if (const auto entity = BoardObjects::entity(object);
        entity && (entity->onBoardFlag() != 1 || entity->deletedFlag() != 0))
        return;
    if (const auto label = BoardObjects::label(object); label && label->deletedFlag() != 0)
        return;
    if (const auto sequence = BoardObjects::sequence(object);
        sequence && (sequence->onBoardFlag() != 1 || sequence->deletedFlag() != 0))
        return;
    // The stored point goes through the same clamping as in show(), and the entry gets the next
    // rank.
    add(object, BoardCanvasLayout::storedPoint(*m_board, object, m_storyGroupBoard));
}

QStringList BoardCanvasFollower::snapshot() const
{
    QStringList lines;
    if (!m_board)
        return lines;
    lines << QStringLiteral("board %1 canvas %2x%3")
                 .arg(m_board->boardUUID())
                 .arg(m_frame.canvas.width, 0, 'f', 1)
                 .arg(m_frame.canvas.height, 0, 'f', 1);
    for (const BoardCanvasLayout::BandLabel &label : m_frame.bandLabels)
        lines << QStringLiteral("band %1 %2").arg(label.text, rectText(label.frame));
    for (const BoardCanvasGeometry::BandRow &row : m_frame.rows) {
        for (const BoardCanvasGeometry::ColumnLabel &label : row.labels)
            lines << QStringLiteral("column %1 %2").arg(label.text, rectText(label.frame));
    }
    QStringList objects;
    for (const Placed &placed : m_placed)
        objects << QStringLiteral("%1 %2 %3")
                       .arg(tableOf(placed.object))
                       .arg(placed.key(), rectText(placed.frame));
    // Sorted as text and without ranks, so followers that placed the same objects in a different
    // order give equal snapshots.
    objects.sort();
    return lines + objects;
}

std::unique_ptr<QObject> BoardCanvasFollower::buildOn(ProjectSession &session) const
{
    Story &project = session.project();
    auto built = std::make_unique<BoardCanvasFollower>(&project, &session, nullptr);
    // The key is set directly, since the story it names may still have to be fetched below.
    built->m_shownStoryUUID = m_shownStoryUUID;
    // Having no board is a valid state to copy; nullptr is returned only when a story or board
    // cannot be loaded.
    if (!m_board)
        return built;
    Story *shown = &project;
    if (!m_shownStoryUUID.isEmpty() && m_shownStoryUUID != project.storyUUID()) {
        built->m_ownShownStory = records<Story>(project).retainForUUID(m_shownStoryUUID);
        if (!built->m_ownShownStory)
            return nullptr;
        shown = built->m_ownShownStory.get();
    }
    built->m_ownBoards = std::make_unique<CurrentBoards>(project, *shown);
    const QString sheet = m_board->beatSheet ? m_board->beatSheet->uuid() : QString();
    if (!built->m_ownBoards->reload(sheet))
        return nullptr;
    // show() keeps just the raw pointer and this shared one ends with the function, so m_ownBoards
    // has to keep the board loaded.
    const std::shared_ptr<Board> board = built->m_ownBoards->loadedBoard(m_board->boardUUID());
    if (!board)
        return nullptr;
    built->show(board.get(), m_storyGroupBoard, m_withSequences, m_measure);
    return built;
}
