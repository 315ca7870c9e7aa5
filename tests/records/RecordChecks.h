#pragma once

#include "core/BaseDatabaseObject.h"
#include "core/Database.h"
#include "core/RecordAccessor.h"

#include <QStringList>

// Gives every value column of a record a value of its own, read through the
// loader's row reader: texts "<table>.<column>", integers 100 plus the column
// number, DeletedFlag 1.
void fillWithDistinctValues(BaseDatabaseObject &record, Database &database);

// Checks a copy made from source: every column of the copy but the untouched
// ones holds the value of the source column of its name (a "Master" in a source
// UUID column's name left out), and the untouched ones hold their defaults.
void expectCopiedFrom(const BaseDatabaseObject &copy, const BaseDatabaseObject &source,
                      const QStringList &untouched);

// The keys of a list's records, in list order.
template <class T> QStringList uuidsOf(const RecordList<T> &list)
{
    QStringList uuids;
    for (const auto &record : list)
        uuids << record->uuid();
    return uuids;
}

class Story;

// Restores, through the record base, every row that an undo text's restore
// records ("R<e|>table<e|>key<r|>") name: what undoing a deletion cascade does
// to the file. Returns how many rows were restored, or -1 when a record is
// malformed or a restore failed.
int restoreRowsOfUndoText(Story &story, const QString &undoText);

// Undoes, through the record base, every record of an undo text, the last
// first: "R" restores the row, "D" soft-deletes it and "U" sets the columns
// to the values the record carries and saves. What the undo replay does to
// the file. Returns how many records were undone, or -1 when one is malformed
// or could not be undone.
int undoRecordsOfUndoText(Story &story, const QString &undoText);
