/*
 * Deletes one of two story groups and checks that three accounts of the deletion agree: the
 * data-sharing text, the change log and the undo text. The project is filled first and published
 * before the deletion, since only a published project logs changes. The sharing text is parsed
 * into Deleted values, and the log rows are converted to the same form, so the two can be compared
 * as whole lists. The second group serves as the control that must stay untouched.
 */
#include "ProjectRows.h"

#include "core/ProjectFixture.h"

#include "core/StoryDatabaseTables.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/project/Setting.h"
#include "records/project/StoryGroup.h"
#include "records/scenes/SceneCard.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// The table is held as its number in text form, as the sharing text has it. The defaulted
// comparison covers the group as well, so a row filed under the wrong delete group counts as
// different.
struct Deleted {
    QString table;
    QString key;
    QString group;
    bool operator==(const Deleted &) const = default;
};

// Found by GoogleTest through the argument's namespace, so it has to stay beside Deleted.
void PrintTo(const Deleted &d, std::ostream *os)
{
    *os << qPrintable(d.table) << ':' << qPrintable(d.key) << " in " << qPrintable(d.group);
}

// The "D" records of a data-sharing text written with the divider "~":
// table number, key and delete group of each.
std::vector<Deleted> sharedDeletions(const QString &text)
{
    std::vector<Deleted> deleted;
    for (const QString &record : text.split(QStringLiteral("<r~>"), Qt::SkipEmptyParts)) {
        const QStringList elements = record.split(QStringLiteral("<e~>"));
        // A deletion has exactly five elements, of which the second is not used.
        // "D<e~>x<e~>58<e~>k<e~>dg" gives table 58, key k and group dg; records of other kinds are
        // passed over.
        if (elements.size() == 5 && elements[0] == QLatin1String("D"))
            deleted.push_back({elements[2], elements[3], elements[4]});
    }
    return deleted;
}

} // namespace

// Deleting a season sends and logs the season, each of its episodes and what
// is filed under them, its beat sheets too, under the one delete group, so
// that one restore of the group brings it all back.
TEST(StoryGroupDeletion, EpisodesGoUnderTheGroupsDeleteGroup)
{
    ProjectFixture project;
    Story &main = *project.story;
    main.setStoryFileType(2);
    ASSERT_TRUE(main.quickSave());
    const QString season = addStoryGroup(main, 2);
    const QString kept = addStoryGroup(main, 1);
    const QString first = addMemberStory(project, season, 101);
    const QString second = addMemberStory(project, season, 102);
    const QString other = addMemberStory(project, kept, 201);
    ChangeContext none;
    // The card goes under the second episode and the beat sheet under the first, so the deletion
    // has to reach into both.
    SceneCard card;
    card.setStoryUUID(second);
    ASSERT_TRUE(card.insertIntoDatabase(main, true, none));
    BeatSheet sheet;
    sheet.setStoryUUID(first);
    ASSERT_TRUE(sheet.insertIntoDatabase(main, true, none));
    auto firstStory = Story::createWithPrimaryKey(first, main);
    // Gives the first episode its settings. How many there are is not fixed here, so the check
    // further down takes the number from the table.
    ASSERT_TRUE(Setting::storyDatabaseVerifySettingsForStory(main, *firstStory, false));
    project.publish();

    QString undo, sharing;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    context.collaborating = true;
    context.collaboratingData = &sharing;
    // Has to match the divider that sharedDeletions splits on; with another one no deletion would
    // be found.
    context.collaboratingDividerCode = QStringLiteral("~");
    ASSERT_TRUE(StoryGroup::deleteStoryGroupUUIDDeleteGroupUUID(main, season, QStringLiteral("dg"),
                                                                context));

    const std::vector<Deleted> sent = sharedDeletions(sharing);
    // Gives the delete group under which a row was sent. The marker for a missing row can never
    // equal "dg", so one comparison checks both that the row was sent and under which group.
    const auto sentUnder = [&](const QString &table, const QString &key) {
        for (const Deleted &d : sent) {
            if (d.table == table && d.key == key)
                return d.group;
        }
        return QStringLiteral("(not sent)");
    };
    EXPECT_EQ(sentUnder(QStringLiteral("54"), season), QStringLiteral("dg"));
    EXPECT_EQ(sentUnder(QStringLiteral("58"), first), QStringLiteral("dg"));
    EXPECT_EQ(sentUnder(QStringLiteral("58"), second), QStringLiteral("dg"));
    EXPECT_EQ(sentUnder(QStringLiteral("51"), card.uuid()), QStringLiteral("dg"));
    // The episode of the kept group must not appear at all.
    EXPECT_EQ(sentUnder(QStringLiteral("58"), other), QStringLiteral("(not sent)"));
    EXPECT_EQ(sentUnder(QStringLiteral("23"), sheet.uuid()), QStringLiteral("dg"));
    qint64 settingsSent = 0;
    for (const Deleted &d : sent) {
        if (d.table == QLatin1String("18")) {
            EXPECT_EQ(d.group, QStringLiteral("dg"));
            ++settingsSent;
        }
    }
    // Deleted rows stay in the table and the query does not filter on DeletedFlag, so counting
    // after the deletion still finds each setting of both episodes.
    EXPECT_EQ(settingsSent,
              project.count(QStringLiteral("SELECT count(*) FROM tblSetting WHERE StoryUUID IN "
                                           "('%1', '%2')").arg(first, second)));

    // The change log holds the same deletions under the same groups, one row each.
    Statement logged(project.database,
                     QStringLiteral("SELECT TableName, RecordUUID, DeleteGroupUUID FROM "
                                    "tblDataChangeLog WHERE ChangeType = 'D' ORDER BY 1, 2"));
    std::vector<Deleted> log;
    while (logged.stepRow()) {
        // The log names its tables while the sharing text numbers them, so the name is turned into
        // the number before comparing.
        const qint64 number = StoryDatabaseTables::tableNumberForTable(logged.columnText(0));
        log.push_back({QString::number(number), logged.columnText(1), logged.columnText(2)});
    }
    std::vector<Deleted> sentSorted = sent;
    // Both lists are sorted again because the query ordered by table name, and the numbers,
    // compared as text, follow another order. The group is left out of the sort but not out of the
    // equality check, which also fails on an extra or repeated row.
    const auto byKey = [](const Deleted &a, const Deleted &b) {
        return std::tie(a.table, a.key) < std::tie(b.table, b.key);
    };
    std::sort(sentSorted.begin(), sentSorted.end(), byKey);
    std::sort(log.begin(), log.end(), byKey);
    EXPECT_EQ(log, sentSorted);
    // Undo restores each deleted row: one "R" record per deletion.
    EXPECT_EQ(undo.count(QStringLiteral("R<e|>")), qsizetype(sent.size()));
}
