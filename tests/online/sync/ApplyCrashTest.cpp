#include "SyncTestSupport.h"
#include "TestSupport.h"

#include "core/Database.h"
#include "core/StoryDatabaseTables.h"
#include "online/sync/UpdateApply.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kNotes = 500;

// A project with a story row and kNotes notes, and an update of 1,000 changes: a new title for
// every note and kNotes new notes.
void makeProject(const QString &path)
{
    Database database;
    ASSERT_TRUE(database.open(path));
    ASSERT_TRUE(StoryDatabaseTables::createTablesInDatabase(database).ok);
    ASSERT_TRUE(StoryDatabaseTables::updateTablesInDatabase(database).ok);
    ASSERT_TRUE(database.exec(QStringLiteral("INSERT INTO tblStory (StoryUUID, Title) VALUES "
                                             "('s1', 'T')")));
    Transaction transaction(database);
    for (int i = 0; i < kNotes; ++i)
        ASSERT_TRUE(
            database.run(QStringLiteral("INSERT INTO tblNote (NoteUUID, Title) VALUES (?, 'old')"),
                         {QStringLiteral("n%1").arg(i)}));
    ASSERT_TRUE(transaction.commit());
}

QString updateText()
{
    const QString title = QString::number(SyncTest::column("tblNote", "Title"));
    QString text = QStringLiteral("+!");
    for (int i = 0; i < kNotes; ++i) {
        text += QStringLiteral("U<e+!>41<e+!>n%1<e+!>%2<e+!>changed<r+!>").arg(i).arg(title);
        text += QStringLiteral("I<e+!>41<e+!>m%1<e+!>%2<v+!>new<r+!>").arg(i).arg(title);
    }
    return text;
}

UpdateApply::Result applyTo(const QString &path, const UpdateFile::Content &content)
{
    Database database;
    UpdateApply::Result result;
    if (!database.open(path, Database::Mode::ReadWrite))
        return result;
    UpdateApply::Options options;
    options.lastBatch = 99;
    options.mainStoryUUID = QStringLiteral("s1");
    result = UpdateApply::apply(database, content, {}, options);
    database.close();
    return result;
}

} // namespace

TEST(ApplyCrash, AKilledApplyLeavesAllOrNothing)
{
    TempFolder folder;
    const QString base = folder.path(QStringLiteral("base.qmkiv"));
    const QString work = folder.path(QStringLiteral("work.qmkiv"));
    makeProject(base);
    const UpdateFile::Content content =
        UpdateFile::read(updateText().toUtf8(), SyncTest::identity());
    ASSERT_EQ(content.records.size(), std::size_t(2 * kNotes));

    ASSERT_TRUE(QFile::copy(base, work));
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(applyTo(work, content).ok);
    const qint64 fullRun = std::max<qint64>(timer.nsecsElapsed() / 1000, 1000);

    int applied = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        QFile::remove(work);
        QFile::remove(work + QStringLiteral("-journal"));
        ASSERT_TRUE(QFile::copy(base, work));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            applyTo(work, content);
            _exit(0);
        }
        usleep(useconds_t(QRandomGenerator::global()->bounded(fullRun + fullRun / 5)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        Database database;
        ASSERT_TRUE(database.open(work, Database::Mode::ReadWrite));
        EXPECT_EQ(database.quickCheck(), DatabaseFailure::None);
        const QString changed =
            SyncTest::scalar(database, "SELECT COUNT(*) FROM tblNote WHERE Title != 'old'");
        const QString batch =
            SyncTest::scalar(database, "SELECT LastDataSharingBatchIDDownloaded FROM tblStory");
        if (changed == QLatin1String("0")) {
            EXPECT_EQ(batch, "0");
        } else {
            ++applied;
            EXPECT_EQ(changed, QString::number(2 * kNotes));
            EXPECT_EQ(batch, "99");
        }
    }
    RecordProperty("applied", applied);
}
