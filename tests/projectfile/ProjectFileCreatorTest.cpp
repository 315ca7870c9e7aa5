#include "SmallMasterFile.h"

#include "core/SqliteQueryFunctions.h"
#include "core/Story.h"
#include "master/MasterData.h"
#include "platform/StringTable.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectFileCreator.h"
#include "projectfile/ProjectSeeding.h"
#include "records/project/Setting.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QThread>
#include <QThreadPool>

namespace {

ProjectFileCreator::Request requestFor(const SmallMasterFile &master, const QString &name)
{
    ProjectFileCreator::Request request;
    request.path = master.folder.path(name);
    request.masterDataPath = master.path();
    return request;
}

// Runs the creation on the thread pool and handles its posts until it is done.
ProjectFileCreator::Result createInBackground(const ProjectFileCreator::Request &request,
                                              QStringList *progress = nullptr)
{
    QObject receiver;
    std::optional<ProjectFileCreator::Result> result;
    ProjectFileCreator::createInBackground(
        request, &receiver,
        [progress](const ProjectFileCreator::Progress &step) {
            EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
            if (progress)
                progress->append(QStringLiteral("%1 %2").arg(step.labelKey).arg(step.copyStep));
        },
        [&result](const ProjectFileCreator::Result &done) { result = done; });
    const QDeadlineTimer deadline(60000);
    while (!result && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(result.has_value());
    return result.value_or(ProjectFileCreator::Result());
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString scalar(Database &database, const QString &sql, const SqlValues &values = {})
{
    return SqliteQueryFunctions::stringScalarFromQuery(sql, values, database);
}

} // namespace

TEST(ProjectFileCreator, MakesTheWholeProjectOnAWorker)
{
    SmallMasterFile master;
    ProjectFileCreator::Request request = requestFor(master, QStringLiteral("My Saga.qmkiv"));
    request.storyFileType = 3;
    request.projectType = 3;
    QStringList progress;
    const ProjectFileCreator::Result result = createInBackground(request, &progress);
    ASSERT_TRUE(result.ok) << qPrintable(result.message);

    ASSERT_EQ(progress.size(), ProjectSeeding::kStepCount + 2);
    EXPECT_EQ(progress.front(), QStringLiteral("CREATINGPROJECTFILE 0"));
    for (int step = 1; step <= ProjectSeeding::kStepCount; ++step) {
        EXPECT_TRUE(progress[step].startsWith(QStringLiteral("COPYING")));
        EXPECT_TRUE(progress[step].endsWith(QStringLiteral(" %1").arg(step)));
    }
    EXPECT_EQ(progress.back(), QStringLiteral("VERIFYINGSETTINGS 0"));

    QStringList files = QDir(master.folder.root()).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files,
              QStringList({QStringLiteral("My Saga.qmkiv"), QStringLiteral("master.qmkma")}));
    Database file;
    ASSERT_TRUE(file.open(request.path, Database::Mode::ReadOnly));
    auto story = Story::createWithDatabase(file);
    ASSERT_TRUE(story->loaded());
    EXPECT_EQ(story->title(), QStringLiteral("My Saga"));
    EXPECT_EQ(story->storyFileType(), 3);
    EXPECT_EQ(story->projectType(), 3);
    EXPECT_EQ(story->writingStyle(), 2);
    EXPECT_FLOAT_EQ(story->zoomPercentage(), 1.25f);
    EXPECT_EQ(story->databaseVersion(), 12);
    EXPECT_FALSE(story->createdUTCDateTime().isEmpty());

    std::unique_ptr<MasterData> masterData = MasterData::openForReading(master.path());
    for (const CopiedList &list : kCopiedLists) {
        SCOPED_TRACE(list.projectTable);
        const QStringList copied = keysOf(file, QString::fromLatin1(list.projectTable));
        const QStringList live =
            keysOf(masterData->database(), QString::fromLatin1(list.masterTable), true);
        if (list.projectTable == QLatin1String("tblSetting")) {
            for (const QString &key : live)     // beside the rows the verification added
                EXPECT_TRUE(copied.contains(key)) << qPrintable(key);
        } else {
            EXPECT_EQ(copied, live);
        }
    }

    // Every key once; master settings keep their values, a deleted one gives way to the default.
    QSet<QString> keys;
    for (const StorySettingDefault &setting : Setting::storySettingDefaults())
        keys.insert(QString::fromLatin1(setting.key));
    keys.insert(QStringLiteral("QMKDefaultZoomPercentage"));
    EXPECT_EQ(SqliteQueryFunctions::integerScalarFromQuery(
                  QStringLiteral("SELECT count(*) FROM tblSetting WHERE StoryUUID = ?"),
                  {story->storyUUID()}, file),
              keys.size());
    EXPECT_EQ(SqliteQueryFunctions::integerScalarFromQuery(
                  QStringLiteral("SELECT count(DISTINCT SettingKey) FROM tblSetting"), {}, file),
              keys.size());
    EXPECT_EQ(Setting::settingValueForKey(*story, QStringLiteral("QMKDefaultBoardWidth")),
              QStringLiteral("9000"));
    EXPECT_EQ(Setting::settingValueForKey(*story, QStringLiteral("QMKNotesColumnWidth")),
              QStringLiteral("250"));
    story->finalizeAllStoryStatements();
    story.reset();
    file.close();

    // Opened again, the new file needs no upgrade and no setting: it stays as it is.
    const QByteArray made = contentsOf(request.path);
    QString message;
    ASSERT_TRUE(ProjectFile::open(request.path, &message)) << qPrintable(message);
    EXPECT_EQ(contentsOf(request.path), made);
}

TEST(ProjectFileCreator, EachKindGetsItsCodesAndName)
{
    SmallMasterFile master;
    ASSERT_EQ(ProjectFileCreator::newProjectKinds().size(), 9u);
    for (const NewProjectKind &kind : ProjectFileCreator::newProjectKinds()) {
        const QString name = QString::fromLatin1(kind.defaultFileName);
        SCOPED_TRACE(qPrintable(name));
        EXPECT_EQ(ProjectFileCreator::defaultFileName(kind.storyFileType, kind.projectType), name);
        ProjectFileCreator::Request request = requestFor(master, name);
        request.storyFileType = kind.storyFileType;
        request.projectType = kind.projectType;
        ASSERT_TRUE(ProjectFileCreator::create(request).ok);
        Database file;
        ASSERT_TRUE(file.open(request.path, Database::Mode::ReadOnly));
        const QString row =
            scalar(file, QStringLiteral("SELECT StoryFileType || ' ' || ProjectType || ' ' || "
                                        "WritingStyle || ' ' || Title FROM tblStory"));
        EXPECT_EQ(row, QStringLiteral("%1 %2 %3 %4")
                           .arg(kind.storyFileType)
                           .arg(kind.projectType)
                           .arg(kind.projectType == 3 ? 2 : 1)
                           .arg(name.chopped(6)));
    }
    EXPECT_EQ(ProjectFileCreator::defaultFileName(1, 5), QString());
}

struct FaultCase {
    const char *name;
    std::function<void(SmallMasterFile &, ProjectFileCreator::Request &)> plant;
};

const FaultCase kFaultCases[] = {
    {"a copied insert fails",
     [](SmallMasterFile &, ProjectFileCreator::Request &request) {
         request.schemaCreated = [](Database &database) {
             database.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblGenre "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
         };
     }},
    {"a setting insert fails",
     [](SmallMasterFile &, ProjectFileCreator::Request &request) {
         request.schemaCreated = [](Database &database) {
             database.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblSetting "
                                          "WHEN NEW.SettingKey = 'QMKGeneralNotesLayout' "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
         };
     }},
    {"the master file lacks a list",
     [](SmallMasterFile &master, ProjectFileCreator::Request &) {
         master.dropTable(QStringLiteral("tblMasterRelationshipType"));
     }},
    {"there is no master file",
     [](SmallMasterFile &master, ProjectFileCreator::Request &) { QFile::remove(master.path()); }},
    {"the caller's last step fails",
     [](SmallMasterFile &, ProjectFileCreator::Request &request) {
         request.completeProject = [](Story &, MasterData &) { return false; };
     }},
};

TEST(ProjectFileCreator, AFailureLeavesNoFileAndTheOldOneUntouched)
{
    for (const FaultCase &c : kFaultCases) {
        SCOPED_TRACE(c.name);
        SmallMasterFile master;
        ProjectFileCreator::Request request = requestFor(master, QStringLiteral("Old.qmkiv"));
        {
            QFile old(request.path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("the writer's earlier project");
        }
        c.plant(master, request);
        const QStringList before = QDir(master.folder.root()).entryList(QDir::Files);

        const ProjectFileCreator::Result result = createInBackground(request);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(
            result.message.startsWith(localizedString(QStringLiteral("PROJECT_FILE_NOT_CREATED"))))
            << qPrintable(result.message);
        EXPECT_EQ(contentsOf(request.path), QByteArray("the writer's earlier project"));
        EXPECT_EQ(QDir(master.folder.root()).entryList(QDir::Files), before);
    }
}

TEST(ProjectFileCreator, ACompleteFileReplacesTheOldOneAndItsJournal)
{
    SmallMasterFile master;
    const ProjectFileCreator::Request request = requestFor(master, QStringLiteral("Old.qmkiv"));
    for (const QString &path : {request.path, request.path + QStringLiteral("-journal")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("stale");
    }
    ASSERT_TRUE(ProjectFileCreator::create(request).ok);
    EXPECT_FALSE(QFile::exists(request.path + QStringLiteral("-journal")));
    QString message;
    EXPECT_TRUE(ProjectFile::open(request.path, &message)) << qPrintable(message);
}

TEST(ProjectFileCreator, NothingIsHandedToAReceiverThatIsGone)
{
    SmallMasterFile master;
    const ProjectFileCreator::Request request = requestFor(master, QStringLiteral("New.qmkiv"));
    int calls = 0;
    auto receiver = std::make_unique<QObject>();
    ProjectFileCreator::createInBackground(
        request, receiver.get(), [&calls](const ProjectFileCreator::Progress &) { ++calls; },
        [&calls](const ProjectFileCreator::Result &) { ++calls; });
    receiver.reset();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(QFile::exists(request.path));
}
