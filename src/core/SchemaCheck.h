#pragma once

#include <QStringList>

class Database;
class TableSet;

namespace SchemaCheck {

// Whether the file holds every table of the set with every column its
// description declares, so that the record engine can read and write it.
// False when something is missing (named, "table.column" or "table", in
// missing) or when the schema could not be read (logged; missing is then
// empty and the database tells the failure).
bool holdsTables(Database &database, const TableSet &tables, QStringList *missing);

} // namespace SchemaCheck
