/*
 * Keeps a NotesBoard in step with the project's record changes and tells its listeners when to
 * draw again. The constructor loads the board and subscribes to the tables it depends on; matching
 * changes are gathered until the event loop runs again, then lead to one reload and one
 * rowsChanged. That round is skipped if the changes wrote only column orders and types and the
 * m_cardsShowOrder callback says the cards already show them. snapshot describes the loaded state
 * as text lines.
 */
#include "viewmodels/notes/NotesBoardFollower.h"

#include "records/annotations/EntityAttachment.h"
#include "core/Story.h"
#include "records/project/Setting.h"
#include "session/ProjectSession.h"

#include <QTimer>

#include <algorithm>
#include <initializer_list>

namespace {

// Inserted and deleted rows fail at once, whatever their columns; an updated row passes when no
// column outside the list was written.
bool onlyColumns(const RecordChangeRow &row, std::initializer_list<int> columns)
{
    return row.change == RecordChange::Updated
           && std::all_of(row.columns.begin(), row.columns.end(), [&columns](int column) {
                  return std::find(columns.begin(), columns.end(), column) != columns.end();
              });
}

// Whether the change only wrote the type and order in its column of notes or
// attachments.
bool onlyOrders(const MatchedChanges &changes)
{
    return std::all_of(changes.rows.begin(), changes.rows.end(), [](const RecordChangeRow *row) {
        if (row->table == Note::kTableNumber)
            return onlyColumns(*row, {Note::FixedLayoutSortOrderColumn, Note::NoteTypeUUIDColumn});
        if (row->table == Attachment::kTableNumber)
            return onlyColumns(*row, {Attachment::FixedLayoutSortOrderColumn,
                                      Attachment::AttachmentTypeUUIDColumn});
        // A change to a type, a setting or an object's attachment always calls for a reload.
        return false;
    });
}

} // namespace

NotesBoardFollower::NotesBoardFollower(ProjectSession &session, Story &shown,
                                       CardsShowOrder cardsShowOrder, QObject *parent)
    : QObject(parent), m_shown(shown), m_board(session, shown), m_cardsShowOrder(std::move(cardsShowOrder))
{
    m_board.reload();
    session.subscribe(Follower::NotesBoard, this, tables(), [this](const MatchedChanges &changes) {
        // Gathered before the early return, so that later changes of the same round count too: one
        // other change among ten order changes is enough to force the reload.
        m_onlyOrders = m_onlyOrders && onlyOrders(changes);
        if (m_queued)
            return;
        m_queued = true;
        // With this as its context the timer call is dropped if the follower is destroyed first.
        QTimer::singleShot(0, this, [this] {
            const bool shown = m_onlyOrders && m_cardsShowOrder && m_cardsShowOrder();
            // Both flags are reset before the reload and the signal, so a change made by a
            // listener of rowsChanged queues a new round.
            m_queued = false;
            m_onlyOrders = true;
            if (shown)
                return;
            m_board.reload();
            emit rowsChanged();
        });
    });
}

const std::vector<int> &NotesBoardFollower::tables()
{
    // An object's attachment shows on the board too.
    static const std::vector<int> tables{Note::kTableNumber,           Attachment::kTableNumber,
                                         EntityAttachment::kTableNumber, NoteType::kTableNumber,
                                         AttachmentType::kTableNumber,   Setting::kTableNumber};
    return tables;
}

QStringList NotesBoardFollower::snapshot() const
{
    // A card's place is in its row (type, order, fractions), whatever order
    // the records were read in: the rows are sorted.
    QStringList lines;
    for (const auto &note : m_board.notes())
        lines << recordLine(*note);
    for (const auto &attachment : m_board.attachments())
        lines << recordLine(*attachment);
    for (const auto &type : m_board.noteTypes())
        lines << recordLine(*type);
    for (const auto &type : m_board.attachmentTypes())
        lines << recordLine(*type);
    // Sorted before the layout line is put in front, so that line stays first.
    lines.sort();
    lines.prepend(QStringLiteral("layout %1 columns %2 %3")
                      .arg(m_board.layoutCode())
                      .arg(m_board.noteColumnWidth())
                      .arg(m_board.attachmentColumnWidth()));
    return lines;
}

std::unique_ptr<QObject> NotesBoardFollower::buildOn(ProjectSession &session) const
{
    // The empty callback makes the new follower reload on order changes too, as it has no cards
    // that could show them.
    return HeldFollower::ofStory(session, m_shown.storyUUID(), [&session](Story &shown) {
        return std::make_unique<NotesBoardFollower>(session, shown, CardsShowOrder());
    });
}
