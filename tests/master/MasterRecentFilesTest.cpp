/*
 * Checks how the store keeps its list of recently opened files: the order, the limit, entries
 * whose file cannot be found, and the reading of stored times. Files are really created in the
 * fixture's temporary folder, because the retain calls look at the disk. addFileToRecentlyOpened()
 * takes the normal path, while addEntry() writes a row directly where a test needs a pin, a chosen
 * time or a path that leads nowhere.
 */
#include "MasterFixture.h"

#include "master/MasterRecentlyOpenedFile.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

const QDateTime kMorning(QDate(2024, 5, 6), QTime(9, 0), QTimeZone::utc());

// Leaves an empty file behind, closed when the QFile goes out of scope. The folder it goes in must
// exist already.
QString makeFile(const TempFolder &folder, const QString &name)
{
    QFile file(folder.path(name));
    file.open(QIODevice::WriteOnly);
    return file.fileName();
}

// The time is text with the month first, as in "03/10/2024 01:59:00" for 10 March, and is taken to
// be UTC.
QString addEntry(MasterFixture &master, const QString &path, const QString &time, qint64 pinned)
{
    return master.insert<MasterRecentlyOpenedFile>(QString(), [&](MasterRecentlyOpenedFile &entry) {
        entry.setFilePath(path);
        entry.setLastOpenedUTCDateTime(time);
        entry.setPinnedFlag(pinned);
    });
}

// Covers the unpinned entries, whose title is the file name without folder and extension. The
// records are released before returning, so this call leaves none of them held.
QStringList recentTitles(MasterData &store)
{
    RecordList<MasterRecentlyOpenedFile> recent;
    store.retainMasterRecentlyOpenedFilesOther(recent);
    MasterRecentlyOpenedFile::sortNewestFirst(recent);
    QStringList titles;
    for (const auto &entry : recent)
        titles << entry->title();
    records<MasterRecentlyOpenedFile>(store).release(recent, false);
    return titles;
}

// Counts rows in the table itself, so pinned entries and those with an unreachable file are
// included.
qint64 liveEntries(MasterFixture &master)
{
    return master.count(QStringLiteral("SELECT COUNT(*) FROM tblMasterRecentlyOpenedFile "
                                       "WHERE DeletedFlag = 0"));
}

} // namespace

TEST(MasterRecentFiles, RecentListIsNewestFirst)
{
    MasterFixture master;
    // Added as 10:00, 09:00 and 11:00, so neither the insertion order nor its reverse gives the
    // expected list.
    for (int hour : {10, 9, 11}) {
        const QString path = makeFile(master.folder, QStringLiteral("at%1.qmkiv").arg(hour));
        ASSERT_TRUE(
            master.store->addFileToRecentlyOpened(path, kMorning.addSecs((hour - 9) * 3600)));
    }
    EXPECT_EQ(recentTitles(*master.store), QStringList({"at11", "at10", "at9"}));
}

TEST(MasterRecentFiles, AddingBeyondTheLimitDropsTheOldest)
{
    MasterFixture master;
    const QString favourite = makeFile(master.folder, QStringLiteral("favourite.qmkiv"));
    // Older than everything added below, so it would be the first to go if pinned entries counted
    // towards the limit.
    addEntry(master, favourite, QStringLiteral("01/01/2000 00:00:00"), 1);
    // One file more than the limit: with a limit of 10, file0 to file10 are added a minute apart,
    // and file0 drops out.
    for (int i = 0; i <= MasterData::kRecentFilesLimit; ++i) {
        const QString path = makeFile(master.folder, QStringLiteral("file%1.qmkiv").arg(i));
        ASSERT_TRUE(master.store->addFileToRecentlyOpened(path, kMorning.addSecs(i * 60)));
    }
    const QStringList titles = recentTitles(*master.store);
    ASSERT_EQ(titles.size(), MasterData::kRecentFilesLimit);
    EXPECT_EQ(titles.front(), QStringLiteral("file10"));
    EXPECT_EQ(titles.back(), QStringLiteral("file1"));
    EXPECT_EQ(liveEntries(master), MasterData::kRecentFilesLimit + 1);  // the favourite stays
}

TEST(MasterRecentFiles, UnreachableFilesAreLeftOutButKept)
{
    MasterFixture master;
    const QString present = makeFile(master.folder, QStringLiteral("present.qmkiv"));
    const QString folderPath = master.folder.path(QStringLiteral("package"));
    ASSERT_TRUE(QDir().mkpath(folderPath));
    const QString unmounted = master.folder.path(QStringLiteral("unmounted/away.qmkiv"));
    addEntry(master, present, QStringLiteral("05/06/2024 09:00:00"), 1);
    addEntry(master, folderPath, QStringLiteral("05/06/2024 09:00:00"), 1);
    addEntry(master, unmounted, QStringLiteral("05/06/2024 09:00:00"), 1);

    RecordList<MasterRecentlyOpenedFile> pinned;
    master.store->retainMasterRecentlyOpenedFilesPinned(pinned);
    // The existing file and the folder count as reachable; the third path has no parent folder
    // yet.
    EXPECT_EQ(pinned.size(), 2u);
    EXPECT_EQ(liveEntries(master), 3);

    // The disk comes back: so does the entry.
    ASSERT_TRUE(QDir().mkpath(master.folder.path(QStringLiteral("unmounted"))));
    makeFile(master.folder, QStringLiteral("unmounted/away.qmkiv"));
    // The list still holds two records. The call adds the one that is back and does not count the
    // first again.
    master.store->retainMasterRecentlyOpenedFilesPinned(pinned);
    EXPECT_EQ(pinned.size(), 3u);
    EXPECT_EQ(pinned.front()->userCount(), 1);

    // An entry already listed is tested again when its file goes.
    QFile::remove(present);
    master.store->retainMasterRecentlyOpenedFilesPinned(pinned);
    EXPECT_EQ(pinned.size(), 2u);
    RecordList<MasterRecentlyOpenedFile> other;
    // The pinned entry whose file is gone must not turn up among the unpinned ones.
    master.store->retainMasterRecentlyOpenedFilesOther(other);
    EXPECT_TRUE(other.empty());
}

TEST(MasterRecentFiles, TimesAreUTCDigits)
{
    MasterFixture master;
    const QString path = makeFile(master.folder, QStringLiteral("a.qmkiv"));
    const QString empty = addEntry(master, path, QString(), 0);
    const QString before = addEntry(master, path, QStringLiteral("03/10/2024 01:59:00"), 0);
    const QString inGap = addEntry(master, path, QStringLiteral("03/10/2024 02:30:00"), 0);
    RecordList<MasterRecentlyOpenedFile> held;      // loaded now, read below from memory
    master.store->retainMasterRecentlyOpenedFilesOther(held);
    auto files = records<MasterRecentlyOpenedFile>(*master.store);

    const auto none = files.forUUID(empty);
    // An empty time is stored as this placeholder and read back as empty, with an invalid date.
    EXPECT_EQ(master.count(QStringLiteral("SELECT COUNT(*) FROM tblMasterRecentlyOpenedFile "
                                          "WHERE LastOpenedUTCDateTime = '0001-01-01 00:00:00'")),
              1);
    EXPECT_EQ(none->lastOpenedUTCDateTime(), QString());
    EXPECT_FALSE(none->lastOpenedUTCDateTimeDate().isValid());
    // 1 puts the entry without a time after the dated one.
    EXPECT_EQ(none->sortMasterRecentlyOpenedFilesByDate(*files.forUUID(before)), 1);
    EXPECT_EQ(files.forUUID(before)->sortMasterRecentlyOpenedFilesByDate(*files.forUUID(before)),
              0);

    // 02:30 on that day does not exist in New York time; read as UTC it does.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "America/New_York");
    // Makes the C library take up the changed TZ; the date and the order are then worked out while
    // New York time is in force.
    tzset();
    const QDateTime read = files.forUUID(inGap)->lastOpenedUTCDateTimeDate();
    const int order =
        files.forUUID(inGap)->sortMasterRecentlyOpenedFilesByDate(*files.forUUID(before));
    // A null value means TZ was not set at all, so it is removed again instead of being set to an
    // empty text. Later tests in the same process must not inherit New York time.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
    EXPECT_TRUE(read.isValid());
    EXPECT_EQ(read, QDateTime(QDate(2024, 3, 10), QTime(2, 30), QTimeZone::utc()));
    EXPECT_EQ(order, -1);                                   // the later one comes first
}
