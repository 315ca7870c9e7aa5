#pragma once

#include "core/RecordAccessor.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/project/ProjectSettings.h"
#include "records/project/StoryGroup.h"
#include "viewmodels/common/EditStep.h"

#include <QString>
#include <QStringList>

class CurrentBoards;
class ProjectSession;
class Story;

// The beat-sheet selector without its widgets. A single story (file type 1)
// lists its beat sheets by title; a series or a novel by chapter its story
// groups by sort order. One of them is selected: the one the story's setting
// remembers (ProjectSettings::QMKLastSelectedBeatSheetUUID, ProjectSettings::QMKLastSelectedStoryGroupUUID).
// Switching writes the setting without an undo step; the rename, the
// description and the page count are one undo step each.
class BeatSheetSelection final
{
public:
    BeatSheetSelection(ProjectSession &session, Story &shown);
    ~BeatSheetSelection();
    BeatSheetSelection(const BeatSheetSelection &) = delete;
    BeatSheetSelection &operator=(const BeatSheetSelection &) = delete;

    bool isSingleStory() const;
    qint64 storyFileType() const;
    // The setting that remembers the selected record of the story: its beat
    // sheet, or in a story-group project its story group.
    static const UuidSetting &rememberedSetting(const Story &shown);
    static QString rememberedKey(const Story &shown) { return rememberedSetting(shown).key(); }

    // Reads the list again and selects the remembered record (none when the
    // setting names none of them). False when the rows could not be read.
    bool reload();
    // Selects the held record of the UUID without writing anything; a UUID
    // that names none keeps the selection.
    void select(const QString &uuid);
    // Gives the held records back.
    void cleanHouse();

    // The titles in list order, and the index of the selected one (-1 for none).
    QStringList titles() const;
    int selectedIndex() const;
    bool hasSelection() const { return selectedIndex() >= 0; }
    QString selectedUUID() const { return hasSelection() ? m_selectedUUID : QString(); }
    BeatSheet *beatSheet() const;
    StoryGroup *storyGroup() const;
    // The selected beat sheet's page count or group's member stories; 0 for none.
    qint64 count() const;
    QString description() const;

    // Makes the record at index the selected one and remembers it. False when
    // nothing changed: an index outside the list, or the remembered record.
    bool choose(int index);

    // The selected record's title ("CHANGEBEATSHEETTITLE"); beat sheets are
    // then sorted by title again. Refused without a selection or for an empty
    // title.
    EditOutcome rename(const QString &title);
    // The selected record's description ("CHANGEBEATSHEETDESCRIPTION").
    EditOutcome changeDescription(const QString &text);
    // The selected beat sheet's page count ("CHANGEPAGECOUNT"), with every
    // card and sequence of every board of the beat sheet placed again on the
    // new columns: through loaded when it holds the boards of this beat sheet
    // (so the boards on show follow), else through the boards read for the
    // change alone. Refused outside 1 to 2000, in a story-group project and
    // without a selection. After Changed or Failed the boards on show are to
    // be loaded again.
    EditOutcome changePageCount(qint64 pageCount, CurrentBoards *loaded);

private:
    const UuidSetting &rememberedSetting() const { return rememberedSetting(m_shown); }

    ProjectSession &m_session;
    Story &m_shown;
    RecordList<BeatSheet> m_beatSheets;
    RecordList<StoryGroup> m_storyGroups;
    QString m_selectedUUID;
};
