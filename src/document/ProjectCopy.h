#pragma once

#include <QString>

class Database;

// A copy of an open project file, taken through SQLite's backup interface from
// the open connection, so that the copy is consistent whatever the connection
// has in its journal. The copy is written under a temporary name beside the
// target and renamed into place only when complete: a failed copy leaves a
// file at the target as it was.
namespace ProjectCopy {

struct Result {
    bool ok = false;
    QString message;            // for the user, when !ok
};

Result copyOpenDatabase(Database &source, const QString &targetPath);

} // namespace ProjectCopy
