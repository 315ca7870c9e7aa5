#include "UpdateApply.h"

#include "core/Database.h"
#include "core/DateHelpers.h"
#include "core/DateText.h"
#include "core/TableInfo.h"
#include "platform/LogSink.h"

#include <memory>
#include <unordered_map>

namespace UpdateApply {

namespace {

// Columns that only this copy decides: whether and when it was published, the last batch it
// applied, and who owns the file.
bool isLocalColumn(const TableInfo &table, const QString &column)
{
    if (table.name() == QLatin1String("tblStory"))
        return column == QLatin1String("PublishedUTCDateTime")
               || column == QLatin1String("LastDataSharingBatchIDDownloaded");
    return table.name() == QLatin1String("tblWriter") && column == QLatin1String("FileOwnerFlag");
}

std::optional<SqlValue> boundValue(DataType type, const QString &text)
{
    bool ok = false;
    switch (type) {
    case DataType::Text:
        return SqlValue(text);
    case DataType::Integer: {
        const qint64 number = text.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return SqlValue(number);
    }
    case DataType::Real: {
        const double number = text.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return SqlValue(number);
    }
    case DataType::Date:
    case DataType::Time:
    case DataType::DateTime: {
        if (text.isEmpty())
            return SqlValue(DateHelpers::kEmptyStoredDate);
        const std::optional<QString> stored = DateText::storedFromHeld(type, text);
        if (!stored)
            return std::nullopt;
        return SqlValue(*stored);
    }
    default:
        return std::nullopt;
    }
}

QString columnOfType(const TableInfo &table, DataType type)
{
    for (int number = 0; number < table.columnCount(); ++number) {
        if (table.dataTypeForColumnNumber(number) == type)
            return table.columnNameForColumnNumber(number);
    }
    return QString();
}

class Applier
{
public:
    Applier(Database &database, Result &result) : m_database(database), m_result(result) {}

    // False when a statement failed: the caller rolls back.
    bool apply(const UpdateFile::Record &record, const AttachmentBytes &attachments);
    bool run(const QString &sql, const SqlValues &values, bool *found = nullptr);

private:
    bool refuse(const UpdateFile::Record &record, const QString &why)
    {
        ++m_result.refused;
        logLine("Error: %s", qPrintable(QStringLiteral("an update of %1 %2 was refused: %3")
                                            .arg(record.table->name(), record.uuid, why)));
        return true;
    }
    Statement *statement(const QString &sql);

    Database &m_database;
    Result &m_result;
    std::unordered_map<QString, std::unique_ptr<Statement>> m_statements;
};

Statement *Applier::statement(const QString &sql)
{
    std::unique_ptr<Statement> &slot = m_statements[sql];
    if (!slot)
        slot = std::make_unique<Statement>(m_database, sql);
    return slot.get();
}

bool Applier::run(const QString &sql, const SqlValues &values, bool *found)
{
    Statement *prepared = statement(sql);
    if (!prepared->isValid()) {
        m_result.error = prepared->prepareError();
        logLine("Error %s", qPrintable(m_result.error));
        return false;
    }
    prepared->bindAll(values);
    const int code = prepared->step();
    const bool failed = prepared->stepFailed();
    if (failed)
        m_result.error = prepared->errorMessage();
    prepared->reset();
    if (failed) {
        logLine("Update error %s", qPrintable(m_result.error));
        return false;
    }
    if (found)
        *found = code == 100; // SQLITE_ROW
    return true;
}

bool Applier::apply(const UpdateFile::Record &record, const AttachmentBytes &attachments)
{
    const TableInfo &table = *record.table;
    const QString &key = table.keyColumn();
    switch (record.kind.unicode()) {
    case 'I': {
        bool exists = false;
        if (!run(QStringLiteral("SELECT 1 FROM %1 WHERE %2=?").arg(table.name(), key),
                 {record.uuid}, &exists))
            return false;
        if (exists) {
            ++m_result.unchanged;
            return true;
        }
        QStringList columns{key};
        SqlValues values{record.uuid};
        for (const ChangeTexts::ColumnValue &item : record.columns) {
            const QString column = table.columnNameForColumnNumber(item.number);
            if (columns.contains(column) || isLocalColumn(table, column))
                continue;
            const std::optional<SqlValue> value =
                boundValue(table.dataTypeForColumnNumber(item.number), item.value);
            if (!value)
                return refuse(record, QStringLiteral("a value of ") + column);
            columns << column;
            values.push_back(*value);
        }
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        if (!run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table.name(), columns.join(QLatin1Char(',')),
                          marks.join(QLatin1Char(','))),
                 values))
            return false;
        break;
    }
    case 'U':
    case 'B': {
        if (record.attachmentCode) {
            const QString column =
                columnOfType(table, record.attachmentCode == -999 ? DataType::AttachmentObject
                                                                  : DataType::Thumbnail);
            const QByteArray bytes = attachments.value(record.attachmentName);
            if (!run(
                    QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?").arg(table.name(), column, key),
                    {bytes.isEmpty() ? SqlValue(nullptr) : SqlValue(bytes), record.uuid}))
                return false;
            break;
        }
        const ChangeTexts::ColumnValue &item = record.columns.front();
        const QString column = table.columnNameForColumnNumber(item.number);
        if (isLocalColumn(table, column))
            return refuse(record, column + QStringLiteral(" is this copy's own"));
        const std::optional<SqlValue> value =
            boundValue(table.dataTypeForColumnNumber(item.number), item.value);
        if (!value)
            return refuse(record, QStringLiteral("a value of ") + column);
        if (!run(QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?").arg(table.name(), column, key),
                 {*value, record.uuid}))
            return false;
        break;
    }
    case 'D':
    case 'R':
        if (!table.hasDeletedFlag())
            return refuse(record, QStringLiteral("the table has no deleted flag"));
        if (!run(QStringLiteral("UPDATE %1 SET DeletedFlag = %2 WHERE %3=?")
                     .arg(table.name(),
                          record.kind == QLatin1Char('D') ? QStringLiteral("1")
                                                          : QStringLiteral("0"),
                          key),
                 {record.uuid}))
            return false;
        break;
    default:
        return refuse(record, QStringLiteral("unknown kind"));
    }
    ++m_result.applied;
    return true;
}

} // namespace

Result apply(Database &database, const UpdateFile::Content &content,
             const AttachmentBytes &attachments, const Options &options)
{
    Result result;
    if (!content.ok) {
        result.error = content.error;
        return result;
    }
    Transaction transaction(database);
    if (!transaction.isActive()) {
        result.error = database.errorMessage();
        return result;
    }
    {
        Applier applier(database, result);
        const int count = int(content.records.size());
        for (int k = 0; k < count; ++k) {
            const UpdateFile::Record &record = content.records[std::size_t(k)];
            if (options.progress)
                options.progress(k + 1, count);
            if (record.kind == QLatin1Char('B') && !options.applyAttachmentRecords)
                continue;
            if (!applier.apply(record, attachments))
                return result; // the transaction rolls back
        }
        if (options.lastBatch) {
            QString sql = QStringLiteral("UPDATE tblStory SET LastDataSharingBatchIDDownloaded=?");
            SqlValues values{*options.lastBatch};
            if (!options.mainStoryUUID.isEmpty()) {
                sql += QStringLiteral(" WHERE StoryUUID=?");
                values.push_back(options.mainStoryUUID);
            }
            if (!applier.run(sql, values))
                return result;
        }
    }
    if (!transaction.commit()) {
        result.error = database.errorMessage();
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace UpdateApply
