#pragma once

#include "core/TableInfo.h"

// The master data file's numbered tables: tblMasterData 0, then the 22 master lists.
class MasterDataDatabaseTables
{
public:
    static constexpr int kCurrentVersion = 12;

    static const TableSet &tableSet();
    static const QStringList &tablesList() { return tableSet().tablesList(); }
    static qint64 tableNumberForTable(const QString &table)
    {
        return tableSet().tableNumberForTable(table);
    }
    static qint64 columnNumberForTableColumnName(const QString &table, const QString &column)
    {
        return tableSet().columnNumberForTableColumnName(table, column);
    }
};
