/*
 * Copies an open project database page by page into a new file, removing the copy again if any
 * step fails.
 */
#include "ProjectSnapshot.h"

#include "core/Database.h"

#include <QFile>

#include <sqlite3.h>

namespace ProjectSnapshot {

bool write(Database &source, const QString &path, QString *error)
{
    QFile::remove(path);
    bool ok = false;
    {
        Database target;
        if (!target.open(path, Database::Mode::ReadWriteCreate)) {
            *error = target.errorMessage();
        } else {
            // Restricted while the file is still empty, before project data reaches it.
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            sqlite3_backup *backup =
                sqlite3_backup_init(target.handle(), "main", source.handle(), "main");
            if (!backup) {
                *error = target.errorMessage();
            } else {
                // -1 copies all remaining pages in one call, so SQLITE_DONE is the only result
                // that means a complete copy.
                const int stepped = sqlite3_backup_step(backup, -1);
                sqlite3_backup_finish(backup);
                ok = stepped == SQLITE_DONE;
                if (!ok)
                    *error = QString::fromUtf8(sqlite3_errstr(stepped));
            }
            ok = target.close() && ok;
        }
    }
    if (!ok)
        QFile::remove(path);
    return ok;
}

} // namespace ProjectSnapshot
