#include "ProjectFileCreator.h"

#include "core/DateHelpers.h"
#include "core/Story.h"
#include "core/StoryDatabaseTables.h"
#include "master/MasterData.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "projectfile/ProjectSeeding.h"
#include "records/project/Setting.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>
#include <QUuid>

#include <filesystem>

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
    logLine("Error: %s", qPrintable(detail));
    return {false, QString(),
            localizedString(QStringLiteral("PROJECT_FILE_NOT_CREATED")) + QStringLiteral(" (")
                + detail + QLatin1Char(')')};
}

// The files SQLite keeps beside a database while it writes to it.
const char *const kSidecarSuffixes[] = {"-journal", "-wal", "-shm"};

void removeWithSidecars(const QString &path)
{
    QFile::remove(path);
    for (const char *suffix : kSidecarSuffixes)
        QFile::remove(path + QLatin1String(suffix));
}

// Puts the complete file at path in one step, replacing what is there. A
// leftover journal of the replaced file must not be applied to the new one.
bool moveIntoPlace(const QString &partial, const QString &path, QString *error)
{
    for (const char *suffix : kSidecarSuffixes)
        QFile::remove(path + QLatin1String(suffix));
    std::error_code code;
    std::filesystem::rename(QFile::encodeName(partial).toStdString(),
                            QFile::encodeName(path).toStdString(), code);
    if (!code)
        return true;
    *error = QString::fromStdString(code.message());
    return false;
}

// The main story row of the new file, with the codes of its kind.
void fillMainStory(Story &story, const ProjectFileCreator::Request &request,
                   MasterData &masterData, int version)
{
    story.setTitle(request.title.isEmpty() ? QFileInfo(request.path).completeBaseName()
                                           : request.title);
    story.setStoryFileType(request.storyFileType);
    story.setProjectType(request.projectType);
    story.setWritingStyle(request.projectType == kNovelProjectType ? 2 : 1);
    story.setCreatedUTCDateTime(
        DateHelpers::stringForTransportingFromUTCDate(QDateTime::currentDateTimeUtc()));
    const QString zoom =
        masterData.masterSettingValueForKey(QStringLiteral("QMKDefaultZoomPercentage"));
    bool isNumber = false;
    const float factor = zoom.toFloat(&isNumber);
    if (isNumber)
        story.setZoomPercentage(factor);    // else the views' designed size, 1.0
    story.setDatabaseVersion(version);
}

QString failedStatement(const Database &database)
{
    const QString message = database.errorMessage();
    return message.isEmpty() ? QStringLiteral("unknown error") : message;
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
    if (!copied)
        return localizedString(QStringLiteral("PROJECT_MASTER_LISTS_NOT_COPIED"));
    ProjectSeeding::updateRecordsFromMasterDatabaseForStory(project);
    report(QStringLiteral("VERIFYINGSETTINGS"), 0);
    if (!Setting::storyDatabaseVerifySettingsForStory(project, project, true))
        return localizedString(QStringLiteral("PROJECT_SETTINGS_NOT_WRITTEN"));
    if (request.completeProject && !request.completeProject(project, masterData))
        return localizedString(QStringLiteral("PROJECT_NOT_COMPLETED"));
    return QString();
}

// Builds the whole project in the open, empty database in one transaction.
// The empty text when it is complete and committed, else what went wrong; the
// caller's closing of the connection then rolls it back.
QString buildProject(Database &database, const ProjectFileCreator::Request &request,
                     MasterData &masterData, const ProjectFileCreator::ProgressHandler &progress)
{
    if (!database.exec(QStringLiteral("BEGIN")))
        return failedStatement(database);
    if (progress)
        progress({QStringLiteral("CREATINGPROJECTFILE"), 0});
    SchemaResult schema = StoryDatabaseTables::createTablesInDatabase(database);
    if (schema.ok && request.schemaCreated)
        request.schemaCreated(database);
    if (schema.ok)
        schema = StoryDatabaseTables::updateTablesInDatabase(database);
    if (!schema.ok)
        return schema.message;

    Story project;
    fillMainStory(project, request, masterData, schema.version);
    ChangeContext none;
    if (!project.insertIntoDatabase(database, true, none))
        return failedStatement(database);
    QString problem = fillProject(project, request, masterData, progress);
    if (problem.isEmpty() && !database.exec(QStringLiteral("COMMIT")))
        problem = failedStatement(database);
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
        return failure(QStringLiteral("no path for the new file"));
    QString problem;
    const std::unique_ptr<MasterData> masterData =
        MasterData::openForReading(request.masterDataPath, &problem);
    if (!masterData)
        return failure(problem);

    const QString partial = QStringLiteral("%1.%2.partial")
                                .arg(request.path,
                                     QUuid::createUuid().toString(QUuid::Id128).left(8));
    {
        Database database;
        if (!database.open(partial, Database::Mode::ReadWriteCreate))
            problem = failedStatement(database);
        else
            problem = buildProject(database, request, *masterData, progress);
        database.close();       // rolls back what was not committed
    }
    if (problem.isEmpty() && !moveIntoPlace(partial, request.path, &problem))
        problem = localizedString(QStringLiteral("PROJECT_FILE_NOT_MOVED")) + QStringLiteral(": ")
                  + problem;
    if (!problem.isEmpty()) {
        removeWithSidecars(partial);
        return failure(problem);
    }
    return {true, request.path, QString()};
}

void ProjectFileCreator::createInBackground(const Request &request, QObject *receiver,
                                            ProgressHandler progress, FinishedHandler finished)
{
    // Posted to the application object, which outlives every receiver; the
    // guard is read on the main thread only.
    const QPointer<QObject> guard(receiver);
    const auto post = [guard](std::function<void()> call) {
        QCoreApplication *application = QCoreApplication::instance();
        if (!application)
            return;
        QMetaObject::invokeMethod(
            application, [guard, call = std::move(call)] {
                if (guard)
                    call();
            },
            Qt::QueuedConnection);
    };
    QThreadPool::globalInstance()->start([request, post, progress = std::move(progress),
                                          finished = std::move(finished)] {
        const Result result = create(request, [&post, &progress](const Progress &step) {
            if (progress)
                post([progress, step] { progress(step); });
        });
        if (finished)
            post([finished, result] { finished(result); });
    });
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
