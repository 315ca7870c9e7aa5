#include "ProjectFixture.h"

#include "core/RecordAccessor.h"
#include "records/picklists/NoteType.h"

#include <gtest/gtest.h>

namespace {

void addNoteTypes(ProjectFixture &project, int count, int deletedEvery = 0)
{
    for (int i = 0; i < count; ++i) {
        NoteType noteType;
        noteType.setNoteTypeUUID(QStringLiteral("note-type-%1").arg(i));
        noteType.setTitle(QStringLiteral("Type %1").arg(i));
        noteType.setSortOrder(i);
        if (deletedEvery && i % deletedEvery == 0)
            noteType.setDeletedFlag(1);
        ChangeContext none;
        ASSERT_TRUE(noteType.insertIntoDatabase(*project.story, false, none));
    }
}

const QString kAll = QStringLiteral("SELECT NoteTypeUUID FROM tblNoteType ORDER BY SortOrder");

} // namespace

TEST(RecordCache, HoldersShareOneCountedRecord)
{
    ProjectFixture project;
    addNoteTypes(project, 3);
    auto noteTypes = records<NoteType>(*project.story);

    RecordList<NoteType> first;
    noteTypes.retainFromQuery(first, kAll);
    noteTypes.retainFromQuery(first, kAll);     // the same list is counted once
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0]->userCount(), 1);

    RecordList<NoteType> second;
    noteTypes.retainFromQuery(second, kAll);
    EXPECT_EQ(second[0].get(), first[0].get());
    EXPECT_EQ(first[0]->userCount(), 2);

    noteTypes.release(first, false);
    EXPECT_EQ(project.story->cache(NoteType::staticTableInfo()).size(), 3u);
    noteTypes.release(second, false);
    EXPECT_TRUE(project.story->cache(NoteType::staticTableInfo()).empty());
    EXPECT_EQ(first[0]->userCount(), 1);        // the last release leaves the count as it was
}

TEST(RecordCache, ForcedReleaseLoadsASecondObjectLater)
{
    ProjectFixture project;
    addNoteTypes(project, 1);
    auto noteTypes = records<NoteType>(*project.story);
    RecordList<NoteType> a, b;
    noteTypes.retainFromQuery(a, kAll);
    noteTypes.retainFromQuery(b, kAll);
    noteTypes.release(a.front(), true);
    EXPECT_EQ(noteTypes.forUUID(QStringLiteral("note-type-0")), nullptr);
    auto again = noteTypes.retainForUUID(QStringLiteral("note-type-0"));
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again.get(), b.front().get());
    noteTypes.release(b.front(), false);        // not the cached object: changes nothing there
    EXPECT_EQ(noteTypes.forUUID(QStringLiteral("note-type-0")), again);
}

TEST(RecordCache, DeletedRowsAreNeverHandedOut)
{
    ProjectFixture project;
    addNoteTypes(project, 4, 2);                // 0 and 2 deleted
    auto noteTypes = records<NoteType>(*project.story);
    RecordList<NoteType> all;
    noteTypes.retainAll(all);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(noteTypes.retainForUUID(QStringLiteral("note-type-0")), nullptr);
    EXPECT_EQ(project.story->cache(NoteType::staticTableInfo()).size(), 2u);

    auto looked = noteTypes.getForUUID(QStringLiteral("note-type-0"));
    ASSERT_NE(looked, nullptr);
    EXPECT_EQ(looked->deletedFlag(), 1);
    EXPECT_EQ(looked->userCount(), 0);
    auto missing = noteTypes.getForUUID(QStringLiteral("no-such-row"));
    EXPECT_EQ(missing->noteTypeUUID(), QStringLiteral("no-such-row"));
    EXPECT_EQ(missing->fillColor(), QStringLiteral("255|255|255|255"));
    EXPECT_EQ(noteTypes.getForUUID(QString()), nullptr);
}

TEST(RecordCache, FailedQueryLogsAndStillFlushes)
{
    ProjectFixture project;
    addNoteTypes(project, 1);
    auto noteTypes = records<NoteType>(*project.story);
    auto loose = noteTypes.getForUUID(QStringLiteral("note-type-0"));
    noteTypes.addToCache(loose);
    loose->setUserCount(0);
    RecordList<NoteType> items;
    LogCapture log;
    noteTypes.retainFromQuery(items, QStringLiteral("SELECT NoteTypeUUID FROM nowhere"));
    EXPECT_TRUE(log.contains(QStringLiteral("Error retainNoteTypes:'no such table: nowhere'")));
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(project.story->cache(NoteType::staticTableInfo()).empty());
}

TEST(RecordCache, ReadersRenderStoredRowsForPublishing)
{
    ProjectFixture project;
    addNoteTypes(project, 1);
    auto noteTypes = records<NoteType>(*project.story);
    const QString uuid = QStringLiteral("note-type-0");

    QString text = QStringLiteral("unchanged");
    EXPECT_TRUE(noteTypes.columnValueFor(text, QStringLiteral("SortOrder"), uuid));
    EXPECT_EQ(text, QStringLiteral("0"));
    EXPECT_TRUE(noteTypes.columnValueFor(text, QStringLiteral("Title"), uuid));
    EXPECT_EQ(text, QStringLiteral("Type 0"));
    // A column name from outside is only used when the class lists it.
    EXPECT_FALSE(noteTypes.columnValueFor(text, QStringLiteral("Title FROM tblStory --"), uuid));
    EXPECT_FALSE(project.story->columnValueForTable(QStringLiteral("tblNope"), text,
                                                    QStringLiteral("Title"), uuid));
    EXPECT_EQ(text, QStringLiteral("Type 0"));

    QString insert;
    EXPECT_TRUE(noteTypes.dataSharingInsertFor(insert, QStringLiteral("D"), uuid));
    EXPECT_EQ(insert, QStringLiteral("1<vD>0<cD>2<vD><cD>3<vD>Type 0<cD>4<vD>255|255|255|255<cD>"
                                     "5<vD>0|0|0|255<cD>6<vD>0"));
}
