#pragma once

#include "viewmodels/common/EditStep.h"

#include <QList>
#include <QString>

struct ChangeContext;
class MasterData;
class ProjectSession;
class Story;

// The story-group commands of a series window (a TV series, a movie or novel
// series, a novel by chapter): add a group, add member stories to a group,
// delete a group. Each is one undo step on the project's stack that takes
// every row it wrote, and the group it leaves selected is remembered in the
// project's ProjectSettings::QMKLastSelectedStoryGroupUUID setting in that step. No widgets.
namespace StoryGroupCommands {

// The number, sort order and title of a new member story.
struct NewStory {
    qint64 number = 0;
    qint64 sortOrder = 0;
    QString title;
    bool operator==(const NewStory &) const = default;
};

// What a new story of a group is numbered and titled by the project's file
// type (2 TV series, 3 series, 4 novel by chapter): groupIndex is the group's
// place among the live groups by sort order (from 0), numbers the StoryNumbers
// of its live stories by sort order, and earlierLastNumber the StoryNumber of
// the last chapter of the groups before it (0 for none), which a chapter of
// an empty book continues from. Empty for another file type.
NewStory newStoryFor(qint64 storyFileType, int groupIndex, const QList<qint64> &numbers,
                     qint64 earlierLastNumber);

// Adds one member story to the live group: the story numbered by newStoryFor,
// for chapters the later books' chapters renumbered after it, its current
// logline, its settings, for the series its beat sheet of the project type's
// default style (with its beats and board), and one more in the group's
// StoryCount. Every row goes into the context's texts. The new story's key,
// or "" at the first write that failed (the caller rolls back).
QString addStoryToGroup(Story &project, const QString &storyGroupUUID, MasterData &masterData,
                        ChangeContext &context);

// A new group with its first story (at the master default zoom), which
// becomes the selected group.
QString addStoryGroup(ProjectSession &session, MasterData &masterData);
// One story more in the group, titled by the add-story entry of the kind.
QString addStory(ProjectSession &session, const QString &storyGroupUUID, MasterData &masterData);
// newCount - oldCount stories more in the group as one step ("CHANGECOUNT");
// Unchanged when newCount is not greater.
EditOutcome raiseStoryCount(ProjectSession &session, const QString &storyGroupUUID,
                            qint64 oldCount, qint64 newCount, MasterData &masterData);
// Deletes the group with its stories ("DELETESTORYGROUPTITLE"); the first other
// group becomes the selected one. Refused for a group that is not live and
// for the project's last group.
EditOutcome deleteStoryGroup(ProjectSession &session, const QString &storyGroupUUID);

// Deletes a live member story with what is filed under it ("DELETESTORY"):
// one less in its group's count, the others renumbered. Refused for a key
// that names no live member story.
EditOutcome deleteStory(ProjectSession &session, const QString &storyUUID);

// The string-table keys of a file type's group commands; empty for another type.
struct Keys {
    const char *menu;
    const char *addGroup;
    const char *addStory;
    const char *deleteGroup;
    const char *addGroupTitle, *addGroupMessage;
    const char *addStoryTitle, *addStoryMessage;
    const char *deleteGroupTitle, *deleteGroupMessage;
};
const Keys *keysFor(qint64 storyFileType);

} // namespace StoryGroupCommands
