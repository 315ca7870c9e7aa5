#include "UndoProject.h"

#include "TableDump.h"

#include "core/ChangeTransaction.h"
#include "core/SqliteQueryFunctions.h"
#include "records/ProjectRecords.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>

namespace {

// Inserts things and deletes them under one group, in one transaction; the
// restore records go to undoText. Answers their keys.
QStringList deleteThings(Story &story, int count, QString *undoText)
{
    QStringList deleted;
    ChangeContext none = ChangeContext::none();
    ChangeContext undo = ChangeContext::undoOnly(undoText);
    ChangeTransaction transaction(*story.database(), none);
    for (int n = 0; n < count; ++n) {
        ColumnUpdatable<ThingRecord> thing;
        thing.setTitle(QStringLiteral("thing %1").arg(n));
        EXPECT_TRUE(thing.insertIntoDatabase(story, true, none));
        EXPECT_TRUE(thing.deleteFromDatabaseWithGroupUUID(QStringLiteral("cascade"), undo));
        deleted << thing.uuid();
    }
    EXPECT_TRUE(transaction.commit());
    return deleted;
}

QString liveThings(Story &story)
{
    return SqliteQueryFunctions::stringScalarFromQuery(
        QStringLiteral("SELECT count(*) FROM tblThing WHERE DeletedFlag = 0"), {}, *story.database());
}

} // namespace

// A write that fails part way rolls the whole step back: the file and the
// cached records are as before, no view is told, the answer is empty, and
// the same text replays whole once the fault is gone.
TEST(UndoReplayAtomicity, AFailedWriteRollsTheWholeStepBack)
{
    UndoProject project;
    Story &story = project.story();
    const QString character = insertRow<CharacterRecord>(
        story, [](CharacterRecord &c) { c.setCharacterName(QStringLiteral("Ann")); });
    Retained<Character> shared = records<Character>(story).retainForUUID(character);
    ASSERT_TRUE(shared);

    // One step: five things deleted, then the character renamed. Its replay
    // renames the character back first.
    QString undoText;
    const QStringList things = deleteThings(story, 5, &undoText);
    shared->setCharacterName(QStringLiteral("Bea"));
    ChangeContext context = ChangeContext::undoOnly(&undoText);
    ASSERT_TRUE(shared->save(context));
    const QString before = tableDump(project.path());

    struct Case {
        const char *name;
        const char *table;
        const char *keyColumn;
        QString uuid;
    };
    const Case cases[] = {
        {"the first write", "tblCharacter", "CharacterUUID", character},
        {"a write part way", "tblThing", "ThingUUID", things[2]},
        {"the last write", "tblThing", "ThingUUID", things[0]},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(story.database()->exec(
            QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON %1 WHEN NEW.%2 = '%3' "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                .arg(QLatin1String(c.table), QLatin1String(c.keyColumn), c.uuid)));
        project.view.calls.clear();
        EXPECT_EQ(project.replay(undoText), QString());
        EXPECT_EQ(tableDump(project.path()), before);
        EXPECT_EQ(project.view.calls, QStringList());
        EXPECT_EQ(shared->characterName(), QStringLiteral("Bea"));
        ASSERT_TRUE(story.database()->exec(QStringLiteral("DROP TRIGGER refuse")));
    }

    EXPECT_FALSE(project.replay(undoText).isEmpty());
    EXPECT_EQ(liveThings(story), QStringLiteral("5"));
    EXPECT_EQ(shared->characterName(), QStringLiteral("Ann"));
}

// A process killed while it replays a large cascade leaves the file with the
// whole step or none of it: the child program stops as it writes one of the
// rows and is killed there with SIGKILL.
TEST(UndoReplayAtomicity, AKilledReplayLeavesTheWholeStepOrNone)
{
    constexpr int kRows = 361;
    UndoProject project;
    QString undoText;
    deleteThings(project.story(), kRows, &undoText);
    const QString original = project.path();
    const QString textPath = project.master.folder.path(QStringLiteral("undo.txt"));
    QFile textFile(textPath);
    ASSERT_TRUE(textFile.open(QIODevice::WriteOnly));
    textFile.write(undoText.toUtf8());
    textFile.close();
    const QString before = tableDump(original);
    ASSERT_TRUE(project.file->close());

    struct Case {
        const char *name;
        int stopAtRow;                  // 0: replays to its end
    };
    const Case cases[] = {
        {"killed at the first row", 1},
        {"killed half way", kRows / 2},
        {"killed at the last row", kRows},
        {"not killed", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = project.master.folder.path(QStringLiteral("trial.qmkiv"));
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(original, path));

        QProcess child;
        child.start(QStringLiteral(QM_UNDO_REPLAY_CHILD),
                    {path, textPath, QString::number(c.stopAtRow)});
        ASSERT_TRUE(child.waitForStarted());
        if (c.stopAtRow > 0) {
            QByteArray output;
            const QDeadlineTimer deadline(120000);
            while (!output.contains("stopped") && child.state() == QProcess::Running
                   && !deadline.hasExpired()) {
                child.waitForReadyRead(100);
                output += child.readAllStandardOutput();
            }
            ASSERT_TRUE(output.contains("stopped")) << child.readAllStandardError().toStdString();
            child.kill();
        }
        ASSERT_TRUE(child.waitForFinished(120000));
        if (c.stopAtRow == 0) {
            EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        }

        // The next connection that writes rolls back what the killed
        // process left uncommitted, as the program's next open does.
        std::unique_ptr<ProjectFile> reopened = ProjectFile::open(path);
        ASSERT_TRUE(reopened);
        const QString live = liveThings(reopened->story());
        ASSERT_TRUE(reopened->close());
        if (c.stopAtRow > 0) {
            EXPECT_EQ(live, QStringLiteral("0"));
            EXPECT_EQ(tableDump(path), before) << qPrintable(dumpDifference(before, tableDump(path)));
        } else {
            EXPECT_EQ(live, QString::number(kRows));
        }
    }
}
