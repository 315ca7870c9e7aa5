/*
 * Runs the master store against real files in temporary folders: building one, reopening it,
 * refusing files that cannot serve, and sharing one between a writing and a reading store. Most
 * tests go through a MasterFixture, whose store member is the open connection; a test that tampers
 * with the file on disk drops that store first. The refusal cases form a table of small functions
 * that make an unusable file, and one test runs them all against both ways of opening. The last
 * tests check what happens to statements, caches and held records when the store lets go of its
 * objects.
 */
#include "MasterFixture.h"

#include "core/SqliteQueryFunctions.h"
#include "master/MasterAct.h"
#include "master/MasterDataDatabaseTables.h"
#include "master/MasterGenre.h"
#include "platform/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Hands over no key of its own; the returned one finds the row again through retainForUUID or
// getForUUID.
QString addAct(MasterFixture &master, const QString &title)
{
    return master.insert<MasterAct>(QString(), [&](MasterAct &act) { act.setTitle(title); });
}

} // namespace

TEST(MasterStore, NewFileIsBuiltCompleteAndMovedIntoPlace)
{
    TempFolder folder;
    const auto store = MasterData::open(folder.path(QStringLiteral("master.qmkma")));
    ASSERT_NE(store, nullptr);
    for (const QString &table : MasterDataDatabaseTables::tablesList())
        EXPECT_TRUE(store->database().tableExists(table)) << qPrintable(table);
    // The change log has no place in tablesList(), so the loop above does not cover it.
    EXPECT_TRUE(store->database().tableExists(QStringLiteral("tblDataChangeLog")));
    const auto scalar = [&store](const char *sql) {
        return SqliteQueryFunctions::integerScalarFromQuery(QString::fromLatin1(sql), {},
                                                            store->database());
    };
    // A refusal case further down writes 13, one above this number, so a new table version has to
    // change both places.
    EXPECT_EQ(scalar("SELECT LastTableVersion FROM tblMasterData"), 12);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblMasterData"), 1);
    // The exact list also shows that no partial file or journal is left beside the finished one,
    // even while the store is still open.
    EXPECT_EQ(QDir(folder.root()).entryList(QDir::Files), QStringList{"master.qmkma"});
    // The default content names a live current theme.
    const QString current =
        store->masterSettingValueForKey(QStringLiteral("QMKCurrentMasterTheme"));
    EXPECT_FALSE(current.isEmpty());
    // currentThemeUUID falls back to another theme when the setting names none that is live, so
    // equality here proves that the named theme exists.
    EXPECT_EQ(store->currentThemeUUID(), current);
}

TEST(MasterStore, ExistingFileIsOpenedWithItsRows)
{
    MasterFixture master;
    const QString uuid = addAct(master, QStringLiteral("Act One"));
    // Drops the first store, so that the act found below comes from the file and not from a cache.
    master.store.reset();

    master.store = MasterData::open(master.path());
    ASSERT_NE(master.store, nullptr);
    // Still one row: opening an existing file must not add the set-up row a second time.
    EXPECT_EQ(master.count(QStringLiteral("SELECT COUNT(*) FROM tblMasterData")), 1);
    const auto act = records<MasterAct>(*master.store).retainForUUID(uuid);
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->title(), QStringLiteral("Act One"));
}

namespace {

// Runs statements on the closed master file through a connection of its own.
void rewrite(const QString &path, const QString &sql)
{
    // The connection is local, so it is gone before a store opens the file. A failed ASSERT leaves
    // only this function, and the case that called it goes on.
    Database database;
    ASSERT_TRUE(database.open(path, Database::Mode::ReadWrite));
    ASSERT_TRUE(database.exec(sql));
}

// One unusable file and what is expected of both stores. Members with defaults come last, so an
// entry may stop after messageKey.
struct RefusalCase {
    const char *name;
    std::function<QString(MasterFixture &)> makeFile;   // closes the fixture's file; the path
    const char *messageKey;             // the message starts with its text (any when nullptr)...
    const char *causeKey = nullptr;     // ...and ends with this one's, if any
    bool locked = false;                // another program holds the file meanwhile
    bool readable = false;              // the reading store takes it all the same
};

// Resets the store before giving out the path, so the caller can overwrite or lock the file
// without the fixture's own connection in the way. It has the signature of makeFile and serves one
// case unchanged.
QString closedFile(MasterFixture &master)
{
    master.store.reset();
    return master.path();
}

// Each entry gets a fixture of its own, so what it does to its file or folder does not reach the
// next one. The first entry only names a path in a folder that is not there and leaves the
// fixture's file alone.
const RefusalCase kRefusalCases[] = {
    {"a folder that does not exist",
     [](MasterFixture &master) { return master.folder.path(QStringLiteral("no/such/master.qmkma")); },
     nullptr},
    {"a letter",
     [](MasterFixture &master) {
         // These bytes lack the header of an SQLite file, so the content alone has to give the
         // refusal.
         const QString path = closedFile(master);
         writeFile(path, QByteArray(4096, 'x'));
         return path;
     },
     "MASTER_FILE_IS_FOREIGN"},
    {"an empty file",
     [](MasterFixture &master) {
         // SQLite itself takes a file of zero bytes for a new, empty database, so the store has to
         // turn it down on its own account.
         const QString path = closedFile(master);
         writeFile(path, QByteArray());
         return path;
     },
     "MASTER_FILE_IS_FOREIGN"},
    {"a folder",
     [](MasterFixture &master) {
         const QString path = closedFile(master);
         // The file has to go first, since mkdir cannot take a name that is in use.
         QFile::remove(path);
         QDir().mkdir(path);
         return path;
     },
     "MASTER_FILE_NOT_OPENED", "FILE_IS_NOT_A_FILE"},
    {"a named pipe",
     [](MasterFixture &master) {
         // Opening a pipe for reading can wait without end when nobody writes to it, so this case
         // also shows that the refusal comes back at all.
         const QString path = closedFile(master);
         QFile::remove(path);
         ::mkfifo(QFile::encodeName(path).constData(), 0600);
         return path;
     },
     "MASTER_FILE_NOT_OPENED", "FILE_IS_NOT_A_FILE"},
    {"a damaged list",
     [](MasterFixture &master) {
         const QString path = closedFile(master);
         FileDamage::breakTable(path, QStringLiteral("tblMasterSetting"));
         return path;
     },
     "MASTER_FILE_NOT_OPENED", "FILE_IS_DAMAGED"},
    {"a copy cut off inside its free pages",
     [](MasterFixture &master) {
         const QString path = closedFile(master);
         // Free pages belong to no table, so no row is lost; the message must still name the
         // missing end and not speak of damage.
         FileDamage::cutInFreePages(path);
         return path;
     },
     "MASTER_FILE_NOT_OPENED", "FILE_IS_CUT_SHORT"},
    {"a newer version",
     [](MasterFixture &master) {
         const QString path = closedFile(master);
         // One above the 12 of a new file, the smallest version that is too new.
         rewrite(path, QStringLiteral("UPDATE tblMasterData SET LastTableVersion = 13"));
         return path;
     },
     "MASTER_FILE_TOO_NEW"},
    {"a version that is no number",
     [](MasterFixture &master) {
         const QString path = closedFile(master);
         // SQLite stores text that is no number even in an integer column, so the update goes
         // through. Read as an integer it would give 0, which is why the kind of value matters and
         // not only its size.
         rewrite(path, QStringLiteral("UPDATE tblMasterData SET LastTableVersion = 'twelve'"));
         return path;
     },
     "MASTER_FILE_VERSION_UNKNOWN"},
    {"a missing list",
     [](MasterFixture &master) {
         const QString path = closedFile(master);
         // The version stays at 12, so only a look at the tables themselves can find this out.
         rewrite(path, QStringLiteral("DROP TABLE tblMasterGenre"));
         return path;
     },
     "MASTER_FILE_INCOMPLETE"},
    {"a file another program writes", closedFile, "MASTER_FILE_NOT_OPENED", "FILE_IS_LOCKED",
     true},
    {"a folder that may not be read",
     [](MasterFixture &master) {
         // Without rights on the folder even the attributes of the file in it are out of reach.
         // The test gives the rights back before it lists the folder.
         const QString path = closedFile(master);
         ::chmod(QFile::encodeName(master.folder.root()).constData(), 0);
         return path;
     },
     "MASTER_FILE_NOT_OPENED", "FILE_NOT_ACCESSIBLE"},
    {"a read-only file",
     [](MasterFixture &master) {
         // The two flags at the end of this entry are locked, false, and readable, true: the
         // writing store refuses the file, while the reading one opens it.
         const QString path = closedFile(master);
         ::chmod(QFile::encodeName(path).constData(), 0444);
         return path;
     },
     "MASTER_FILE_NOT_OPENED", "FILE_IS_READ_ONLY", false, true},
};

// Compares only the two ends of the message, through the same text table the program uses, and
// leaves open what stands between them. A case without a messageKey still needs some message.
void expectMessage(const QString &message, const RefusalCase &c)
{
    EXPECT_FALSE(message.isEmpty());
    if (c.messageKey) {
        EXPECT_TRUE(message.startsWith(localizedString(QString::fromLatin1(c.messageKey))))
            << qPrintable(message);
    }
    if (c.causeKey) {
        EXPECT_TRUE(message.endsWith(localizedString(QString::fromLatin1(c.causeKey))))
            << qPrintable(message);
    }
}

} // namespace

// A file that is there but cannot serve is refused by both stores, told truly,
// and never replaced.
TEST(MasterStore, FilesThatCannotServeAreRefusedAndKept)
{
    for (const RefusalCase &c : kRefusalCases) {
        SCOPED_TRACE(c.name);
        MasterFixture master(MasterFixture::Content::Defaults);
        const FilePermissionsApply permissions;
        const QString path = c.makeFile(master);
        std::unique_ptr<HeldLock> lock;
        // Taken after makeFile, which has closed the fixture's own connection by then.
        if (c.locked)
            lock = std::make_unique<HeldLock>(path, HeldLock::Exclusive);
        // Compared again once both stores have tried, so a store that repairs, upgrades or
        // rebuilds the file fails the case.
        const QByteArray before = fileBytes(path);

        LogCapture log;
        QString message;
        EXPECT_EQ(MasterData::open(path, &message), nullptr);
        expectMessage(message, c);
        EXPECT_TRUE(log.contains(QStringLiteral("Error: ")));
        // Cleared so that the reading store cannot pass on the text the writing one left behind.
        message.clear();
        auto reader = MasterData::openForReading(path, &message);
        EXPECT_EQ(reader != nullptr, c.readable);
        if (!c.readable)
            expectMessage(message, c);
        // A reader exists only in the read-only case; it is closed before the bytes are compared.
        reader.reset();
        EXPECT_EQ(fileBytes(path), before);
        // The lock and then the folder's rights are given back before the listing: an unreadable
        // folder lists as empty, which would pass the check below without showing anything.
        lock.reset();
        ::chmod(QFile::encodeName(master.folder.root()).constData(), 0755);
        EXPECT_EQ(QDir(master.folder.root()).entryList({QStringLiteral("*.partial*")}, QDir::Files),
                  QStringList());
    }
    // A later request with a usable path succeeds.
    TempFolder folder;
    EXPECT_NE(MasterData::open(folder.path(QStringLiteral("master.qmkma"))), nullptr);
}

TEST(MasterStore, ASetUpStoppedPartWayIsCleanedAtTheNextStart)
{
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("master.qmkma"));
    // Both leftovers carry the final name plus a part of their own, and the second adds SQLite's
    // journal suffix. Neither holds a database, yet both must be gone once the new file stands.
    writeFile(path + QStringLiteral(".0badf00d.partial"), "half a master file");
    writeFile(path + QStringLiteral(".0badf00d.partial-journal"), "its journal");
    ASSERT_NE(MasterData::open(path), nullptr);
    EXPECT_EQ(QDir(folder.root()).entryList(QDir::Files), QStringList{QStringLiteral("master.qmkma")});
}

// The main store writes while a worker's store reads; each waits for the other.
TEST(MasterStore, AWriteDuringAWorkersReadWaitsAndBothSucceed)
{
    // The default content supplies the acts that the worker has to find.
    MasterFixture master(MasterFixture::Content::Defaults);
    std::atomic<bool> reading{false};
    std::atomic<bool> readOk{false};
    std::thread worker([&] {
        auto reader = MasterData::openForReading(master.path());
        if (!reader) {
            // Set on failure too, or the main thread would wait in its loop for ever.
            reading = true;
            return;
        }
        // A deferred transaction takes its read lock at the first query, here retainAll, and keeps
        // it until the commit.
        Transaction read(reader->database(), Transaction::Kind::Deferred);
        RecordList<MasterAct> acts;
        readOk = records<MasterAct>(*reader).retainAll(acts) && !acts.empty();
        // Set only once the read lock is held, so that the write on the main thread starts while
        // the worker is still reading.
        reading = true;
        // Keeps the lock long enough for the write to run into it; the save has to wait this out
        // and then succeed.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        records<MasterAct>(*reader).release(acts, false);
        read.commit();
    });
    while (!reading)
        std::this_thread::yield();
    EXPECT_TRUE(master.store->saveMasterSettingValue(QStringLiteral("8000"),
                                                     QStringLiteral("QMKDefaultBoardWidth")));
    // The worker uses this function's locals by reference, and readOk is final only after the
    // join.
    worker.join();
    EXPECT_TRUE(readOk);
    EXPECT_EQ(master.store->masterSettingValueForKey(QStringLiteral("QMKDefaultBoardWidth")),
              QStringLiteral("8000"));
}

TEST(MasterStore, StatementsFinalisedTwiceArePreparedAgainOnUse)
{
    MasterFixture master;
    const QString uuid = addAct(master, QStringLiteral("Act One"));
    auto acts = records<MasterAct>(*master.store);
    EXPECT_NE(acts.retainForUUID(uuid), nullptr);
    // Empties the cache, so the second lookup has to run its statement again and cannot answer
    // from memory.
    master.store->removeAllObjects();
    master.store->finalizeAllMasterStatements();
    // The second call finds nothing left to finalise and must not touch the statements already
    // gone.
    master.store->finalizeAllMasterStatements();

    const auto again = acts.retainForUUID(uuid);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->title(), QStringLiteral("Act One"));
    // With every statement finalised the connection can close.
    master.store->removeAllObjects();
    master.store->finalizeAllMasterStatements();
    EXPECT_TRUE(master.store->database().close());
}

TEST(MasterStore, HeldRecordsOutliveRemoveAllObjects)
{
    MasterFixture master;
    const QString uuid = addAct(master, QStringLiteral("Act One"));
    auto acts = records<MasterAct>(*master.store);
    RecordList<MasterAct> held;
    acts.retainAll(held);
    ASSERT_EQ(held.size(), 1u);

    master.store->removeAllObjects();
    // forUUID looks only in the cache: the row is still in the file, but the store no longer knows
    // the object.
    EXPECT_EQ(acts.forUUID(uuid), nullptr);
    held.front()->setTitle(QStringLiteral("Renamed"));
    EXPECT_TRUE(held.front()->quickSave());

    const auto reloaded = acts.retainForUUID(uuid);
    ASSERT_NE(reloaded, nullptr);
    // The row now has two objects, the held one and a fresh one. The new title shows that the
    // fresh one was read after the held one had saved.
    EXPECT_NE(reloaded.get(), held.front().get());
    EXPECT_EQ(reloaded->title(), QStringLiteral("Renamed"));
}

TEST(MasterStore, ChangesAreNeverLogged)
{
    MasterFixture master;
    const QString uuid = addAct(master, QStringLiteral("Act One"));
    const auto act = records<MasterAct>(*master.store).getForUUID(uuid);
    act->setSortOrder(3);
    EXPECT_TRUE(act->quickSave());
    EXPECT_TRUE(act->quickDelete());
    // An insert, an update and a delete have each had their chance to log; the table exists in the
    // file but stays empty.
    EXPECT_EQ(master.count(QStringLiteral("SELECT COUNT(*) FROM tblDataChangeLog")), 0);
}

TEST(MasterStore, ReadingStoreSeesTheFileButWritesNothing)
{
    MasterFixture master;
    addAct(master, QStringLiteral("Act One"));
    auto reader = MasterData::openForReading(master.path());
    ASSERT_NE(reader, nullptr);

    RecordList<MasterAct> acts;
    records<MasterAct>(*reader).retainAll(acts);
    ASSERT_EQ(acts.size(), 1u);
    // Each store caches for itself: what the reader loaded does not show up in the writing store.
    EXPECT_EQ(master.store->cache(MasterAct::staticTableInfo()).size(), 0u);

    LogCapture log;
    acts.front()->setTitle(QStringLiteral("Renamed"));
    EXPECT_FALSE(acts.front()->quickSave());
    EXPECT_TRUE(acts.front()->isDirty());       // the edit is kept for another try
    MasterGenre genre;
    ChangeContext none;
    // Genres are tried because this fixture starts with none, so the count of 0 below proves that
    // nothing got through.
    EXPECT_FALSE(genre.insertIntoDatabase(*reader, true, none));
    EXPECT_TRUE(log.contains(QStringLiteral("Error: ")));
    EXPECT_EQ(master.count(QStringLiteral("SELECT COUNT(*) FROM tblMasterGenre")), 0);
}
