/*
 * Adds and deletes story groups and their member stories, numbering and titling new stories by the
 * project's file type. The commands that take a session open one undo step and pass its context
 * down to the writes. Both addStory and raiseStoryCount rely on addStoryToGroup, which finds the
 * group's place, asks newStoryFor for the names, inserts the story and then builds the rows that
 * depend on it. It reports failure as an empty key, which the step's lambda turns into false. The
 * deletions settle whether they are allowed before a step is opened.
 */
#include "StoryGroupCommands.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "core/TextHelpers.h"
#include "viewmodels/beats/FirstOther.h"
#include "master/MasterData.h"
#include "platform/StringTable.h"
#include "records/project/DefaultBeatSheet.h"
#include "records/project/Logline.h"
#include "records/project/ProjectSettings.h"
#include "records/project/Setting.h"
#include "records/project/StoryGroup.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"

#include <optional>

namespace StoryGroupCommands {

namespace {

enum StoryFileType : qint64 { TVSeries = 2, MovieOrNovelSeries = 3, NovelByChapter = 4 };

// Rows follow the order of StoryFileType without gaps, because keysFor indexes them by the type's
// distance from TVSeries: type 3 gives row 1. The strings inside a row are positional and must
// keep the field order of Keys.
const Keys kKeys[] = {
    {"TVSERIES", "ADDNEWSEASON", "ADDNEWEPISODE", "DELETECURRENTSEASON", "ADDNEWSEASON",
     "CONFIRMADDNEWSEASON", "ADDEPISODETITLE", "CONFIRMADDNEWEPISODE", "DELETETVSEASONTITLE",
     "DELETETVSEASON"},
    {"BOOKMOVIESERIES", "ADDBOOKMOVIEGROUP", "ADDBOOKMOVIESTORY", "DELETECURRENTGROUP",
     "ADDNEWMOVIEBOOKSECTION", "CONFIRMADDNEWSTORYGROUP", "ADDSTORYTITLE", "CONFIRMADDNEWSTORY",
     "DELETESERIESBOOKSECTIONTITLE", "DELETESERIESBOOKSECTION"},
    {"BOOKBYCHAPTER", "ADDBOOKSECTION", "ADDBOOKCHAPTER", "DELETECURRENTBOOKSECTION",
     "ADDNEWBOOKSECTION", "CONFIRMADDNEWBOOKSECTION", "ADDCHAPTERTITLE", "CONFIRMADDNEWCHAPTER",
     "DELETESERIESBOOKSECTIONTITLE", "DELETESERIESBOOKSECTION"},
};

QString chapterTitle(qint64 number)
{
    return QStringLiteral("%1 %2").arg(localizedString(QStringLiteral("CHAPTER"))).arg(number);
}

bool liveGroups(Story &project, RecordList<StoryGroup> &groups)
{
    return StoryGroup::retainStoryGroupsForStoryUUIDIntoItems(project, project.storyUUID(), groups);
}

// The StoryNumbers of the group's live stories by sort order; none when they
// cannot be read.
std::optional<QList<qint64>> storyNumbers(Story &project, const QString &storyGroupUUID)
{
    RecordList<Story> stories;
    // A failed read must not look like an empty group, since an empty group restarts or continues
    // the numbering.
    if (!StoryGroup::retainStoriesForStoryGroupUUIDIntoItems(project, storyGroupUUID, stories))
        return std::nullopt;
    QList<qint64> numbers;
    for (const std::shared_ptr<Story> &story : stories)
        numbers << story->storyNumber();
    return numbers;
}

// Numbers the chapters of the books after the new one's on from sortOrder,
// retitling those that carry the chapter text and a number.
bool renumberLaterChapters(Story &project, const RecordList<StoryGroup> &groups, int groupIndex,
                           qint64 sortOrder, ChangeContext &context)
{
    const QString chapter = localizedString(QStringLiteral("CHAPTER"));
    // Starts behind the group that got the new chapter; that chapter was appended at the group's
    // end, so its own earlier chapters keep their numbers. With books holding 1 to 3 and 4 to 5, a
    // chapter added to the first becomes 4 and the second book's become 5 and 6.
    for (std::size_t i = std::size_t(groupIndex) + 1; i < groups.size(); ++i) {
        RecordList<Story> stories;
        if (!StoryGroup::retainStoriesForStoryGroupUUIDIntoItems(project, groups[i]->uuid(),
                                                                 stories))
            return false;
        for (const std::shared_ptr<Story> &story : stories) {
            ++sortOrder;
            story->setStoryNumber(sortOrder);
            story->setSortOrder(sortOrder);
            // A title that does not begin with the localized chapter word stays as it is; just the
            // number and sort order move.
            if (story->title().startsWith(chapter))
                story->setTitle(chapterTitle(sortOrder));
            if (!story->save(context))
                return false;
        }
    }
    return true;
}

bool rememberGroup(Story &project, const QString &storyGroupUUID, ChangeContext &context)
{
    // The setting is stored under the project's own story UUID, not under that of a member story.
    return StorySettings::QMKLastSelectedStoryGroupUUID.write(project, project.storyUUID(),
                                                              storyGroupUUID, context, false);
}

} // namespace

const Keys *keysFor(qint64 storyFileType)
{
    // The null result doubles as the test for a story-group project in the functions that add.
    if (storyFileType < TVSeries || storyFileType > NovelByChapter)
        return nullptr;
    return &kKeys[storyFileType - TVSeries];
}

NewStory newStoryFor(qint64 storyFileType, int groupIndex, const QList<qint64> &numbers,
                     qint64 earlierLastNumber)
{
    const auto text = [](const char *key) { return localizedString(QLatin1String(key)); };
    const qint64 n = numbers.size();
    switch (storyFileType) {
    case TVSeries:
        // The hundreds follow the group's place: the first story of group 0 is number 101, that of
        // group 1 is 201, both with sort order 1.
        if (n == 0)
            return {100 * qint64(groupIndex) + 101, 1, text("THEBEGINNING")};
        // The number continues from the last story while the sort order comes from the count, so
        // stories 101 and 103 are followed by number 104 at sort order 3.
        return {numbers.last() + 1, n + 1, text("THESTORYCONTINUES")};
    case MovieOrNovelSeries:
        return {n + 1, n + 1, text(n == 0 ? "THESAGABEGINS" : "THESAGACONTINUES")};
    case NovelByChapter: {
        // Chapters run through every book: an empty book goes on from the one before.
        const qint64 number = (n == 0 ? earlierLastNumber : numbers.last()) + 1;
        // A book ending in chapter 5 gets 6; an empty book after one that ended in 7 gets 8.
        return {number, number, chapterTitle(number)};
    }
    default:
        return {};
    }
}

QString addStoryToGroup(Story &project, const QString &storyGroupUUID, MasterData &masterData,
                        ChangeContext &context)
{
    const qint64 kind = project.storyFileType();
    if (!keysFor(kind))
        return QString();
    RecordList<StoryGroup> groups;
    if (!liveGroups(project, groups))
        return QString();
    int groupIndex = -1;
    qint64 earlierLast = 0;
    for (int i = 0; i < int(groups.size()); ++i) {
        if (groups[std::size_t(i)]->uuid() == storyGroupUUID) {
            groupIndex = i;
            break;
        }
        const std::optional<QList<qint64>> earlier = storyNumbers(project, groups[std::size_t(i)]->uuid());
        if (!earlier)
            return QString();
        // An empty group leaves the value alone, so it still holds the last number of the nearest
        // earlier group that has stories.
        if (!earlier->isEmpty())
            earlierLast = earlier->last();
    }
    if (groupIndex < 0)
        return QString();               // no live group of the project
    const std::optional<QList<qint64>> numbers = storyNumbers(project, storyGroupUUID);
    if (!numbers)
        return QString();
    const NewStory names = newStoryFor(kind, groupIndex, *numbers, earlierLast);

    Story story;
    story.setStoryGroupUUID(storyGroupUUID);
    // Members are single stories (file type 1), whatever the type of the project that holds them.
    story.setStoryFileType(1);
    story.setProjectType(project.projectType());
    story.setStoryNumber(names.number);
    story.setSortOrder(names.sortOrder);
    story.setTitle(names.title);
    if (!story.insertIntoDatabase(*project.connection(), true, context))
        return QString();
    const QString storyUUID = story.storyUUID();
    StoryGroup &group = *groups[std::size_t(groupIndex)];
    // Raised in memory first and saved as the last link of the chain below, after the dependent
    // rows are in.
    group.setStoryCount(group.storyCount() + 1);
    // The chain stops at the first failure. Renumbering applies to novels by chapter alone,
    // because there the numbers run on across groups.
    const bool built =
        (kind != NovelByChapter
         || renumberLaterChapters(project, groups, groupIndex, names.sortOrder, context))
        && Logline::insertFirstLoglineForStoryUUID(project, storyUUID, context)
        && Setting::storyDatabaseVerifySettingsForStory(project, story, false, context)
        && DefaultBeatSheet::addToStory(project, story, masterData, context)
        && group.save(context);
    // Runs on success and failure alike, before the local story goes out of scope.
    story.finalizeAllStoryStatements();
    if (built)
        return storyUUID;
    // Without the reload the group object would keep the raised count although the story was not
    // completed.
    group.loadForUUID(project, group.uuid());   // the caller rolls the count back
    return QString();
}

QString addStoryGroup(ProjectSession &session, MasterData &masterData)
{
    Story &project = session.project();
    if (!keysFor(project.storyFileType()))
        return QString();
    bool read = true;
    const float zoomPercentage =
        masterData.masterSettingValueForKey(QStringLiteral("QMKDefaultZoomPercentage"), &read)
            .toFloat();
    // A failed read of the zoom setting ends the command before an undo step is opened.
    if (!read)
        return QString();
    QString added;
    // The add remembers the new group as the selected one in the same step.
    editAsOneStep(session, QStringLiteral("ADDSTORYGROUP"), [&](UndoableEdit &edit) {
        added = StoryGroup::addStoryGroupForStoryMasterDataDefaultZoomPercentage(
            project, masterData, zoomPercentage, edit.context());
        return !added.isEmpty();
    });
    return added;
}

QString addStory(ProjectSession &session, const QString &storyGroupUUID, MasterData &masterData)
{
    Story &project = session.project();
    const Keys *keys = keysFor(project.storyFileType());
    if (!keys)
        return QString();
    QString added;
    // The step is named by the kind's own entry, for example ADDBOOKCHAPTER for file type 4.
    editAsOneStep(session, QString::fromLatin1(keys->addStory), [&](UndoableEdit &edit) {
        added = addStoryToGroup(project, storyGroupUUID, masterData, edit.context());
        return !added.isEmpty();
    });
    return added;
}

EditOutcome raiseStoryCount(ProjectSession &session, const QString &storyGroupUUID,
                            qint64 oldCount, qint64 newCount, MasterData &masterData)
{
    if (newCount <= oldCount)
        return EditOutcome::Unchanged;
    Story &project = session.project();
    return editAsOneStep(session, QStringLiteral("CHANGECOUNT"), [&](UndoableEdit &edit) {
        // The two counts give just the number of passes: 2 to 5 adds three stories. Each pass
        // reads groups and numbers again, so a story continues from the one added before it. One
        // failure fails the whole step.
        for (qint64 i = oldCount; i < newCount; ++i) {
            if (addStoryToGroup(project, storyGroupUUID, masterData, edit.context()).isEmpty())
                return false;
        }
        return true;
    });
}

EditOutcome deleteStoryGroup(ProjectSession &session, const QString &storyGroupUUID)
{
    Story &project = session.project();
    RecordList<StoryGroup> groups;
    if (!liveGroups(project, groups))
        return EditOutcome::Failed;
    // The successor is picked while the group is still listed. Of groups A, B and C, deleting A
    // selects B, and deleting B or C selects A.
    const FirstOther other = firstOther(groups, storyGroupUUID);
    groups.release();
    // The series keeps one group at least.
    if (!other.found || other.next.isEmpty())
        return EditOutcome::Refused;
    const QString deleteGroup = TextHelpers::stringWithUUID();
    return editAsOneStep(session, QStringLiteral("DELETESTORYGROUPTITLE"), [&](UndoableEdit &edit) {
        // The remembered selection moves in the same step as the deletion, so the setting does not
        // go on naming the deleted group.
        return StoryGroup::deleteStoryGroupUUIDDeleteGroupUUID(project, storyGroupUUID, deleteGroup,
                                                               edit.context())
               && rememberGroup(project, other.next, edit.context());
    });
}

EditOutcome deleteStory(ProjectSession &session, const QString &storyUUID)
{
    Story &project = session.project();
    const std::shared_ptr<Story> story = StoryGroup::getStoryForUUID(project, storyUUID);
    // A story that belongs to no group is refused too, which keeps the command to member stories.
    if (!story || story->storyGroupUUID().isEmpty())
        return EditOutcome::Refused;
    const QString deleteGroup = TextHelpers::stringWithUUID();
    return editAsOneStep(session, QStringLiteral("DELETESTORY"), [&](UndoableEdit &edit) {
        return StoryGroup::deleteStoryGroupStoryCurrentStoryDeleteGroupUUID(
            project, storyUUID, project, deleteGroup, edit.context());
    });
}

} // namespace StoryGroupCommands
