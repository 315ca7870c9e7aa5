#include "MasterFixture.h"

#include "core/SqliteQueryFunctions.h"
#include "master/MasterAct.h"
#include "master/MasterDataDatabaseTables.h"
#include "master/MasterGenre.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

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
    EXPECT_TRUE(store->database().tableExists(QStringLiteral("tblDataChangeLog")));
    const auto scalar = [&store](const char *sql) {
        return SqliteQueryFunctions::integerScalarFromQuery(QString::fromLatin1(sql), {},
                                                            store->database());
    };
    EXPECT_EQ(scalar("SELECT LastTableVersion FROM tblMasterData"), 12);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblMasterData"), 1);
    EXPECT_EQ(QDir(folder.root()).entryList(QDir::Files), QStringList{"master.qmkma"});
    // The default content names a live current theme.
    const QString current =
        store->masterSettingValueForKey(QStringLiteral("QMKCurrentMasterTheme"));
    EXPECT_FALSE(current.isEmpty());
    EXPECT_EQ(store->currentThemeUUID(), current);
}

TEST(MasterStore, ExistingFileIsOpenedWithItsRows)
{
    MasterFixture master;
    const QString uuid = addAct(master, QStringLiteral("Act One"));
    master.store.reset();

    master.store = MasterData::open(master.path());
    ASSERT_NE(master.store, nullptr);
    EXPECT_EQ(master.count(QStringLiteral("SELECT COUNT(*) FROM tblMasterData")), 1);
    const auto act = records<MasterAct>(*master.store).retainForUUID(uuid);
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->title(), QStringLiteral("Act One"));
}

TEST(MasterStore, FilesThatCannotServeAreRefusedAndLogged)
{
    TempFolder folder;
    QFile garbage(folder.path(QStringLiteral("garbage.qmkma")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    QFile empty(folder.path(QStringLiteral("empty.qmkma")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();

    const struct {
        const char *name;
        QString path;
    } cases[] = {
        {"folder missing", folder.path(QStringLiteral("no/such/folder/master.qmkma"))},
        {"not a database", garbage.fileName()},
        {"empty file", empty.fileName()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        QString message;
        EXPECT_EQ(MasterData::open(c.path, &message), nullptr);
        EXPECT_FALSE(message.isEmpty());
        EXPECT_TRUE(log.contains(QStringLiteral("Error: ")));
        EXPECT_EQ(MasterData::openForReading(c.path), nullptr);
    }
    // A later request with a usable path succeeds.
    EXPECT_NE(MasterData::open(folder.path(QStringLiteral("master.qmkma"))), nullptr);
}

TEST(MasterStore, StatementsFinalisedTwiceArePreparedAgainOnUse)
{
    MasterFixture master;
    const QString uuid = addAct(master, QStringLiteral("Act One"));
    auto acts = records<MasterAct>(*master.store);
    EXPECT_NE(acts.retainForUUID(uuid), nullptr);
    master.store->removeAllObjects();
    master.store->finalizeAllMasterStatements();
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
    EXPECT_EQ(acts.forUUID(uuid), nullptr);
    held.front()->setTitle(QStringLiteral("Renamed"));
    EXPECT_TRUE(held.front()->quickSave());

    const auto reloaded = acts.retainForUUID(uuid);
    ASSERT_NE(reloaded, nullptr);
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
    EXPECT_EQ(master.store->cache(MasterAct::staticTableInfo()).size(), 0u);

    LogCapture log;
    acts.front()->setTitle(QStringLiteral("Renamed"));
    EXPECT_FALSE(acts.front()->quickSave());
    EXPECT_TRUE(acts.front()->isDirty());       // the edit is kept for another try
    MasterGenre genre;
    ChangeContext none;
    EXPECT_FALSE(genre.insertIntoDatabase(*reader, true, none));
    EXPECT_TRUE(log.contains(QStringLiteral("Error: ")));
    EXPECT_EQ(master.count(QStringLiteral("SELECT COUNT(*) FROM tblMasterGenre")), 0);
}
