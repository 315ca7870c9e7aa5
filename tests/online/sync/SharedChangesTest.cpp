// The table of what a copy's log can hold, and the save of a shared project that keeps to it.
#include "SyncTestSupport.h"
#include "../../core/ProjectFixture.h"

#include "core/ChangeTexts.h"
#include "core/SharedChanges.h"
#include "core/StoryDatabaseTables.h"
#include "core/TableInfo.h"

#include <gtest/gtest.h>

using SyncTest::scalar;

// A column the table names that its table lacks would leave that rule out in silence; a new
// record whose defaults lie outside a range would be refused by every partner.
TEST(SharedChanges, EveryTableHasARuleOfItsOwnColumnsThatANewRecordKeepsTo)
{
    for (const QString &name : StoryDatabaseTables::tablesList()) {
        SCOPED_TRACE(qPrintable(name));
        const SharedChanges::TableRule *rule = SharedChanges::ruleFor(name);
        ASSERT_NE(rule, nullptr);
        const TableInfo &table = *StoryDatabaseTables::tableSet().tableForName(name);
        QStringList named = rule->createdOnly + rule->perCopy + rule->colours;
        for (const SharedChanges::Range &range : rule->ranges)
            named << range.column;
        for (const QString &column : named)
            EXPECT_NE(table.columnNumberForColumnName(column), kNotFoundIndex) << qPrintable(column);
        for (int number : table.valueColumns()) {
            const QString text =
                ChangeTexts::valueText(table.dataTypeForColumnNumber(number), table.defaults()[number]);
            EXPECT_EQ(SharedChanges::valueRefusal(table, number, text), QString());
        }
    }
}

TEST(SharedChanges, RangesAndColoursHoldTheirBoundsAndNothingBeyond)
{
    const TableInfo &board = *StoryDatabaseTables::tableSet().tableForName("tblBoard");
    const TableInfo &type = *StoryDatabaseTables::tableSet().tableForName("tblNoteType");
    const auto number = [](const TableInfo &table, const char *column) {
        return table.columnNumberForColumnName(QLatin1String(column));
    };
    const struct {
        const TableInfo &table;
        const char *column;
        const char *value;
        bool inside;
    } cases[] = {
        // The resize panel's largest side, and the zoom selector's 10 to 400 per cent.
        {board, "BoardWidth", "100000", true},   {board, "BoardWidth", "100001", false},
        {board, "BoardHeight", "0", true},       {board, "BoardHeight", "-50", false},
        {board, "BoardWidth", "2000000000", false},
        {board, "ZoomPercentage", "0.100000", true}, {board, "ZoomPercentage", "4.000000", true},
        {board, "ZoomPercentage", "0.050000", false}, {board, "ZoomPercentage", "4.010000", false},
        {board, "ZoomPercentage", "nan", false}, {board, "BoardWidth", "wide", false},
        {board, "Title", "99999999999", true},
        {type, "FillColor", "", true},           {type, "FillColor", "255|0|0|255", true},
        {type, "FillColor", "256|0|0|255", false}, {type, "TextColor", "-1|0|0", false},
        {type, "TextColor", "red", false},       {type, "SortOrder", "-1", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value);
        EXPECT_EQ(SharedChanges::valueRefusal(c.table, number(c.table, c.column),
                                              QLatin1String(c.value))
                      .isEmpty(),
                  c.inside);
    }
}

// A save of a shared project writes and logs what changed but the columns set when the record
// was made, which the record gives back as the file holds them; before the project is shared a
// save writes them (a conversion fills the story it made).
TEST(SharedChanges, ASaveOfASharedProjectKeepsWhatIsSetAtCreation)
{
    ProjectFixture project;
    Story &story = *project.story;
    story.setStoryFileType(1);
    ASSERT_TRUE(story.quickSave());
    EXPECT_EQ(scalar(project.database, "SELECT StoryFileType FROM tblStory"), "1");
    const qint64 projectType = story.projectType();
    project.publish();
    LogCapture log;
    story.setStoryFileType(99);
    story.setProjectType(-1);
    story.setTitle(QStringLiteral("Renamed"));
    ASSERT_TRUE(story.quickSave());
    EXPECT_EQ(scalar(project.database, "SELECT StoryFileType || ' ' || ProjectType || ' ' || Title "
                                       "FROM tblStory"),
              QStringLiteral("1 %1 Renamed").arg(projectType));
    EXPECT_EQ(story.storyFileType(), 1);
    EXPECT_EQ(story.projectType(), projectType);
    EXPECT_EQ(scalar(project.database,
                     "SELECT group_concat(ChangeType || ' ' || ColumnName) FROM tblDataChangeLog"),
              "U Title");
    EXPECT_TRUE(log.contains(QStringLiteral("StoryFileType of tblStory")));
    EXPECT_TRUE(log.contains(QStringLiteral("ProjectType of tblStory")));
}
