/*
 * Checks how settings are found, created and saved by key in the master store.
 * verifyMasterSetting() makes sure that a key has a live row, and saving needs such a row, so the
 * tests verify a key before they save to it. SQL counts and the connection's change count show
 * whether a call wrote anything, and LogCapture is set up ahead of calls that are expected to
 * fail. The last tests damage the table to tell a failed read from an absent key.
 */
#include "MasterFixture.h"

#include "master/MasterSetting.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QString kZoomKey = QStringLiteral("QMKZoomPercentage");
// Becomes the UUID of the zoom row when verify creates it.
const QString kZoomUUID = QStringLiteral("0b8c2a54-6f1e-4d2b-9a55-1c3e8f7a9d10");

// Deleted rows are counted too, so a leftover duplicate would show up.
qint64 rowsOfKey(MasterFixture &master, const QString &key)
{
    return master.count(
        QStringLiteral("SELECT COUNT(*) FROM tblMasterSetting WHERE SettingKey = ?"), {key});
}

} // namespace

TEST(MasterSettings, ValuesAreReadAndWrittenByKey)
{
    MasterFixture master;
    ASSERT_TRUE(master.store->verifyMasterSetting(kZoomKey, QStringLiteral("100"), kZoomUUID));
    EXPECT_EQ(master.store->masterSettingValueForKey(kZoomKey), QStringLiteral("100"));

    EXPECT_TRUE(master.store->saveMasterSettingValue(QStringLiteral("125"), kZoomKey));
    EXPECT_EQ(master.store->masterSettingValueForKey(kZoomKey), QStringLiteral("125"));

    // Taken after the first save, so any further write by this connection would raise the count.
    const qint64 written = master.totalChanges();
    EXPECT_TRUE(master.store->saveMasterSettingValue(QStringLiteral("125"), kZoomKey));
    EXPECT_EQ(master.totalChanges(), written);     // the same value writes nothing
    EXPECT_EQ(rowsOfKey(master, kZoomKey), 1);
}

TEST(MasterSettings, KeyWithoutRowReadsEmptyAndIsNotMade)
{
    MasterFixture master;
    LogCapture log;
    EXPECT_EQ(master.store->getMasterSettingForSettingKey(kZoomKey), nullptr);
    EXPECT_EQ(master.store->masterSettingValueForKey(kZoomKey), QString());
    // Saving does not create the row: it reports failure and logs, and the count below stays 0.
    EXPECT_FALSE(master.store->saveMasterSettingValue(QStringLiteral("1"), kZoomKey));
    EXPECT_TRUE(log.contains(QStringLiteral("Error: ")));
    EXPECT_EQ(rowsOfKey(master, kZoomKey), 0);
}

TEST(MasterSettings, VerifyKeepsALiveRowAsItIs)
{
    MasterFixture master;
    ASSERT_TRUE(master.store->verifyMasterSetting(kZoomKey, QStringLiteral("100"), kZoomUUID));
    // A value other than the default, to show that the second verify succeeds without putting 100
    // back.
    ASSERT_TRUE(master.store->saveMasterSettingValue(QStringLiteral("150"), kZoomKey));
    EXPECT_TRUE(master.store->verifyMasterSetting(kZoomKey, QStringLiteral("100"), kZoomUUID));
    EXPECT_EQ(master.store->masterSettingValueForKey(kZoomKey), QStringLiteral("150"));
    EXPECT_EQ(rowsOfKey(master, kZoomKey), 1);
}

TEST(MasterSettings, VerifyGivesANewRowTheGivenOrANewKey)
{
    MasterFixture master;
    ASSERT_TRUE(master.store->verifyMasterSetting(kZoomKey, QStringLiteral("100"), kZoomUUID));
    // The empty UUID asks for a generated one.
    ASSERT_TRUE(
        master.store->verifyMasterSetting(QStringLiteral("QMKOther"), QString(), QString()));
    EXPECT_EQ(master.store->getMasterSettingForSettingKey(kZoomKey)->uuid(), kZoomUUID);
    const QString generated =
        master.store->getMasterSettingForSettingKey(QStringLiteral("QMKOther"))->uuid();
    // Lower-case hexadecimal digits in groups of 8-4-4-4-12, without braces.
    static const QRegularExpression uuidForm(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    EXPECT_TRUE(uuidForm.match(generated).hasMatch()) << qPrintable(generated);
}

TEST(MasterSettings, SoftDeletedFixedRowComesBackWithItsDefault)
{
    MasterFixture master;
    // A deleted row holds the fixed UUID, under another key and with another value.
    master.insert<MasterSetting>(kZoomUUID, [](MasterSetting &setting) {
        setting.setSettingKey(QStringLiteral("QMKOldName"));
        setting.setSettingValue(QStringLiteral("300"));
    }, true);

    // The row is brought back under the requested key and no second one is inserted: 300 becomes
    // 100 and the table still holds 1 row.
    EXPECT_TRUE(master.store->verifyMasterSetting(kZoomKey, QStringLiteral("100"), kZoomUUID));
    const auto setting = master.store->getMasterSettingForSettingKey(kZoomKey);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->uuid(), kZoomUUID);
    EXPECT_EQ(setting->settingValue(), QStringLiteral("100"));
    EXPECT_EQ(master.count(QStringLiteral("SELECT COUNT(*) FROM tblMasterSetting")), 1);
    EXPECT_TRUE(master.store->saveMasterSettingValue(QStringLiteral("110"), kZoomKey));
}

TEST(MasterSettings, VerifyReportsARowItCannotWrite)
{
    MasterFixture master;
    // A live row of another key holds the fixed UUID: it is not taken over.
    master.insert<MasterSetting>(kZoomUUID, [](MasterSetting &setting) {
        setting.setSettingKey(QStringLiteral("QMKOther"));
    });
    LogCapture log;
    EXPECT_FALSE(master.store->verifyMasterSetting(kZoomKey, QStringLiteral("100"), kZoomUUID));
    EXPECT_TRUE(log.contains(QStringLiteral("Error: ")));
    // The row in the way keeps its key, and the zoom setting still has none.
    EXPECT_EQ(master.store->getMasterSettingForSettingKey(QStringLiteral("QMKOther"))->uuid(),
              kZoomUUID);
    EXPECT_EQ(master.store->getMasterSettingForSettingKey(kZoomKey), nullptr);
}

TEST(MasterSettings, LookUpSharesAHeldRecordAndLeavesItsCount)
{
    MasterFixture master;
    ASSERT_TRUE(master.store->verifyMasterSetting(kZoomKey, QStringLiteral("100"), kZoomUUID));
    const TableInfo &table = MasterSetting::staticTableInfo();

    // The pointer returned here is dropped at the end of the statement, so nothing holds the
    // record when the cache is checked.
    EXPECT_NE(master.store->getMasterSettingForSettingKey(kZoomKey), nullptr);
    EXPECT_TRUE(master.store->cache(table).empty());    // nobody holds it: not kept

    RecordList<MasterSetting> held;
    records<MasterSetting>(*master.store).retainAll(held);
    ASSERT_EQ(held.size(), 1u);
    // Same object as in the list, not a copy with equal values, and the lookup does not raise its
    // user count.
    EXPECT_EQ(master.store->getMasterSettingForSettingKey(kZoomKey), held.front());
    EXPECT_EQ(held.front()->userCount(), 1);
    EXPECT_EQ(master.store->cache(table).size(), 1u);
}

TEST(MasterSettings, ReadOnlyFileReportsTheLostSave)
{
    MasterFixture master;
    ASSERT_TRUE(master.store->verifyMasterSetting(kZoomKey, QStringLiteral("100"), kZoomUUID));
    // A second store on the same file; the first stays open to check that the value did not
    // change.
    auto reader = MasterData::openForReading(master.path());
    ASSERT_NE(reader, nullptr);
    LogCapture log;
    EXPECT_FALSE(reader->saveMasterSettingValue(QStringLiteral("200"), kZoomKey));
    EXPECT_EQ(master.store->masterSettingValueForKey(kZoomKey), QStringLiteral("100"));
}

// A key whose rows cannot be read is no missing key: nothing is inserted for it.
TEST(MasterSettings, AReadErrorIsNoMissingKey)
{
    // Default content is needed so that the key asked for below has a row that can fail to read.
    MasterFixture master(MasterFixture::Content::Defaults);
    const qint64 written = master.totalChanges();
    FileDamage::breakRows(master.path(), QStringLiteral("tblMasterSetting"));

    LogCapture log;
    // Starts as true, so the false checked below must come from the call. The empty value alone
    // would look the same as a key without a row.
    bool ok = true;
    EXPECT_EQ(master.store->masterSettingValueForKey(QStringLiteral("QMKDefaultBoardWidth"), &ok),
              QString());
    EXPECT_FALSE(ok);
    // Taking the failed read for missing keys would insert defaults here; the unchanged count
    // shows that nothing was written.
    EXPECT_FALSE(master.store->verifySettingKeys());
    EXPECT_EQ(master.totalChanges(), written);
    EXPECT_TRUE(log.contains(QStringLiteral("Error: database disk image is malformed")));
}

TEST(MasterSettings, AllLiveValuesAreReadAtOnceOrNotAtAll)
{
    MasterFixture master;
    ASSERT_TRUE(master.store->verifyMasterSetting(kZoomKey, QStringLiteral("100"), kZoomUUID));
    ASSERT_TRUE(master.store->verifyMasterSetting(QStringLiteral("QMKShowToolTips"),
                                                  QStringLiteral("Y"), QString()));
    // A deleted row of a key counts for nothing.
    master.insert<MasterSetting>(QString(), [](MasterSetting &row) {
        row.setSettingKey(QStringLiteral("QMKDeletedKey"));
        row.setSettingValue(QStringLiteral("gone"));
    }, true);
    // The result can be absent, which keeps a failed read apart from a file with no live settings.
    const auto values = master.store->liveSettingValues();
    ASSERT_TRUE(values);
    EXPECT_EQ(values->value(kZoomKey), QStringLiteral("100"));
    EXPECT_EQ(values->value(QStringLiteral("QMKShowToolTips")), QStringLiteral("Y"));
    EXPECT_FALSE(values->contains(QStringLiteral("QMKDeletedKey")));

    FileDamage::breakRows(master.path(), QStringLiteral("tblMasterSetting"));
    LogCapture log;
    // Once the rows cannot be read, no partial set of values is returned.
    EXPECT_FALSE(master.store->liveSettingValues());
    EXPECT_TRUE(log.contains(QStringLiteral("Error: ")));
}
