/*
 * Checks the on/off switches of the card reports as they travel from the stored setting to the
 * report options. A flip takes the state currently shown, stores its opposite in the master file
 * and returns the new state; isOn and optionsFromSettings then read the stored value back. Each
 * test opens a new master file in its own folder, so no switch set in one test reaches another.
 */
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

    // The last argument is the state before the flip: false asks for on, which is stored as "Y".
    // The result is an optional, so it is compared with a wrapped true rather than tested as a
    // condition, which would also accept a wrapped false.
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
    // A second connection deletes the row while master keeps the same file open. The busy timeout
    // lets the delete wait up to 5 seconds for a lock instead of failing at once.
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    ASSERT_EQ(sqlite3_exec(db,
                           "DELETE FROM tblMasterSetting WHERE SettingKey = "
                           "'QMKSC3x5IncludeThings'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Confirms that the row is gone, so the flip below has to insert it; an update alone would
    // change no row and the switch would still read as off.
    EXPECT_EQ(master->masterSettingValueForKey(QStringLiteral("QMKSC3x5IncludeThings")),
              QString());

    EXPECT_EQ(ReportSwitches::flip(*master, ReportSwitch::IndexCard3x5Things, false),
              std::optional<bool>(true));
    EXPECT_TRUE(ReportSwitches::isOn(*master, ReportSwitch::IndexCard3x5Things));
}

// Each card report's switch, turned on alone, turns on its own list of its
// own report and no other.
TEST(ReportSwitches, EachCardSwitchTurnsOnItsOwnList)
{
    using enum ReportSwitch;
    // The two member pointers name one flag in the options: report picks a report's sections, and
    // list picks the characters, things or relationships inside them.
    struct Case {
        ReportSwitch reportSwitch;
        CardSections ReportOptions::*report;
        bool CardSections::*list;
    };
    const Case cases[] = {
        {IndexCard3x5Characters, &ReportOptions::indexCard3x5Sections, &CardSections::characters},
        {IndexCard3x5Things, &ReportOptions::indexCard3x5Sections, &CardSections::things},
        {IndexCard3x5Relationships, &ReportOptions::indexCard3x5Sections,
         &CardSections::relationships},
        {IndexCard4x6Characters, &ReportOptions::indexCard4x6Sections, &CardSections::characters},
        {IndexCard4x6Things, &ReportOptions::indexCard4x6Sections, &CardSections::things},
        {IndexCard4x6Relationships, &ReportOptions::indexCard4x6Sections,
         &CardSections::relationships},
        {LabelSheet3x5Characters, &ReportOptions::labelSheetSections, &CardSections::characters},
        {LabelSheet3x5Things, &ReportOptions::labelSheetSections, &CardSections::things},
        {LabelSheet3x5Relationships, &ReportOptions::labelSheetSections,
         &CardSections::relationships},
        {BusinessCardCharacters, &ReportOptions::businessCardSections, &CardSections::characters},
        {BusinessCardThings, &ReportOptions::businessCardSections, &CardSections::things},
        {BusinessCardRelationships, &ReportOptions::businessCardSections,
         &CardSections::relationships},
    };
    // Four reports with three lists give 12 flags, one for each of the 12 cases, so a new switch
    // needs an entry in cases and a new report or list one here as well.
    const CardSections ReportOptions::*reports[] = {
        &ReportOptions::indexCard3x5Sections, &ReportOptions::indexCard4x6Sections,
        &ReportOptions::labelSheetSections, &ReportOptions::businessCardSections};
    const bool CardSections::*lists[] = {&CardSections::characters, &CardSections::things,
                                         &CardSections::relationships};
    // Declared before master so that it is destroyed after it: the file is closed before its
    // folder goes.
    TempFolder folder;
    std::unique_ptr<MasterData> master =
        MasterData::open(folder.path(QStringLiteral("master.qmkmd")));
    ASSERT_TRUE(master);
    for (const Case &c : cases) {
        SCOPED_TRACE(ReportSwitches::settingKey(c.reportSwitch).toStdString());
        // An assertion, because a switch that was not turned on would make the comparison of the
        // flags below meaningless.
        ASSERT_EQ(ReportSwitches::flip(*master, c.reportSwitch, false), std::optional(true));
        const ReportOptions options = ReportSwitches::optionsFromSettings(*master, QString());
        for (const auto report : reports) {
            // All 12 flags are read for each switch, and the expected value is true just where
            // both report and list match; a switch wired to a neighbour's list fails twice, once
            // for the missing flag and once for the wrong one.
            for (const auto list : lists)
                EXPECT_EQ(options.*report.*list, report == c.report && list == c.list);
        }
        // Turned off again, so that the next case starts with every switch off.
        ASSERT_EQ(ReportSwitches::flip(*master, c.reportSwitch, true), std::optional(false));
    }
}

} // namespace
