#include "ProjectFileCreator.h"

#include "core/DatabaseFiles.h"
#include "core/DateHelpers.h"
#include "core/Story.h"
#include "core/StoryDatabaseTables.h"
#include "master/MasterData.h"
#include "platform/BackgroundRunner.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "projectfile/ProjectSeeding.h"
#include "records/project/Setting.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

const NewProjectKind kNewProjectKinds[] = {
    {1, 1, "New Movie.qmkiv"},
    {1, 2, "New 1 Hour TV Episode.qmkiv"},
    {1, 3, "New Novel.qmkiv"},
    {1, 4, "New Half Hour TV Episode.qmkiv"},
    {2, 2, "New 1 Hour TV Series.qmkiv"},
    {2, 4, "New Half Hour TV Series.qmkiv"},
    {3, 1, "New Movie Series.qmkiv"},
    {3, 3, "New Novel Series.qmkiv"},
    {4, 3, "New Novel By Chapter.qmkiv"},
};

constexpr qint64 kNovelProjectType = 3;

ProjectFileCreator::Result failure(const QString &detail)
{
    logLine("Error: %s", qPrintable(QStringLiteral("the project was not created: %1").arg(detail)));
    return {false, QString(),
            localizedString(QStringLiteral("PROJECT_FILE_NOT_CREATED")) + QStringLiteral(" (")
                + detail + QLatin1Char(')')};
}

// The main story row of the new file, with the codes of its kind and the
// zoom factor the master settings give (the views' designed size, 1.0, when
// the setting is no number).
void fillMainStory(Story &story, const ProjectFileCreator::Request &request, const QString &zoom,
                   int version)
{
    story.setTitle(request.title.isEmpty() ? QFileInfo(request.path).completeBaseName()
                                           : request.title);
    story.setStoryFileType(request.storyFileType);
    story.setProjectType(request.projectType);
    story.setWritingStyle(request.projectType == kNovelProjectType ? 2 : 1);
    story.setCreatedUTCDateTime(
        DateHelpers::stringForTransportingFromUTCDate(QDateTime::currentDateTimeUtc()));
    bool isNumber = false;
    const float factor = zoom.toFloat(&isNumber);
    if (isNumber)
        story.setZoomPercentage(factor);
    story.setDatabaseVersion(version);
}

// Fills the project object's file after its main story row: the master lists,
// the story settings and the caller's steps. The empty text when all went in.
QString fillProject(Story &project, const ProjectFileCreator::Request &request,
                    MasterData &masterData, const ProjectFileCreator::ProgressHandler &progress)
{
    const auto report = [&progress](const QString &key, int copyStep) {
        if (progress)
            progress({key, copyStep});
    };
    const bool copied = ProjectSeeding::storyDatabaseCopyDefaultsFromMasterData(
        project, masterData, [&report](int step, const QString &key) { report(key, step); });
    if (!copied) {
        // A list that could not be read tells of the master file, else the
        // new file refused a row.
        const Database &failed = masterData.database().failure() != DatabaseFailure::None
                                     ? masterData.database()
                                     : *project.connection();
        return localizedString(QStringLiteral("PROJECT_MASTER_LISTS_NOT_COPIED"))
               + QStringLiteral(": ") + failed.failureText();
    }
    ProjectSeeding::updateRecordsFromMasterDatabaseForStory(project);
    report(QStringLiteral("VERIFYINGSETTINGS"), 0);
    if (!Setting::storyDatabaseVerifySettingsForStory(project, project, true))
        return localizedString(QStringLiteral("PROJECT_SETTINGS_NOT_WRITTEN")) + QStringLiteral(": ")
               + project.connection()->failureText();
    if (request.completeProject && !request.completeProject(project, masterData))
        return localizedString(QStringLiteral("PROJECT_NOT_COMPLETED"));
    return QString();
}

// Builds the whole project in the open, empty database in one transaction.
// The empty text when it is complete and committed, else what went wrong,
// with nothing committed.
QString buildProject(Database &database, const ProjectFileCreator::Request &request,
                     MasterData &masterData, const ProjectFileCreator::ProgressHandler &progress)
{
    Transaction transaction(database);
    if (!transaction.isActive())
        return database.failureText();
    if (progress)
        progress({QStringLiteral("CREATINGPROJECTFILE"), 0});
    SchemaResult schema = StoryDatabaseTables::createTablesInDatabase(database);
    if (schema.ok && request.schemaCreated)
        request.schemaCreated(database);
    if (schema.ok)
        schema = StoryDatabaseTables::updateTablesInDatabase(database);
    if (!schema.ok)
        return schema.message;

    bool zoomRead = false;
    const QString zoom =
        masterData.masterSettingValueForKey(QStringLiteral("QMKDefaultZoomPercentage"), &zoomRead);
    if (!zoomRead)
        return localizedString(QStringLiteral("PROJECT_MASTER_LISTS_NOT_COPIED"))
               + QStringLiteral(": ") + masterData.database().failureText();
    Story project;
    fillMainStory(project, request, zoom, schema.version);
    ChangeContext none;
    QString problem;
    if (!project.insertIntoDatabase(database, true, none))
        problem = database.failureText();
    if (problem.isEmpty())
        problem = fillProject(project, request, masterData, progress);
    if (problem.isEmpty() && !transaction.commit())
        problem = database.failureText();
    // The connection closes only once the project object holds no statement.
    project.removeAllCachedObjects();
    project.finalizeAllStoryStatements();
    return problem;
}

} // namespace

ProjectFileCreator::Result ProjectFileCreator::create(const Request &request,
                                                      const ProgressHandler &progress)
{
    if (request.path.isEmpty())
        return failure(localizedString(QStringLiteral("PROJECT_FILE_NO_PATH")));
    // A folder or a pipe at the chosen path cannot be replaced by a file.
    const DatabaseFiles::Probe target = DatabaseFiles::probe(request.path);
    if (target.failure != DatabaseFailure::None && target.failure != DatabaseFailure::NotFound)
        return failure(localizedString(Database::messageKey(target.failure)));
    QString problem;
    const std::unique_ptr<MasterData> masterData =
        MasterData::openForReading(request.masterDataPath, &problem);
    if (!masterData)
        return failure(problem);
    // One read transaction on the master file for the whole build: the copies
    // see one state of the master lists, and a writer elsewhere has to be
    // waited for once, not before each of the many reads.
    Transaction masterSnapshot(masterData->database(), Transaction::Kind::Deferred);

    DatabaseFiles::TemporaryFile partial(request.path);
    {
        Database database;
        if (!database.open(partial.path(), Database::Mode::ReadWriteCreate))
            problem = database.failureText();
        else
            problem = buildProject(database, request, *masterData, progress);
        database.close();
    }
    masterSnapshot.commit();
    QString moveError;
    if (problem.isEmpty()
        && !partial.moveIntoPlace(request.replaceExisting
                                      ? DatabaseFiles::TemporaryFile::Replace::Existing
                                      : DatabaseFiles::TemporaryFile::Replace::Never,
                                  &moveError)) {
        logLine("Error: %s", qPrintable(moveError));
        problem = localizedString(QStringLiteral("PROJECT_FILE_NOT_MOVED"));
    }
    if (!problem.isEmpty())
        return failure(problem);
    return {true, request.path, QString()};
}

bool ProjectFileCreator::createInBackground(const Request &request, QObject *receiver,
                                            ProgressHandler progress, FinishedHandler finished)
{
    return runInBackground([request](const ProgressHandler &report) { return create(request, report); },
                           receiver, std::move(progress), std::move(finished));
}

bool ProjectFileCreator::runInBackground(Work work, QObject *receiver, ProgressHandler progress,
                                         FinishedHandler finished)
{
    // The progress steps go through the same post as the result, so they
    // arrive before it and in order.
    const BackgroundRunner::MainThreadPost post(receiver);
    const bool started = ::runInBackground(
        receiver,
        [work = std::move(work), post, progress = std::move(progress)] {
            return work([&post, &progress](const Progress &step) {
                if (progress)
                    post([progress, step] { progress(step); });
            });
        },
        [finished](const Result &result) {
            if (finished)
                finished(result);
        });
    if (started)
        return true;
    // Without an application object the result could never be delivered.
    const QString message = localizedString(QStringLiteral("PROJECT_FILE_NOT_CREATED"))
                            + QStringLiteral(" (")
                            + localizedString(QStringLiteral("PROJECT_CREATION_NEEDS_APPLICATION"))
                            + QLatin1Char(')');
    logLine("Error: %s", qPrintable(message));
    if (finished)
        finished({false, QString(), message});
    return false;
}

std::span<const NewProjectKind> ProjectFileCreator::newProjectKinds()
{
    return kNewProjectKinds;
}

QString ProjectFileCreator::defaultFileName(qint64 storyFileType, qint64 projectType)
{
    for (const NewProjectKind &kind : kNewProjectKinds) {
        if (kind.storyFileType == storyFileType && kind.projectType == projectType)
            return QString::fromLatin1(kind.defaultFileName);
    }
    return QString();
}
