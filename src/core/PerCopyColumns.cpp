/*
 * Both forms ask SharedChanges, which holds the list; a column number is first resolved to its
 * name, and an empty name answers false.
 */
#include "PerCopyColumns.h"

#include "core/SharedChanges.h"
#include "core/TableInfo.h"

namespace PerCopyColumns {

bool contains(const QString &table, const QString &column)
{
    return SharedChanges::isPerCopy(table, column);
}

bool contains(const TableInfo &table, qint64 number)
{
    const QString column = table.columnNameForColumnNumber(number);
    return !column.isEmpty() && SharedChanges::isPerCopy(table.name(), column);
}

} // namespace PerCopyColumns
