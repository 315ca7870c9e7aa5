/*
 * Opens an UndoableEdit, lets the caller's write fill it, commits it and reports the result as an
 * EditOutcome.
 */
#include "viewmodels/common/EditStep.h"

#include "platform/StringTable.h"
#include "session/UndoableEdit.h"

EditOutcome editAsOneStep(ProjectSession &session, const QString &titleKey,
                          const std::function<bool(UndoableEdit &edit)> &write,
                          const std::function<void(UndoableEdit &edit)> &changed)
{
    UndoableEdit edit(session, localizedString(titleKey));
    if (!edit.isActive() || !write(edit))
        return EditOutcome::Failed;
    // A non-empty undo text is the sign that something was written; it is taken before the commit
    // and decides between Changed and Unchanged.
    const bool wrote = !edit.undoText().isEmpty();
    if (wrote && changed)
        changed(edit);
    if (!edit.commit())
        return EditOutcome::Failed;
    return wrote ? EditOutcome::Changed : EditOutcome::Unchanged;
}
