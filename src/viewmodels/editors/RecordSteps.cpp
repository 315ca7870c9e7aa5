#include "viewmodels/editors/RecordSteps.h"

#include "core/BaseDatabaseObject.h"
#include "core/ChangeContext.h"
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
               return record.deleteFromDatabaseWithGroupUUID(QString(), edit.context());
           })
           == EditOutcome::Changed;
}

bool saveFirstFields(ProjectSession &session, BaseDatabaseObject &record)
{
    QString sharing;
    ChangeContext context;
    context.collaborating = session.collaborating();
    context.collaboratingData = &sharing;
    context.collaboratingDividerCode = session.collaborationDivider();
    return record.save(context);
}

} // namespace RecordSteps
