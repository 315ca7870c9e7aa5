#include "ChangeBatch.h"

#include "core/ChangeTexts.h"
#include "core/DataChangeLog.h"
#include "online/sync/BlobStore.h"
#include "core/Database.h"
#include "core/DateHelpers.h"
#include "core/Story.h"
#include "core/StoryDatabaseTables.h"
#include "platform/LogSink.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <memory>
#include <unordered_map>

namespace ChangeBatch {

bool holdsSeparator(const QString &text, const QString &divider)
{
    if (!text.contains(QLatin1Char('<')))
        return false;
    for (const QString &separator :
         {ChangeTexts::recordEnd(divider), ChangeTexts::elementSeparator(divider),
          ChangeTexts::columnSeparator(divider), ChangeTexts::valueSeparator(divider)}) {
        if (text.contains(separator))
            return true;
    }
    return false;
}

namespace {

struct LogRow {
    qint64 id = 0;
    QString changeType;
    QString tableName;
    QString recordUUID;
    QString columnName;
    QString deleteGroupUUID;
    QString utcDateTime;
};

// Whether the table holds a row with the key; no value when it cannot be read. The
// statements are prepared once per table for the whole batch.
class RowCheck
{
public:
    explicit RowCheck(Database &database) : m_database(database) {}

    std::optional<bool> exists(const TableInfo &table, const QString &uuid)
    {
        std::unique_ptr<Statement> &statement = m_statements[table.number()];
        if (!statement)
            statement = std::make_unique<Statement>(m_database,
                                                    QStringLiteral("SELECT 1 FROM %1 WHERE %2=?")
                                                        .arg(table.name(), table.keyColumn()));
        statement->bind(1, uuid);
        const bool found = statement->stepRow();
        const bool failed = !statement->isValid() || statement->stepFailed();
        if (failed)
            logLine("Error: %s", qPrintable(statement->errorMessage()));
        statement->reset();
        if (failed)
            return std::nullopt;
        return found;
    }

    // Whether the row holds bytes in a binary column; no value when it cannot be read.
    std::optional<bool> holdsBytes(const TableInfo &table, const QString &column,
                                   const QString &uuid)
    {
        Statement statement(m_database,
                            QStringLiteral("SELECT length(%1) > 0 FROM %2 WHERE %3=?")
                                .arg(column, table.name(), table.keyColumn()));
        statement.bind(1, uuid);
        const bool found = statement.stepRow() && statement.columnInteger(0) != 0;
        if (!statement.isValid() || statement.stepFailed()) {
            logLine("Error: %s", qPrintable(statement.errorMessage()));
            return std::nullopt;
        }
        return found;
    }

private:
    Database &m_database;
    std::unordered_map<int, std::unique_ptr<Statement>> m_statements;
};

// The bytes of a binary column; no value when they cannot be read.
std::optional<QByteArray> columnBytes(Database &database, const TableInfo &table,
                                      const QString &column, const QString &uuid)
{
    Statement statement(database, QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                                      .arg(column, table.name(), table.keyColumn()));
    statement.bind(1, uuid);
    if (statement.stepRow())
        return statement.columnBlob(0);
    if (!statement.isValid() || statement.stepFailed()) {
        logLine("Error: %s", qPrintable(statement.errorMessage()));
        return std::nullopt;
    }
    return QByteArray();
}

bool writePrivateFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QFile::remove(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

// Two or four digits of text from at, as a number; -1 when one is no digit.
int digitsAt(const QString &text, qsizetype at, int count)
{
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// A log row's stored UTC time ("yyyy-MM-dd HH:mm:ss", maybe with more behind) as the batch
// writes it, "MM/dd/yyyy HH:mm:ss". A valid date and time moves its digits as they stand,
// which is what the date helpers answer for it without parsing through the locale; anything
// else (the empty date, a text that is no valid time) is theirs to answer.
QString batchTime(const QString &stored)
{
    if (stored.size() >= 19 && stored != DateHelpers::kEmptyStoredDate && stored[4] == u'-'
        && stored[7] == u'-' && stored[10] == u' ' && stored[13] == u':' && stored[16] == u':') {
        const int year = digitsAt(stored, 0, 4), month = digitsAt(stored, 5, 2),
                  day = digitsAt(stored, 8, 2), hour = digitsAt(stored, 11, 2),
                  minute = digitsAt(stored, 14, 2), second = digitsAt(stored, 17, 2);
        if (year >= 0 && QDate::isValid(year, month, day) && hour >= 0 && hour < 24
            && minute >= 0 && minute < 60 && second >= 0 && second < 60) {
            QString time;
            time.reserve(19);
            time += QStringView(stored).mid(5, 2);
            time += u'/';
            time += QStringView(stored).mid(8, 2);
            time += u'/';
            time += QStringView(stored).mid(0, 4);
            time += QStringView(stored).mid(10, 9);
            return time;
        }
    }
    return DateHelpers::dateStringForDisplayWithFormat(stored, DateHelpers::kHeldDateTimeFormat)
        .value_or(QString());
}

Result failed(Batch &batch, const QString &message)
{
    for (const QString &path : batch.attachmentFiles)
        QFile::remove(path);
    Result result;
    result.message = message;
    return result;
}

QString objectName(const LogRow &row)
{
    return row.tableName + QLatin1Char(' ') + row.recordUUID;
}

QString separatorMessage(const LogRow &row)
{
    return QStringLiteral("A value of %1 holds a separator text (\"<r+!>\", \"<e+!>\", "
                          "\"<c+!>\" or \"<v+!>\") and cannot be sent. Change the value and "
                          "publish again.")
        .arg(objectName(row));
}

// Whether an insert text carries its row's values unambiguously: one item per value column
// but the key, each its number, the value separator and a value without separator texts. A
// value holding a column or value separator would make another item or split its own.
bool insertTextIsSound(const TableInfo &table, const QString &text)
{
    int expected = 0;
    for (const int column : table.valueColumns())
        expected += column != 0 ? 1 : 0;
    if (text.isEmpty())
        return expected == 0;
    const QStringList items = text.split(ChangeTexts::columnSeparator(kDivider));
    if (items.size() != expected)
        return false;
    const QString valueSeparator = ChangeTexts::valueSeparator(kDivider);
    for (const QString &item : items) {
        const qsizetype at = item.indexOf(valueSeparator);
        if (at < 0 || holdsSeparator(item.mid(at + valueSeparator.size()), kDivider))
            return false;
    }
    return true;
}

} // namespace

Result write(Story &story, const QString &attachmentFolder, const ServiceScrambler &scrambler,
             const std::function<void(int)> &progress, qint64 maxLogRowId)
{
    Batch batch;
    Database *database = story.database();
    if (!database)
        return failed(batch, QStringLiteral("The project is not open."));

    // One read transaction: every row is read from the same state of the file, and the file
    // is locked once rather than once per statement.
    Transaction reading(*database, Transaction::Kind::Deferred);
    if (!reading.isActive())
        return failed(batch, database->failureText());
    std::vector<LogRow> rows;
    {
        // A new batch takes the rows no batch on its way carries; one sent again, the rows up
        // to its last, sealed or not.
        Statement statement(
            *database, QStringLiteral("SELECT DataChangeLogID,ChangeType,TableName,RecordUUID,"
                                      "ColumnName,DeleteGroupUUID,UTFDateTime FROM "
                                      "tblDataChangeLog WHERE CASE WHEN ? = 0 THEN %1 ELSE "
                                      "DataChangeLogID <= ? END ORDER BY DataChangeLogID")
                           .arg(DataChangeLog::kUnsealed));
        statement.bind(1, maxLogRowId);
        statement.bind(2, maxLogRowId);
        while (statement.stepRow()) {
            rows.push_back({statement.columnInteger(0), statement.columnText(1).toUpper(),
                            statement.columnText(2), statement.columnText(3),
                            statement.columnText(4), statement.columnText(5),
                            statement.columnText(6)});
        }
        if (!statement.isValid() || statement.stepFailed()) {
            logLine("Error: %s", qPrintable(statement.errorMessage()));
            return failed(batch, database->failureText());
        }
    }

    const TableSet &tables = StoryDatabaseTables::tableSet();
    const QString element = ChangeTexts::elementSeparator(kDivider);
    const QString scrambledEnd = scrambler.encrypt(ChangeTexts::recordEnd(kDivider));
    QString file = kDivider;
    int count = 0;
    RowCheck rowCheck(*database);
    for (const LogRow &row : rows) {
        batch.lastLogRowId = std::max(batch.lastLogRowId, row.id);
        if (progress)
            progress(++count);
        const TableInfo *table = tables.tableForName(row.tableName);
        if (!table || table->columnList().isEmpty()) {
            logLine("Error: %s",
                    qPrintable(
                        QStringLiteral("a change of table %1 was left out").arg(row.tableName)));
            continue;
        }
        const std::optional<bool> exists = rowCheck.exists(*table, row.recordUUID);
        if (!exists)
            return failed(batch, database->failureText());
        if (!*exists) {
            logLine("Error: %s", qPrintable(QStringLiteral("a change of %1, which is no longer in "
                                                           "the project, was left out")
                                                .arg(objectName(row))));
            continue;
        }

        const QString kind =
            row.changeType == QLatin1String("B") ? QStringLiteral("U") : row.changeType;
        const QString head = batchTime(row.utcDateTime) + element
                             + QString::number(table->number()) + element + row.recordUUID
                             + element;
        // The insert text of the record's current row; false when it cannot be read or sent.
        const auto insertText = [&](QString &text, Result &failure) {
            if (!story.dataSharingInsertForTable(table->name(), text, kDivider, row.recordUUID)) {
                failure = failed(batch, database->failureText());
                return false;
            }
            if (!insertTextIsSound(*table, text)) {
                failure = failed(batch, separatorMessage(row));
                return false;
            }
            return true;
        };
        // The bytes of a binary column as an attachment file of the batch: the file's name,
        // none when they could not be read or written (failure tells why).
        const auto attachmentFile = [&](const QString &column, QString &name,
                                        Result &failure) {
            const std::optional<QByteArray> bytes =
                columnBytes(*database, *table, column, row.recordUUID);
            if (!bytes) {
                failure = failed(batch, database->failureText());
                return false;
            }
            name = BlobStore::newName();
            const QString path = QDir(attachmentFolder).filePath(name);
            batch.attachmentFiles << path;
            if (!writePrivateFile(path, *bytes)) {
                failure = failed(batch, QStringLiteral("An attachment file could not be "
                                                       "written for upload."));
                return false;
            }
            return true;
        };
        if (kind == QLatin1String("R")) {
            // A restore may bring back a row partners never received (inserted, then deleted
            // before a batch carried it), so the row travels whole ahead of its restore, its
            // bytes included; a partner who has it keeps its values and takes the bytes again.
            QString text;
            Result failure;
            if (!insertText(text, failure))
                return failure;
            file += scrambler.encrypt(QStringLiteral("I") + element + head + text
                                      + (text.isEmpty() ? element : QString()))
                    + scrambledEnd;
            ++batch.recordCount;
            for (int number = 1; number < table->columnCount(); ++number) {
                const int code = ChangeTexts::attachmentFileCode(table->dataTypeForColumnNumber(number));
                if (!code)
                    continue;
                const QString column = table->columnNameForColumnNumber(number);
                const std::optional<bool> held = rowCheck.holdsBytes(*table, column, row.recordUUID);
                if (!held)
                    return failed(batch, database->failureText());
                if (!*held)
                    continue; // nothing to send: a partner's copy of the row has none either
                QString name;
                if (!attachmentFile(column, name, failure))
                    return failure;
                file += scrambler.encrypt(QStringLiteral("U") + element + head
                                          + QString::number(code) + element + name)
                        + scrambledEnd;
                ++batch.recordCount;
            }
        }
        QString record = kind + element + head;
        QString value;
        if (kind == QLatin1String("D")) {
            value = row.deleteGroupUUID;
        } else if (kind == QLatin1String("U")) {
            const qint64 number = table->columnNumberForColumnName(row.columnName);
            if (number == kNotFoundIndex) {
                logLine("Error: %s", qPrintable(QStringLiteral("a change of column %1 of %2 was "
                                                               "left out")
                                                    .arg(row.columnName, objectName(row))));
                continue;
            }
            const DataType type = table->dataTypeForColumnNumber(number);
            if (const int code = ChangeTexts::attachmentFileCode(type)) {
                Result failure;
                if (!attachmentFile(row.columnName, value, failure))
                    return failure;
                record += QString::number(code) + element;
            } else {
                if (!story.columnValueForTable(table->name(), value, row.columnName,
                                               row.recordUUID))
                    return failed(batch, database->failureText());
                record += QString::number(number) + element;
            }
        } else if (kind == QLatin1String("I")) {
            Result failure;
            if (!insertText(value, failure))
                return failure;
        }
        if (kind != QLatin1String("I") && holdsSeparator(value, kDivider))
            return failed(batch, separatorMessage(row));
        record += value;
        if (record.endsWith(element))
            record += element;
        file += scrambler.encrypt(record) + scrambledEnd;
        ++batch.recordCount;
    }
    if (!reading.commit())
        return failed(batch, database->failureText());
    batch.text = file.toUtf8();
    Result result;
    result.ok = true;
    result.batch = std::move(batch);
    return result;
}

bool removeSentRows(Story &story, qint64 lastLogRowId)
{
    Database *database = story.database();
    return database
           && database->run(
               QStringLiteral("DELETE FROM tblDataChangeLog WHERE DataChangeLogID <= ?"),
               {lastLogRowId});
}

} // namespace ChangeBatch
