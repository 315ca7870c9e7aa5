#pragma once

#include "viewmodels/beats/EditStep.h"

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
// The first save of a record whose adding is on the undo stack already: its
// fields join that step (no undo record of their own) but are shared with
// the project's partners as every write is. False when the file took no write.
bool saveFirstFields(ProjectSession &session, BaseDatabaseObject &record);

} // namespace RecordSteps
