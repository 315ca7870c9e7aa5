#pragma once

#include "core/ChangeContext.h"
#include "core/Story.h"

#include <QSet>
#include <QString>

// Inserts a new row of T, with a generated key, after set has given it its
// values; returns the key.
template <class T, class Set>
QString addRow(Story &story, Set set)
{
    T record;
    set(record);
    ChangeContext none;
    if (!record.insertIntoDatabase(story, true, none))
        return QString();
    return record.uuid();
}

// "table:key" of every row of the project tables whose DeletedFlag is 1.
QSet<QString> deletedRows(Story &story);

// What undoing an edit does to the file: the undo text's records in reverse
// order, "R" restoring the row and "U" writing back the previous values of its
// columns. Returns how many records were applied, -1 when one is malformed or
// fails.
int applyUndoText(Story &story, const QString &undoText);

// The undo text's "R" records as "table:key" (the rows a cascade deleted).
QSet<QString> restoredRowsOf(Story &story, const QString &undoText);
