#pragma once

#include <QString>

class Story;

namespace CachedRecords {

// Reads the record that the project's cache holds for a row anew from the
// file (the project's own row too), so that everyone sharing it sees the row
// as stored; withdraw takes it out of the hand-outs (the row is deleted).
// Nothing happens when no cached record holds the row, or for a table number
// that names no project table.
void reload(Story &project, qint64 tableNumber, const QString &uuid, bool withdraw = false);

// The same for every row an undo text names: after a change was rolled back,
// the records it had written hold values the file no longer has.
void reloadRowsOfText(Story &project, const QString &undoText);

} // namespace CachedRecords
