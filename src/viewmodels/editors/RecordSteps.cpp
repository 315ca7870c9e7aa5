/*
 * Writes an editor's record through the session's undo machinery. save() and remove() each run as
 * a step through editAsOneStep(), while saveFirstFields() drives an UndoableEdit itself so that it
 * can name the record whose adding step the fields join.
 */
#include "viewmodels/editors/RecordSteps.h"

#include "core/BaseDatabaseObject.h"
#include "platform/StringTable.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"

namespace RecordSteps {

EditOutcome save(ProjectSession &session, const QString &titleKey, BaseDatabaseObject &record)
{
    return editAsOneStep(session, titleKey,
                         [&record](UndoableEdit &edit) { return record.save(edit.context()); });
}

bool remove(ProjectSession &session, const QString &titleKey, BaseDatabaseObject &record)
{
    return editAsOneStep(session, titleKey, [&record](UndoableEdit &edit) {
               // Unchanged and Failed both come back as false from the comparison below.
               return record.deleteFromDatabaseWithGroupUUID(QString(), edit.context());
           })
           == EditOutcome::Changed;
}

EditOutcome saveFirstFields(ProjectSession &session, const QString &titleKey,
                            BaseDatabaseObject &record)
{
    // The record's UUID is the extra argument that lets the edit join the step that added this
    // record.
    UndoableEdit edit(session, localizedString(titleKey), record.uuid());
    if (!edit.isActive() || !record.save(edit.context()))
        return EditOutcome::Failed;
    // The save has run by now, so an empty undo text means that no column changed; the answer is
    // given after commit() succeeds.
    const bool wrote = !edit.undoText().isEmpty();
    if (!edit.commit())
        return EditOutcome::Failed;
    return wrote ? EditOutcome::Changed : EditOutcome::Unchanged;
}

} // namespace RecordSteps
