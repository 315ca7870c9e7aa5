#include "viewmodels/editors/RecordSteps.h"

#include "core/BaseDatabaseObject.h"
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
               return record.deleteFromDatabaseWithGroupUUID(QString(), edit.context());
           })
           == EditOutcome::Changed;
}

} // namespace RecordSteps
