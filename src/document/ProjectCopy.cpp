/*
 * Copies an open database into a temporary file for the target path, closes that copy, then moves
 * it over the target. Each step that fails ends the copy through one helper, which logs the detail
 * and returns a general localized message.
 */
#include "ProjectCopy.h"

#include "core/Database.h"
#include "core/DatabaseFiles.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"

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
    if (!source.isOpen())
        return failed(QStringLiteral("no open project"));
    const DatabaseFiles::Probe target = DatabaseFiles::probe(targetPath);
    // NotFound passes because a new target need not exist yet; other probe failures stop here,
    // before a temporary file is set up.
    if (target.failure != DatabaseFailure::None && target.failure != DatabaseFailure::NotFound)
        return failed(target.message);
    DatabaseFiles::TemporaryFile partial(targetPath);
    {
        // This scope ends the copy's connection before the file is moved.
        Database copy;
        if (!copy.open(partial.path(), Database::Mode::ReadWriteCreate))
            return failed(copy.failureText());
        QString error;
        if (!source.copyInto(copy, &error))
            return failed(error);
        if (!copy.close())
            return failed(copy.errorMessage());
    }
    QString moveError;
    if (!partial.moveIntoPlace(DatabaseFiles::TemporaryFile::Replace::Existing, &moveError))
        return failed(moveError);
    return {true, QString()};
}

} // namespace ProjectCopy
