#include "RecordChecks.h"

#include "core/Story.h"

#include <gtest/gtest.h>

namespace {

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
        for (int candidate : from.valueColumns()) {
            QString candidateName = from.columnNameForColumnNumber(candidate);
            if (candidateName.endsWith(QLatin1String("UUID"))
                && candidateName.remove(QLatin1String("Master")) == name)
                sourceNumber = candidate;
        }
        ASSERT_NE(sourceNumber, kNotFoundIndex) << "no source column";
        EXPECT_TRUE(sameValue(type, copy.value(number), source.value(int(sourceNumber))));
    }
}

int restoreRowsOfUndoText(Story &story, const QString &undoText)
{
    int restored = 0;
    const QStringList undoRecords = undoText.split(QStringLiteral("<r|>"), Qt::SkipEmptyParts);
    for (const QString &undoRecord : undoRecords) {
        const QStringList fields = undoRecord.split(QStringLiteral("<e|>"));
        if (fields.value(0) != QLatin1String("R"))
            continue;
        bool numeric = false;
        const TableInfo *table = fields.size() == 3 ? story.tables().tableForNumber(fields[1].toLongLong(&numeric))
                                                    : nullptr;
        if (!numeric || !table)
            return -1;
        BaseDatabaseObject record(*table);
        if (!record.loadForUUID(story, fields[2]))
            return -1;
        ChangeContext none;
        if (!record.restoreToDatabaseWithRestoreGroupUUID(QString(), none))
            return -1;
        ++restored;
    }
    return restored;
}
