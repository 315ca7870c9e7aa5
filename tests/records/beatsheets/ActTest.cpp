/*
 * Checks how acts are found by title, when an act counts as in use, and which fields a working
 * copy takes over. The lookup tests write rows into a new project through the two helpers and then
 * query them through Act's static methods. The copying test compares records field by field:
 * master act to act, then act to act.
 */
#include "ProjectFixture.h"
#include "RecordChecks.h"

#include "master/MasterAct.h"
#include "records/beatsheets/Act.h"
#include "records/beatsheets/BeatBoardSection.h"

#include <gtest/gtest.h>

namespace {

// The insert gets false along with a UUID set here, and tests name the act by that UUID later. A
// failed ASSERT_TRUE leaves only this helper; the calling test goes on.
void addAct(Story &story, const QString &uuid, const QString &title, qint64 deleted = 0)
{
    Act act;
    act.setUUID(uuid);
    act.setTitle(title);
    act.setDeletedFlag(deleted);
    ChangeContext none;
    ASSERT_TRUE(act.insertIntoDatabase(story, false, none));
}

void addBoardSection(Story &story, const QString &uuid, const QString &actUUID, qint64 deleted)
{
    BeatBoardSection section;
    section.setUUID(uuid);
    section.setActUUID(actUUID);
    section.setDeletedFlag(deleted);
    ChangeContext none;
    ASSERT_TRUE(section.insertIntoDatabase(story, false, none));
}

} // namespace

TEST(Act, ExistsForALiveActOfExactlyThatTitle)
{
    ProjectFixture project;
    Story &story = *project.story;
    addAct(story, QStringLiteral("one"), QStringLiteral("Act One"));
    addAct(story, QStringLiteral("two"), QStringLiteral("Act Two"), 1);
    EXPECT_TRUE(Act::actExists(story, QStringLiteral("Act One")));
    // Differs from the stored title in case alone, so the match has to be case-sensitive.
    EXPECT_FALSE(Act::actExists(story, QStringLiteral("act one")));
    EXPECT_FALSE(Act::actExists(story, QStringLiteral("Act Two"))); // free again once deleted
}

TEST(Act, InUseOnlyThroughLiveBoardSections)
{
    ProjectFixture project;
    Story &story = *project.story;
    addAct(story, QStringLiteral("one"), QStringLiteral("Act One"));
    // Points at the same act as the live section added below, so the answer depends on DeletedFlag
    // alone.
    addBoardSection(story, QStringLiteral("gone"), QStringLiteral("one"), 1);
    EXPECT_FALSE(Act::actIsInUse(story, QStringLiteral("one")));
    addBoardSection(story, QStringLiteral("live"), QStringLiteral("one"), 0);
    EXPECT_TRUE(Act::actIsInUse(story, QStringLiteral("one")));
}

TEST(Act, WorkingCopyTakesKeyTitleAndSortOrderOnly)
{
    ProjectFixture project;
    MasterAct master;
    fillWithDistinctValues(master, project.database);
    Act source;
    source.copyFromMasterAct(master);
    expectCopiedFrom(source, master, {QStringLiteral("DeletedFlag"), QStringLiteral("StoryUUID")});
    EXPECT_EQ(source.lockedFlag(), master.lockedFlag());
    // Story and starting page get non-default values, so the empty string and 0 expected of the
    // copy show that they were not taken over.
    source.setStoryUUID(QStringLiteral("story"));
    source.setStartingPageNumber(12);

    Act copy;
    copy.copyFromAct(source);
    EXPECT_EQ(copy.actUUID(), source.actUUID());
    EXPECT_EQ(copy.title(), source.title());
    EXPECT_EQ(copy.sortOrder(), source.sortOrder());
    EXPECT_EQ(copy.storyUUID(), QString());
    EXPECT_EQ(copy.lockedFlag(), 0);
    EXPECT_EQ(copy.startingPageNumber(), 0);
}
