#include "ProjectFile.h"

#include "core/DatabaseFiles.h"
#include "core/Story.h"
#include "core/StoryDatabaseTables.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/project/Setting.h"


ProjectFile::~ProjectFile()
{
    close();
}

namespace {

QString notOpened(const QString &cause)
{
    return localizedString(QStringLiteral("PROJECT_FILE_NOT_OPENED")) + QLatin1Char(' ') + cause;
}

} // namespace

std::unique_ptr<ProjectFile> ProjectFile::open(const QString &path, QString *errorMessage)
{
    std::unique_ptr<ProjectFile> file(new ProjectFile);
    const QString problem = file->openFile(path);
    if (problem.isEmpty())
        return file;
    logLine("Error: %s", qPrintable(QStringLiteral("%1 not opened: %2").arg(path, problem)));
    if (errorMessage)
        *errorMessage = problem;
    return nullptr;
}

QString ProjectFile::readOnlyNotice() const
{
    return m_readOnly ? localizedString(QStringLiteral("PROJECT_FILE_READ_ONLY")) : QString();
}

// Opens the connection and the project on it; the empty text when the file is
// open, else why not, with the connection closed again.
QString ProjectFile::openFile(const QString &path)
{
    // Opening for writing only, never creating: a missing file is no project.
    const DatabaseFiles::Probe onDisk = DatabaseFiles::probe(path);
    if (onDisk.failure == DatabaseFailure::NotFound)
        return localizedString(QStringLiteral("PROJECT_FILE_NOT_FOUND"));
    if (onDisk.failure != DatabaseFailure::None)
        return notOpened(localizedString(Database::messageKey(onDisk.failure)));
    m_readOnly = !DatabaseFiles::isWritable(path);
    if (!m_database.open(path, m_readOnly ? Database::Mode::ReadOnly : Database::Mode::ReadWrite)) {
        if (m_database.failure() == DatabaseFailure::NotADatabase)
            return localizedString(QStringLiteral("NOT_A_PROJECT_FILE"));
        return notOpened(m_database.failureText());
    }
    const QString problem = openProject();
    if (!problem.isEmpty())
        close();
    return problem;
}

// The checks, the upgrade, the main story and the settings rows of one
// opening, in one transaction; the empty text when the file is open. A file
// that is refused is rolled back.
QString ProjectFile::openProject()
{
    Transaction transaction(m_database, m_readOnly ? Transaction::Kind::Deferred
                                                   : Transaction::Kind::Immediate);
    if (!transaction.isActive())
        return notOpened(m_database.failureText());
    const DatabaseFailure check = m_database.quickCheck();
    if (check == DatabaseFailure::NotADatabase)
        return localizedString(QStringLiteral("NOT_A_PROJECT_FILE"));
    if (check != DatabaseFailure::None)
        return notOpened(localizedString(Database::messageKey(check)));

    SchemaResult schema = StoryDatabaseTables::updateTablesInDatabase(m_database);
    if (schema.ok)
        schema = StoryDatabaseTables::checkTablesInDatabase(m_database);
    if (!schema.ok)
        return schema.message;
    m_story = Story::createWithDatabase(m_database);
    if (!m_story->loaded()) {
        const DatabaseFailure failure = m_database.failure();
        return failure == DatabaseFailure::None
                   ? localizedString(QStringLiteral("NOT_A_PROJECT_FILE"))
                   : notOpened(m_database.failureText());
    }
    // A file that cannot be written keeps what it has; a key without its row
    // reads as the empty text.
    if (!m_readOnly && !Setting::storyDatabaseVerifySettingsForStory(*m_story, *m_story, true))
        return notOpened(m_database.failureText());
    if (!transaction.commit())
        return notOpened(m_database.failureText());
    return QString();
}

bool ProjectFile::close()
{
    if (!m_database.isOpen())
        return true;
    if (m_story) {
        // Member stories prepare statements of their own on this connection.
        for (const std::shared_ptr<Story> &member : records<Story>(*m_story).cachedRecords()) {
            member->finalizeAllStoryStatements();
            member->setConnection(nullptr);
        }
        m_story->removeAllObjects();
        m_story->removeAllCachedObjects();
        m_story->finalizeAllStoryStatements();
        m_story->setConnection(nullptr);
    }
    if (m_database.close())
        return true;
    logLine("Error: failed to close database with message '%s'.",
            qPrintable(m_database.errorMessage()));
    return false;
}
