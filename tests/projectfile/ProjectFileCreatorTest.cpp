/*
 * Makes new project files from a small master file, both directly and on a pool thread, and checks
 * what is left on disk. The background tests start a creation and then keep the main thread's
 * events moving, because progress and result come back as posts to a receiver object. A success is
 * judged by reading the new file again and comparing its lists, settings and bytes. A failure is
 * judged by its message and by the folder, the older project and, unless the fault strikes it
 * midway, the master file all staying the same. The faults come from a table, planted either
 * before the creation or through hooks that the request carries into it.
 */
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

#include <sys/stat.h>

#include <atomic>
#include <thread>

namespace {

// Puts the new project in the same folder as the master file, so one listing of that folder shows
// leftovers of either. The type codes keep the request's defaults unless the test sets them.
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
    // The receiver belongs to the calling thread, so posts to it run only while the loop below
    // processes events. If the wait times out, it is destroyed on return, and a late post can no
    // longer reach the result variable, which is gone by then.
    QObject receiver;
    std::optional<ProjectFileCreator::Result> result;
    ProjectFileCreator::createInBackground(
        request, &receiver,
        [progress](const ProjectFileCreator::Progress &step) {
            // The worker produces the steps, but a caller must be able to touch its widgets or
            // lists here, so each one has to arrive on the application's thread.
            EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
            if (progress)
                progress->append(QStringLiteral("%1 %2").arg(step.labelKey).arg(step.copyStep));
        },
        [&result](const ProjectFileCreator::Result &done) { result = done; });
    // A minute bounds the wait: a creation that hangs fails the expectation after the loop instead
    // of holding up the whole run.
    const QDeadlineTimer deadline(60000);
    while (!result && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(result.has_value());
    // After a timeout the caller gets a default Result, so its own checks still have something to
    // read.
    return result.value_or(ProjectFileCreator::Result());
}

QString scalar(Database &database, const QString &sql, const SqlValues &values = {})
{
    return SqliteQueryFunctions::stringScalarFromQuery(sql, values, database);
}

} // namespace

TEST(ProjectFileCreator, MakesTheWholeProjectOnAWorker)
{
    SmallMasterFile master;
    // The name has a space and a suffix, because the story's title is expected to be the file name
    // without the suffix, here "My Saga".
    ProjectFileCreator::Request request = requestFor(master, QStringLiteral("My Saga.qmkiv"));
    request.storyFileType = 3;
    request.projectType = 3;
    QStringList progress;
    const ProjectFileCreator::Result result = createInBackground(request, &progress);
    ASSERT_TRUE(result.ok) << qPrintable(result.message);

    // One report comes before the copying steps and one after them, hence the two extra. Since the
    // first sits at index 0, the index of a copying report is also its step number.
    ASSERT_EQ(progress.size(), ProjectSeeding::kStepCount + 2);
    EXPECT_EQ(progress.front(), QStringLiteral("CREATINGPROJECTFILE 0"));
    for (int step = 1; step <= ProjectSeeding::kStepCount; ++step) {
        EXPECT_TRUE(progress[step].startsWith(QStringLiteral("COPYING")));
        EXPECT_TRUE(progress[step].endsWith(QStringLiteral(" %1").arg(step)));
    }
    EXPECT_EQ(progress.back(), QStringLiteral("VERIFYINGSETTINGS 0"));

    // Neither a partial file nor a journal may remain. The sort is case-sensitive, so the capital
    // M of the project comes before the small m of the master file.
    QStringList files = QDir(master.folder.root()).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files,
              QStringList({QStringLiteral("My Saga.qmkiv"), QStringLiteral("master.qmkma")}));
    Database file;
    // Opened for reading only, so that looking at the project cannot change it before its bytes
    // are taken further down.
    ASSERT_TRUE(file.open(request.path, Database::Mode::ReadOnly));
    auto story = Story::createWithDatabase(file);
    ASSERT_TRUE(story->loaded());
    EXPECT_EQ(story->title(), QStringLiteral("My Saga"));
    EXPECT_EQ(story->storyFileType(), 3);
    EXPECT_EQ(story->projectType(), 3);
    // The writing style is not part of the request set up above; it follows from project type 3.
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
        // The project's settings may hold more keys than the master's, so they are tested one way
        // only here, and their exact number is counted below. The other lists must match key for
        // key.
        if (list.projectTable == QLatin1String("tblSetting")) {
            for (const QString &key : live)     // beside the rows the verification added
                EXPECT_TRUE(copied.contains(key)) << qPrintable(key);
        } else {
            EXPECT_EQ(copied, live);
        }
    }

    // Every key once; master settings keep their values, a deleted one gives way to the default.
    QSet<QString> keys;
    // The set is the union of the default keys and one further key, so a key that occurs in both
    // is expected only once.
    for (const StorySettingDefault &setting : Setting::storySettingDefaults())
        keys.insert(QString::fromLatin1(setting.key));
    keys.insert(QStringLiteral("QMKDefaultZoomPercentage"));
    // The two counts work as a pair. If a key were stored twice for this story, the rows counted
    // here would outnumber the distinct keys counted next.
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
    // Prepared statements would keep SQLite from closing the connection, so they are finalised and
    // the story is released before the file is closed.
    story->finalizeAllStoryStatements();
    story.reset();
    file.close();

    // Opened again, the new file needs no upgrade and no setting: it stays as it is.
    const QByteArray made = fileBytes(request.path);
    QString message;
    // The opened project is a temporary that is destroyed at the end of this statement, so the
    // bytes compared next are read after it has let go of the file.
    ASSERT_TRUE(ProjectFile::open(request.path, &message)) << qPrintable(message);
    EXPECT_EQ(fileBytes(request.path), made);
}

TEST(ProjectFileCreator, EachKindGetsItsCodesAndName)
{
    SmallMasterFile master;
    // The number is asserted first, because the loop below would pass without checking anything if
    // the table were empty.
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
        // Joining the four columns into one text lets a single comparison cover them and shows all
        // of them when it fails.
        const QString row =
            scalar(file, QStringLiteral("SELECT StoryFileType || ' ' || ProjectType || ' ' || "
                                        "WritingStyle || ' ' || Title FROM tblStory"));
        // Project type 3 goes with writing style 2, the other types with 1. The title drops the
        // six characters of ".qmkiv", so with codes 3 and 3 a file "Saga.qmkiv" would give "3 3 2
        // Saga".
        EXPECT_EQ(row, QStringLiteral("%1 %2 %3 %4")
                           .arg(kind.storyFileType)
                           .arg(kind.projectType)
                           .arg(kind.projectType == 3 ? 2 : 1)
                           .arg(name.chopped(6)));
    }
    // A pair of codes that belongs to no kind gets an empty name rather than that of a similar
    // kind.
    EXPECT_EQ(ProjectFileCreator::defaultFileName(1, 5), QString());
}

// One way for a creation to fail. Rows that leave out the trailing members expect no particular
// cause, take no lock and require the master file to stay the same byte for byte.
struct FaultCase {
    const char *name;
    // Called before the creation starts. A hook that it stores in the request acts later, while
    // the project is being made.
    std::function<void(SmallMasterFile &, ProjectFileCreator::Request &)> plant;
    const char *causeKey = nullptr;     // the text the message tells, if any
    bool masterLocked = false;          // another program holds the master file meanwhile
    bool damagesMaster = false;         // the fault is planted in the master file meanwhile
};

// The old file has to go first: neither a folder nor a named pipe can be made at a path that a
// regular file still holds.
void replaceMasterFile(SmallMasterFile &master, const std::function<void(const QString &)> &make)
{
    QFile::remove(master.path());
    make(master.path());
}

const FaultCase kFaultCases[] = {
    {"a copied insert fails",
     [](SmallMasterFile &, ProjectFileCreator::Request &request) {
         // The trigger can only be created once tblGenre exists, so it is planted from the hook.
         // ABORT then makes the copying insert fail with an ordinary SQLite error.
         request.schemaCreated = [](Database &database) {
             database.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblGenre "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
         };
     }},
    // The master store has opened and checked the file when its list breaks.
    {"a copied list cannot be read",
     [](SmallMasterFile &master, ProjectFileCreator::Request &request) {
         // The hook runs after plant has returned, so it keeps its own copy of the path. As the
         // damage comes after the test has noted the master's bytes, this row sets damagesMaster
         // to skip their comparison.
         request.schemaCreated = [path = master.path()](Database &) {
             FileDamage::breakTable(path, QStringLiteral("tblMasterGenre"));
         };
     },
     "FILE_IS_DAMAGED", false, true},
    {"a setting insert fails",
     [](SmallMasterFile &, ProjectFileCreator::Request &request) {
         request.schemaCreated = [](Database &database) {
             // The condition lets other settings in and refuses one key, so the failure can strike
             // when part of the settings is already written.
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
    {"the master file is damaged",
     [](SmallMasterFile &master, ProjectFileCreator::Request &) {
         // This damage is done before the test notes the master's bytes, so unlike the row that
         // breaks a list midway it needs no damagesMaster.
         FileDamage::breakTable(master.path(), QStringLiteral("tblMasterAct"));
     },
     "FILE_IS_DAMAGED"},
    {"the master file is a letter",
     [](SmallMasterFile &master, ProjectFileCreator::Request &) {
         replaceMasterFile(master, [](const QString &path) {
             // The line is 23 bytes long, so the file has 2300, well over the 100 bytes of an
             // SQLite header. It is its content that gives it away, not its length.
             writeFile(path, QByteArray("Not a database at all.\n").repeated(100));
         });
     },
     "MASTER_FILE_IS_FOREIGN"},
    {"the master file is a folder",
     [](SmallMasterFile &master, ProjectFileCreator::Request &) {
         replaceMasterFile(master, [](const QString &path) { QDir().mkdir(path); });
     },
     "FILE_IS_NOT_A_FILE"},
    // SQLite would block reading it, and the creation would never end.
    {"the master file is a named pipe",
     [](SmallMasterFile &master, ProjectFileCreator::Request &) {
         // Mode 0600 lets the owner read and write the pipe, so a refusal cannot come from its
         // permissions.
         replaceMasterFile(master, [](const QString &path) {
             ::mkfifo(QFile::encodeName(path).constData(), 0600);
         });
     },
     "FILE_IS_NOT_A_FILE"},
    {"the master file is locked",
     [](SmallMasterFile &, ProjectFileCreator::Request &) {}, "FILE_IS_LOCKED", true},
    {"the caller's last step fails",
     [](SmallMasterFile &, ProjectFileCreator::Request &request) {
         // Answering false must fail the whole creation, although no database error has occurred.
         request.completeProject = [](Story &, MasterData &) { return false; };
     }},
};

TEST(ProjectFileCreator, AFailureLeavesNoFileAndTheOldOneUntouched)
{
    for (const FaultCase &c : kFaultCases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh master file, because many of the faults ruin it.
        SmallMasterFile master;
        ProjectFileCreator::Request request = requestFor(master, QStringLiteral("Old.qmkiv"));
        // This need not be a real project: it stands at the target path only to show that a failed
        // creation neither removes nor overwrites what was there.
        writeFile(request.path, "the writer's earlier project");
        c.plant(master, request);
        std::unique_ptr<HeldLock> lock;
        if (c.masterLocked)
            lock = std::make_unique<HeldLock>(master.path(), HeldLock::Exclusive);
        // Noted after the fault is planted and the lock taken, so that what those two did to the
        // folder belongs to the starting state and only the creation's own traces show.
        const QStringList before = QDir(master.folder.root()).entryList(QDir::Files);
        const QByteArray masterBefore = fileBytes(master.path());

        const ProjectFileCreator::Result result = createInBackground(request);
        EXPECT_FALSE(result.ok);
        // The message opens with the general sentence for every fault; the cause, where a row
        // names one, may stand anywhere in it.
        EXPECT_TRUE(
            result.message.startsWith(localizedString(QStringLiteral("PROJECT_FILE_NOT_CREATED"))))
            << qPrintable(result.message);
        if (c.causeKey) {
            EXPECT_TRUE(result.message.contains(localizedString(QString::fromLatin1(c.causeKey))))
                << qPrintable(result.message);
        }
        EXPECT_EQ(fileBytes(request.path), QByteArray("the writer's earlier project"));
        EXPECT_EQ(QDir(master.folder.root()).entryList(QDir::Files), before);
        if (!c.damagesMaster) {
            EXPECT_EQ(fileBytes(master.path()), masterBefore);
        }
    }
}

TEST(ProjectFileCreator, AStoppedCreationsLeftoversGoWithTheNext)
{
    SmallMasterFile master;
    const ProjectFileCreator::Request request = requestFor(master, QStringLiteral("New.qmkiv"));
    // Shaped like what an interrupted creation leaves: the target path, a token and the ending,
    // with SQLite's journal beside it. The next creation for the same target has to clear both
    // away.
    const QString partial = request.path + QStringLiteral(".5eed1e55.partial");
    writeFile(partial, "half a project");
    writeFile(partial + QStringLiteral("-journal"), "its journal");
    ASSERT_TRUE(ProjectFileCreator::create(request).ok);
    QStringList files = QDir(master.folder.root()).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, QStringList({QStringLiteral("New.qmkiv"), QStringLiteral("master.qmkma")}));
}

// The main thread writes the master file while the worker reads its lists:
// each waits for the other's lock.
TEST(ProjectFileCreator, MasterWritesDuringACreationBothSucceed)
{
    SmallMasterFile master;
    std::unique_ptr<MasterData> store = MasterData::open(master.path());
    ASSERT_TRUE(store);
    const ProjectFileCreator::Request request = requestFor(master, QStringLiteral("New.qmkiv"));
    QObject receiver;
    std::optional<ProjectFileCreator::Result> result;
    ProjectFileCreator::createInBackground(
        request, &receiver, {}, [&result](const ProjectFileCreator::Result &done) { result = done; });
    int writes = 0;
    const QDeadlineTimer deadline(60000);
    while (!result && !deadline.hasExpired()) {
        // Even counts write 9000 and odd ones 8000, so the value changes from one save to the
        // next. A save that meets the worker's lock has to wait for it, since a single failed save
        // ends the test.
        ASSERT_TRUE(store->saveMasterSettingValue(QString::number(writes % 2 ? 8000 : 9000),
                                                  QStringLiteral("QMKDefaultBoardWidth")));
        ++writes;
        // The result is handed over only in here; without this call the loop would run until its
        // deadline.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::msleep(5);             // a fast typist's pace of edits
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->ok) << qPrintable(result->message);
    EXPECT_GT(writes, 0);
}

TEST(ProjectFileCreator, ACompleteFileReplacesTheOldOneAndItsJournal)
{
    SmallMasterFile master;
    const ProjectFileCreator::Request request = requestFor(master, QStringLiteral("Old.qmkiv"));
    // SQLite takes a file with this name for the database's own rollback journal, so one that
    // belonged to the old project must not stay beside the new file.
    for (const QString &path : {request.path, request.path + QStringLiteral("-journal")})
        writeFile(path, "stale");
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
    // No event has been processed since the start, so neither callback can have run before the
    // receiver goes.
    receiver.reset();
    // First the worker finishes, then its posts get their chance to be delivered. Without both
    // steps a count of zero might only mean that the test looked too early.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
    // Losing the receiver does not cancel the work: the project is still made.
    EXPECT_TRUE(QFile::exists(request.path));
}

// Another connection writes the master file back to back, each write its own
// transaction, while projects are created: the lock is free only for moments
// between the writes, and no creation gives up on the file.
TEST(ProjectFileCreator, CreationsReadTheMasterFileWhileAnotherWritesItBackToBack)
{
    SmallMasterFile master;
    // Both are shared between the threads: this one sets stop, the writer counts its successful
    // writes.
    std::atomic<bool> stop = false;
    std::atomic<int> writes = 0;
    // The writer uses a connection of its own. A failed ASSERT in here leaves only the lambda; the
    // count then stays at 0 and the last expectation fails.
    std::thread writer([&] {
        Database database;
        ASSERT_TRUE(database.open(master.path(), Database::Mode::ReadWrite));
        while (!stop) {
            // A write may in turn wait too long for a creation's reads: it is
            // only the load here, not what is tested.
            if (database.run(QStringLiteral("UPDATE tblMasterSetting SET SettingValue = ? "
                                            "WHERE SettingKey = 'QMKDefaultBoardWidth'"),
                             {QString::number(writes % 2 ? 8000 : 9000)}))
                ++writes;
        }
    });
    QStringList failures;
    for (int n = 0; n < 20; ++n) {
        const ProjectFileCreator::Result result =
            ProjectFileCreator::create(requestFor(master, QStringLiteral("New%1.qmkiv").arg(n)));
        // Failures are gathered rather than asserted on the spot, because leaving the test before
        // the join would destroy a running std::thread, and that terminates the program.
        if (!result.ok)
            failures << result.message;
    }
    // This has to come before the join, which would otherwise wait for a loop that never ends.
    stop = true;
    writer.join();
    EXPECT_EQ(failures, QStringList());
    // At least one write for each creation on average, as a sign that the two really competed for
    // the file.
    EXPECT_GE(writes, 20);
}
