#pragma once

#include "viewmodels/common/EditStep.h"

#include <QString>

class BaseDatabaseObject;
class ProjectSession;

// The two writes every popup editor ends with, each its own undo step titled
// with the text of titleKey: saving its record (no step when no column
// changed) and soft-deleting the record it was opened for.
namespace RecordSteps {

EditOutcome save(ProjectSession &session, const QString &titleKey, BaseDatabaseObject &record);
// True when the record was deleted.
bool remove(ProjectSession &session, const QString &titleKey, BaseDatabaseObject &record);
// The first save of a record whose adding is the newest undo step: its fields
// join that step, so one undo takes back the row and its fields, and every
// view and partner hears of them as of every edit. When the step is no longer
// on top the save is a step of its own titled with the text of titleKey.
EditOutcome saveFirstFields(ProjectSession &session, const QString &titleKey,
                            BaseDatabaseObject &record);

} // namespace RecordSteps
