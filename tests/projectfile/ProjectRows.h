#pragma once

#include <QString>

class Story;
struct ProjectFixture;

// Rows of a test project, inserted with no texts.

// A story group of the project with the given StoryCount; returns its key.
QString addStoryGroup(Story &project, qint64 storyCount);
// A member story of the group with StoryNumber and SortOrder number; returns its key.
QString addMemberStory(ProjectFixture &project, const QString &group, qint64 number,
                       const QString &title = QString(), qint64 deletedFlag = 0);
