/*
 * Shows one card list to a Qt view and keeps it in step with the project. The inputs gathered in
 * m_source are turned into rows by build, either inside a full reset (setDisplayType) or when
 * records change (follow), where the new rows are compared with the shown ones and announced as a
 * reset, a move or single changes. Both ways end in replaceRows, which swaps rows and retained
 * records together, because the rows rely on m_held to keep their records retained. Adds, drops,
 * selection and activation are passed on to helpers that work from the same source and rows. The
 * inputs have to be set before setDisplayType, which reads them.
 */
#include "CardListModel.h"

#include "viewmodels/boards/CurrentBoards.h"
#include "viewmodels/cardlists/CardListAdds.h"
#include "viewmodels/cardlists/CardListBuild.h"
#include "viewmodels/cardlists/CardListDrops.h"
#include "viewmodels/cardlists/CardListHeld.h"
#include "viewmodels/cardlists/CardListRowChanges.h"
#include "viewmodels/cardlists/ListScrollSetting.h"
#include "viewmodels/cardlists/ScrollFraction.h"

#include "core/Story.h"
#include "records/board/Board.h"
#include "session/ProjectSession.h"

#include <algorithm>
#include <utility>

// m_held starts as an empty holder and is never null afterwards, so the row changes can use it
// without a check.
CardListModel::CardListModel(ProjectSession &session, Story &shownStory, QObject *parent)
    : QAbstractListModel(parent), m_session(session), m_shown(shownStory),
      m_held(std::make_unique<CardListHeld>())
{
    connectEvents();
}

// Defined here, where CardListHeld is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
CardListModel::~CardListModel() = default;

// A type divider with an add button gives, for example, "row 0 1 CharacterType:u1 - + Leads": kind
// 0, divider 1, no section, not ticked. The title is filled in last, so a "%1" typed into a title
// is not taken for a placeholder.
QStringList CardListModel::snapshot() const
{
    QStringList lines{QStringLiteral("list %1 of %2 %3 sheet %4 group %5 board %6")
                          .arg(m_source.displayType)
                          .arg(m_source.entityType)
                          .arg(m_source.entityUUID, m_source.beatSheetUUID,
                               m_source.storyGroupUUID,
                               m_source.board ? m_source.board->uuid() : QString())};
    for (const CardListRow &row : m_rows)
        lines << QStringLiteral("row %1 %2 %3:%4 %5%6%7 %8")
                     .arg(int(row.kind))
                     .arg(int(row.divider))
                     .arg(row.recordClass, row.uuid)
                     .arg(row.section ? row.section->uuid() : QStringLiteral("-"))
                     .arg(row.canAdd ? QStringLiteral(" +") : QString())
                     .arg(row.checked ? QStringLiteral(" ticked") : QString())
                     .arg(row.title());
    return lines;
}

// Makes the same list over another session. The story and the boards are handed to the
// HeldFollower, because the new list keeps only a reference to the story and a plain pointer to
// the board. Null when the story or the board is not found there.
std::unique_ptr<QObject> CardListModel::buildOn(ProjectSession &session) const
{
    const std::shared_ptr<Story> shown = storyOn(session, m_shown.storyUUID());
    if (!shown)
        return nullptr;
    auto built = std::make_unique<HeldFollower>();
    Board *board = nullptr;
    if (m_source.board) {
        // The board loaded as the window loads it: among the boards of its beat sheet.
        CurrentBoards &boards =
            built->hold(std::make_shared<CurrentBoards>(session.project(), built->hold(shown)));
        boards.reload(m_source.board->entityUUID());
        board = boards.loadedBoard(m_source.board->uuid()).get();
        if (!board)
            return nullptr;
    }
    // The inputs go in first, since setDisplayType reads the records at once.
    auto list = std::make_unique<CardListModel>(session, built->hold(shown));
    list->setEntity(m_source.entityType, m_source.entityUUID);
    list->setBeatSheetUUID(m_source.beatSheetUUID);
    list->setStoryGroupUUID(m_source.storyGroupUUID);
    list->setBoard(board, m_source.storyGroupBoard);
    if (m_source.displayType != DisplayTypes::kCleared)
        list->setDisplayType(m_source.displayType);
    built->setFollower(std::move(list));
    return built;
}

void CardListModel::connectEvents()
{
    // Every committed change, undo, redo or partner's batch of another view:
    // the list reads its records again and moves only the rows that came or
    // went, so that the view keeps its scroll place and its cards.
    m_session.subscribe(Follower::CardList, this, RecordSubscriptions::listedTables(),
                        [this](const MatchedChanges &changes) {
                            // A list without a board depends on no other follower, so it reads
                            // again straight away.
                            if (!m_source.board) {
                                follow(changes);
                                return;
                            }
                            // A board's rows are read from the board, which
                            // its own follower reads again for the same change:
                            // the list follows once every subscriber has.
                            if (!m_boardChanges)
                                m_boardChanges.emplace();
                            // Copied by value, since they are used only after this call has
                            // returned. Several calls before recordsChanged add up to one batch,
                            // and so to one reading of the list.
                            std::vector<RecordChangeRow> &waiting = *m_boardChanges;
                            for (const RecordChangeRow *row : changes.rows)
                                waiting.push_back(*row);
                        });
    connect(&m_session, &ProjectSession::recordsChanged, this, [this] {
        if (!m_boardChanges)
            return;
        // The batch is taken out before it is followed, so a change told meanwhile starts a new
        // one. The local vector must live until follow returns, as changes holds pointers into it.
        const std::vector<RecordChangeRow> rows = *std::exchange(m_boardChanges, std::nullopt);
        MatchedChanges changes;
        for (const RecordChangeRow &row : rows)
            changes.rows.push_back(&row);
        follow(changes);
    });
}

// Reads the list into a new holder and new rows while the old ones are still shown, then shows the
// difference. When the reading fails the list goes empty, but its display type stays, so the next
// change tries again.
void CardListModel::follow(const MatchedChanges &changes)
{
    if (m_source.displayType == DisplayTypes::kCleared)
        return;
    auto held = std::make_unique<CardListHeld>();
    std::vector<CardListRow> rows;
    if (!build(*held, rows)) {
        replaceRows(std::make_unique<CardListHeld>(), {}, Change::Reset);
        return;
    }
    const CardListRowChanges plan = CardListRowChanges::between(
        m_rows, rows,
        CardListRowChanges::touched(changes, m_source.entityUUID, m_source.beatSheetUUID));
    switch (plan.kind) {
    case CardListRowChanges::Kind::Reset:
        replaceRows(std::move(held), std::move(rows), Change::Reset);
        return;
    case CardListRowChanges::Kind::Moved:
        moveRows(std::move(held), std::move(rows), plan);
        return;
    case CardListRowChanges::Kind::InPlace:
        changeRowsInPlace(std::move(held), std::move(rows), plan, changes);
        return;
    }
}

// Brings the shown rows to the new set one row at a time, then swaps in the freshly read rows and
// records. With A B C shown and A C D read, removing 1 leaves A C and inserting 2 gives A C D.
void CardListModel::changeRowsInPlace(std::unique_ptr<CardListHeld> held,
                                      std::vector<CardListRow> rows,
                                      const CardListRowChanges &plan,
                                      const MatchedChanges &changes)
{
    // Each index is applied to the rows as the earlier removals left them, so old positions have
    // to come highest first: to take 1 and 3 out of A B C D, 3 goes before 1.
    for (int i : plan.removed) {
        const CardListRow &row = m_rows[std::size_t(i)];
        beginRemoveRows(QModelIndex(), i, i);
        // Only a row whose object was deleted gives its record back as deleted. A row that merely
        // left this list keeps its record in m_held until the old holder goes in replaceRows. This
        // must come before the erase, because row refers into m_rows.
        if (changes.any([&row](const RecordChangeRow &change) {
                return change.key == row.uuid && change.change == RecordChange::Deleted;
            }))
            m_held->releaseDeleted(row.recordClass, row.uuid);
        m_rows.erase(m_rows.begin() + i);
        endRemoveRows();
    }
    // The same index serves the shown rows and the new ones, so insertions have to run from the
    // top down: each row then lands at its final place.
    for (int i : plan.inserted) {
        beginInsertRows(QModelIndex(), i, i);
        m_rows.insert(m_rows.begin() + i, rows[std::size_t(i)]);
        endInsertRows();
    }
    // The same rows now: they take the records just read.
    replaceRows(std::move(held), std::move(rows), Change::Silent);
    // Told last, because a view reads the rows as soon as it hears the signal and must find the
    // new ones.
    rowsChanged(plan.changed);
}

void CardListModel::moveRows(std::unique_ptr<CardListHeld> held, std::vector<CardListRow> rows,
                             const CardListRowChanges &plan)
{
    // The same rows in another order (a reorder in any window, an undo of
    // one): they move as one layout change, so the view keeps its cards and
    // its scroll place.
    QModelIndexList from;
    QModelIndexList to;
    // plan.from[i] is the old position of the row that is now at i. When A B C becomes C A B it is
    // 2, 0, 1, so an index a view kept on row 2 is moved to row 0.
    for (std::size_t i = 0; i < plan.from.size(); ++i) {
        from.append(index(plan.from[i]));
        to.append(index(int(i)));
    }
    emit layoutAboutToBeChanged();
    changePersistentIndexList(from, to);
    replaceRows(std::move(held), std::move(rows), Change::Silent);
    emit layoutChanged();
    rowsChanged(plan.changed);
}

// One signal for each row, without roles, so everything about that row is read again and the rows
// between are left alone.
void CardListModel::rowsChanged(const std::vector<int> &rows)
{
    for (int row : rows)
        emit dataChanged(index(row), index(row));
}

Story &CardListModel::project() const
{
    return m_session.project();
}

// A stored zoom of zero or less counts as none and gives 1.0; a stored 1.5 is returned as it is.
double CardListModel::zoom() const
{
    const double zoom = m_shown.zoomPercentage();
    return zoom > 0 ? zoom : 1.0;
}

void CardListModel::setEntity(int entityType, const QString &entityUUID)
{
    m_source.entityType = entityType;
    m_source.entityUUID = entityUUID;
}

// Writes only to the caller's holder and rows, so a failed reading leaves the shown list as it
// was.
bool CardListModel::build(CardListHeld &held, std::vector<CardListRow> &rows) const
{
    return CardListBuild::build(project(), m_shown, m_source, held, rows);
}

// Puts rows and records in place together. Silent is for callers that already have a reset or
// layout change open or that announce the rows themselves; a second reset must not be opened
// inside the first.
void CardListModel::replaceRows(std::unique_ptr<CardListHeld> held, std::vector<CardListRow> rows,
                                Change change)
{
    if (change == Change::Reset)
        beginResetModel();
    // The old records go after the new ones were retained, so a record in
    // both stays the same cached object.
    std::swap(m_held, held);
    m_rows = std::move(rows);
    // A read-only project's lists offer no add.
    if (project().fileIsReadOnly()) {
        for (CardListRow &row : m_rows)
            row.canAdd = false;
    }
    // After the swap this is the old holder, released before the reset ends and the view reads the
    // rows again.
    held.reset();
    if (change == Change::Reset)
        endResetModel();
    else if (change == Change::Data && !m_rows.empty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1));
}

// The order matters: the reset begins while m_source still has the old display type, as scrollKey
// depends on it and the view stores its place under that key. A cleared list reads nothing and
// counts as built. After a failed reading the rows stay empty under the new type, so reload can
// try it again.
bool CardListModel::setDisplayType(int code)
{
    beginResetModel();                      // the view keeps the old list's place first
    m_held = std::make_unique<CardListHeld>();  // every record of the old rows given back
    m_rows.clear();
    m_source.displayType = code;
    auto held = std::make_unique<CardListHeld>();
    std::vector<CardListRow> rows;
    const bool built = code == DisplayTypes::kCleared || build(*held, rows);
    if (built)
        replaceRows(std::move(held), std::move(rows), Change::Silent);
    endResetModel();
    return built;
}

// A flat list: only the invisible root has rows, a row itself has none.
int CardListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CardListModel::data(const QModelIndex &index, int role) const
{
    // row() does no range check of its own, so a stale or foreign index has to be stopped here.
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    if (role == Qt::CheckStateRole)
        return row(index.row()).checked ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole)
        return {};
    return row(index.row()).title();
}

QString CardListModel::scrollKey() const
{
    return DisplayTypes::scrollKey(m_source.displayType, variant(), m_source.entityType);
}

// Keeps one key and its fraction. Another display type or entity type can give another key, which
// is then read from the setting and takes the place of the first.
double CardListModel::storedScrollFraction() const
{
    const QString key = scrollKey();
    if (key.isEmpty())
        return 0.0;
    // The list's own setting is read once per key: only the list writes it.
    if (m_storedFraction && m_storedFraction->first == key)
        return m_storedFraction->second;
    const double fraction = ListScrollSetting::storedForStory(m_session, m_shown.uuid(), key);
    m_storedFraction = std::pair(key, fraction);
    return fraction;
}

// Compares the fractions as the text they are written as, so a difference too small to show in
// that text causes no write. The new value is clamped for the comparison: 1.2 counts as 1.0.
bool CardListModel::storeScrollFraction(double fraction)
{
    const QString key = scrollKey();
    if (key.isEmpty())
        return false;
    // The place the list keeps already is not written again.
    if (ScrollFraction::text(storedScrollFraction())
        == ScrollFraction::text(std::clamp(fraction, 0.0, 1.0)))
        return true;
    // Forgotten before the write, so the next read comes from the setting whether or not the write
    // succeeds.
    m_storedFraction.reset();
    return ListScrollSetting::storeForStory(m_session, m_shown.uuid(), key, fraction);
}

// Made anew for each call, as drops() is, so it works on the source and rows as they are now.
CardListAdds CardListModel::adds() const
{
    return CardListAdds(m_session, m_shown, m_source, m_rows);
}

QString CardListModel::addAnnotation(const DividerAddRequest &request, const QString &noteText)
{
    return adds().addAnnotation(request, noteText);
}

QString CardListModel::addAttachment(const QString &typeUUID, const QString &path,
                                     const QPointF &location, bool makePrimaryImage)
{
    return adds().addAttachment(typeUUID, path, location, makePrimaryImage);
}

QString CardListModel::addAttachmentFromImageData(const QString &typeUUID, const QByteArray &data,
                                                  const QPointF &location, bool makePrimaryImage)
{
    return adds().addAttachmentFromImageData(typeUUID, data, location, makePrimaryImage);
}

CardListDrops CardListModel::drops() const
{
    return CardListDrops(m_session, m_shown, m_source, m_rows);
}

QString CardListModel::dragString(int row) const
{
    return drops().dragString(row);
}

// A read-only project's lists take no drop: no reorder, move or link.
bool CardListModel::canDrop(const CardListDrag::DropQuery &query) const
{
    return !project().fileIsReadOnly() && drops().canDrop(query);
}

bool CardListModel::drop(const CardListDrag::DropQuery &query)
{
    if (project().fileIsReadOnly())
        return false;
    // The outcome is a value of its own, so it outlives the reload, which replaces the rows the
    // helper worked on. The reload comes before orderChanged, so a listener that looks at this
    // list finds the new order.
    const CardListDrops::Outcome outcome = drops().drop(query);
    if (outcome.readAgain)
        reload();
    if (outcome.orderChanged)
        emit orderChanged(DisplayTypes::orderChangedFullViewType(m_source.displayType, variant()));
    return outcome.taken;
}

// Dividers are passed over, so looking for a type by its class and key gives -1 even when its
// heading is listed.
int CardListModel::indexOf(const QString &recordClass, const QString &uuid) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const CardListRow &row = m_rows[i];
        if (!row.isDivider() && row.recordClass == recordClass && row.uuid == uuid)
            return int(i);
    }
    return -1;
}

// Takes out one row without reading the list again. The arguments are used once more after the
// erase, so a caller passes strings of its own and not the members of a listed row.
bool CardListModel::removeObject(const QString &recordClass, const QString &uuid)
{
    const int index = indexOf(recordClass, uuid);
    if (index < 0)
        return false;
    beginRemoveRows(QModelIndex(), index, index);
    m_rows.erase(m_rows.begin() + index);
    m_held->releaseDeleted(recordClass, uuid);
    endRemoveRows();
    return true;
}

void CardListModel::storyRetitled(const QString &storyUUID)
{
    // The local index hides the model's index(), hence the this-> below.
    const int index = indexOf(QStringLiteral("Story"), storyUUID);
    if (index >= 0 && m_source.displayType == 8)
        emit dataChanged(this->index(index), this->index(index));
}

void CardListModel::storyDeleted(const QString &storyUUID)
{
    // The row goes first, so that its record is given back as deleted before the list is read
    // again. A story that is not listed causes no reading.
    if (removeObject(QStringLiteral("Story"), storyUUID))
        reload();
}

// Past the range check the display type alone decides, so a divider gets the same answer as the
// rows around it.
bool CardListModel::isSelectable(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return false;
    return CardListSelection::selects(m_source.displayType, variant());
}

CardListSelection::Outcome CardListModel::select(int row)
{
    CardListSelection::Outcome outcome =
        CardListSelection::select(m_source.displayType, variant(), m_source.entityType, m_rows,
                                  row);
    // Needed before the range below, as an empty list has no smallest or largest row to
    // dereference.
    if (outcome.changedRows.empty())
        return outcome;
    // One signal spans all changed rows: 5, 2 and 3 give the range 2 to 5, and row 4 merely shows
    // its tick again.
    const auto [first, last] =
        std::minmax_element(outcome.changedRows.begin(), outcome.changedRows.end());
    emit dataChanged(index(*first), index(*last), {Qt::CheckStateRole});
    return outcome;
}

// A row out of range, such as the -1 of indexOf, gives a default activation instead of reading
// past the rows.
CardListActivation CardListModel::activation(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    return CardListActivation::of(m_source, m_rows[std::size_t(row)], m_shown.storyFileType());
}

// The row does not carry the object the list is about, so that object's key and type come from the
// source.
DividerAddRequest CardListModel::addRequest(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return {};
    return DividerAddRequest::of(m_rows[std::size_t(row)], m_source.entityUUID,
                                 m_source.entityType);
}
