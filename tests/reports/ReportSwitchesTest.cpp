#include "TestSupport.h"

#include "master/MasterData.h"
#include "reports/ReportSwitches.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

TEST(ReportSwitches, FlipStoresThenShows)
{
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("master.qmkmd"));
    std::unique_ptr<MasterData> master = MasterData::open(path);
    ASSERT_TRUE(master);
    // A new master file: every switch off.
    EXPECT_FALSE(ReportSwitches::isOn(*master, ReportSwitch::BusinessCardRelationships));

    const std::optional<bool> on =
        ReportSwitches::flip(*master, ReportSwitch::BusinessCardRelationships, false);
    ASSERT_EQ(on, std::optional<bool>(true));
    EXPECT_EQ(master->masterSettingValueForKey(
                  QStringLiteral("QMKSCBusinessIncludeRelationshipShips")),
              QStringLiteral("Y"));
    EXPECT_TRUE(ReportSwitches::optionsFromSettings(*master, QStringLiteral("board"))
                    .businessCardSections.relationships);
    // Chosen again: the first value and check mark come back.
    EXPECT_EQ(ReportSwitches::flip(*master, ReportSwitch::BusinessCardRelationships, true),
              std::optional<bool>(false));
    EXPECT_FALSE(ReportSwitches::isOn(*master, ReportSwitch::BusinessCardRelationships));
}

TEST(ReportSwitches, AMissingRowIsAdded)
{
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("master.qmkmd"));
    std::unique_ptr<MasterData> master = MasterData::open(path);
    ASSERT_TRUE(master);
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    ASSERT_EQ(sqlite3_exec(db,
                           "DELETE FROM tblMasterSetting WHERE SettingKey = "
                           "'QMKSC3x5IncludeThings'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(master->masterSettingValueForKey(QStringLiteral("QMKSC3x5IncludeThings")),
              QString());

    EXPECT_EQ(ReportSwitches::flip(*master, ReportSwitch::IndexCard3x5Things, false),
              std::optional<bool>(true));
    EXPECT_TRUE(ReportSwitches::isOn(*master, ReportSwitch::IndexCard3x5Things));
}

} // namespace
