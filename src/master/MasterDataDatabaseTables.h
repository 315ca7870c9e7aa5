#pragma once

#include "core/TableInfo.h"

// The master data file's numbered tables: tblMasterData 0, then the 22 master lists.
class MasterDataDatabaseTables : public TableNumbering<MasterDataDatabaseTables>
{
public:
    static constexpr int kCurrentVersion = 12;

    static const TableSet &tableSet();
};
