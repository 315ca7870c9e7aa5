#pragma once

#include <QString>

class TableInfo;

// The columns of the project tables that each copy of a shared project sets for itself and that
// never travel between copies: the main story's publishing state and last batch, its window,
// splitter, section, zoom and schema-version columns, and who owns the file. They are the
// per-copy columns of the table of what a copy's log can hold (SharedChanges): the change log
// leaves them out and the apply of partners' batches refuses them.
namespace PerCopyColumns {

bool contains(const QString &table, const QString &column);
// The column by its number in the table's column list; false for a number outside it.
bool contains(const TableInfo &table, qint64 number);

} // namespace PerCopyColumns
