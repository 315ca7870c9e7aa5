#pragma once

#include <QString>
#include <QStringList>

// The committed content of a database file as text: every table of the file
// (SQLite's own tables aside) in name order, each with its rows sorted as
// text, one line a row, values separated by "|", NULL as "<null>" and blobs
// as "<blob:size:hash>". Two files with the same rows give the same text,
// whatever order the rows were written in.
//
// Reads through a read-only connection of its own, so it sees what is
// committed. Tables named in leftOut are not dumped. Gives "<unreadable: ...>"
// when the file cannot be read.
QString tableDump(const QString &path, const QStringList &leftOut = {});

// The differing lines of two dumps, "-" for lines only in before and "+" for
// lines only in after: a readable failure message for dump comparisons.
QString dumpDifference(const QString &before, const QString &after);
