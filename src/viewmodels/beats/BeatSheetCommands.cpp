/*
 * Runs the add, copy and delete of beat sheets for one story, each through editAsOneStep() so that
 * the record writes and the remembered selection share one edit context. Checks that can refuse a
 * command come before the step is opened. Styles and source sheets are looked up through
 * liveRecord(), which treats a deleted record like a missing one. shownBeatSheet() stands apart:
 * it resolves the sheet to show and stores a fallback outside any undo step.
 */
#include "BeatSheetCommands.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "viewmodels/beats/FirstOther.h"
#include "master/MasterData.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetStyle.h"
#include "records/project/DefaultBeatSheet.h"
#include "records/project/ProjectSettings.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"

namespace BeatSheetCommands {

namespace {

const UuidSetting &kLastSelected = StorySettings::QMKLastSelectedBeatSheetUUID;

// A record is live when it is found and its deleted flag is 0. An empty UUID is answered without a
// lookup, so callers may pass one.
template <class T>
std::shared_ptr<T> liveRecord(Story &project, const QString &uuid)
{
    if (uuid.isEmpty())
        return nullptr;
    std::shared_ptr<T> record = records<T>(project).getForUUID(uuid);
    return record && record->deletedFlag() == 0 ? record : nullptr;
}

bool remember(Story &project, Story &shown, const QString &beatSheetUUID, ChangeContext &context)
{
    return kLastSelected.write(project, shown.storyUUID(), beatSheetUUID, context, false);
}

} // namespace

QString styleForNewBeatSheet(Story &project, const QString &styleUUID,
                             const QString &currentBeatSheetUUID, MasterData &masterData)
{
    if (liveRecord<BeatSheetStyle>(project, styleUUID))
        return styleUUID;
    if (const auto current = liveRecord<BeatSheet>(project, currentBeatSheetUUID)) {
        // A live sheet is not enough: its style is checked as well, and a deleted style falls
        // through to the project type's default.
        if (liveRecord<BeatSheetStyle>(project, current->beatSheetStyleUUID()))
            return current->beatSheetStyleUUID();
    }
    // No sheet on show: the style a new story of the project's kind starts with.
    const QString key = DefaultBeatSheet::styleSettingKeyForProjectType(project.projectType());
    if (key.isEmpty())
        return QString();
    bool read = true;
    const QString fallback = masterData.masterSettingValueForKey(key, &read);
    // The master value is only a key. It counts when it could be read and names a live style of
    // this project.
    return read && liveRecord<BeatSheetStyle>(project, fallback) ? fallback : QString();
}

QString addBlank(ProjectSession &session, Story &shown, const QString &styleUUID,
                 MasterData &masterData)
{
    Story &project = session.project();
    const std::shared_ptr<BeatSheetStyle> style = liveRecord<BeatSheetStyle>(project, styleUUID);
    if (!style)
        return QString();
    QString added;
    // The add remembers the new beat sheet in the same step.
    editAsOneStep(session, QStringLiteral("Add Beat Sheet"), [&](UndoableEdit &edit) {
        added = BeatSheet::addBeatSheetToStory(project, shown, *style, masterData, edit.context());
        return !added.isEmpty();
    });
    return added;
}

QString copy(ProjectSession &session, Story &shown, const QString &beatSheetUUID, bool blankBoards)
{
    Story &project = session.project();
    const std::shared_ptr<BeatSheet> source = liveRecord<BeatSheet>(project, beatSheetUUID);
    // A live sheet that belongs to another story of the project is turned away before a step is
    // opened.
    if (!source || source->storyUUID() != shown.storyUUID())
        return QString();
    QString copied;
    editAsOneStep(session, QStringLiteral("COPYBEATSHEET"), [&](UndoableEdit &edit) {
        copied = BeatSheet::copyBeatSheetFromBeatSheet(project, beatSheetUUID, blankBoards,
                                                       edit.context());
        // The selection is written in the same step, and only once there is a copy to point it at.
        return !copied.isEmpty() && remember(project, shown, copied, edit.context());
    });
    return copied;
}

EditOutcome deleteBeatSheet(ProjectSession &session, Story &shown, const QString &beatSheetUUID)
{
    Story &project = session.project();
    RecordList<BeatSheet> sheets;
    if (!BeatSheet::retainBeatSheetsForStoryUUIDIntoItems(project, shown.storyUUID(), sheets))
        return EditOutcome::Failed;
    // Worked out while the sheet is still in the list, because the step below needs the
    // successor's key after the delete.
    const FirstOther other = firstOther(sheets, beatSheetUUID);
    sheets.release();
    // The story keeps one beat sheet at least.
    if (!other.found || other.next.isEmpty())
        return EditOutcome::Refused;
    return editAsOneStep(session, QStringLiteral("DELETEBEATSHEET"), [&](UndoableEdit &edit) {
        // The order matters: the successor is remembered only after the delete went through, and a
        // failure of either fails the whole step.
        return BeatSheet::deleteBeatSheetUUID(project, beatSheetUUID, edit.context())
               && remember(project, shown, other.next, edit.context());
    });
}

QString shownBeatSheet(Story &story, bool &saved)
{
    // Set first, so that the early returns leave it true; only the fallback write at the end can
    // turn it false.
    saved = true;
    RecordList<BeatSheet> sheets;
    if (!BeatSheet::retainBeatSheetsForStoryUUIDIntoItems(story, story.storyUUID(), sheets))
        return QString();
    const QString remembered = kLastSelected.read(story).value_or(QString());
    // The remembered key counts only while it names a sheet in the list. The key of a sheet that
    // is gone falls through to the first one.
    for (const std::shared_ptr<BeatSheet> &sheet : sheets) {
        if (sheet->beatSheetUUID() == remembered)
            return remembered;
    }
    if (sheets.empty())
        return QString();
    const QString first = sheets.front()->beatSheetUUID();
    ChangeContext none;
    saved = kLastSelected.write(story, story.storyUUID(), first, none, true);
    return first;
}

} // namespace BeatSheetCommands
