#pragma once

#include "core/RecordAccessor.h"
#include "core/RecordQueries.h"
#include "core/Story.h"

// The one mechanism of every deletion cascade: soft-deletes the live records
// that a query names, each under the cascade's one delete-group UUID and
// through the record's own change operation, so that every row gets its
// change-log, undo and data-sharing records. The caller wraps the whole
// cascade in one ChangeTransaction; a false answer means "stop and let the
// transaction roll back".
namespace RecordDeletion {

// Deletes the live records of T whose key the query's first column gives
// (values bound to its "?" in order). The records leave the caches. False when
// the rows could not be read or a record could not be deleted.
template <class T>
bool deleteFromQuery(Story &story, const QString &query, const SqlValues &values,
                     const QString &deleteGroupUUID, ChangeContext &context)
{
    RecordList<T> items;
    if (!records<T>(story).retainFromQuery(items, query, values))
        return false;
    for (const std::shared_ptr<T> &record : items) {
        if (!record->deleteFromDatabaseWithGroupUUID(deleteGroupUUID, context))
            return false;
    }
    items.release(true);
    return true;
}

// Deletes the live records of T whose column holds value.
template <class T>
bool deleteWhere(Story &story, ColumnOf<T> column, const SqlValue &value,
                 const QString &deleteGroupUUID, ChangeContext &context)
{
    return deleteFromQuery<T>(story, RecordQueries::liveKeysWhere<T>({column}), {value},
                              deleteGroupUUID, context);
}

} // namespace RecordDeletion
