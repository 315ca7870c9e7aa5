/*
 * Tests how RecentProjectLists loads, records, pins and clears recently opened files, kept as a
 * pinned list and a list of the others. The RecentFiles fixture creates a file on disk together
 * with each database row, because reload() leaves out records whose file is missing. The tests
 * write rows, call reload() and look at the lists; after a change they reload again to see what
 * was really stored, and count live rows directly in the table.
 */
#include "MasterFixture.h"

#include "core/DateHelpers.h"
#include "master/RecentProjectLists.h"

#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Fixed base time in UTC, so no result depends on the clock or the local time zone.
const QDateTime kNine(QDate(2024, 5, 6), QTime(9, 0), QTimeZone::utc());

// Used as a local variable in plain tests and not as a test fixture class, so that a loop can make
// a new one for each pass.
struct RecentFiles : MasterFixture {
    // Creates an empty file and returns its full path. The QFile closes it on leaving the
    // function.
    QString file(const QString &name)
    {
        QFile made(folder.path(name + QStringLiteral(".qmkiv")));
        made.open(QIODevice::WriteOnly);
        return made.fileName();
    }
    // A record of a file opened at kNine plus minutes.
    QString add(const QString &name, int minutes, bool pinned)
    {
        const QString path = file(name);
        return insert<MasterRecentlyOpenedFile>(QString(), [&](MasterRecentlyOpenedFile &entry) {
            entry.setFilePath(path);
            entry.setTitle(name);
            // The time is stored as text. Minutes may be negative: -600 gives 23:00 on the day
            // before.
            entry.setLastOpenedUTCDateTime(
                DateHelpers::stringForTransportingFromUTCDate(kNine.addSecs(minutes * 60)));
            entry.setPinnedFlag(pinned ? 1 : 0);
        });
    }
    // Asks the table and not the lists, so it also counts records that a list leaves out.
    qint64 liveRows()
    {
        return count(QStringLiteral(
            "SELECT COUNT(*) FROM tblMasterRecentlyOpenedFile WHERE DeletedFlag = 0"));
    }
    // Keeps the order of the list, so one comparison checks both content and sorting.
    static QStringList titles(const RecordList<MasterRecentlyOpenedFile> &list)
    {
        QStringList result;
        for (const auto &entry : list)
            result << entry->title();
        return result;
    }
};

} // namespace

TEST(RecentProjectLists, BothListsAreNewestFirst)
{
    // The rows go in as 9:00, 11:00, 10:00, so insertion order can't be mistaken for newest first.
    RecentFiles master;
    master.add(QStringLiteral("nine"), 0, true);
    master.add(QStringLiteral("eleven"), 120, true);
    master.add(QStringLiteral("ten"), 60, true);
    master.add(QStringLiteral("other"), 30, false);
    RecentProjectLists lists(*master.store);
    lists.reload();
    EXPECT_EQ(RecentFiles::titles(lists.pinnedFiles()),
              QStringList({"eleven", "ten", "nine"}));
    EXPECT_EQ(lists.pinnedAt(0)->title(), QStringLiteral("eleven"));   // tag 0
    EXPECT_EQ(RecentFiles::titles(lists.otherFiles()), QStringList({"other"}));
    // A stale tag addresses nothing.
    EXPECT_EQ(lists.pinnedAt(3), nullptr);
    EXPECT_EQ(lists.otherAt(-1), nullptr);
}

TEST(RecentProjectLists, RecordingCapsTheRecentListAsLastLoaded)
{
    // Covers both sides of the limit: with nine other files the new one still fits, with ten one
    // has to go.
    for (const int listed : {9, 10}) {
        SCOPED_TRACE(listed);
        RecentFiles master;
        // Older than all the other files, so it would be the first to go if pinned records took
        // part in the cap.
        master.add(QStringLiteral("favourite"), -600, true);
        for (int i = 0; i < listed; ++i)
            master.add(QStringLiteral("file%1").arg(i), i, false);
        RecentProjectLists lists(*master.store);
        lists.reload();
        const auto recorded = lists.recordPath(master.file(QStringLiteral("new")), kNine.addDays(1));
        const bool capped = listed == 10;
        EXPECT_EQ(recorded, capped ? RecentProjectLists::Recorded::AddedAndCapped
                                   : RecentProjectLists::Recorded::Added);
        // The listed files plus the favourite plus the new one, less the one dropped: 9 + 2 = 11
        // and 10 + 2 - 1 = 11.
        EXPECT_EQ(master.liveRows(), listed + 2 - (capped ? 1 : 0));
        lists.reload();
        EXPECT_EQ(lists.otherFiles().front()->title(), QStringLiteral("new"));
        // The oldest of the other files is the one dropped. With ten listed that is file0, which
        // leaves file1 at the end.
        EXPECT_EQ(lists.otherFiles().back()->title(), capped ? QStringLiteral("file1")
                                                             : QStringLiteral("file0"));
        EXPECT_EQ(lists.pinnedFiles().size(), 1u);  // favourites are never capped
    }
}

TEST(RecentProjectLists, RecordingAKnownPathRefreshesItsRecord)
{
    RecentFiles master;
    master.add(QStringLiteral("favourite"), 0, true);
    master.add(QStringLiteral("other"), 10, false);
    RecentProjectLists lists(*master.store);
    lists.reload();
    const QString path = lists.pinnedAt(0)->filePath();
    EXPECT_EQ(lists.recordPath(path, kNine.addDays(1)), RecentProjectLists::Recorded::Refreshed);
    // Still the two original rows: the path was matched to its record and no third row was added.
    EXPECT_EQ(master.liveRows(), 2);
    lists.reload();
    ASSERT_EQ(lists.pinnedFiles().size(), 1u);         // still a favourite
    // The stored text puts the month first, so one day after 6 May 2024 reads 05/07/2024.
    EXPECT_EQ(lists.pinnedAt(0)->lastOpenedUTCDateTime(), QStringLiteral("05/07/2024 09:00:00"));

    // A path of the other list is refreshed there too, not listed twice.
    const QString other = lists.otherAt(0)->filePath();
    EXPECT_EQ(lists.recordPath(other, kNine.addDays(2)), RecentProjectLists::Recorded::Refreshed);
    EXPECT_EQ(master.liveRows(), 2);
    lists.reload();
    ASSERT_EQ(lists.otherFiles().size(), 1u);
    EXPECT_EQ(lists.otherAt(0)->lastOpenedUTCDateTime(), QStringLiteral("05/08/2024 09:00:00"));
}

TEST(RecentProjectLists, PinningMovesARecordToTheHeadOfTheOtherList)
{
    RecentFiles master;
    master.add(QStringLiteral("favourite"), 0, true);
    master.add(QStringLiteral("older"), 10, false);
    master.add(QStringLiteral("newer"), 20, false);
    RecentProjectLists lists(*master.store);
    lists.reload();
    ASSERT_TRUE(RecentProjectLists::setPinned(*lists.pinnedAt(0), false, kNine.addDays(1)));
    // Index 1 is "older", as the list is newest first. The index still holds after the line above,
    // because setPinned changes the record while the loaded lists stay as they are until the next
    // reload.
    ASSERT_TRUE(RecentProjectLists::setPinned(*lists.otherAt(1), true, kNine.addDays(1)));
    lists.reload();
    EXPECT_EQ(RecentFiles::titles(lists.pinnedFiles()), QStringList({"older"}));
    // Unpinning stamped the favourite with the next day, which puts it ahead of "newer" from 9:20
    // on the day before.
    EXPECT_EQ(RecentFiles::titles(lists.otherFiles()), QStringList({"favourite", "newer"}));
}

TEST(RecentProjectLists, ClearingKeepsTheFavourites)
{
    RecentFiles master;
    master.add(QStringLiteral("favourite"), 0, true);
    master.add(QStringLiteral("a"), 10, false);
    master.add(QStringLiteral("b"), 20, false);
    RecentProjectLists lists(*master.store);
    lists.reload();
    ASSERT_TRUE(lists.clearOtherFiles());
    // The loaded list is emptied at once; the reload that follows shows that the rows are gone
    // from the store's view as well.
    EXPECT_TRUE(lists.otherFiles().empty());
    lists.reload();
    EXPECT_TRUE(lists.otherFiles().empty());
    EXPECT_EQ(RecentFiles::titles(lists.pinnedFiles()), QStringList({"favourite"}));
    EXPECT_EQ(master.liveRows(), 1);
}

TEST(RecentProjectLists, AMissingFileIsLeftOutButKept)
{
    RecentFiles master;
    master.add(QStringLiteral("favourite"), 0, true);
    // Must be built in the same way as in RecentFiles::file(), since it has to name the file that
    // add() created.
    const QString moved = master.folder.path(QStringLiteral("favourite.qmkiv"));
    RecentProjectLists lists(*master.store);
    ASSERT_TRUE(QFile::rename(moved, moved + QStringLiteral(".away")));
    lists.reload();
    EXPECT_TRUE(lists.pinnedFiles().empty());
    EXPECT_EQ(master.liveRows(), 1);        // a disk that is not mounted loses nothing
    ASSERT_TRUE(QFile::rename(moved + QStringLiteral(".away"), moved));
    // The record kept its path, so once the file is back a reload is enough to list it again.
    lists.reload();
    EXPECT_EQ(RecentFiles::titles(lists.pinnedFiles()), QStringList({"favourite"}));
}
