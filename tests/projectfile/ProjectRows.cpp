/*
 * Inserts story group and member story rows through their own record classes and hands back their
 * keys; a refused insert fails the running test but does not stop it, so a key is returned even
 * then.
 */
#include "ProjectRows.h"

#include "core/ProjectFixture.h"
#include "records/project/StoryGroup.h"

#include <gtest/gtest.h>

QString addStoryGroup(Story &project, qint64 storyCount)
{
    StoryGroup group;
    group.setStoryUUID(project.storyUUID());
    group.setStoryCount(storyCount);
    ChangeContext none;
    EXPECT_TRUE(group.insertIntoDatabase(project, true, none));
    return group.storyGroupUUID();
}

QString addMemberStory(ProjectFixture &project, const QString &group, qint64 number,
                       const QString &title, qint64 deletedFlag)
{
    Story member;
    // Stored as given, with no group row required: SettingTest passes plain "group".
    member.setStoryGroupUUID(group);
    member.setStoryNumber(number);
    member.setSortOrder(number);
    member.setTitle(title);
    member.setDeletedFlag(deletedFlag);
    ChangeContext none;
    EXPECT_TRUE(member.insertIntoDatabase(project.database, true, none));
    return member.storyUUID();
}
