#pragma once

#include "TestSupport.h"

#include "core/Database.h"

#include <QStringList>

#include <ostream>

class MasterData;

// One master list and the project table its rows are copied into.
struct CopiedList {
    const char *masterTable;
    const char *projectTable;
    bool hasStoryUUID;
};

// The nineteen lists a new project is seeded with.
extern const CopiedList kCopiedLists[19];

// A master data file in a temporary folder whose lists hold only the rows made
// here: for each list two live rows, "<table>-1" and "<table>-2", and one
// deleted row, "<table>-deleted". The board sections point at the first act,
// style and section; the master settings hold QMKDefaultBoardWidth "9000" and
// QMKDefaultZoomPercentage "1.25", and a deleted QMKNotesColumnWidth "999".
// The file is closed once made.
struct SmallMasterFile {
    TempFolder folder;

    SmallMasterFile();
    QString path() const { return folder.path(QStringLiteral("master.qmkma")); }
    // Drops one list's table from the file.
    void dropTable(const QString &table);
};

// The keys of a table's rows (live only, when asked), sorted.
QStringList keysOf(Database &database, const QString &table, bool liveOnly = false);

// Readable texts in test failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
