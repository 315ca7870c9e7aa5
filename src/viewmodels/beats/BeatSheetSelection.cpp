/*
 * Holds the list behind the beat-sheet selector and the UUID of its selected record, and carries
 * out the selector's edits. A single story fills the beat-sheet list and every other file type the
 * story-group list, so each method first settles which one applies. reload() fills the list and
 * takes the selection from the story's setting; choose() writes that setting back without an undo
 * step. The title, description and page-count edits change the selected record and save it within
 * one undo step.
 */
#include "viewmodels/beats/BeatSheetSelection.h"

#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "platform/LogSink.h"
#include "session/UndoableEdit.h"
#include "viewmodels/beats/BeatSheetCounts.h"
#include "viewmodels/boards/CurrentBoards.h"

#include <optional>

namespace {

// The index of the record of the UUID in the list; -1 for none.
template <class T>
int indexOf(const RecordList<T> &list, const QString &uuid)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->uuid() == uuid)
            return int(i);
    }
    return -1;
}

template <class T>
QStringList titlesOf(const RecordList<T> &list)
{
    QStringList titles;
    for (const std::shared_ptr<T> &record : list)
        titles << record->title();
    return titles;
}

} // namespace

BeatSheetSelection::BeatSheetSelection(ProjectSession &session, Story &shown)
    : m_session(session), m_shown(shown)
{
}

BeatSheetSelection::~BeatSheetSelection()
{
    cleanHouse();
}

bool BeatSheetSelection::isSingleStory() const
{
    return m_shown.storyFileType() == 1;
}

qint64 BeatSheetSelection::storyFileType() const
{
    return m_shown.storyFileType();
}

const UuidSetting &BeatSheetSelection::rememberedSetting(const Story &shown)
{
    // Must split the file types the same way as isSingleStory(), or the setting would name a
    // record of the list that is not filled.
    return shown.storyFileType() == 1 ? StorySettings::QMKLastSelectedBeatSheetUUID
                                      : StorySettings::QMKLastSelectedStoryGroupUUID;
}

void BeatSheetSelection::cleanHouse()
{
    // The beat sheets are the project's cached records: the boards on show
    // keep the one they configured, so its lists are left alone here.
    m_beatSheets.release();
    m_storyGroups.release();
    m_selectedUUID.clear();
}

bool BeatSheetSelection::reload()
{
    // Both lists are emptied first, so that records of an earlier read never mix with the new
    // ones.
    cleanHouse();
    Story &project = m_session.project();
    bool read = false;
    if (isSingleStory()) {
        read = BeatSheet::retainBeatSheetsForStoryUUIDIntoItems(project, m_shown.storyUUID(),
                                                                m_beatSheets);
        // Beat sheets are put in title order; story groups stay in the order they were read. The
        // indexes of titles(), selectedIndex() and choose() refer to these orders.
        MasterOrdering::sortByTitle(m_beatSheets);
    } else {
        read = StoryGroup::retainStoryGroupsForStoryUUIDIntoItems(project, m_shown.storyUUID(),
                                                                  m_storyGroups);
    }
    bool settingRead = true;
    // A missing setting gives an empty UUID, which means no selection.
    m_selectedUUID = rememberedSetting().read(m_shown, &settingRead).value_or(QString());
    return read && settingRead;
}

void BeatSheetSelection::select(const QString &uuid)
{
    // A UUID the list does not hold leaves the selection as it was. Unlike choose(), this stores
    // nothing in the setting.
    const bool held = isSingleStory() ? indexOf(m_beatSheets, uuid) >= 0
                                      : indexOf(m_storyGroups, uuid) >= 0;
    if (held)
        m_selectedUUID = uuid;
}

QStringList BeatSheetSelection::titles() const
{
    return isSingleStory() ? titlesOf(m_beatSheets) : titlesOf(m_storyGroups);
}

int BeatSheetSelection::selectedIndex() const
{
    if (m_selectedUUID.isEmpty())
        return -1;
    // A remembered UUID whose record is no longer in the list gives -1, so beatSheet() and
    // storyGroup() return null for it.
    return isSingleStory() ? indexOf(m_beatSheets, m_selectedUUID)
                           : indexOf(m_storyGroups, m_selectedUUID);
}

BeatSheet *BeatSheetSelection::beatSheet() const
{
    const int index = isSingleStory() ? selectedIndex() : -1;
    // A borrowed pointer: the list holds the shared_ptr, so callers must not keep it across
    // reload() or cleanHouse().
    return index >= 0 ? m_beatSheets[std::size_t(index)].get() : nullptr;
}

StoryGroup *BeatSheetSelection::storyGroup() const
{
    const int index = isSingleStory() ? -1 : selectedIndex();
    return index >= 0 ? m_storyGroups[std::size_t(index)].get() : nullptr;
}

qint64 BeatSheetSelection::count() const
{
    // beatSheet() and storyGroup() are never both set, since each answers for its own kind of
    // story.
    if (const BeatSheet *sheet = beatSheet())
        return sheet->pageCount();
    if (const StoryGroup *group = storyGroup())
        return group->storyCount();
    return 0;
}

QString BeatSheetSelection::description() const
{
    if (const BeatSheet *sheet = beatSheet())
        return sheet->description();
    if (const StoryGroup *group = storyGroup())
        return group->description();
    return QString();
}

bool BeatSheetSelection::choose(int index)
{
    const qsizetype size = isSingleStory() ? qsizetype(m_beatSheets.size())
                                           : qsizetype(m_storyGroups.size());
    if (index < 0 || index >= size)
        return false;
    const QString uuid = isSingleStory() ? m_beatSheets[std::size_t(index)]->uuid()
                                         : m_storyGroups[std::size_t(index)]->uuid();
    // Compared with the stored setting rather than m_selectedUUID, so that choosing the record
    // already remembered writes nothing.
    if (uuid == rememberedSetting().read(m_shown).value_or(QString()))
        return false;
    m_selectedUUID = uuid;
    // A view setting: remembered, never an undo step.
    ChangeContext none;
    // A failed write is only logged: the record stays selected in memory and the result is still
    // true.
    if (!rememberedSetting().write(m_session.project(), m_shown.storyUUID(), uuid, none, true))
        logLine("Error: %s", "the selected beat sheet could not be remembered");
    return true;
}

EditOutcome BeatSheetSelection::rename(const QString &title)
{
    BeatSheet *sheet = beatSheet();
    StoryGroup *group = storyGroup();
    // An empty title is refused here, whereas changeDescription() accepts an empty text, so a
    // description can be cleared.
    if ((!sheet && !group) || title.isEmpty())
        return EditOutcome::Refused;
    const EditOutcome outcome = editAsOneStep(
        m_session, QStringLiteral("CHANGEBEATSHEETTITLE"),
        [&](UndoableEdit &edit) {
            if (sheet) {
                sheet->setTitle(title);
                return sheet->save(edit.context());
            }
            group->setTitle(title);
            return group->save(edit.context());
        });
    // The new title can move the sheet within the list. The selection is held by UUID and still
    // finds it, but an index taken before the rename may be stale.
    if (sheet)
        MasterOrdering::sortByTitle(m_beatSheets);
    return outcome;
}

EditOutcome BeatSheetSelection::changeDescription(const QString &text)
{
    BeatSheet *sheet = beatSheet();
    StoryGroup *group = storyGroup();
    if (!sheet && !group)
        return EditOutcome::Refused;
    return editAsOneStep(m_session, QStringLiteral("CHANGEBEATSHEETDESCRIPTION"),
                         [&](UndoableEdit &edit) {
                             if (sheet) {
                                 sheet->setDescription(text);
                                 return sheet->save(edit.context());
                             }
                             group->setDescription(text);
                             return group->save(edit.context());
                         });
}

EditOutcome BeatSheetSelection::changePageCount(qint64 pageCount, CurrentBoards *loaded)
{
    BeatSheet *sheet = beatSheet();
    if (!sheet)
        return EditOutcome::Refused;
    // With 120 stored, 120 gives Unchanged, 0 or 2500 gives Refused, and 90 goes on to the edit.
    if (BeatSheetCounts::forPageCount(sheet->pageCount(), pageCount)
        != BeatSheetCounts::Answer::Apply)
        return pageCount == sheet->pageCount() ? EditOutcome::Unchanged : EditOutcome::Refused;
    // Compares the record objects, not their UUIDs: the loaded boards are used only when they hold
    // this very sheet.
    const bool loadedHoldsSheet = loaded && loaded->currentBeatSheet() == sheet;
    const EditOutcome outcome = editAsOneStep(
        m_session, QStringLiteral("CHANGEPAGECOUNT"),
        [&](UndoableEdit &edit) {
            sheet->setPageCount(pageCount);
            // Saved in the same context as the board changes that follow, so the count and the
            // placing of the boards form one undo step.
            if (!sheet->save(edit.context()))
                return false;
            if (loadedHoldsSheet)
                return loaded->applyPageCount(*sheet, edit.context());
            // The boards of the sheet that no view holds are placed all the same.
            CurrentBoards boards(m_session.project(), m_shown);
            // The reload can succeed without yielding a current sheet, so both are checked before
            // the pointer is dereferenced.
            if (!boards.reload(sheet->beatSheetUUID()) || !boards.currentBeatSheet())
                return false;
            // Takes the sheet the temporary boards hold, which need not be the object in
            // m_beatSheets.
            return boards.applyPageCount(*boards.currentBeatSheet(), edit.context());
        });
    // Rolled back: the boards on show take their columns for the count the
    // file holds again.
    if (outcome == EditOutcome::Failed && loadedHoldsSheet && !sheet->configureBeatSheet())
        logLine("Error: %s", "the beat sheet could not be configured");
    return outcome;
}
