#include "UpdateApply.h"

#include "core/ChangeTexts.h"
#include "core/Database.h"
#include "core/DateHelpers.h"
#include "core/DateText.h"
#include "core/PerCopyColumns.h"
#include "core/SharedChanges.h"
#include "core/Story.h"
#include "core/TableInfo.h"
#include "platform/LogSink.h"

#include <sqlite3.h>

#include <QHash>

#include <cmath>
#include <memory>
#include <unordered_map>

namespace UpdateApply {

namespace {

// Settings only this copy holds: the batch it keeps until the service answers.
bool isLocalSetting(const TableInfo &table, const QString &column, const QString &value)
{
    return table.name() == QLatin1String("tblSetting") && column == QLatin1String("SettingKey")
           && value.startsWith(QLatin1String("QMKPendingDataSharing"));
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
        // Read in single precision, as every copy reads it, and bound as a double. No copy
        // writes a real that is no finite number, and SQLite would bind NaN as NULL.
        const float number = text.toFloat(&ok);
        if (!ok || !std::isfinite(number))
            return std::nullopt;
        return SqlValue(double(number));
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

// The link tables of a scene: one live row per scene and object.
QString linkedColumn(const TableInfo &table)
{
    if (table.name() == QLatin1String("tblSceneCardCharacter"))
        return QStringLiteral("CharacterUUID");
    if (table.name() == QLatin1String("tblSceneCardThing"))
        return QStringLiteral("ThingUUID");
    if (table.name() == QLatin1String("tblSceneCardRelationship"))
        return QStringLiteral("RelationshipUUID");
    return QString();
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
    Applier(Database &database, Result &result, const Options &options)
        : m_database(database), m_result(result), m_mainStoryUUID(options.mainStoryUUID),
          m_memberUUID(options.memberUUID), m_wholeProject(options.wholeProject)
    {}

    // False when a statement failed: the caller rolls back the record, or everything when
    // recordFault() is false.
    bool apply(const UpdateFile::Record &record, const AttachmentBytes &attachments);
    // Whether the last failure was the record's own (a constraint or a value SQLite refused)
    // rather than the file's (I/O, a lock, a full disk), which no record may be skipped for.
    bool recordFault() const { return m_recordFault; }
    // After the record's savepoint: its rows are told to the windows, or, when it failed,
    // it is left out, counted and logged.
    void kept();
    void skipped(const UpdateFile::Record &record);
    // found: whether a row came back; firstColumn: the first column of every row.
    bool run(const QString &sql, const SqlValues &values, bool *found = nullptr,
             QStringList *firstColumn = nullptr);

private:
    // Why the record lies outside what a copy's own log can hold (SharedChanges): a table that
    // takes no such change, an update of a column set when the record is made or of the
    // deleted flag, a value outside its window's range, and the rules of the main story row and
    // of the writer rows; empty when it lies inside, no value when that cannot be read.
    std::optional<QString> refusalByTable(const UpdateFile::Record &record);
    // The main story row: no second one, no delete of it.
    std::optional<QString> mainStoryRefusal(const UpdateFile::Record &record);
    // Writer rows, which only the owner's copy adds and removes.
    std::optional<QString> writerRefusal(const UpdateFile::Record &record);
    // Of the writer row with that key (or, for the empty key, of no row): 1 the owner's, 2 this
    // copy's member's, 3 any other in the owner's copy, 0 any other; no value when that cannot
    // be read.
    std::optional<int> memberStanding(const QString &writerUUID);
    // An insert of a scene link whose scene and object are linked live already; false when a
    // statement failed.
    bool keepOneLiveLink(const UpdateFile::Record &record, QStringList &columns,
                         SqlValues &values);
    // Whether a scene link about to go live (key uuid, its scene and object in pair) stays
    // deleted because a live twin has a lower key; if not, every live twin is turned off. No
    // value when a statement failed.
    std::optional<bool> yieldsToTwin(const TableInfo &table, const QString &object,
                                     const SqlValues &pair, const QString &uuid);
    // The same for the restore of a scene link.
    std::optional<bool> restoreYieldsToTwin(const UpdateFile::Record &record);
    // Runs an update of the record's row; a key that matches no row is logged and counted as
    // refused, never passed over in silence.
    bool update(const UpdateFile::Record &record, const QString &sql, const SqlValues &values)
    {
        if (!run(sql, values))
            return false;
        if (m_database.changes() == 0) {
            refuse(record, QStringLiteral("no row has that key"));
            m_matched = false;
        }
        return true;
    }
    // Tells the open windows of a row the record's update wrote; nothing when it matched none.
    void written(const UpdateFile::Record &record, RecordChange change, int column = -1)
    {
        if (m_matched)
            tell(record.table->number(), record.uuid, change,
                 column < 0 ? std::vector<int>() : std::vector<int>{column});
    }
    // Held until the record's savepoint is released.
    void tell(int table, const QString &key, RecordChange change, std::vector<int> columns = {})
    {
        m_told.push_back({table, key, change, std::move(columns)});
    }
    bool refuse(const UpdateFile::Record &record, const QString &why)
    {
        ++m_result.refused;
        logLine("Error: %s", qPrintable(QStringLiteral("a record of %1 %2 was refused: %3")
                                            .arg(record.table->name(), record.uuid, why)));
        return true;
    }
    Statement *statement(const QString &sql);

    Database &m_database;
    Result &m_result;
    QString m_mainStoryUUID;
    QString m_memberUUID;
    bool m_wholeProject = false;
    bool m_matched = true; // false once the record's update matched no row
    bool m_recordFault = false;
    struct Told {
        int table;
        QString key;
        RecordChange change;
        std::vector<int> columns;
    };
    std::vector<Told> m_told; // of the record being applied
    std::unordered_map<QString, std::unique_ptr<Statement>> m_statements;
};

void Applier::kept()
{
    for (Told &told : m_told)
        m_result.changes.add(told.table, told.key, told.change, std::move(told.columns));
    m_told.clear();
}

void Applier::skipped(const UpdateFile::Record &record)
{
    m_told.clear();
    m_matched = true;
    m_recordFault = false;
    ++m_result.refused;
    logLine("Error: %s", qPrintable(QStringLiteral("a record of %1 %2 was skipped: %3")
                                        .arg(record.table->name(), record.uuid, m_result.error)));
    m_result.error.clear();
}

Statement *Applier::statement(const QString &sql)
{
    std::unique_ptr<Statement> &slot = m_statements[sql];
    if (!slot)
        slot = std::make_unique<Statement>(m_database, sql);
    return slot.get();
}

bool Applier::run(const QString &sql, const SqlValues &values, bool *found,
                  QStringList *firstColumn)
{
    Statement *prepared = statement(sql);
    if (!prepared->isValid()) {
        m_result.error = prepared->prepareError();
        logLine("Error %s", qPrintable(m_result.error));
        return false;
    }
    prepared->bindAll(values);
    int code = prepared->step();
    for (; firstColumn && code == SQLITE_ROW; code = prepared->step())
        *firstColumn << prepared->columnText(0);
    const bool failed = prepared->stepFailed();
    if (failed) {
        m_result.error = prepared->errorMessage();
        const int primary = code & 0xff;
        m_recordFault = primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH
                        || primary == SQLITE_TOOBIG || primary == SQLITE_RANGE;
    }
    prepared->reset();
    if (failed) {
        logLine("Update error %s", qPrintable(m_result.error));
        return false;
    }
    if (found)
        *found = code == SQLITE_ROW;
    return true;
}

std::optional<bool> Applier::yieldsToTwin(const TableInfo &table, const QString &object,
                                          const SqlValues &pair, const QString &uuid)
{
    // Both copies linked the same object to the same scene: in every copy the link with the
    // lowest key stays live and the other is kept deleted.
    const QString key = table.keyColumn();
    bool found = false;
    if (!run(QStringLiteral("SELECT 1 FROM %1 WHERE SceneCardUUID=? AND %2=? AND DeletedFlag=0 "
                            "AND %3<?")
                 .arg(table.name(), object, key),
             {pair[0], pair[1], uuid}, &found))
        return std::nullopt;
    if (found)
        return true;
    // The live links it turns off are told as deleted.
    QStringList turnedOff;
    if (!run(QStringLiteral("SELECT %3 FROM %1 WHERE SceneCardUUID=? AND %2=? AND DeletedFlag=0 "
                            "AND %3<>?")
                 .arg(table.name(), object, key),
             {pair[0], pair[1], uuid}, nullptr, &turnedOff))
        return std::nullopt;
    for (const QString &other : turnedOff) {
        if (!run(QStringLiteral("UPDATE %1 SET DeletedFlag=1 WHERE %2=?").arg(table.name(), key),
                 {other}))
            return std::nullopt;
        tell(table.number(), other, RecordChange::Deleted);
    }
    return false;
}

bool Applier::keepOneLiveLink(const UpdateFile::Record &record, QStringList &columns,
                              SqlValues &values)
{
    const TableInfo &table = *record.table;
    const QString object = linkedColumn(table);
    if (object.isEmpty())
        return true;
    const qsizetype scene = columns.indexOf(QStringLiteral("SceneCardUUID"));
    const qsizetype linked = columns.indexOf(object);
    qsizetype deleted = columns.indexOf(QStringLiteral("DeletedFlag"));
    if (scene < 0 || linked < 0
        || (deleted >= 0 && values[std::size_t(deleted)] != SqlValue(qint64(0))))
        return true;
    const std::optional<bool> yields = yieldsToTwin(
        table, object, {values[std::size_t(scene)], values[std::size_t(linked)]}, record.uuid);
    if (!yields)
        return false;
    if (*yields) {
        if (deleted < 0) {
            columns << QStringLiteral("DeletedFlag");
            values.push_back(qint64(1));
        } else {
            values[std::size_t(deleted)] = qint64(1);
        }
    }
    return true;
}

std::optional<bool> Applier::restoreYieldsToTwin(const UpdateFile::Record &record)
{
    const TableInfo &table = *record.table;
    const QString object = linkedColumn(table);
    if (object.isEmpty())
        return false;
    QStringList pair;
    for (const QString &column : {QStringLiteral("SceneCardUUID"), object}) {
        if (!run(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                     .arg(column, table.name(), table.keyColumn()),
                 {record.uuid}, nullptr, &pair))
            return std::nullopt;
    }
    if (pair.size() != 2)
        return false; // the update below finds no row and says so
    return yieldsToTwin(table, object, {pair[0], pair[1]}, record.uuid);
}

std::optional<int> Applier::memberStanding(const QString &writerUUID)
{
    const SqlValue member = m_memberUUID.isEmpty() ? SqlValue(nullptr) : SqlValue(m_memberUUID);
    const QString owners = QStringLiteral("EXISTS (SELECT 1 FROM tblWriter WHERE FileOwnerFlag=1 "
                                          "AND DeletedFlag=0 AND MemberUUID=?1)");
    QStringList standing;
    if (writerUUID.isEmpty()) {
        if (!run(QStringLiteral("SELECT CASE WHEN ") + owners + QStringLiteral(" THEN 3 ELSE 0 END"),
                 {member}, nullptr, &standing))
            return std::nullopt;
    } else if (!run(QStringLiteral("SELECT CASE WHEN FileOwnerFlag=1 THEN 1 WHEN MemberUUID=?1 "
                                   "THEN 2 WHEN ")
                        + owners
                        + QStringLiteral(" THEN 3 ELSE 0 END FROM tblWriter WHERE WriterUUID=?2"),
                    {member, writerUUID}, nullptr, &standing)) {
        return std::nullopt;
    }
    return standing.value(0).toInt();
}

std::optional<QString> Applier::refusalByTable(const UpdateFile::Record &record)
{
    using namespace SharedChanges;
    const TableInfo &table = *record.table;
    const TableRule *rule = ruleFor(table.name());
    if (!rule)
        return QStringLiteral("the table takes no change from a partner");
    const bool updates = record.kind == QLatin1Char('U') || record.kind == QLatin1Char('B');
    const Operation operation = record.kind == QLatin1Char('I')   ? Insert
                                : record.kind == QLatin1Char('D') ? Delete
                                : record.kind == QLatin1Char('R') ? Restore
                                : record.attachmentCode           ? Blob
                                                                  : Update;
    if (!updates && operation == Update)
        return QStringLiteral("unknown kind");
    if (!(rule->operations & operation))
        return QStringLiteral("no copy's own log holds %1 of a row of the table")
            .arg(operation == Insert   ? QStringLiteral("an insert")
                 : operation == Delete ? QStringLiteral("a delete")
                 : operation == Restore ? QStringLiteral("a restore")
                 : operation == Blob    ? QStringLiteral("an attachment's bytes")
                                        : QStringLiteral("an update"));
    if (operation == Update && !record.columns.empty()) {
        const qint64 number = record.columns.front().number;
        const QString column = table.columnNameForColumnNumber(number);
        if (column == QLatin1String("DeletedFlag"))
            return QStringLiteral("the deleted flag travels as a delete or a restore");
        if (isSetAtCreation(table, number))
            return column + QStringLiteral(" is set when the record is made");
    }
    if (operation == Insert || operation == Update) {
        for (const ChangeTexts::ColumnValue &item : record.columns) {
            const QString outside = valueRefusal(table, item.number, item.value);
            if (!outside.isEmpty())
                return outside;
        }
    }
    switch (rule->rows) {
    case Rows::MainStory:
        return mainStoryRefusal(record);
    case Rows::OwnerMade:
        return writerRefusal(record);
    case Rows::AnyWriter:
        break;
    }
    return QString();
}

std::optional<QString> Applier::mainStoryRefusal(const UpdateFile::Record &record)
{
    const TableInfo &table = *record.table;
    if (record.kind == QLatin1Char('I')) {
        // The main story is the row every copy's file was made with; a second one would stand
        // beside it in every copy.
        for (const ChangeTexts::ColumnValue &item : record.columns) {
            if (table.columnNameForColumnNumber(item.number) == QLatin1String("StoryGroupUUID")
                && !item.value.isEmpty())
                return QString();
        }
        return QStringLiteral("no copy's own log holds a second main story");
    }
    if (record.kind != QLatin1Char('D'))
        return QString();
    bool found = false;
    if (!run(QStringLiteral("SELECT 1 FROM tblStory WHERE StoryUUID=? AND (StoryUUID=? OR ")
                 + Story::mainRowCondition() + QLatin1Char(')'),
             {record.uuid, m_mainStoryUUID}, &found))
        return std::nullopt;
    return found ? QStringLiteral("it would delete the main story") : QString();
}

std::optional<QString> Applier::writerRefusal(const UpdateFile::Record &record)
{
    if (record.kind == QLatin1Char('I')) {
        // Writer rows come from the service's membership, and only the owner's copy adds one
        // (on an invitation): a new row in the owner's copy was never written from its sender's
        // own log, unless the file is the whole project's, which holds the owner's own batches.
        // Elsewhere the insert may be the owner's invitation, which the update file does not
        // tell from a partner's.
        const std::optional<int> standing = memberStanding(QString());
        if (!standing)
            return std::nullopt;
        if (*standing != 3 || m_wholeProject)
            return QString();
        bool there = false; // the owner's own invitation coming back: nothing changes
        if (!run(QStringLiteral("SELECT 1 FROM tblWriter WHERE WriterUUID=?"), {record.uuid},
                 &there))
            return std::nullopt;
        return there ? QString() : QStringLiteral("only the owner adds writing partners");
    }
    // A delete of a writer row is the owner's removal of a partner, which the update file does
    // not tell from a partner's. The owner's row changes only in the owner's own copy; the
    // owner's copy takes no batch of its own, so no delete of a writer row; and whether this
    // copy's member still shares the project is the service's answer to the change check,
    // never a batch's. Elsewhere the delete only takes the partner off that copy's list.
    const std::optional<int> standing = memberStanding(record.uuid);
    if (!standing)
        return std::nullopt;
    switch (*standing) {
    case 1:
        return QStringLiteral("only the owner's own copy changes the owner's writer row");
    case 2:
        return QStringLiteral("no batch takes this copy's own writer off the project");
    case 3:
        return m_wholeProject ? QString()
                              : QStringLiteral("only the owner removes writing partners");
    default:
        return QString();
    }
}

bool Applier::apply(const UpdateFile::Record &record, const AttachmentBytes &attachments)
{
    const TableInfo &table = *record.table;
    const QString &key = table.keyColumn();
    const std::optional<QString> outside = refusalByTable(record);
    if (!outside)
        return false;
    if (!outside->isEmpty())
        return refuse(record, *outside);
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
            if (columns.contains(column))
                continue;
            // A second owner would let its sender act as the owner in every copy.
            if (table.name() == QLatin1String("tblWriter")
                && column == QLatin1String("FileOwnerFlag") && item.value != QLatin1String("0"))
                return refuse(record, QStringLiteral("it would add a second owner"));
            if (isLocalSetting(table, column, item.value))
                return refuse(record, QStringLiteral("the setting is this copy's own"));
            // A new row takes the values this copy gives a new record in the columns each copy
            // sets itself (a new story's window, sections and zoom), never the sender's.
            const DataType type = table.dataTypeForColumnNumber(item.number);
            const std::optional<SqlValue> value = boundValue(
                type, PerCopyColumns::contains(table, item.number)
                          ? ChangeTexts::valueText(type, table.defaults()[std::size_t(item.number)])
                          : item.value);
            if (!value)
                return refuse(record, QStringLiteral("a value of ") + column);
            columns << column;
            values.push_back(*value);
        }
        if (!keepOneLiveLink(record, columns, values))
            return false;
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        if (!run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table.name(), columns.join(QLatin1Char(',')),
                          marks.join(QLatin1Char(','))),
                 values))
            return false;
        tell(table.number(), record.uuid, RecordChange::Inserted);
        break;
    }
    case 'U':
    case 'B': {
        if (record.attachmentCode) {
            const QString column =
                columnOfType(table, record.attachmentCode == -999 ? DataType::AttachmentObject
                                                                  : DataType::Thumbnail);
            const QByteArray bytes = attachments.value(record.attachmentName);
            if (!update(
                    record,
                    QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?").arg(table.name(), column, key),
                    {bytes.isEmpty() ? SqlValue(nullptr) : SqlValue(bytes), record.uuid}))
                return false;
            written(record, RecordChange::Updated, int(table.columnNumberForColumnName(column)));
            break;
        }
        const ChangeTexts::ColumnValue &item = record.columns.front();
        const QString column = table.columnNameForColumnNumber(item.number);
        if (PerCopyColumns::contains(table, item.number)
            || isLocalSetting(table, column, item.value))
            return refuse(record, column + QStringLiteral(" is this copy's own"));
        const std::optional<SqlValue> value =
            boundValue(table.dataTypeForColumnNumber(item.number), item.value);
        if (!value)
            return refuse(record, QStringLiteral("a value of ") + column);
        if (!update(record,
                    QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?").arg(table.name(), column, key),
                    {*value, record.uuid}))
            return false;
        written(record, RecordChange::Updated, int(item.number));
        break;
    }
    case 'D':
    case 'R':
        if (!table.hasDeletedFlag())
            return refuse(record, QStringLiteral("the table has no deleted flag"));
        if (record.kind == QLatin1Char('R')) {
            const std::optional<bool> yields = restoreYieldsToTwin(record);
            if (!yields)
                return false;
            if (*yields) {
                ++m_result.unchanged; // its twin stays the live link
                return true;
            }
        }
        if (!update(record,
                    QStringLiteral("UPDATE %1 SET DeletedFlag = %2 WHERE %3=?")
                        .arg(table.name(),
                             record.kind == QLatin1Char('D') ? QStringLiteral("1")
                                                             : QStringLiteral("0"),
                             key),
                    {record.uuid}))
            return false;
        written(record, record.kind == QLatin1Char('D') ? RecordChange::Deleted
                                                        : RecordChange::Restored);
        break;
    default:
        return refuse(record, QStringLiteral("unknown kind"));
    }
    if (!std::exchange(m_matched, true))
        return true;
    ++m_result.applied;
    return true;
}

// Stores the update file's last batch unless this copy applied a higher one before: a number
// that goes back would have the copy fetch older batches again. A lower number is logged.
bool storeLastBatch(Applier &applier, const Options &options, Result &result)
{
    const bool ofMain = !options.mainStoryUUID.isEmpty();
    const SqlValues main = ofMain ? SqlValues{options.mainStoryUUID} : SqlValues{};
    const QString where = ofMain ? QStringLiteral(" WHERE StoryUUID=?")
                                 : QStringLiteral(" WHERE ") + Story::mainRowCondition();
    QStringList held;
    if (!applier.run(QStringLiteral("SELECT LastDataSharingBatchIDDownloaded FROM tblStory")
                         + where,
                     main, nullptr, &held))
        return false;
    const qint64 applied = held.value(0).toLongLong();
    if (*options.lastBatch < applied) {
        logLine("Error: %s",
                qPrintable(QStringLiteral("the update file's last batch %1 is lower than batch %2 "
                                          "applied before, which is kept")
                               .arg(*options.lastBatch)
                               .arg(applied)));
        result.lastBatch = applied;
        return true;
    }
    SqlValues values{*options.lastBatch};
    values.insert(values.end(), main.begin(), main.end());
    if (!applier.run(QStringLiteral("UPDATE tblStory SET LastDataSharingBatchIDDownloaded=?")
                         + (ofMain ? where : QString()),
                     values))
        return false;
    result.lastBatch = *options.lastBatch;
    return true;
}

} // namespace

Result apply(Database &database, const UpdateFile::Content &content,
             const AttachmentBytes &attachments, const Options &options)
{
    Result result;
    result.changes.setSource(RecordChanges::Source::Sync);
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
        Applier applier(database, result, options);
        const int count = int(content.records.size());
        for (int k = 0; k < count; ++k) {
            const UpdateFile::Record &record = content.records[std::size_t(k)];
            if (options.progress)
                options.progress(k + 1, count);
            // A record that fails on its own is left out alone; the copy moves past the batch
            // as for any other, so that no record can stop it taking changes.
            SavePoint savepoint(database, "qm_record");
            if (!savepoint.isActive()) {
                result.error = database.errorMessage();
                return result;
            }
            if (applier.apply(record, attachments)) {
                if (!savepoint.release()) {
                    result.error = database.errorMessage();
                    return result;
                }
                applier.kept();
                continue;
            }
            if (!applier.recordFault() || !database.inTransaction())
                return result; // the transaction rolls back
            savepoint.rollback();
            applier.skipped(record);
        }
        if (options.lastBatch && !storeLastBatch(applier, options, result))
            return result;
    }
    if (!transaction.commit()) {
        result.error = database.errorMessage();
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace UpdateApply
