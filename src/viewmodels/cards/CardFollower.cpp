/*
 * Keeps the records, lists of row keys and pictures a card shows, and reads them again when the
 * project session reports a change. For records and key lists, following adds an entry and a
 * subscription, holding adds the entry alone; pictures are left to two PictureFollower objects,
 * one per mode. An entry is shared with its subscription's callback, so the callback refreshes
 * what record, rowsNaming and snapshot return. Unless the caller hands over a record, an entry is
 * read at the first ask. clear ends the subscriptions before it drops the entries, and buildOn
 * repeats the registrations on another session.
 */
#include "viewmodels/cards/CardFollower.h"

#include "core/RecordAccessor.h"
#include "core/ProjectRecordBases.h"
#include "core/RecordQueries.h"
#include "core/Story.h"
#include "records/ProjectRecords.h"
#include "session/ProjectSession.h"
#include "viewmodels/cards/PictureFollower.h"

#include <algorithm>

namespace {

// The record of the row, cached or read from the file; nullptr when the row
// cannot be read.
RecordPointer recordOf(Story &project, int table, const QString &key)
{
    // The project's own row is the project object (held without a count).
    if (key == project.uuid() && table == project.tableInfo().number())
        return RecordPointer(RecordPointer(), &project);
    // The table list expands to one case per table, which turns a table number known only at run
    // time into the record class that getForUUID needs.
    switch (table) {
#define QM_TABLE(number, table, recordClass, keyColumn)                                            \
    case number:                                                                                   \
        return records<recordClass>(project).getForUUID(key);
#include "core/tables.def"
    default:
        return nullptr;
    }
}

// The table that holds the key: the one whose cache holds it, else the first
// whose file rows do (a record leaves its cache once no list retains it, and
// a project opened afresh has cached nothing yet); -1 for none.
int tableHolding(Story &project, const QString &key)
{
    if (key == project.uuid())
        return project.tableInfo().number();
    // All caches are asked before the first query, so a cached key costs no file access even if
    // its table comes late. Within each pass the creation order decides.
    const auto &tables = project.tables().creationOrder();
    for (const TableInfo *table : tables) {
        if (project.cache(*table).find(key))
            return table->number();
    }
    for (const TableInfo *table : tables) {
        // The callback does nothing because only the existence of the row matters here.
        if (project.readRowByKey(table->selectByKeySql(), key, [](const Statement &) {}))
            return table->number();
    }
    return -1;
}

} // namespace

CardFollower::~CardFollower()
{
    // The subscription callbacks capture this, so they must be gone before the object is.
    clear();
}

std::shared_ptr<CardFollower::Record> CardFollower::addRecord(ProjectSession *session,
                                                              Following following, int table,
                                                              const QString &key,
                                                              RecordPointer shown)
{
    // A null session leaves the present one in place. There is one session for all entries, and
    // clear unsubscribes every id from it, so calls between two clears have to name the same
    // session.
    if (session)
        m_session = session;
    // The empty optional means "not asked yet". It differs from an optional that holds a null
    // pointer, which means "asked, and there was no record".
    auto record = std::make_shared<Record>(Record{following, table, key, std::nullopt});
    if (shown)
        take(*record, std::move(shown));
    m_records.push_back(record);
    return record;
}

void CardFollower::followRecord(ProjectSession *session, const QString &key,
                                std::function<void()> changed)
{
    if (!session || key.isEmpty())
        return;
    // The table may be -1 when the key is in no table yet. The entry is subscribed all the same
    // and learns its table from a later change.
    subscribeRecord(addRecord(session, Following::AnyTable, tableHolding(session->project(), key), key, nullptr),
                    std::move(changed));
}

void CardFollower::followRecord(ProjectSession *session, RecordPointer shown,
                                std::function<void()> changed)
{
    if (!shown)
        return;
    // Without a session or a key there is nothing to subscribe to: the record is then only held,
    // and changed is dropped.
    const bool follows = session && !shown->uuid().isEmpty();
    const auto record = addRecord(session, follows ? Following::AnyTable : Following::Held,
                                  shown->tableInfo().number(), shown->uuid(), shown);
    if (follows)
        subscribeRecord(record, std::move(changed));
}

void CardFollower::subscribeRecord(const std::shared_ptr<Record> &record,
                                   std::function<void()> changed)
{
    // The callback owns a share of the entry, so the entry lives as long as the subscription, but
    // this is a plain pointer that clear has to protect.
    m_subscriptions.push_back(m_session->subscribeRecord(
        Follower::CardRecord, this, record->key,
        [this, record, changed = std::move(changed)](const MatchedChanges &changes) {
            // A key found nowhere at first takes the table of the first reported row: with table
            // -1 and a row of table 12, the entry reads from table 12 from then on.
            if (record->table < 0 && !changes.rows.empty())
                record->table = changes.rows.front()->table;
            // The entry is refreshed before changed runs, so a callback that asks for the record
            // gets the new one. changed may be empty, as it is for entries made by buildOn.
            reread(*record);
            if (changed)
                changed();
        }));
}

void CardFollower::followRow(ProjectSession *session, int table, const QString &key,
                             std::function<void()> changed)
{
    if (session && !key.isEmpty())
        subscribeRow(addRecord(session, Following::Row, table, key, nullptr), std::move(changed));
}

void CardFollower::followRow(ProjectSession *session, RecordPointer shown,
                             std::function<void()> changed)
{
    if (!shown)
        return;
    const bool follows = session && !shown->uuid().isEmpty();
    const auto record = addRecord(session, follows ? Following::Row : Following::Held,
                                  shown->tableInfo().number(), shown->uuid(), shown);
    if (follows)
        subscribeRow(record, std::move(changed));
}

void CardFollower::subscribeRow(const std::shared_ptr<Record> &record, std::function<void()> changed)
{
    // Table and key are both fixed here, so unlike subscribeRecord the callback has no table to
    // find out.
    m_subscriptions.push_back(m_session->subscribeKey(
        Follower::CardRow, this, record->table, record->key,
        [this, record, changed = std::move(changed)](const MatchedChanges &) {
            reread(*record);
            if (changed)
                changed();
        }));
}

std::shared_ptr<CardFollower::Naming> CardFollower::addNaming(ProjectSession *session, int table,
                                                              int column, const QString &key,
                                                              bool followed)
{
    // Taken without a test: the callers have already turned away a null session.
    m_session = session;
    auto naming = std::make_shared<Naming>(Naming{table, column, key, followed, std::nullopt});
    m_namings.push_back(naming);
    return naming;
}

void CardFollower::followRowsNaming(ProjectSession *session, int table, int column,
                                    const QString &key, std::function<void()> changed)
{
    if (session && !key.isEmpty())
        subscribeNaming(addNaming(session, table, column, key, true), std::move(changed));
}

// No subscription is made, so the keys found at the first successful ask stay until clear.
void CardFollower::holdRowsNaming(ProjectSession *session, int table, int column, const QString &key)
{
    if (session && !key.isEmpty())
        addNaming(session, table, column, key, false);
}

void CardFollower::subscribeNaming(const std::shared_ptr<Naming> &naming,
                                   std::function<void()> changed)
{
    // The changes name rows, not their values: a row may have come to name
    // the record or left it when it appeared, was written in the column, or
    // was one of them and is deleted. Other writes of the table ask nothing.
    m_subscriptions.push_back(m_session->subscribe(
        Follower::CardRowsNaming, this, {naming->table},
        [this, naming, changed = std::move(changed)](const MatchedChanges &changes) {
            // Not read yet: the first ask reads them as they are then.
            if (!naming->keys)
                return;
            // This is only a cheap test for a possible difference, made without a query. A deleted
            // row matters only if its key is in the list already read.
            const bool mayDiffer = changes.any([&naming](const RecordChangeRow &row) {
                if (row.appeared())
                    return true;
                if (row.change == RecordChange::Deleted)
                    return naming->keys->contains(row.key);
                return row.touches(naming->column);
            });
            if (!mayDiffer)
                return;
            // The list is read again and compared, since a new row may name some other record. If
            // it was "a b" and still is, changed is not called.
            std::optional<QStringList> keys = readNaming(*naming);
            if (keys == naming->keys)
                return;
            naming->keys = std::move(keys);
            if (changed)
                changed();
        }));
}

std::optional<QStringList> CardFollower::readNaming(const Naming &naming) const
{
    if (!m_session)
        return std::nullopt;
    Story &project = m_session->project();
    const TableInfo *table = StoryDatabaseTables::tableSet().tableForNumber(naming.table);
    if (!table)
        return std::nullopt;
    return RecordQueries::liveRowKeys(project, *table,
                                      table->columnNameForColumnNumber(naming.column), naming.key);
}

const CardFollower::Naming *CardFollower::naming(int table, int column, const QString &key) const
{
    for (const std::shared_ptr<Naming> &naming : m_namings) {
        if (naming->table == table && naming->column == column && naming->key == key)
            return naming.get();
    }
    return nullptr;
}

bool CardFollower::followsRowsNaming(int table, int column, const QString &key) const
{
    // True for held lists too, because the search does not look at whether an entry is followed.
    return naming(table, column, key) != nullptr;
}

QStringList CardFollower::rowsNaming(int table, int column, const QString &key) const
{
    const Naming *found = naming(table, column, key);
    if (!found)
        return {};
    // A read that fails leaves the keys unset, so the caller gets an empty list now and the next
    // ask tries again.
    if (!found->keys)
        found->keys = readNaming(*found);
    return found->keys.value_or(QStringList());
}

void CardFollower::followPrimaryImage(ProjectSession *session, qint64 entityType,
                                      const QString &key, std::function<void()> changed)
{
    addPicture(m_followedPictures, PictureFollower::Mode::Follow, session, entityType, key,
               std::move(changed));
}

void CardFollower::addPicture(std::unique_ptr<PictureFollower> &pictures, PictureFollower::Mode mode,
                              ProjectSession *session, qint64 entityType, const QString &key,
                              std::function<void()> changed)
{
    // Entity types that have no pictures are passed over silently, and their callback is not kept.
    if (!session || key.isEmpty() || !PictureFollower::hasPictures(entityType))
        return;
    m_session = session;
    // Each mode has one PictureFollower, made and connected with its first picture; later pictures
    // are only added to it, so the signal is connected once.
    if (!pictures) {
        pictures = std::make_unique<PictureFollower>(*session, mode);
        QObject::connect(pictures.get(), &PictureFollower::picturesChanged, this,
                         [this](const QStringList &keys) {
                             // A callback may clear the follower: the list is copied.
                             const auto callbacks = m_pictureChanged;
                             for (const auto &[pictured, callback] : callbacks) {
                                 // The callbacks of both modes stand in one list and are matched
                                 // by key alone. A key can occur several times, and each of its
                                 // callbacks runs.
                                 if (keys.contains(pictured) && callback)
                                     callback();
                             }
                         });
    }
    pictures->add({entityType, key});
    if (changed)
        m_pictureChanged.emplace_back(key, std::move(changed));
}

void CardFollower::hold(ProjectSession *session, RecordPointer shown)
{
    // The session may be null here, since the record is handed over and needs no reading.
    if (shown)
        addRecord(session, Following::Held, shown->tableInfo().number(), shown->uuid(), shown);
}

void CardFollower::holdRow(ProjectSession *session, int table, const QString &key)
{
    // Nothing is read yet. The first ask reads the row, and as no subscription refreshes it, that
    // result stays.
    if (session && !key.isEmpty())
        addRecord(session, Following::Held, table, key, nullptr);
}

void CardFollower::holdPrimaryImage(ProjectSession *session, qint64 entityType, const QString &key,
                                    std::function<void()> gone)
{
    addPicture(m_heldPictures, PictureFollower::Mode::Hold, session, entityType, key, std::move(gone));
}

void CardFollower::readPicturesAgain()
{
    // Only pictures are read anew; records and key lists keep what they have.
    for (PictureFollower *pictures : {m_followedPictures.get(), m_heldPictures.get()}) {
        if (pictures)
            pictures->readAgain();
    }
}

void CardFollower::clear()
{
    if (m_session) {
        // Unsubscribing comes first, so that no callback can reach an entry or picture list that
        // is being dropped.
        for (int id : m_subscriptions)
            m_session->unsubscribe(id);
    }
    m_subscriptions.clear();
    m_records.clear();
    m_namings.clear();
    m_followedPictures.reset();
    m_pictureChanged.clear();
    m_heldPictures.reset();
}

bool CardFollower::holds(const QString &key) const
{
    // Compares keys only, whatever the table, and reads nothing: true also for a record that
    // turned out to be missing.
    return std::any_of(m_records.begin(), m_records.end(),
                       [&key](const std::shared_ptr<Record> &record) { return record->key == key; });
}

RecordPointer CardFollower::record(const QString &key) const
{
    for (const std::shared_ptr<Record> &record : m_records) {
        // The first entry with the key decides. A null result means either that no entry has it or
        // that its record could not be read.
        if (record->key == key)
            return heldOf(*record);
    }
    return nullptr;
}

void CardFollower::forEachHeld(const QString &key,
                               const std::function<void(const RecordPointer &)> &each) const
{
    // A key can be registered more than once, and each entry has a record of its own, so each is
    // called once per entry, with null for one that could not be read.
    for (const std::shared_ptr<Record> &record : m_records) {
        if (record->key == key)
            each(heldOf(*record));
    }
}

std::optional<QByteArray> CardFollower::primaryPictureData(const QString &key) const
{
    // Followed pictures are asked before held ones. No value at all means that neither knows an
    // attachment for the key.
    for (const PictureFollower *pictures : {m_followedPictures.get(), m_heldPictures.get()}) {
        if (pictures && !pictures->attachmentUUID(key).isEmpty())
            return pictures->picture(key);
    }
    return std::nullopt;
}

void CardFollower::reread(Record &record) const
{
    // An entry nobody has asked for is left alone, as its first ask will read the current state
    // anyway.
    if (record.held)
        take(record, read(record));
}

const RecordPointer &CardFollower::heldOf(const Record &record) const
{
    // take sets the optional even for a null record, so a missing one is not searched again at
    // each ask, only after a change.
    if (!record.held)
        take(record, read(record));
    return *record.held;
}

RecordPointer CardFollower::read(const Record &record) const
{
    if (!m_session)
        return nullptr;
    Story &project = m_session->project();
    // With a table of -1 the search runs again at each read, and its result is not stored in the
    // entry.
    const int table = record.table >= 0 ? record.table : tableHolding(project, record.key);
    return table >= 0 ? recordOf(project, table, record.key) : nullptr;
}

// The line for snapshot is composed at this moment, so it shows the values as they were when the
// record was taken, even if the shared record is altered later.
void CardFollower::take(const Record &record, RecordPointer row)
{
    if (!row) {
        record.line = record.key + QStringLiteral(" (not read)");
    } else {
        // The texts a card shows: its text columns but the keys and links.
        QStringList texts{QString::number(row->deletedFlag())};
        const TableInfo &info = row->tableInfo();
        for (int column : info.valueColumns()) {
            if (info.dataTypeForColumnNumber(column) == DataType::Text
                && !info.columnNameForColumnNumber(column).endsWith(QLatin1String("UUID")))
                texts << row->valueText(column);
        }
        // Key "k1", deleted flag 0 and the texts "Dawn" and "Harbour" give "k1 0|Dawn|Harbour".
        record.line = record.key + QLatin1Char(' ') + texts.join(QLatin1Char('|'));
    }
    record.held = std::move(row);
}

QStringList CardFollower::snapshot() const
{
    QStringList lines;
    for (const std::shared_ptr<Record> &record : m_records) {
        // Called for its effect: an entry not read before gets its line here.
        heldOf(*record);
        lines << record->line;
    }
    for (const std::shared_ptr<Naming> &naming : m_namings) {
        const TableInfo *table = StoryDatabaseTables::tableSet().tableForNumber(naming->table);
        // This has to come before the line is put together, because it reads the keys whose
        // presence is tested below.
        const QStringList keys = rowsNaming(naming->table, naming->column, naming->key);
        // All four values go in with one arg call, so a percent sign inside a name or key is not
        // taken for a placeholder.
        lines << QStringLiteral("%1.%2 = %3: %4")
                     .arg(table ? table->name() : QString::number(naming->table),
                          table ? table->columnNameForColumnNumber(naming->column) : QString(),
                          naming->key,
                          naming->keys ? keys.join(u' ') : QStringLiteral("(not read)"));
    }
    for (const PictureFollower *pictures : {m_followedPictures.get(), m_heldPictures.get()}) {
        if (pictures)
            lines << pictures->snapshot();
    }
    return lines;
}

std::unique_ptr<QObject> CardFollower::buildOn(ProjectSession &session) const
{
    // The same records and pictures, followed or held as here.
    auto built = std::make_unique<CardFollower>();
    for (const std::shared_ptr<Record> &record : m_records) {
        // A key in any table is read from the table this project found it in;
        // a record the other file lacks shows there as not read.
        const auto again = built->addRecord(&session, record->following, record->table, record->key, nullptr);
        // The new entry was added without a record, so it reads from the other session when first
        // asked. The empty callback means it refreshes itself but tells nobody, and held entries
        // get no subscription.
        if (record->following == Following::AnyTable)
            built->subscribeRecord(again, {});
        else if (record->following == Following::Row)
            built->subscribeRow(again, {});
    }
    for (const std::shared_ptr<Naming> &naming : m_namings) {
        const auto again = built->addNaming(&session, naming->table, naming->column, naming->key,
                                            naming->followed);
        if (naming->followed)
            built->subscribeNaming(again, {});
    }
    // buildOn hands back a QObject pointer; release and reset pass its ownership on without a
    // copy. The cast relies on a PictureFollower building another PictureFollower. The picture
    // callbacks registered here are not carried over.
    if (m_followedPictures)
        built->m_followedPictures.reset(
            static_cast<PictureFollower *>(m_followedPictures->buildOn(session).release()));
    if (m_heldPictures)
        built->m_heldPictures.reset(
            static_cast<PictureFollower *>(m_heldPictures->buildOn(session).release()));
    return built;
}
