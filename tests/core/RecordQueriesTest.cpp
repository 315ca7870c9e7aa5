#include "ProjectFixture.h"

#include "core/RecordQueries.h"
#include "records/beatsheets/Act.h"
#include "records/picklists/NoteType.h"

#include <gtest/gtest.h>

#include <type_traits>

// A query that cannot run is logged, and its answer keeps the user's data safe:
// an entry that cannot be checked counts as in use, so that it is not deleted.
TEST(RecordQueries, FailedQueriesAreLoggedAndAnswerSafely)
{
    ProjectFixture project;
    Story &story = *project.story;
    ASSERT_TRUE(project.database.exec(QStringLiteral("DROP TABLE tblNote; DROP TABLE tblNoteType; "
                                                     "DROP TABLE tblBeatBoardSection")));
    LogCapture log;
    EXPECT_TRUE(NoteType::noteTypeIsInUse(story, QStringLiteral("any")));
    EXPECT_TRUE(Act::actIsInUse(story, QStringLiteral("any")));
    EXPECT_FALSE(NoteType::noteTypeExists(story, QStringLiteral("Idea")));
    EXPECT_EQ(NoteType::maxNoteTypeSortOrder(story), 0);
    EXPECT_EQ(log.lines().size(), 4);
    EXPECT_TRUE(log.contains(QStringLiteral("Error: no such table: tblNote")));
}

// Custom queries name their columns through the generated names; a misspelt
// name does not compile and a column of another table is another type.
TEST(RecordQueries, TypedColumnNamesWriteTheQueryText)
{
    using C = NoteType::Col;
    EXPECT_EQ(RecordQueries::queryText<NoteType>("SELECT %1 FROM %t WHERE %2 = ? ORDER BY %3, %1",
                                                 C::Key, C::StoryUUID, C::SortOrder),
              QStringLiteral("SELECT NoteTypeUUID FROM tblNoteType WHERE StoryUUID = ? "
                             "ORDER BY SortOrder, NoteTypeUUID"));
    EXPECT_EQ(RecordQueries::liveKeysWhere<NoteType>({C::StoryUUID, C::Title}, C::SortOrder),
              QStringLiteral("SELECT NoteTypeUUID FROM tblNoteType WHERE StoryUUID = ? AND "
                             "Title = ? AND DeletedFlag = 0 ORDER BY SortOrder, NoteTypeUUID"));
    EXPECT_EQ(C::SortOrder.number, NoteType::SortOrderColumn);
    static_assert(!std::is_same_v<decltype(C::Title), decltype(Act::Col::Title)>);
}

// The owner keeps one statement per query text; a run of the same text inside
// a loop over it gets a statement of its own instead of disturbing the loop.
TEST(RecordQueries, AQueryTextRunsInsideItsOwnLoop)
{
    ProjectFixture project;
    Story &story = *project.story;
    for (int order : {1, 2, 3}) {
        NoteType noteType;
        noteType.setSortOrder(order);
        ChangeContext none;
        ASSERT_TRUE(noteType.insertIntoDatabase(story, true, none));
    }
    const QString sql = QStringLiteral("SELECT SortOrder FROM tblNoteType ORDER BY SortOrder");
    QStringList pairs;
    const bool read = RecordQueries::forEachRow(story, sql, {}, [&](const Statement &outer) {
        const qint64 inner = RecordQueries::integerValue(story, sql).value_or(-1);
        pairs << QStringLiteral("%1:%2").arg(outer.columnInteger(0)).arg(inner);
    });
    EXPECT_TRUE(read);
    EXPECT_EQ(pairs, (QStringList{"1:3", "2:3", "3:3"}));
    EXPECT_EQ(RecordQueries::integerValue(story, sql), 3);      // the kept statement, reset
}
