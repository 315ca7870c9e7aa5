#pragma once

#include <QString>

class Database;

// A consistent copy of an open project file made through SQLite's backup interface, for the
// first publish: the live file is never read while the window may write it.
namespace ProjectSnapshot {

// Writes the copy to path (a new file, readable by the user only). False with error set (for
// the log), and no file left, when it could not be made.
bool write(Database &source, const QString &path, QString *error);

} // namespace ProjectSnapshot
