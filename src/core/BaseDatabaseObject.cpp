#include "BaseDatabaseObject.h"

#include "core/ChangeTexts.h"
#include "core/DateText.h"
#include "core/RecordOwner.h"
#include "platform/LogSink.h"

#include <QUuid>

#include <sqlite3.h>

#include <cmath>
#include <optional>

namespace {

bool isDateType(DataType type)
{
    return type == DataType::Date || type == DataType::Time || type == DataType::DateTime;
}

void bindValue(Statement &statement, int parameter, DataType type, const FieldValue &value)
{
    switch (type) {
    case DataType::Integer:
        statement.bind(parameter, value.integer);
        return;
    case DataType::Real:
        statement.bind(parameter, double(value.real));
        return;
    case DataType::Date:
    case DataType::Time:
    case DataType::DateTime: {
        const std::optional<QString> stored = DateText::storedFromHeld(type, value.text);
        if (stored)
            statement.bind(parameter, *stored);
        else
            statement.bindNull(parameter);      // a held text that is no date stores no value
        return;
    }
    default:
        statement.bind(parameter, value.text);
        return;
    }
}

QString newUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

} // namespace

BaseDatabaseObject::BaseDatabaseObject(const TableInfo &table)
    : m_table(table), m_columnCount(table.columnCount())
{
    m_fields.reserve(2 * m_columnCount);
    m_fields.insert(m_fields.end(), table.defaults().begin(), table.defaults().end());
    m_fields.insert(m_fields.end(), table.defaults().begin(), table.defaults().end());
}

BaseDatabaseObject::~BaseDatabaseObject() = default;

bool BaseDatabaseObject::columnIsDirty(int number) const
{
    return number >= 0 && number < 64 && (m_dirtyColumns & (quint64(1) << number));
}

void BaseDatabaseObject::clearAllDirtyFlags()
{
    m_dirtyColumns = 0;
    m_isDirty = false;
}

QString BaseDatabaseObject::valueText(int number) const
{
    return ChangeTexts::valueText(m_table.dataTypeForColumnNumber(number), value(number));
}

void BaseDatabaseObject::markDirty(int number)
{
    m_dirtyColumns |= quint64(1) << number;
    m_isDirty = true;
}

void BaseDatabaseObject::setTextAt(int number, const QString &value)
{
    FieldValue &field = this->field(number);
    if (field.text == value)
        return;
    field.text = value;
    markDirty(number);
}

void BaseDatabaseObject::setIntegerAt(int number, qint64 value)
{
    FieldValue &field = this->field(number);
    if (field.integer == value)
        return;
    field.integer = value;
    markDirty(number);
}

void BaseDatabaseObject::setRealAt(int number, float value)
{
    FieldValue &field = this->field(number);
    if (field.real == value && !std::isnan(value))
        return;                         // NaN never equals itself: always a change
    field.real = value;
    markDirty(number);
}

void BaseDatabaseObject::moveValuesForward()
{
    std::copy(m_fields.begin(), m_fields.begin() + m_columnCount, m_fields.begin() + m_columnCount);
    clearAllDirtyFlags();
}

bool BaseDatabaseObject::rowChangesAreLogged() const
{
    return m_owner && m_owner->changesAreLogged();
}

bool BaseDatabaseObject::loadForUUID(RecordOwner &owner, const QString &uuid, bool *readFailed)
{
    m_owner = &owner;
    setUUID(uuid);
    bool found = false;
    bool failed = true;
    Statement *statement = owner.initStatement(m_table);
    if (statement) {
        statement->bind(1, uuid);
        if (statement->stepRow()) {
            readRow(*statement);
            found = true;
        }
        failed = statement->stepFailed();
        if (failed)
            logLine("Error: %s", qPrintable(owner.connection()->errorMessage()));
        statement->reset();
    }
    previousField(0) = value(0);
    clearAllDirtyFlags();
    if (readFailed)
        *readFailed = failed;
    return found;
}

void BaseDatabaseObject::readRow(const Statement &statement, int firstColumn)
{
    int column = firstColumn;
    for (int number : m_table.valueColumns()) {
        FieldValue &field = this->field(number);
        const DataType type = m_table.dataTypeForColumnNumber(number);
        switch (type) {
        case DataType::Integer:
            field.integer = statement.columnInteger(column);
            break;
        case DataType::Real:
            field.real = float(statement.columnReal(column));
            break;
        default: {
            const QString text = statement.columnText(column);
            field.text = isDateType(type) ? DateText::heldFromStored(type, text).value_or(QString())
                                          : text;
            break;
        }
        }
        previousField(number) = field;
        ++column;
    }
}

void BaseDatabaseObject::appendSharingHead(ChangeContext &context, const QString &type) const
{
    const QString e = ChangeTexts::elementSeparator(context.collaboratingDividerCode);
    *context.collaboratingData += type + e + ChangeTexts::utcDateForSharing() + e
                                  + QString::number(m_table.number()) + e + uuid() + e;
}

QString BaseDatabaseObject::dataSharingColumnPart(const QString &divider) const
{
    const QString v = ChangeTexts::valueSeparator(divider);
    const QString c = ChangeTexts::columnSeparator(divider);
    QString part;
    for (int number : m_table.valueColumns()) {
        if (number == 0)
            continue;
        if (!part.isEmpty())
            part += c;
        part += QString::number(number) + v + valueText(number);
    }
    return part;
}

bool BaseDatabaseObject::save(ChangeContext &context)
{
    if (!m_isDirty)
        return true;
    if (!m_owner || !m_owner->connection()) {
        logLine("Error: %s", "record has no open database");
        return false;
    }
    // The key's own flag never makes a column of the UPDATE.
    quint64 mask = 0;
    for (int number : m_table.valueColumns()) {
        if (number > 0 && columnIsDirty(number))
            mask |= quint64(1) << number;
    }
    if (mask == 0) {
        clearAllDirtyFlags();
        return true;
    }

    Database &database = *m_owner->connection();
    Statement *update = m_owner->updateStatement(m_table, mask);
    if (!update)
        return false;
    int parameter = 1;
    for (int number : m_table.valueColumns()) {
        if (mask & (quint64(1) << number))
            bindValue(*update, parameter++, m_table.dataTypeForColumnNumber(number), value(number));
    }
    update->bind(parameter, uuid());

    const bool logged = rowChangesAreLogged();
    std::optional<SavePoint> savePoint;     // a logged change writes two rows or none
    if (logged)
        savePoint.emplace(database);
    const int result = update->step();
    update->reset();
    if (result != SQLITE_DONE) {
        logLine(saveErrorFormat(), qPrintable(database.errorMessage()));
        return false;
    }
    if (database.changes() == 0) {
        logLine("Error: %s", qPrintable(QStringLiteral("no row %1 in %2").arg(uuid(), m_table.name())));
        return false;
    }
    if (logged) {
        for (int number : m_table.valueColumns()) {
            if (!(mask & (quint64(1) << number)) || !columnIsLogged(number))
                continue;
            if (!m_owner->logTableChange(QStringLiteral("U"), m_table.name(), uuid(),
                                         m_table.columnNameForColumnNumber(number), QString()))
                return false;       // the savepoint rolls the update back
        }
    }
    if (savePoint && !savePoint->release())
        return false;

    if (context.wantsUndo()) {
        QString record = QStringLiteral("U<e|>%1<e|>%2<e|>").arg(m_table.number()).arg(uuid());
        bool first = true;
        for (int number : m_table.valueColumns()) {
            if (!(mask & (quint64(1) << number)))
                continue;
            if (!first)
                record += QStringLiteral("<c|>");
            const DataType type = m_table.dataTypeForColumnNumber(number);
            record += QString::number(number) + QStringLiteral("<v|>")
                      + ChangeTexts::escapeUndoValue(ChangeTexts::valueText(type, previousValue(number)));
            first = false;
        }
        *context.undoingRedoingData += record + QStringLiteral("<r|>");
    }
    if (context.wantsSharing()) {
        const QString &d = context.collaboratingDividerCode;
        appendSharingHead(context, QStringLiteral("U"));
        QString columns;
        for (int number : m_table.valueColumns()) {
            if (!(mask & (quint64(1) << number)))
                continue;
            if (!columns.isEmpty())
                columns += ChangeTexts::columnSeparator(d);
            columns += QString::number(number) + ChangeTexts::valueSeparator(d) + valueText(number);
        }
        *context.collaboratingData += columns + ChangeTexts::recordEnd(d);
    }
    moveValuesForward();
    return true;
}

bool BaseDatabaseObject::insertIntoDatabase(RecordOwner &owner, bool generateID,
                                            ChangeContext &context)
{
    m_owner = &owner;
    if (!owner.connection()) {
        logLine("Error: %s", "record has no open database");
        return false;
    }
    if (generateID)
        setUUID(newUUID());
    Statement *insert = owner.insertStatement(m_table);
    if (!insert)
        return false;
    int parameter = 1;
    for (int number : m_table.valueColumns())
        bindValue(*insert, parameter++, m_table.dataTypeForColumnNumber(number), value(number));

    Database &database = *owner.connection();
    const bool logged = rowChangesAreLogged();
    std::optional<SavePoint> savePoint;     // a logged change writes two rows or none
    if (logged)
        savePoint.emplace(database);
    const int result = insert->step();
    insert->reset();
    if (result != SQLITE_DONE) {
        logLine("Error: %s", qPrintable(database.errorMessage()));
        return false;
    }
    if (logged && !owner.logTableChange(QStringLiteral("I"), m_table.name(), uuid(), QString(), QString()))
        return false;
    if (savePoint && !savePoint->release())
        return false;

    if (context.wantsUndo())
        *context.undoingRedoingData += QStringLiteral("D<e|>%1<e|>%2<r|>").arg(m_table.number()).arg(uuid());
    if (context.wantsSharing()) {
        appendSharingHead(context, QStringLiteral("I"));
        *context.collaboratingData += dataSharingColumnPart(context.collaboratingDividerCode)
                                      + ChangeTexts::recordEnd(context.collaboratingDividerCode);
    }
    moveValuesForward();
    return true;
}

bool BaseDatabaseObject::deleteFromDatabaseWithGroupUUID(const QString &groupUUID,
                                                         ChangeContext &context)
{
    return changeDeletedFlag(RowChange::Delete, groupUUID, context);
}

bool BaseDatabaseObject::restoreToDatabaseWithRestoreGroupUUID(const QString &groupUUID,
                                                               ChangeContext &context)
{
    return changeDeletedFlag(RowChange::Restore, groupUUID, context);
}

// The soft delete and the restore change only the row: the record's own
// DeletedFlag keeps its value, and releasing it from the caches is the caller's.
bool BaseDatabaseObject::changeDeletedFlag(RowChange change, const QString &groupUUID,
                                           ChangeContext &context)
{
    if (!m_owner || !m_owner->connection()) {
        logLine("Error: %s", "record has no open database");
        return false;
    }
    const bool deleting = change == RowChange::Delete;
    Statement *statement = deleting ? m_owner->deleteStatement(m_table)
                                    : m_owner->restoreStatement(m_table);
    if (!statement)
        return false;
    statement->bind(1, uuid());

    Database &database = *m_owner->connection();
    const bool logged = rowChangesAreLogged();
    std::optional<SavePoint> savePoint;     // a logged change writes two rows or none
    if (logged)
        savePoint.emplace(database);
    const int result = statement->step();
    statement->reset();
    if (result != SQLITE_DONE) {
        logLine("Error: %s", qPrintable(database.errorMessage()));
        return false;
    }
    if (database.changes() == 0) {
        logLine("Error: %s", qPrintable(QStringLiteral("no row %1 in %2").arg(uuid(), m_table.name())));
        return false;
    }
    const QString type = deleting ? QStringLiteral("D") : QStringLiteral("R");
    if (logged && !m_owner->logTableChange(type, m_table.name(), uuid(), QString(), groupUUID))
        return false;
    if (savePoint && !savePoint->release())
        return false;

    if (context.wantsUndo()) {
        *context.undoingRedoingData += QStringLiteral("%1<e|>%2<e|>%3<r|>")
                                           .arg(deleting ? QStringLiteral("R") : QStringLiteral("D"))
                                           .arg(m_table.number())
                                           .arg(uuid());
    }
    if (context.wantsSharing()) {
        appendSharingHead(context, type);
        *context.collaboratingData += groupUUID + ChangeTexts::recordEnd(context.collaboratingDividerCode);
    }
    clearAllDirtyFlags();
    return true;
}

bool BaseDatabaseObject::quickSave()
{
    ChangeContext context;
    return save(context);
}

bool BaseDatabaseObject::quickDelete()
{
    ChangeContext context;
    if (!deleteFromDatabaseWithGroupUUID(QString(), context))
        return false;
    m_userCount = -1;
    if (m_owner)
        m_owner->removeFromCache(this);
    return true;
}
