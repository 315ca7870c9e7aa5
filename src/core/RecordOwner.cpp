#include "RecordOwner.h"

#include "core/BaseDatabaseObject.h"
#include "core/ChangeTexts.h"
#include "core/DateText.h"
#include "platform/LogSink.h"

#include <algorithm>

RecordOwner::RecordOwner(const TableSet &tables)
    : m_tables(tables), m_statements(tables.tableCount()), m_caches(tables.tableCount())
{
}

RecordOwner::~RecordOwner() = default;

RecordOwner::TableStatements &RecordOwner::statementsFor(const TableInfo &table)
{
    return m_statements[table.number()];
}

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
    return cachedStatement(m_updateStatements[{table.number(), columnMask}],
                           table.updateSql(columnMask));
}

void RecordOwner::finalizeAllStatements()
{
    for (TableStatements &statements : m_statements)
        statements = TableStatements();
    m_updateStatements.clear();
}

void RecordCache::append(const RecordPointer &record)
{
    m_positions.insert(record.get(), m_records.insert(m_records.end(), record));
    RecordPointer &first = m_firstByUUID[record->uuid()];
    if (first)
        ++m_shadowedCount;
    else
        first = record;
}

void RecordCache::remove(const BaseDatabaseObject *record)
{
    const auto found = m_positions.constFind(record);
    if (found != m_positions.constEnd())
        erase(found.value());
}

void RecordCache::erase(Position position)
{
    const RecordPointer record = *position;
    m_positions.remove(record.get());
    m_records.erase(position);
    const auto first = m_firstByUUID.find(record->uuid());
    if (first == m_firstByUUID.end())
        return;
    if (first.value() != record) {
        --m_shadowedCount;
        return;
    }
    if (m_shadowedCount > 0) {
        // Another object of the same row may remain: the first of them answers now.
        for (const RecordPointer &other : m_records) {
            if (other->uuid() == record->uuid()) {
                first.value() = other;
                --m_shadowedCount;
                return;
            }
        }
    }
    m_firstByUUID.erase(first);
}

void RecordCache::removeUnretained()
{
    for (auto position = m_records.begin(); position != m_records.end();) {
        const auto next = std::next(position);
        if ((*position)->userCount() <= 0)
            erase(position);
        position = next;
    }
}

void RecordCache::clear()
{
    m_records.clear();
    m_positions.clear();
    m_firstByUUID.clear();
    m_shadowedCount = 0;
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

void RecordOwner::removeAllCachedObjects(int keptTableNumber)
{
    for (std::size_t number = 0; number < m_caches.size(); ++number) {
        if (int(number) != keptTableNumber)
            m_caches[number].clear();
    }
}

namespace {

QString quotedIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A stored value in change-text form: integers "%d", reals "%f", dates in
// their held form; binary columns have none.
std::optional<QString> renderedValue(const Statement &row, int column, DataType type)
{
    switch (type) {
    case DataType::Integer:
        return QString::number(row.columnInteger(column));
    case DataType::Real:
        return QString::asprintf("%f", row.columnReal(column));
    case DataType::Date:
    case DataType::Time:
    case DataType::DateTime:
        return DateText::heldFromStored(type, row.columnText(column)).value_or(QString());
    case DataType::Text:
        return row.columnText(column);
    default:
        return std::nullopt;
    }
}

} // namespace

bool RecordOwner::columnValueForTable(const QString &tableName, QString &text,
                                      const QString &columnName, const QString &uuid)
{
    const TableInfo *table = m_tables.tableForName(tableName);
    if (!table || !m_connection)
        return false;
    const qint64 number = table->columnNumberForColumnName(columnName);
    if (number == kNotFoundIndex)
        return false;           // only columns of the class's own list reach the SQL
    const DataType type = table->dataTypeForColumnNumber(number);
    if (type == DataType::AttachmentObject || type == DataType::Thumbnail)
        return false;
    Statement statement(*m_connection, QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                                           .arg(quotedIdentifier(columnName), table->name(),
                                                table->keyColumn()));
    if (!statement.isValid())
        return false;
    statement.bind(1, uuid);
    if (!statement.stepRow())
        return false;
    const std::optional<QString> value = renderedValue(statement, 0, type);
    if (!value)
        return false;
    text = *value;
    return true;
}

bool RecordOwner::dataSharingInsertForTable(const QString &tableName, QString &text,
                                            const QString &divider, const QString &uuid)
{
    const TableInfo *table = m_tables.tableForName(tableName);
    if (!table || !m_connection || table->columnList().isEmpty())
        return false;
    Statement statement(*m_connection, table->selectByKeySql());
    if (!statement.isValid())
        return false;
    statement.bind(1, uuid);
    if (!statement.stepRow())
        return false;
    const QString v = ChangeTexts::valueSeparator(divider);
    const QString c = ChangeTexts::columnSeparator(divider);
    QString part;
    const std::vector<int> &columns = table->valueColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i] == 0)
            continue;
        const DataType type = table->dataTypeForColumnNumber(columns[i]);
        if (!part.isEmpty())
            part += c;
        part += QString::number(columns[i]) + v + renderedValue(statement, int(i), type).value_or(QString());
    }
    text += part;
    return true;
}
