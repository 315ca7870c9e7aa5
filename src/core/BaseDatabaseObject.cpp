#include "BaseDatabaseObject.h"

#include "core/ChangeTexts.h"
#include "core/DateText.h"
#include "core/PerCopyColumns.h"
#include "core/SharedChanges.h"
#include "core/RecordOwner.h"
#include "platform/LogSink.h"
#include "platform/StoredKeys.h"

#include <QHash>
#include <QStringList>
#include <QUuid>

#include <sqlite3.h>

#include <cmath>
#include <optional>

namespace {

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
    return QUuid::createUuid().toString(QUuid::WithoutBraces);  // lower-case hex digits
}

bool hasColumn(quint64 mask, int number)
{
    return mask & (quint64(1) << number);
}

void logNoDatabase()
{
    logLine("Error: %s", "record has no open database");
}

} // namespace

// The change type of a write, in the change log and the data-sharing records.
QString BaseDatabaseObject::changeType(WriteKind kind)
{
    switch (kind) {
    case WriteKind::Update:
        return QStringLiteral("U");
    case WriteKind::Insert:
        return QStringLiteral("I");
    case WriteKind::Delete:
        return QStringLiteral("D");
    case WriteKind::Restore:
        return QStringLiteral("R");
    case WriteKind::Blob:
        return QStringLiteral("B");
    }
    return QString();
}

// The change type of the undo record: the inverse of the write.
QString BaseDatabaseObject::undoType(WriteKind kind)
{
    switch (kind) {
    case WriteKind::Insert:
    case WriteKind::Restore:
        return changeType(WriteKind::Delete);
    case WriteKind::Delete:
        return changeType(WriteKind::Restore);
    default:
        return changeType(kind);
    }
}

// One write of the row: which change it is, its prepared statement, and what
// the kind needs besides the record (the UPDATE's columns, the group UUID of a
// delete or restore, the blob's column and bytes).
struct BaseDatabaseObject::RowWrite {
    RowWrite(WriteKind kind, Statement *statement, quint64 columns = 0,
             const QString &groupUUID = QString(), std::string_view blobColumn = {},
             const QByteArray *bytes = nullptr)
        : kind(kind), statement(statement), columns(columns), groupUUID(groupUUID),
          blobColumn(blobColumn), bytes(bytes)
    {
    }

    WriteKind kind;
    Statement *statement;
    quint64 columns;
    QString groupUUID;
    std::string_view blobColumn;
    const QByteArray *bytes;
};

BaseDatabaseObject::BaseDatabaseObject(const TableInfo &table, FieldValue *fields)
    : m_table(table), m_fields(fields), m_columnCount(table.columnCount())
{
    const std::vector<FieldValue> &defaults = table.defaults();
    for (int number = 0; number < m_columnCount; ++number) {
        const FieldValue &value = defaults[number];
        FieldValue &field = m_fields[number];
        field.integer = value.integer;
        field.real = value.real;
        if (!value.text.isNull())
            field.text = value.text;        // most defaults are the empty text
    }
}

BaseDatabaseObject::~BaseDatabaseObject() = default;

void BaseDatabaseObject::setOwner(RecordOwner *owner)
{
    m_owner = owner ? owner->link() : nullptr;
}

bool BaseDatabaseObject::columnIsDirty(int number) const
{
    return number >= 0 && number < 64 && hasColumn(m_dirtyColumns, number);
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

void BaseDatabaseObject::capturePrevious(int number)
{
    if (hasCapturedPrevious(number))
        return;
    if (!m_previous)
        m_previous = std::make_unique<FieldValue[]>(m_columnCount);
    m_previous[number] = m_fields[number];
    m_capturedPrevious |= quint64(1) << number;
}

void BaseDatabaseObject::forgetPreviousValues()
{
    for (int number = 0; m_capturedPrevious != 0; ++number) {
        if (hasCapturedPrevious(number))
            m_previous[number] = FieldValue();
        m_capturedPrevious &= ~(quint64(1) << number);
    }
}

void BaseDatabaseObject::setTextAt(int number, const QString &value)
{
    FieldValue &field = this->field(number);
    if (field.text == value)
        return;
    capturePrevious(number);
    field.text = value;
    markDirty(number);
}

void BaseDatabaseObject::setIntegerAt(int number, qint64 value)
{
    FieldValue &field = this->field(number);
    if (field.integer == value)
        return;
    capturePrevious(number);
    field.integer = value;
    markDirty(number);
}

void BaseDatabaseObject::setRealAt(int number, float value)
{
    FieldValue &field = this->field(number);
    if (field.real == value && !std::isnan(value))
        return;                         // NaN never equals itself: always a change
    capturePrevious(number);
    field.real = value;
    markDirty(number);
}

void BaseDatabaseObject::moveValuesForward()
{
    forgetPreviousValues();
    clearAllDirtyFlags();
}

bool BaseDatabaseObject::rowChangesAreLogged() const
{
    const RecordOwner *owner = this->owner();
    return owner && owner->changesAreLogged();
}

LoadResult BaseDatabaseObject::loadForUUID(RecordOwner &owner, const QString &uuid)
{
    setOwner(&owner);
    m_fields[0].text = uuid;            // a load changes nothing: no previous value to keep
    LoadResult result = LoadResult::Failed;
    Statement *statement = owner.connection() ? owner.initStatement(m_table) : nullptr;
    if (!owner.connection())
        logNoDatabase();
    if (statement) {
        statement->bind(1, uuid);
        if (statement->stepRow()) {
            readRow(*statement, 0, true);
            result = LoadResult::Found;
        } else if (statement->stepFailed()) {
            logLine("Error: %s", qPrintable(statement->errorMessage()));
        } else {
            result = LoadResult::Missing;
        }
        statement->reset();
    }
    forgetPreviousValues();
    clearAllDirtyFlags();
    return result;
}

namespace {

// The columns whose texts the system makes from string-table keys: the titles
// of the pick-list types, acts, sections, styles, themes, beat sheets and
// boards (project and master tables alike), and the heading and description
// of scene cards (the starter cards' texts). Files made before the table had
// a text for such a key hold the key itself.
const std::vector<int> &keyTextColumns(const TableInfo &table)
{
    thread_local QHash<const TableInfo *, std::vector<int>> columns;
    const auto found = columns.constFind(&table);
    if (found != columns.constEnd())
        return *found;
    QString name = table.name();
    if (name.startsWith(QLatin1String("tblMaster")))
        name.remove(3, 6);
    static const QStringList kTitled = {
        QStringLiteral("tblAct"),        QStringLiteral("tblBeatBoardSection"),
        QStringLiteral("tblBeatSheetSection"), QStringLiteral("tblBeatSheetStyle"),
        QStringLiteral("tblEntityFactTopic"),  QStringLiteral("tblColorCode"),
        QStringLiteral("tblGenre"),      QStringLiteral("tblTheme"),
        QStringLiteral("tblBeatSheet"),  QStringLiteral("tblBoard")};
    const bool titled = name.endsWith(QLatin1String("Type")) || kTitled.contains(name);
    const bool sceneCard = name == QLatin1String("tblSceneCard");
    std::vector<int> numbers;
    for (int number : table.valueColumns()) {
        if (table.dataTypeForColumnNumber(number) != DataType::Text)
            continue;
        const QString column = table.columnNameForColumnNumber(number);
        if ((titled && column == QLatin1String("Title"))
            || (sceneCard && (column == QLatin1String("SceneHeading")
                              || column == QLatin1String("Description"))))
            numbers.push_back(number);
    }
    return *columns.insert(&table, std::move(numbers));
}

} // namespace

void BaseDatabaseObject::readRow(const Statement &statement, int firstColumn, bool keyKnown)
{
    int column = firstColumn;
    for (int number : m_table.valueColumns()) {
        if (number == 0 && keyKnown) {
            ++column;                   // the row was found by this very key
            continue;
        }
        m_fields[number] =
            TableInfo::readField(statement, column++, m_table.dataTypeForColumnNumber(number));
    }
    // A key stored where its text belongs is read as the text, so that every
    // list, board, report and export shows words; a save then stores them.
    for (int number : keyTextColumns(m_table))
        m_fields[number].text = StoredKeys::textOf(m_fields[number].text);
    forgetPreviousValues();
}

QString BaseDatabaseObject::dataSharingColumnPart(const QString &divider) const
{
    ChangeTexts::RecordWriter part(divider, false);
    for (int number : m_table.valueColumns()) {
        if (number > 0)
            part.column(number, valueText(number));
    }
    return part.text();
}

// The write routine of every change.

bool BaseDatabaseObject::writeRow(const RowWrite &write, ChangeContext &context)
{
    RecordOwner *owner = this->owner();
    if (!owner || !owner->connection()) {
        logNoDatabase();
        return false;
    }
    if (!write.statement)
        return false;                   // the failed prepare is logged
    Database &database = *owner->connection();

    // A logged change writes its row and its change-log rows together or not
    // at all; when the savepoint cannot begin (logged), nothing is written.
    std::optional<SavePoint> savePoint;
    if (rowChangesAreLogged()) {
        savePoint.emplace(database);
        if (!savePoint->isActive())
            return false;
    }
    Statement &statement = *write.statement;
    bindRow(write, statement);
    const int result = statement.step();
    const QString stepError = result == SQLITE_DONE ? QString() : statement.errorMessage();
    statement.reset();
    if (result != SQLITE_DONE) {
        logLine(write.kind == WriteKind::Update ? saveErrorFormat() : "Error: %s",
                qPrintable(stepError));
        return false;
    }
    if (write.kind != WriteKind::Insert && database.changes() == 0) {
        logLine("Error: %s",
                qPrintable(QStringLiteral("no row %1 in %2").arg(uuid(), m_table.name())));
        return false;
    }
    if (savePoint && !(logRow(write) && savePoint->release())) {
        owner->dropQueuedNotifications();
        return false;                   // the savepoint rolls the row back
    }
    appendChangeTexts(write, context);
    finishWrite(write);
    owner->postQueuedNotifications();
    return true;
}

void BaseDatabaseObject::bindRow(const RowWrite &write, Statement &statement) const
{
    int parameter = 1;
    switch (write.kind) {
    case WriteKind::Update:
    case WriteKind::Insert:
        for (int number : m_table.valueColumns()) {
            if (write.kind == WriteKind::Insert || hasColumn(write.columns, number))
                bindValue(statement, parameter++, m_table.dataTypeForColumnNumber(number),
                          value(number));
        }
        if (write.kind == WriteKind::Insert)
            return;
        break;
    case WriteKind::Blob:
        statement.bindBlobWithoutCopy(parameter++, *write.bytes);
        break;
    case WriteKind::Delete:
    case WriteKind::Restore:
        break;
    }
    statement.bind(parameter, uuid());
}

bool BaseDatabaseObject::logRow(const RowWrite &write)
{
    RecordOwner &owner = *this->owner();
    const QString type = changeType(write.kind);
    switch (write.kind) {
    case WriteKind::Update:
        for (int number : m_table.valueColumns()) {
            if (!hasColumn(write.columns, number) || !columnIsLogged(number))
                continue;
            if (!owner.logTableChange(type, m_table.name(), uuid(),
                                      m_table.columnNameForColumnNumber(number), QString()))
                return false;
        }
        return true;
    case WriteKind::Insert:
        return owner.logTableChange(type, m_table.name(), uuid(), QString(), QString());
    case WriteKind::Delete:
    case WriteKind::Restore:
        return owner.logTableChange(type, m_table.name(), uuid(), QString(), write.groupUUID);
    case WriteKind::Blob:
        return owner.logTableChange(type, m_table.name(), uuid(), toQString(write.blobColumn),
                                    QString());
    }
    return false;
}

bool BaseDatabaseObject::columnIsLogged(int number) const
{
    return number != 1 && !PerCopyColumns::contains(m_table, number)
           && !SharedChanges::isSetAtCreation(m_table, number);
}

// Undo records carry the inverse change with previous values; data-sharing
// records the forward change with current values, behind a head of change
// type, UTC date, table number and key. Blob writes append neither.
void BaseDatabaseObject::appendChangeTexts(const RowWrite &write, ChangeContext &context) const
{
    if (write.kind == WriteKind::Blob)
        return;
    if (context.wantsUndo()) {
        ChangeTexts::RecordWriter undo(ChangeTexts::kUndoDivider, true,
                                       *context.undoingRedoingData);
        undo.element(undoType(write.kind)).element(m_table.number()).element(uuid());
        if (write.kind == WriteKind::Update) {
            for (int number : m_table.valueColumns()) {
                if (hasColumn(write.columns, number))
                    undo.column(number,
                                ChangeTexts::valueText(m_table.dataTypeForColumnNumber(number),
                                                       previousValue(number)));
            }
        }
        undo.finish();
    }
    if (context.wantsSharing()) {
        ChangeTexts::RecordWriter sharing(context.collaboratingDividerCode, false,
                                          *context.collaboratingData);
        sharing.element(changeType(write.kind))
            .element(ChangeTexts::utcDateForSharing())
            .element(m_table.number())
            .element(uuid());
        switch (write.kind) {
        case WriteKind::Update:
        case WriteKind::Insert:
            for (int number : m_table.valueColumns()) {
                if (number > 0 &&
                    (write.kind == WriteKind::Insert || hasColumn(write.columns, number)))
                    sharing.column(number, valueText(number));
            }
            break;
        default:
            sharing.element(write.groupUUID);
            break;
        }
        sharing.finish();
    }
}

// Saves and inserts move the previous values forward; the soft delete and the
// restore change only the row (the record's own DeletedFlag keeps its value,
// and releasing it from the caches is the caller's); blob writes touch no value.
void BaseDatabaseObject::finishWrite(const RowWrite &write)
{
    switch (write.kind) {
    case WriteKind::Update:
    case WriteKind::Insert:
        moveValuesForward();
        return;
    case WriteKind::Delete:
    case WriteKind::Restore:
        clearAllDirtyFlags();
        return;
    case WriteKind::Blob:
        return;
    }
}

// The key's own flag never makes a column of the UPDATE.
quint64 BaseDatabaseObject::dirtyValueMask() const
{
    quint64 mask = 0;
    for (int number : m_table.valueColumns()) {
        if (number > 0 && columnIsDirty(number))
            mask |= quint64(1) << number;
    }
    return mask;
}

bool BaseDatabaseObject::save(ChangeContext &context)
{
    if (!m_isDirty)
        return true;
    RecordOwner *owner = this->owner();
    if (!owner || !owner->connection()) {
        logNoDatabase();
        return false;
    }
    quint64 mask = dirtyValueMask();
    // In a shared project a column set when the record was made keeps its value: no copy's log
    // holds a change of it, so a partner would never see one.
    if (rowChangesAreLogged()) {
        for (int number : m_table.valueColumns()) {
            if (!hasColumn(mask, number) || !SharedChanges::isSetAtCreation(m_table, number))
                continue;
            logLine("Error: %s",
                    qPrintable(QStringLiteral("%1 of %2 %3 is set when the record is made; the "
                                              "save keeps it as it is")
                                   .arg(m_table.columnNameForColumnNumber(number), m_table.name(),
                                        uuid())));
            mask &= ~(quint64(1) << number);
            m_dirtyColumns &= ~(quint64(1) << number);
            m_fields[number] = previousValue(number); // the record shows what the file holds
        }
    }
    if (mask == 0) {
        clearAllDirtyFlags();
        return true;
    }
    return writeRow(RowWrite(WriteKind::Update, owner->updateStatement(m_table, mask), mask),
                    context);
}

bool BaseDatabaseObject::insertIntoDatabase(RecordOwner &owner, bool generateID,
                                            ChangeContext &context)
{
    setOwner(&owner);
    if (!owner.connection()) {
        logNoDatabase();
        return false;
    }
    if (generateID)
        setUUID(newUUID());
    if (!writeRow(RowWrite(WriteKind::Insert, owner.insertStatement(m_table)), context))
        return false;
    // The new row's record is this object: the views that read the row share it.
    owner.joinInserted(*this);
    return true;
}

bool BaseDatabaseObject::deleteFromDatabaseWithGroupUUID(const QString &groupUUID,
                                                         ChangeContext &context)
{
    RecordOwner *owner = this->owner();
    Statement *statement = owner && owner->connection() ? owner->deleteStatement(m_table) : nullptr;
    return writeRow(RowWrite(WriteKind::Delete, statement, 0, groupUUID), context);
}

bool BaseDatabaseObject::restoreToDatabaseWithRestoreGroupUUID(const QString &groupUUID,
                                                               ChangeContext &context)
{
    RecordOwner *owner = this->owner();
    Statement *statement =
        owner && owner->connection() ? owner->restoreStatement(m_table) : nullptr;
    return writeRow(RowWrite(WriteKind::Restore, statement, 0, groupUUID), context);
}

std::optional<QByteArray> BaseDatabaseObject::readBlob(std::string_view column) const
{
    RecordOwner *owner = this->owner();
    if (!owner || !owner->connection()) {
        logNoDatabase();
        return std::nullopt;
    }
    std::optional<QByteArray> bytes;
    owner->readRowByKey(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                            .arg(toQString(column), m_table.name(), m_table.keyColumn()),
                        uuid(), [&bytes](const Statement &row) { bytes = row.columnBlob(0); });
    return bytes;
}

bool BaseDatabaseObject::writeBlob(std::string_view column, const QByteArray &bytes,
                                   ChangeContext &context)
{
    RecordOwner *owner = this->owner();
    if (!owner || !owner->connection()) {
        logNoDatabase();
        return false;
    }
    QueryStatement update(*owner, QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?")
                                      .arg(m_table.name(), toQString(column), m_table.keyColumn()));
    if (!update.isValid())
        logLine("Error: %s", qPrintable(update.errorMessage()));
    return writeRow(RowWrite(WriteKind::Blob, update.isValid() ? &*update : nullptr, 0, QString(),
                             column, &bytes),
                    context);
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
    if (RecordOwner *owner = this->owner())
        owner->cache(m_table).drop(this);
    return true;
}
