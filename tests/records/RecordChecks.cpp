/*
 * Helpers for record tests: they fill a record with recognisable values, compare a copy with its
 * source, and apply the entries of an undo text. The first two go by TableInfo, so they need no
 * column names of their own. The undo functions parse the text with ChangeTexts, pick the record
 * class by table number and act on the row each entry names. They return the number of entries
 * applied, or -1 at the first that fails, and do not roll back the earlier ones.
 */
#include "RecordChecks.h"

#include "records/ColumnUpdate.h"

#include "core/ChangeTexts.h"
#include "core/ProjectRecordBases.h"
#include "core/Story.h"

#include <gtest/gtest.h>

namespace {

// Compares only the member that belongs to the type. Exact equality suits Real, since a copied
// value is not recomputed.
bool sameValue(DataType type, const FieldValue &a, const FieldValue &b)
{
    switch (type) {
    case DataType::Integer:
        return a.integer == b.integer;
    case DataType::Real:
        return a.real == b.real;
    default:
        return a.text == b.text;
    }
}

} // namespace

void fillWithDistinctValues(BaseDatabaseObject &record, Database &database)
{
    const TableInfo &table = record.tableInfo();
    QStringList marks;
    SqlValues values;
    // Column 5 gets 105 as an Integer, 5.5 as a Real, or its table and column name as text, so a
    // value copied from the wrong column is noticed.
    for (int number : table.valueColumns()) {
        marks << QStringLiteral("?");
        switch (table.dataTypeForColumnNumber(number)) {
        case DataType::Integer:
            values.push_back(qint64(number == 1 ? 1 : 100 + number));
            break;
        case DataType::Real:
            values.push_back(double(number) + 0.5);
            break;
        default:
            values.push_back(table.name() + QLatin1Char('.')
                             + table.columnNameForColumnNumber(number));
            break;
        }
    }
    // Selecting bound parameters yields a row without writing to a table. The values must stay in
    // the order of valueColumns().
    Statement row(database, QStringLiteral("SELECT ") + marks.join(QLatin1Char(',')));
    row.bindAll(values);
    ASSERT_TRUE(row.stepRow());
    record.readRow(row);
}

void expectCopiedFrom(const BaseDatabaseObject &copy, const BaseDatabaseObject &source,
                      const QStringList &untouched)
{
    const TableInfo &target = copy.tableInfo();
    const TableInfo &from = source.tableInfo();
    for (int number : target.valueColumns()) {
        const QString name = target.columnNameForColumnNumber(number);
        SCOPED_TRACE(name.toStdString());
        const DataType type = target.dataTypeForColumnNumber(number);
        if (untouched.contains(name)) {
            EXPECT_TRUE(sameValue(type, copy.value(number), target.defaults()[number]));
            continue;
        }
        qint64 sourceNumber = from.columnNumberForColumnName(name);
        // A key column may carry Master in its name at the source: MasterActUUID serves ActUUID.
        // remove() changes candidateName in place, and the UUID test comes first so that other
        // columns need an exact name.
        for (int candidate : from.valueColumns()) {
            QString candidateName = from.columnNameForColumnNumber(candidate);
            if (candidateName.endsWith(QLatin1String("UUID"))
                && candidateName.remove(QLatin1String("Master")) == name)
                sourceNumber = candidate;
        }
        // Leaves the function, so the columns after this one go unchecked.
        ASSERT_NE(sourceNumber, kNotFoundIndex) << "no source column";
        EXPECT_TRUE(sameValue(type, copy.value(number), source.value(int(sourceNumber))));
    }
}

namespace {

// Undoes one record of an undo text on a row of Record's table.
template <class Record>
bool undoRecord(Story &story, const QStringList &fields)
{
    ColumnUpdatable<Record> record;
    // The size is tested first because fields[2] is read next.
    if (fields.size() < 3 || record.loadForUUID(story, fields[2]) != LoadResult::Found)
        return false;
    ChangeContext none;
    if (fields[0] == QLatin1String("R"))
        return record.restoreToDatabaseWithRestoreGroupUUID(QString(), none);
    if (fields[0] == QLatin1String("D"))
        return record.deleteFromDatabaseWithGroupUUID(QString(), none);
    // An update needs a fourth field with the column values; they are all set before the single
    // save.
    if (fields[0] != QLatin1String("U") || fields.size() != 4)
        return false;
    for (const ChangeTexts::ColumnValue &column :
         ChangeTexts::readColumnPart(fields[3], ChangeTexts::kUndoDivider, true))
        record.updateColumnNumberWithValue(column.number, column.value);
    return record.save(none);
}

bool undoRecordOfTable(Story &story, qint64 tableNumber, const QStringList &fields)
{
    switch (tableNumber) {
// Each entry of tables.def becomes a case that pastes Record onto its class name. An unlisted
// number returns false.
#define QM_TABLE(number, table, recordClass, keyColumn) \
    case number:                                        \
        return undoRecord<recordClass##Record>(story, fields);
#include "core/tables.def"
    default:
        return false;
    }
}

} // namespace

int restoreRowsOfUndoText(Story &story, const QString &undoText)
{
    int restored = 0;
    for (const QStringList &fields : ChangeTexts::readRecords(undoText, ChangeTexts::kUndoDivider)) {
        // value(0) is an empty string when the list is empty, where [0] would be out of range.
        // Other kinds are skipped and not counted.
        if (fields.value(0) != QLatin1String("R"))
            continue;
        bool numeric = false;
        const qint64 table = fields.value(1).toLongLong(&numeric);
        // A text that is no number converts to 0, so numeric decides, not the value of table.
        if (fields.size() != 3 || !numeric || !undoRecordOfTable(story, table, fields))
            return -1;
        ++restored;
    }
    return restored;
}

int undoRecordsOfUndoText(Story &story, const QString &undoText)
{
    std::vector<QStringList> all = ChangeTexts::readRecords(undoText, ChangeTexts::kUndoDivider);
    int undone = 0;
    // Runs from the last entry to the first, so if two set the same column, the one earlier in the
    // text decides the final value.
    for (auto fields = all.rbegin(); fields != all.rend(); ++fields) {
        bool numeric = false;
        const qint64 table = fields->value(1).toLongLong(&numeric);
        if (!numeric || !undoRecordOfTable(story, table, *fields))
            return -1;
        ++undone;
    }
    return undone;
}
