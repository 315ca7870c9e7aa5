/*
 * Checks the titles and numbers given to a story group and its first story for three kinds of
 * project. For each kind a new project gets its file and project type, then two groups are added
 * in turn, and each is read back by SQL as one joined text. NewGroup::row() builds the same text
 * from the expected values, with titles taken from the string table.
 */
#include "core/ProjectFixture.h"

#include "core/SqliteQueryFunctions.h"
#include "master/MasterData.h"
#include "platform/StringTable.h"
#include "records/project/StoryGroup.h"

#include <gtest/gtest.h>

namespace {

// A string-table text, followed by a blank and the numeral when one is given.
struct Title {
    const char *key;
    // 0 stands for no numeral, so text() returns the bare string-table text.
    int numeral = 0;

    QString text() const
    {
        const QString base = localizedString(QLatin1String(key));
        return numeral ? QStringLiteral("%1 %2").arg(base).arg(numeral) : base;
    }
};

// What one added group holds: its title and SortOrder, its first member
// story's title, StoryNumber and SortOrder.
struct NewGroup {
    Title groupTitle;
    qint64 groupSortOrder;
    Title storyTitle;
    qint64 storyNumber;
    qint64 storySortOrder;

    QString row() const
    {
        // The fixed 1 is the StoryCount expected of a group just added. The fields must stay in
        // the order of the SELECT in the test: for the first TV season that is group title, 1, 1,
        // story title, 101, 1.
        return QStringLiteral("%1|%2|1|%3|%4|%5")
            .arg(groupTitle.text())
            .arg(groupSortOrder)
            .arg(storyTitle.text())
            .arg(storyNumber)
            .arg(storySortOrder);
    }
};

struct NewGroupCase {
    const char *name;
    qint64 storyFileType;
    qint64 projectType;
    NewGroup first;
    // Holds only for the second group added to the same project, after first.
    NewGroup later;
};

// A season's episodes are numbered by season, each season's first sorting
// first in it; chapters count on over the phases.
const NewGroupCase kNewGroupCases[] = {
    {"TV series", 2, 2, {{"SEASON1"}, 1, {"THEBEGINNING"}, 101, 1},
     {{"SEASON", 2}, 2, {"ANEWSEASONSTARTS"}, 201, 1}},
    {"movie or novel series", 3, 1, {{"THEEPICSAGA"}, 1, {"THESAGABEGINS"}, 1, 1},
     {{"THEEPICSAGACONTINUES"}, 2, {"THESAGACONTINUES"}, 1, 1}},
    {"novel by chapter", 4, 3, {{"THESTORYBEGINS"}, 1, {"CHAPTER", 1}, 1, 1},
     {{"ENTERANEWPHASE"}, 2, {"CHAPTER", 2}, 2, 2}},
};

} // namespace

TEST(NewStoryGroups, FirstAndLaterGroupsOfEachKindAreTitledAndNumberedByKind)
{
    for (const NewGroupCase &c : kNewGroupCases) {
        SCOPED_TRACE(c.name);
        ProjectFixture project;
        QString message;
        const std::unique_ptr<MasterData> master =
            MasterData::open(project.folder.path(QStringLiteral("master.qmkma")), &message);
        ASSERT_TRUE(master) << qPrintable(message);
        Story &main = *project.story;
        main.setStoryFileType(c.storyFileType);
        main.setProjectType(c.projectType);
        ASSERT_TRUE(main.quickSave());

        // The order matters, since the later group counts on from the first: in the novel, chapter
        // 1 in one group is followed by chapter 2 in the next.
        for (const NewGroup *expected : {&c.first, &c.later}) {
            ChangeContext none;
            const QString group = StoryGroup::addStoryGroupForStoryMasterDataDefaultZoomPercentage(
                main, *master, 1.0f, none);
            ASSERT_FALSE(group.isEmpty());
            // The join gives a row only if the new group has a story of its own, so a group
            // without one fails here too.
            EXPECT_EQ(SqliteQueryFunctions::stringScalarFromQuery(
                          QStringLiteral("SELECT g.Title || '|' || g.SortOrder || '|' || "
                                         "g.StoryCount || '|' || s.Title || '|' || "
                                         "s.StoryNumber || '|' || s.SortOrder "
                                         "FROM tblStoryGroup g JOIN tblStory s "
                                         "ON s.StoryGroupUUID = g.StoryGroupUUID "
                                         "WHERE g.StoryGroupUUID = ?"),
                          {group}, project.database)
                          .toStdString(),
                      expected->row().toStdString());
        }
    }
}
