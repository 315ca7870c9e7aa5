/*
 * Checks that records copied from master records take over the right columns and can then be
 * stored. In the column checks, fillWithDistinctValues() gives the master a different value in
 * each column, the copy function runs, and expectCopiedFrom() compares the two by column, given a
 * list of those that must keep their defaults. The other tests set single fields and look at
 * change marks, row keys and stored text.
 */
#include "ProjectFixture.h"
#include "RecordChecks.h"

#include "core/SqliteQueryFunctions.h"
#include "master/MasterAct.h"
#include "master/MasterBeatBoardSection.h"
#include "master/MasterBeatSheetSection.h"
#include "master/MasterBeatSheetStyle.h"
#include "master/MasterGenre.h"
#include "master/MasterNoteType.h"
#include "master/MasterReportSetting.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/beatsheets/BeatSheetStyle.h"
#include "records/picklists/NoteType.h"
#include "records/project/Genre.h"
#include "records/project/ReportSetting.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Turns a copy method into a check that fits in one table with the others: T and M are deduced
// from the member pointer, and the returned function type hides them.
template <class T, class M>
std::function<void(Database &)> copyChecked(void (T::*copy)(const M &), QStringList untouched)
{
    // Captures by value, because the lambda runs after copyChecked() has returned.
    return [copy, untouched](Database &database) {
        M master;
        fillWithDistinctValues(master, database);
        T record;
        (record.*copy)(master);
        expectCopiedFrom(record, master, untouched);
    };
}

struct CopyCase {
    const char *name;
    std::function<void(Database &)> check;
};

const QString kDeleted = QStringLiteral("DeletedFlag");
const QString kStory = QStringLiteral("StoryUUID");

} // namespace

// The pick lists have their own table of cases; these are the other tables
// that a new project copies from the master file.
TEST(MasterCopy, EveryMasterColumnButDeletedFlagArrives)
{
    // A target column that is neither listed here nor found in the master fails its case, so a new
    // column without a master source must be added to the list.
    const CopyCase cases[] = {
        {"act", copyChecked(&Act::copyFromMasterAct, {kDeleted, kStory})},
        {"style", copyChecked(&BeatSheetStyle::copyFromMasterBeatSheetStyle, {kDeleted, kStory})},
        {"section", copyChecked(&BeatSheetSection::copyFromMasterBeatSheetSection, {kDeleted})},
        {"board section",
         copyChecked(&BeatBoardSection::copyFromMasterBeatBoardSection, {kDeleted})},
        {"genre", copyChecked(&Genre::copyFromMasterGenre, {kDeleted, kStory})},
        {"report setting", copyChecked(&ReportSetting::copyFromMasterReportSetting, {kDeleted})},
    };
    ProjectFixture project;
    for (const CopyCase &c : cases) {
        SCOPED_TRACE(c.name);
        c.check(project.database);
    }
}

TEST(MasterCopy, TheProjectsActCopyLeavesTheLockAlone)
{
    ProjectFixture project;
    MasterAct master;
    fillWithDistinctValues(master, project.database);
    Act act;
    // Act::copyFromMasterAct, checked above, does copy LockedFlag; this static function must leave
    // it at its default.
    Act::copyActFromMasterAct(act, master);
    expectCopiedFrom(act, master, {kDeleted, kStory, QStringLiteral("LockedFlag")});
}

TEST(MasterCopy, MarksOnlyTheColumnsItChanges)
{
    MasterNoteType master;
    master.setMasterNoteTypeUUID(QStringLiteral("idea"));
    master.setTitle(QStringLiteral("Idea"));
    master.setTextColor(QStringLiteral("255|0|0|255")); // fill stays the default white
    NoteType noteType;
    // Copying a value equal to the one already held sets no mark, so white over white leaves
    // FillColorColumn unmarked.
    noteType.copyFromMasterNoteType(master);
    EXPECT_TRUE(noteType.columnIsDirty(NoteType::NoteTypeUUIDColumn));
    EXPECT_TRUE(noteType.columnIsDirty(NoteType::TitleColumn));
    EXPECT_TRUE(noteType.columnIsDirty(NoteType::TextColorColumn));
    EXPECT_FALSE(noteType.columnIsDirty(NoteType::FillColorColumn));
    EXPECT_FALSE(noteType.columnIsDirty(NoteType::SortOrderColumn));
    EXPECT_EQ(noteType.fillColor(), QStringLiteral("255|255|255|255"));
}

TEST(MasterCopy, CopiedBoardSectionKeepsTheMasterKeysOnInsert)
{
    ProjectFixture project;
    MasterBeatBoardSection master;
    master.setMasterBeatBoardSectionUUID(QStringLiteral("column"));
    master.setMasterBeatSheetStyleUUID(QStringLiteral("style"));
    master.setMasterActUUID(QStringLiteral("act"));
    master.setStartOfMasterBeatSheetSectionUUID(QStringLiteral("section"));
    // Set to show that the flag is not taken over: the stored row must have 0.
    master.setDeletedFlag(1);
    BeatBoardSection section;
    section.copyFromMasterBeatBoardSection(master);
    ChangeContext none;
    // With false the record keeps its key, so the row can be found as "column" below.
    ASSERT_TRUE(section.insertIntoDatabase(*project.story, false, none));

    const auto row =
        records<BeatBoardSection>(*project.story).getForUUID(QStringLiteral("column"));
    EXPECT_EQ(row->beatSheetStyleUUID(), QStringLiteral("style"));
    EXPECT_EQ(row->actUUID(), QStringLiteral("act"));
    EXPECT_EQ(row->startOfBeatSheetSectionUUID(), QStringLiteral("section"));
    EXPECT_EQ(row->deletedFlag(), 0);
    EXPECT_EQ(row->adjustedStartingPageNumber(), 0);
}

TEST(MasterCopy, SectionCopyKeepsTheSourceKeySoOnlyANewKeyMakesARow)
{
    ProjectFixture project;
    BeatSheetSection source;
    source.setUUID(QStringLiteral("beat"));
    source.setTitle(QStringLiteral("Catalyst"));
    source.setEndingPageNumber(12);
    // Differs from 12 so that the two page numbers cannot be confused: the copy has 12 for the
    // first and 0, not 40, for the second.
    source.setAdjustedEndingPageNumber(40);
    ChangeContext none;
    ASSERT_TRUE(source.insertIntoDatabase(*project.story, false, none));

    BeatSheetSection copy;
    copy.copyFromBeatSheetSection(source);
    EXPECT_EQ(copy.uuid(), QStringLiteral("beat"));
    EXPECT_EQ(copy.endingPageNumber(), 12);
    EXPECT_EQ(copy.adjustedEndingPageNumber(), 0);
    {
        // Lives only in this block, so it captures just the insert that must fail. The source row
        // already has the key "beat", and the copy still carries it.
        LogCapture log;
        EXPECT_FALSE(copy.insertIntoDatabase(*project.story, false, none));
        EXPECT_TRUE(log.contains(QStringLiteral("Error: UNIQUE constraint failed")));
    }
    // With true the copy gets a new key and the insert succeeds. The refused attempt left no row,
    // which makes 2.
    EXPECT_TRUE(copy.insertIntoDatabase(*project.story, true, none));
    EXPECT_EQ(project.count(QStringLiteral("SELECT COUNT(*) FROM tblBeatSheetSection")), 2);
}

TEST(MasterCopy, ReportSettingValueIsStoredWhole)
{
    ProjectFixture project;
    MasterReportSetting master;
    master.setMasterReportSettingUUID(QStringLiteral("option"));
    master.setSettingKey(QStringLiteral("QMKReportOption"));
    master.setSettingValue(QString(60, QLatin1Char('x'))); // wider than the column's 36
    ReportSetting setting;
    setting.copyFromMasterReportSetting(master);
    ChangeContext none;
    ASSERT_TRUE(setting.insertIntoDatabase(*project.story, false, none));
    // Reads the column by SQL to see the stored text itself. SQLite does not enforce declared
    // widths, so all 60 characters must arrive unless the record cuts them.
    EXPECT_EQ(SqliteQueryFunctions::stringScalarFromQuery(
                  QStringLiteral(
                      "SELECT SettingValue FROM tblReportSetting WHERE ReportSettingUUID = ?"),
                  {QStringLiteral("option")}, project.database),
              QString(60, QLatin1Char('x')));
}
