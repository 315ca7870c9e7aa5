/*
 * A switch generated from tables.def turns the table number into a record class, and the object
 * that class's cache holds is then reread in place, so pointers to it stay valid. Undo texts take
 * the same path, row by row.
 */
#include "CachedRecords.h"

#include "core/ChangeTexts.h"
#include "records/ProjectRecords.h"

namespace CachedRecords {

namespace {

template <class Record>
void reloadTyped(Story &project, const QString &uuid, bool withdraw)
{
    BaseDatabaseObject *held = nullptr;
    std::shared_ptr<Record> cached = records<Record>(project).forUUID(uuid);
    if (cached)
        held = cached.get();
    else if (project.uuid() == uuid && project.tableInfo().number() == Record::kTableNumber)
        held = &project;    // the project's own story row
    // The reread goes through the owner, so an object without one is left as it is.
    if (!held || !held->owner())
        return;
    held->loadForUUID(*held->owner(), uuid);
    // Released only after the reread. The project's own row comes from no cache, so there is
    // nothing to release.
    if (withdraw && cached)
        records<Record>(project).release(cached, true);
}

} // namespace

void reload(Story &project, qint64 tableNumber, const QString &uuid, bool withdraw)
{
    switch (tableNumber) {
#define QM_TABLE(number, table, recordClass, keyColumn)                                            \
    case number:                                                                                   \
        reloadTyped<recordClass>(project, uuid, withdraw);                                         \
        return;
#include "core/tables.def"
    default:
        return;
    }
}

void reloadRowsOfText(Story &project, const QString &undoText)
{
    for (const ChangeTexts::UndoRecord &record : ChangeTexts::readUndoRecords(undoText))
        reload(project, record.tableNumber, record.uuid);
}

} // namespace CachedRecords
