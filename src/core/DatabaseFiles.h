#pragma once

#include "core/Database.h"

#include <QString>

// The files of a database on disk: what lies at a path, whether SQLite can
// write there, and building a new file under a temporary name that is put in
// place only when complete.
namespace DatabaseFiles {

// What lies at a path, looked at without opening it. failure is None for a
// regular file (or a link to one), NotFound when nothing is there, NotAFile
// for a folder, a named pipe or a device, NoAccess when the path cannot be
// looked at (a folder on the way may not be searched); message is for the log.
struct Probe {
    DatabaseFailure failure = DatabaseFailure::None;
    QString message;
};
Probe probe(const QString &path);

// Whether this process may write the file and create files beside it, as
// SQLite must for its journal. Judged by the effective user and its rights.
bool isWritable(const QString &path);

// Removes a database file and the journal files SQLite keeps beside it.
void removeWithSidecars(const QString &path);

// A new database file built under a temporary name beside its final path
// ("<name>.<8 hex digits>.partial"). Making one first removes the temporary
// files that a build of the same final path left when it was stopped part
// way (but none that a build of this process is still writing). Unless
// moved into place, the temporary file and its journal are removed when the
// object goes away.
class TemporaryFile
{
public:
    explicit TemporaryFile(const QString &finalPath);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    QString path() const { return m_path; }
    QString finalPath() const { return m_finalPath; }

    enum class Replace { Existing, Never };
    // Renames the complete, closed file to its final path in one step and
    // syncs the folder, so that the new name survives a power loss. With
    // Replace::Never a file that is at the final path is kept and the move
    // fails. A journal left beside the final path belongs to the file being
    // replaced and is removed first, so it is never applied to the new one.
    // False with error set (for the log) when the file could not be moved.
    bool moveIntoPlace(Replace replace, QString *error);

private:
    QString m_path;
    QString m_finalPath;
    bool m_moved = false;
};

} // namespace DatabaseFiles
