#include "ProjectCopy.h"

#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"

#include <sqlite3.h>

namespace ProjectCopy {

namespace {

Result failed(const QString &detail)
{
    logLine("Error: %s", qPrintable(QStringLiteral("the project was not copied: %1").arg(detail)));
    return {false, localizedString(QStringLiteral("PROJECT_COPY_FAILED"))};
}

} // namespace

Result copyOpenDatabase(Database &source, const QString &targetPath)
{
    if (!source.handle())
        return failed(QStringLiteral("no open project"));
    const DatabaseFiles::Probe target = DatabaseFiles::probe(targetPath);
    if (target.failure != DatabaseFailure::None && target.failure != DatabaseFailure::NotFound)
        return failed(target.message);
    DatabaseFiles::TemporaryFile partial(targetPath);
    {
        Database copy;
        if (!copy.open(partial.path(), Database::Mode::ReadWriteCreate))
            return failed(copy.failureText());
        sqlite3_backup *backup = sqlite3_backup_init(copy.handle(), "main", source.handle(), "main");
        if (!backup)
            return failed(QString::fromUtf8(sqlite3_errmsg(copy.handle())));
        const int stepped = sqlite3_backup_step(backup, -1);
        const int finished = sqlite3_backup_finish(backup);
        if (stepped != SQLITE_DONE || finished != SQLITE_OK)
            return failed(QString::fromUtf8(sqlite3_errmsg(copy.handle())));
        if (!copy.close())
            return failed(copy.errorMessage());
    }
    QString moveError;
    if (!partial.moveIntoPlace(DatabaseFiles::TemporaryFile::Replace::Existing, &moveError))
        return failed(moveError);
    return {true, QString()};
}

} // namespace ProjectCopy
