#include "ProjectFile.h"

#include "core/Story.h"
#include "core/StoryDatabaseTables.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/project/Setting.h"

#include <QFileInfo>

ProjectFile::~ProjectFile()
{
    close();
}

std::unique_ptr<ProjectFile> ProjectFile::open(const QString &path, QString *errorMessage)
{
    std::unique_ptr<ProjectFile> file(new ProjectFile);
    QString problem;
    // Opening for writing only, never creating: a missing file is no project.
    if (!QFileInfo(path).isFile())
        problem = localizedString(QStringLiteral("PROJECT_FILE_NOT_FOUND"));
    else if (!file->m_database.open(path, Database::Mode::ReadWrite))
        problem = localizedString(QStringLiteral("PROJECT_FILE_NOT_OPENED")) + QStringLiteral(" (")
                  + file->m_database.errorMessage() + QLatin1Char(')');
    else
        problem = file->openProject();
    if (problem.isEmpty())
        return file;
    logLine("Error: %s", qPrintable(QStringLiteral("%1 not opened: %2").arg(path, problem)));
    if (errorMessage)
        *errorMessage = problem;
    return nullptr;
}

// The upgrade, the main story and the settings rows of one opening; the empty
// text when the file is open. A file that is refused is rolled back.
QString ProjectFile::openProject()
{
    if (!m_database.exec(QStringLiteral("BEGIN")))
        return localizedString(QStringLiteral("PROJECT_FILE_NOT_OPENED"));
    const SchemaResult upgrade = StoryDatabaseTables::updateTablesInDatabase(m_database);
    QString problem = upgrade.message;
    if (upgrade.ok) {
        m_story = Story::createWithDatabase(m_database);
        if (!m_story->loaded())
            problem = localizedString(QStringLiteral("NOT_A_PROJECT_FILE"));
    }
    if (problem.isEmpty()) {
        // A row that cannot be written is logged and tried again at the next opening.
        Setting::storyDatabaseVerifySettingsForStory(*m_story, *m_story, true);
        if (!m_database.exec(QStringLiteral("COMMIT")))
            problem = localizedString(QStringLiteral("PROJECT_FILE_NOT_OPENED"));
    }
    if (problem.isEmpty())
        return problem;
    m_database.exec(QStringLiteral("ROLLBACK"));
    close();
    return problem;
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
