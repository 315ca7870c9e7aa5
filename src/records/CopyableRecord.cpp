/*
 * Pairs the columns of two tables by name and type, so that a record copy can work with column
 * numbers alone.
 */
#include "CopyableRecord.h"

namespace {

QString targetColumnName(const QString &sourceColumn)
{
    // Other columns must match by their full name, even when it contains "Master".
    if (!sourceColumn.endsWith(QLatin1String("UUID")))
        return sourceColumn;
    QString name = sourceColumn;
    name.remove(QLatin1String("Master"));
    return name;
}

} // namespace

std::vector<CopiedColumn> sameNamedColumns(const TableInfo &source, const TableInfo &target)
{
    std::vector<CopiedColumn> columns;
    for (int number : source.valueColumns()) {
        if (number == 1)
            continue; // DeletedFlag: a copy is live until it is deleted itself
        const qint64 targetNumber = target.columnNumberForColumnName(
            targetColumnName(source.columnNameForColumnNumber(number)));
        if (targetNumber == kNotFoundIndex)
            continue;
        const DataType type = source.dataTypeForColumnNumber(number);
        // copyColumn picks one member of the value by this single type, so both sides must share
        // it.
        if (target.dataTypeForColumnNumber(targetNumber) != type)
            continue;
        columns.push_back({number, int(targetNumber), type});
    }
    return columns;
}
