#pragma once

#include "core/Story.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "session/UndoableEdit.h"

#include <QString>

class ProjectSession;

namespace CardCommands {

// One in-place edit of a card's record: change applied in one step under
// the title key; nothing is filed when nothing changed, and nothing is
// written on a read-only file or without a project.
template <class Record, class Change>
void editRecord(ProjectSession *session, Story *project, const QString &titleKey, Record &record,
                Change change)
{
    if (!session || !project || project->fileIsReadOnly())
        return;
    UndoableEdit edit(*session, localizedString(titleKey));
    if (!edit.isActive())
        return;
    change(record);
    if (!record.isDirty())
        return;
    if (!record.save(edit.context())) {
        logLine("Error: %s", "a card's record could not be saved");
        return;
    }
    if (!edit.commit())
        logLine("Error: %s", "a card's edit could not be kept");
}

} // namespace CardCommands
