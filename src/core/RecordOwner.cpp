/*
 * Keeps the shared records and prepared statements of one database connection, with a cache and a
 * statement set per table, both indexed by the table's number. A cache pairs a vector of slots in
 * joining order with a hash index of raw pointers, and a record knows its own slot; the user count
 * on the record decides when it leaves. Queries given as text are prepared once and lent out
 * through QueryStatement. Change notifications are queued by name and posted together later. The
 * last part reads rows back as text records and attachment files for publishing.
 */
#include "RecordOwner.h"

#include "core/BaseDatabaseObject.h"
#include "core/ChangeTexts.h"
#include "core/RecordQueries.h"
#include "core/TextScrambler.h"
#include "platform/LogSink.h"
#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

// The link is a shared cell that holds this owner's address. Record lists keep the cell and not
// the address, so they can tell that the owner has gone. Table numbers have to run from 0 to the
// table count less one, since they index the vectors directly.
RecordOwner::RecordOwner(const TableSet &tables)
    : m_tables(tables),
      m_link(std::make_shared<RecordOwner *>(this)),
      m_statements(tables.tableCount())
{
    m_caches.reserve(tables.tableCount());
    for (int i = 0; i < tables.tableCount(); ++i)
        m_caches.emplace_back();
}

// This body runs before the members are destroyed, so a list that goes away while the caches are
// torn down already finds a null owner and gives nothing back.
RecordOwner::~RecordOwner()
{
    *m_link = nullptr;
}

RecordOwner::TableStatements &RecordOwner::statementsFor(const TableInfo &table)
{
    return m_statements[table.number()];
}

// The slot is filled after a successful prepare and not before: a failed one leaves it empty, so
// the next call tries again and logs again. The slot keeps ownership, and the pointer holds until
// finalizeAllStatements().
Statement *RecordOwner::cachedStatement(std::unique_ptr<Statement> &slot, const QString &sql)
{
    if (slot)
        return slot.get();
    if (!m_connection)
        return nullptr;
    auto statement = std::make_unique<Statement>(*m_connection, sql);
    if (!statement->isValid()) {
        logLine("Error: %s", qPrintable(statement->prepareError()));
        return nullptr;
    }
    slot = std::move(statement);
    return slot.get();
}

Statement *RecordOwner::initStatement(const TableInfo &table)
{
    return cachedStatement(statementsFor(table).init, table.selectByKeySql());
}

Statement *RecordOwner::insertStatement(const TableInfo &table)
{
    return cachedStatement(statementsFor(table).insert, table.insertSql());
}

Statement *RecordOwner::deleteStatement(const TableInfo &table)
{
    return cachedStatement(statementsFor(table).remove, table.deleteSql());
}

Statement *RecordOwner::restoreStatement(const TableInfo &table)
{
    return cachedStatement(statementsFor(table).restore, table.restoreSql());
}

Statement *RecordOwner::updateStatement(const TableInfo &table, quint64 columnMask)
{
    std::unique_ptr<Statement> &slot = m_updateStatements[{table.number(), columnMask}];
    // The slot is tested here as well because the argument would otherwise build the SQL text on
    // every call, even when the statement is there already. Each combination of table and changed
    // columns has its own statement.
    return slot ? slot.get() : cachedStatement(slot, table.updateSql(columnMask));
}

void RecordOwner::finalizeAllStatements()
{
    // No QueryStatement may be alive at this point: it holds pointers into the custom queries that
    // are cleared below, and its destructor uses them.
    for (TableStatements &statements : m_statements)
        statements = TableStatements();
    m_updateStatements.clear();
    m_customQueries.clear();
}

void RecordOwner::queueChangeNotification(const QString &name)
{
    // Names are not merged: one queued twice is posted twice.
    m_queuedNotifications << name;
}

void RecordOwner::postQueuedNotifications()
{
    if (m_queuedNotifications.isEmpty())
        return;
    // The list is emptied before delivery, so a name that an observer queues meanwhile joins a
    // fresh list and waits for the next call instead of changing the one being walked.
    const QStringList names = std::exchange(m_queuedNotifications, QStringList());
    // A copy: the queued delivery below may run after this owner has gone.
    NotificationSink sink = m_sink ? m_sink : [](const QString &name) {
        NotificationCenter::shared().post(name);
    };
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application object there is no event loop to deliver later, so the names are then
    // posted at once even inside a transaction.
    if (app && m_connection && m_connection->inTransaction()) {
        // An enclosing transaction is still open: observers run once the
        // work that holds it has returned to the event loop.
        QMetaObject::invokeMethod(
            app,
            [names, sink] {
                for (const QString &name : names)
                    sink(name);
            },
            Qt::QueuedConnection);
        return;
    }
    for (const QString &name : names)
        sink(name);
}

RecordCache &RecordOwner::cache(const TableInfo &table)
{
    return m_caches[table.number()];
}

const RecordCache &RecordOwner::cache(const TableInfo &table) const
{
    return m_caches[table.number()];
}

void RecordOwner::removeFromCache(const BaseDatabaseObject *record)
{
    cache(record->tableInfo()).remove(record);
}

void RecordOwner::endHoldingInserted()
{
    // Holds nest, and just the outermost end goes on to release. An end without a matching begin
    // does nothing, so the counter cannot fall below zero.
    if (m_insertHolds == 0 || --m_insertHolds > 0)
        return;
    // A release may destroy a record and its owner's link: take the list first.
    const std::vector<RecordPointer> inserted = std::exchange(m_inserted, {});
    // Gives back the count that joinInserted() took. A record that no list has retained in the
    // meantime leaves the cache here.
    for (const RecordPointer &record : inserted)
        cache(record->tableInfo()).release(record.get(), false);
}

void RecordOwner::joinInserted(BaseDatabaseObject &record)
{
    // Inside a hold, a new record joins the cache at once, so that a query run by the same edit
    // finds this object and does not make a second one for the row.
    if (m_insertHolds == 0)
        return;
    RecordCache &cached = cache(record.tableInfo());
    if (cached.contains(&record))
        return;
    // A record made on the stack or as a part of another (a replay's row) is
    // no one's to share.
    RecordPointer shared = record.weak_from_this().lock();
    if (!shared || !cached.append(shared))
        return;
    // Without this count the next removeUnretained(), which runs after the accessor's queries,
    // would drop the record before the hold ends.
    cached.retain(&record);
    m_inserted.push_back(std::move(shared));
}

void RecordOwner::removeAllCachedObjects(int keptTableNumber)
{
    // A number that no table has, such as -1, empties all the caches.
    for (std::size_t number = 0; number < m_caches.size(); ++number) {
        if (int(number) != keptTableNumber)
            m_caches[number].clear();
    }
}

// The record cache.

RecordCache::~RecordCache()
{
    // Records can outlive the cache through other shared references, so their slot numbers have to
    // be reset, not just the vector destroyed.
    clear();
}

// The records move with their whole vector, so the slot numbers they carry stay right. The count
// is a plain number that a move would leave behind, hence the exchange.
RecordCache::RecordCache(RecordCache &&other) noexcept
    : m_slots(std::move(other.m_slots)),
      m_index(std::move(other.m_index)),
      m_uncounted(std::exchange(other.m_uncounted, 0))
{
}

std::vector<RecordPointer> RecordCache::records() const
{
    std::vector<RecordPointer> records;
    records.reserve(size());
    for (const RecordPointer &record : m_slots) {
        if (record)
            records.push_back(record);
    }
    return records;
}

RecordPointer RecordCache::find(const QString &uuid) const
{
    // The index gives the bare object, and its slot gives the shared reference to it. A find takes
    // no count.
    const BaseDatabaseObject *record = m_index.find(uuid, UUIDIndex::hashOf(uuid));
    return record ? m_slots[record->m_cacheSlot] : nullptr;
}

bool RecordCache::contains(const BaseDatabaseObject *record) const
{
    // The slot number alone proves nothing, since a record in another table's cache may carry the
    // same one; the comparison of addresses decides.
    const qsizetype slot = record->m_cacheSlot;
    return slot >= 0 && slot < qsizetype(m_slots.size()) && m_slots[slot].get() == record;
}

bool RecordCache::append(const RecordPointer &record)
{
    const QString &uuid = record->m_fields[0].text;
    const std::size_t hash = UUIDIndex::hashOf(uuid);
    // Refuses a record that sits in any cache already, as well as another object with the same
    // key: one row must not become two live objects.
    if (record->m_cacheSlot >= 0 || m_index.find(uuid, hash)) {
        LogSink::reportFault(QStringLiteral("Error: record %1 of %2 is cached already")
                                 .arg(record->uuid(), record->tableInfo().name()));
        return false;
    }
    appendMissing(record, hash);
    return true;
}

void RecordCache::appendMissing(const RecordPointer &record, std::size_t hash)
{
    // Does not look for duplicates: the caller must have searched for this hash and found nothing.
    // The hash is stored before the insert, which reads it from the record, and it stays there so
    // that a later removal starts at the same place.
    record->m_cacheHash = hash;
    record->m_cacheSlot = qsizetype(m_slots.size());
    m_index.insert(record.get());
    m_slots.push_back(record);
    if (record->m_userCount <= 0)
        ++m_uncounted;
}

void RecordCache::remove(const BaseDatabaseObject *record)
{
    if (contains(record))
        erase(record->m_cacheSlot);
}

void RecordCache::erase(qsizetype slot, bool compacting)
{
    BaseDatabaseObject *record = m_slots[slot].get();
    // The index goes first, as it holds a bare pointer and needs the record's stored hash; after
    // the reset below the record may be gone.
    m_index.erase(record);
    if (record->m_userCount <= 0)
        --m_uncounted;
    record->m_cacheSlot = -1;
    record->m_withdrawn = false;
    m_slots[slot].reset();          // may destroy the record: nothing follows
    if (compacting)
        compact();
}

// Closes the gaps that removals leave once they outnumber the records, so that
// the slots stay in joining order and the vector stays small.
void RecordCache::compact()
{
    const qsizetype live = m_index.size();
    if (live == 0) {
        m_slots.clear();
        return;
    }
    // The threshold spreads the cost of renumbering over many removals. With 10 live records the
    // vector may hold 51 slots, and at 52 it is closed up.
    if (qsizetype(m_slots.size()) < 2 * live + 32)
        return;
    std::erase(m_slots, nullptr);
    for (qsizetype slot = 0; slot < qsizetype(m_slots.size()); ++slot)
        m_slots[slot]->m_cacheSlot = slot;
}

void RecordCache::removeUnretained()
{
    // The running count of records without a user spares a walk through the slots, which matters
    // because this follows every accessor query.
    if (m_uncounted == 0)
        return;
    // The erase does not compact here: that would renumber the slots under the loop. The gaps are
    // closed once at the end.
    for (qsizetype slot = qsizetype(m_slots.size()) - 1; slot >= 0; --slot) {
        if (m_slots[slot] && m_slots[slot]->m_userCount <= 0)
            erase(slot, false);
    }
    compact();
}

void RecordCache::clear()
{
    // User counts stay as they are. A list that still holds such a record may release it later,
    // and release() ignores a record that is not in the cache.
    for (const RecordPointer &record : m_slots) {
        if (record) {
            record->m_cacheSlot = -1;
            record->m_withdrawn = false;
        }
    }
    m_slots.clear();
    m_index.clear();
    m_uncounted = 0;
}

std::size_t RecordCache::UUIDIndex::hashOf(const QString &uuid)
{
    // The seed is the process-wide one, so hashes agree between all caches of a run but are not
    // fit for storing.
    return qHash(uuid, QHashSeed::globalSeed());
}

BaseDatabaseObject *RecordCache::UUIDIndex::find(const QString &uuid, std::size_t hash) const
{
    // Before the first insert there are no slots to probe.
    if (m_count == 0)
        return nullptr;
    // Linear probing that ends at the first empty slot. There is one, because insert() keeps at
    // least half of the slots free. Comparing hashes first avoids most text comparisons.
    for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
        const Slot &slot = m_slots[i];
        if (!slot.record)
            return nullptr;
        if (slot.hash == hash && slot.record->m_fields[0].text == uuid)
            return slot.record;
    }
}

void RecordCache::UUIDIndex::insert(BaseDatabaseObject *record)
{
    // Keeps the table at most half full: 64 slots take 32 records, and the 33rd makes it 128.
    // Lengths start at 64 and double, so they stay powers of two, as wrapping with a mask
    // requires.
    if (2 * (m_count + 1) > qsizetype(m_slots.size()))
        grow();
    std::size_t i = record->m_cacheHash & mask();
    while (m_slots[i].record)
        i = (i + 1) & mask();
    m_slots[i] = {record->m_cacheHash, record};
    ++m_count;
}

// Removes by identity and closes the gap by moving later entries of the run
// back, so that no tombstones slow the probes down.
void RecordCache::UUIDIndex::erase(const BaseDatabaseObject *record)
{
    if (m_count == 0)
        return;
    std::size_t hole = record->m_cacheHash & mask();
    while (m_slots[hole].record != record) {
        // An empty slot ends the run, so the record is not in the index and nothing changes.
        if (!m_slots[hole].record)
            return;
        hole = (hole + 1) & mask();
    }
    for (std::size_t next = (hole + 1) & mask(); m_slots[next].record;
         next = (next + 1) & mask()) {
        // With the hole at 5, an entry at 6 whose home is 5 moves back, as a probe from 5 would
        // now stop at the gap; one whose home is 6 stays. The second form of the test serves a run
        // that wraps: in 64 slots, with the hole at 63, an entry at 0 moves if its home is 63 and
        // stays if it is 0.
        const std::size_t home = m_slots[next].hash & mask();
        // An entry stays when its home lies cyclically in (hole, next].
        const bool stays =
            hole < next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (stays)
            continue;
        m_slots[hole] = m_slots[next];
        hole = next;
    }
    m_slots[hole] = Slot();
    --m_count;
}

void RecordCache::UUIDIndex::clear()
{
    // The slots are emptied but kept, so filling the cache again does not have to grow the table
    // anew.
    std::fill(m_slots.begin(), m_slots.end(), Slot());
    m_count = 0;
}

void RecordCache::UUIDIndex::grow()
{
    const std::size_t length = std::max<std::size_t>(64, 2 * m_slots.size());
    // The new vector is in place before the loop, so mask() already answers for the new length.
    // Entries are placed again from their stored hashes, without touching the key texts.
    std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(length));
    m_count = 0;
    for (const Slot &slot : old) {
        if (!slot.record)
            continue;
        std::size_t i = slot.hash & mask();
        while (m_slots[i].record)
            i = (i + 1) & mask();
        m_slots[i] = slot;
        ++m_count;
    }
}

void RecordCache::setCount(BaseDatabaseObject *record, qint64 count)
{
    // The cache's tally changes when a count crosses between zero and one, not on a step such as 2
    // to 1. For a record outside the cache just its own count changes, and appendMissing() takes
    // that into account when it joins.
    const bool wasCounted = record->m_userCount > 0;
    record->m_userCount = count;
    if (contains(record) && wasCounted != (count > 0))
        m_uncounted += wasCounted ? 1 : -1;
}

void RecordCache::retain(BaseDatabaseObject *record)
{
    setCount(record, record->m_userCount + 1);
}

void RecordCache::release(BaseDatabaseObject *record, bool alsoDeleting)
{
    // Lists may give back counts after the record was dropped or the cache cleared; those releases
    // end here.
    if (!contains(record))
        return;
    setCount(record, record->m_userCount - 1);
    if (record->m_userCount <= 0) {
        erase(record->m_cacheSlot);
        return;
    }
    // Others still hold the record, so it stays cached under its key but is marked. The accessor's
    // queries then pass over it until its row reads as not deleted again.
    if (alsoDeleting)
        record->m_withdrawn = true;
}

void RecordCache::drop(BaseDatabaseObject *record)
{
    const bool cached = contains(record);
    // Takes the record out whatever counts lists still hold; their later releases find it gone and
    // do nothing. The erase comes last because it may destroy the record.
    setCount(record, -1);
    if (cached)
        erase(record->m_cacheSlot);
}

// Custom queries.

QueryStatement::QueryStatement(RecordOwner &owner, const QString &sql)
{
    if (!owner.connection())
        return;
    RecordOwner::CustomQuery &query = owner.m_customQueries[sql];
    // A statement that failed to prepare is tried again, since the database may have changed in a
    // way that makes the query valid.
    if (!query.statement || !query.statement->isValid())
        query.statement = std::make_unique<Statement>(*owner.connection(), sql);
    if (!query.inUse) {
        query.inUse = true;
        // The address of the flag is kept until the destructor runs, so the entry must stay in
        // place while nested queries add theirs to the map.
        m_inUse = &query.inUse;
        m_statement = query.statement.get();
        return;
    }
    // An enclosing loop steps the shared statement: this run prepares its own.
    m_own = std::make_unique<Statement>(*owner.connection(), sql);
    m_statement = m_own.get();
}

QueryStatement::~QueryStatement()
{
    // The reset comes before the flag is cleared, so that the next run with this text borrows an
    // idle statement.
    if (m_statement)
        m_statement->reset();
    if (m_inUse)
        *m_inUse = false;
}

QString QueryStatement::errorMessage() const
{
    return m_statement ? m_statement->prepareError()
                       : QStringLiteral("record has no open database");
}

// The readers for publishing.

namespace {

QString quotedIdentifier(const QString &name)
{
    // A quote inside an SQL identifier is written twice: a"b becomes "a""b".
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool isBinary(DataType type)
{
    return type == DataType::AttachmentObject || type == DataType::Thumbnail
           || type == DataType::None;
}

// The column part of a row selected by TableInfo::selectByKeySql(), in the
// record's value forms.
QString columnPartOfRow(const TableInfo &table, const Statement &row, const QString &divider)
{
    ChangeTexts::RecordWriter part(divider, false);
    // Two numberings meet here: i is the position in the select, columns[i] the column's number in
    // the table. They part as soon as a column is left out of the value columns, so the row is
    // read by the first and the text labelled by the second. Column 0, the key, is not part of
    // this text.
    const std::vector<int> &columns = table.valueColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == 0)
            continue;
        const DataType type = table.dataTypeForColumnNumber(columns[i]);
        part.column(columns[i],
                    ChangeTexts::valueText(type, TableInfo::readField(row, int(i), type)));
    }
    return part.text();
}

// Writes bytes to a new file in the temporary folder, named by a new
// lower-case UUID and readable and writable by the user only, and notes its
// path in written (also when the write then fails, so that it is removed).
// The file's name, or "" (logged "Error: %s") when it cannot be written.
QString writeAttachmentFile(const QByteArray &bytes, QStringList &written)
{
    // A temporary folder that is not there reads as "", which would put the
    // file into the working folder.
    const QString folder = QDir::tempPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        logLine("Error: %s", "could not make an attachment file: no temporary folder");
        return QString();
    }
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QFile file(QDir(folder).filePath(name));
    // NewOnly: whatever stands under the name already is never written through.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        logLine("Error: %s", qPrintable(QStringLiteral("could not make %1: %2")
                                            .arg(file.fileName(), file.errorString())));
        return QString();
    }
    written << file.fileName();
    // The write may just fill QFile's buffer, so an error such as a full disk can first show in
    // the flush.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        logLine("Error: %s", qPrintable(QStringLiteral("could not write %1: %2")
                                            .arg(file.fileName(), file.errorString())));
        return QString();
    }
    return name;
}

} // namespace

bool RecordOwner::readRowByKey(const QString &sql, const QString &uuid,
                               const std::function<void(const Statement &)> &read)
{
    // Only the first row reaches the callback. It can have run even though the result is false,
    // when the query fails after that row.
    bool found = false;
    const bool complete = RecordQueries::forEachRow(*this, sql, {uuid}, [&](const Statement &row) {
        if (!found)
            read(row);
        found = true;
    });
    return complete && found;
}

bool RecordOwner::columnValueForTable(const QString &tableName, QString &text,
                                      const QString &columnName, const QString &uuid)
{
    const TableInfo *table = m_tables.tableForName(tableName);
    if (!table || !m_connection || table->columnList().isEmpty())
        return false;
    const qint64 number = table->columnNumberForColumnName(columnName);
    if (number == kNotFoundIndex)
        return false;           // only columns of the class's own list reach the SQL
    const DataType type = table->dataTypeForColumnNumber(number);
    if (isBinary(type))
        return false;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                            .arg(quotedIdentifier(columnName), table->name(), table->keyColumn());
    return readRowByKey(sql, uuid, [&](const Statement &row) {
        text = ChangeTexts::valueText(type, TableInfo::readField(row, 0, type));
    });
}

bool RecordOwner::dataSharingInsertForTable(const QString &tableName, QString &text,
                                            const QString &divider, const QString &uuid)
{
    const TableInfo *table = m_tables.tableForName(tableName);
    if (!table || !m_connection || table->columnList().isEmpty())
        return false;
    return readRowByKey(table->selectByKeySql(), uuid, [&](const Statement &row) {
        // Appends, so what the caller has put into the text stays in front; columnValueForTable()
        // replaces its text instead.
        text += columnPartOfRow(*table, row, divider);
    });
}

bool RecordOwner::initialDataSharingRecordsForTable(const QString &tableName,
                                                    QStringList &records,
                                                    const QString &divider,
                                                    QStringList &attachmentFiles)
{
    const TableInfo *table = m_tables.tableForName(tableName);
    if (!table || !m_connection || table->columnList().isEmpty())
        return false;
    const QString recordEnd = TextScrambler::stringWithEncryption(ChangeTexts::recordEnd(divider));
    const QString element = ChangeTexts::elementSeparator(divider);

    // One read per row: the value columns, then the binary ones, so that a
    // row's bytes are held only while its files are written.
    QStringList names;
    for (int number : table->valueColumns())
        names << table->columnNameForColumnNumber(number);
    // The binary columns follow the value columns in the select, so with 5 value columns the file
    // for codes[0] is read from position 5 and the one for codes[1] from position 6.
    const int firstBinary = int(names.size());
    std::vector<int> codes;
    for (int number = 0; number < table->columnCount(); ++number) {
        if (const int code = ChangeTexts::attachmentFileCode(table->dataTypeForColumnNumber(number))) {
            names << table->columnNameForColumnNumber(number);
            codes.push_back(code);
        }
    }
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2").arg(names.join(QLatin1Char(',')), table->name());

    // Results gather in local lists and reach the caller's lists at the end, so a failure part way
    // leaves those as they were.
    QStringList rows;
    QStringList written;
    bool filesWritten = true;
    const bool complete = RecordQueries::forEachRow(*this, sql, {}, [&](const Statement &row) {
        // The callback has no way to stop the query, so after a failed file the remaining rows are
        // passed over.
        if (!filesWritten)
            return;
        // The key is the first of the value columns and therefore stands at position 0.
        const QString key = row.columnText(0);
        const QString head = QString::number(table->number()) + element + key + element;
        rows << TextScrambler::stringWithEncryption(head + columnPartOfRow(*table, row, divider))
             << recordEnd;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const QByteArray bytes = row.columnBlob(firstBinary + int(i));
            // An empty or NULL value gets neither a file nor a record.
            if (bytes.isEmpty())
                continue;
            const QString name = writeAttachmentFile(bytes, written);
            if (name.isEmpty()) {
                filesWritten = false;
                return;
            }
            rows << TextScrambler::stringWithEncryption(ChangeTexts::attachmentFileRecord(
                        table->number(), key, codes[i], name, divider))
                 << recordEnd;
        }
    });
    if (!complete || !filesWritten) {
        // On failure the files written so far are removed, as no record will name them. On success
        // their paths go to the caller, and nothing here removes them afterwards.
        for (const QString &path : written)
            QFile::remove(path);
        return false;
    }
    records << rows;
    attachmentFiles << written;
    return true;
}
