#pragma once

#include "session/ComparableFollower.h"
#include "viewmodels/beats/BeatSheetSelection.h"

#include <QObject>

struct MatchedChanges;

// What the beat section's selector shows, widget-free: the beat sheets (a
// series' or a novel's story groups) of the story a window shows and the one
// its setting remembers. It follows the beat sheets, the story groups and that
// setting the same way for every change (an edit in any window, an undo or
// redo, a partner's batch): it reads the list again, a single story's
// remembered beat sheet that is gone gives way to the first, and it tells the
// section whether the selected record became another one. Following the
// selector's own edit reads what it stored.
class BeatSectionFollower final : public StoryFollower
{
    Q_OBJECT

public:
    // Reads the list and the remembered record.
    BeatSectionFollower(ProjectSession &session, Story &shown, QObject *parent = nullptr);

    // The list the selector draws and edits.
    BeatSheetSelection &selection() { return m_selection; }
    // Reads the list and the remembered record again; without one a single
    // story remembers its first beat sheet. False when the rows could not be read.
    bool read();

    // Whether the change wrote a beat sheet, a story group or the setting that
    // remembers the shown story's selected one.
    static bool changesSelection(const MatchedChanges &changes, Story &shown);

    // The list was read again after a change; selectedChanged when the
    // selected record is another one than before.
    Q_SIGNAL void selectionChanged(bool selectedChanged);

    // The list's titles and the selected record with its page count and
    // description.
    QStringList snapshot() const override;
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

private:
    BeatSheetSelection m_selection;
};
