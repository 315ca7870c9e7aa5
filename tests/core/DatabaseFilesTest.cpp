/*
 * Exercises TemporaryFile on real files: a database is written under a partial name beside its
 * target, then either moved onto the target or removed along with its object. The tests judge by
 * the file names left in the folder and the bytes of the target.
 */
#include "TestSupport.h"

#include "core/DatabaseFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

QStringList filesIn(const TempFolder &folder)
{
    QStringList files = QDir(folder.root()).entryList(QDir::Files);
    files.sort();
    return files;
}

} // namespace

TEST(DatabaseFiles, ABuildRemovesWhatAStoppedBuildOfItsNameLeft)
{
    TempFolder folder;
    const QString target = folder.path(QStringLiteral("Saga [draft].qmkiv"));
    // The first two names must go: the target's name, a hex part, then .partial with or without
    // -journal. The others must stay, and the brackets would act as a character class if the name
    // were used as a wildcard.
    for (const char *name : {"Saga [draft].qmkiv.0123abcd.partial",
                             "Saga [draft].qmkiv.0123abcd.partial-journal",
                             "Saga [draft].qmkiv.notmine.partial", "Other.qmkiv.0123abcd.partial",
                             "Saga [draft].qmkiv"})
        writeFile(folder.path(QString::fromLatin1(name)), "left");

    DatabaseFiles::TemporaryFile first(target);
    writeFile(first.path(), "being written");
    DatabaseFiles::TemporaryFile second(target);     // leaves the first one's file alone
    EXPECT_NE(second.path(), first.path());
    // filesIn() sorts, so the expected list has to be in sorted order too. The second object has
    // written nothing yet, so no file of its own shows up.
    EXPECT_EQ(filesIn(folder),
              QStringList({QStringLiteral("Other.qmkiv.0123abcd.partial"),
                           QStringLiteral("Saga [draft].qmkiv"), QFileInfo(first.path()).fileName(),
                           QStringLiteral("Saga [draft].qmkiv.notmine.partial")}));
}

TEST(DatabaseFiles, AFileIsMovedIntoPlaceOrRemoved)
{
    TempFolder folder;
    const QString target = folder.path(QStringLiteral("master.qmkma"));
    writeFile(target, "the writer's own");
    {
        DatabaseFiles::TemporaryFile partial(target);
        writeFile(partial.path(), "new");
        writeFile(partial.path() + QStringLiteral("-journal"), "journal");
        QString error;
        EXPECT_FALSE(partial.moveIntoPlace(DatabaseFiles::TemporaryFile::Replace::Never, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // The refused move left the partial file and its journal in place; leaving the scope removed
    // both.
    EXPECT_EQ(filesIn(folder), QStringList{QStringLiteral("master.qmkma")});
    EXPECT_EQ(fileBytes(target), QByteArray("the writer's own"));

    // SQLite would take a journal of this name for the new file's own and could roll old pages
    // into it, so the move has to clear it.
    writeFile(target + QStringLiteral("-journal"), "stale journal of the old file");
    DatabaseFiles::TemporaryFile partial(target);
    writeFile(partial.path(), "new");
    QString error;
    ASSERT_TRUE(partial.moveIntoPlace(DatabaseFiles::TemporaryFile::Replace::Existing, &error));
    EXPECT_EQ(filesIn(folder), QStringList{QStringLiteral("master.qmkma")});
    EXPECT_EQ(fileBytes(target), QByteArray("new"));
}
