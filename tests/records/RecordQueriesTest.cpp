#include "ProjectFixture.h"

#include "records/beatsheets/Act.h"
#include "records/picklists/NoteType.h"

#include <gtest/gtest.h>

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
