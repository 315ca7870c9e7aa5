#pragma once

#include "online/ServiceScrambler.h"

#include <QString>

class Database;

namespace SyncTest {

// The waits for a run's answer (and for a window laid out again after it) end with the event;
// their budget is what a machine busy with other work keeps, so that a wait fails only for a
// run that never ends.
inline constexpr int kRunBudget = 5 * 60 * 1000;

// A column of tblStory that each copy of a shared project sets for itself and that never
// travels between copies, with the value a new story carries in it (as SQL reads it back).
struct OwnStoryColumn {
    const char *name;
    const char *newStoryValue;
    bool real = false; // compared in single precision, as a story holds it
};

// The story's publishing state and last batch, its window, section, splitter, green-light,
// zoom and schema-version columns: never logged, so never sent.
inline constexpr OwnStoryColumn kOwnStoryColumns[] = {
    {"PublishedUTCDateTime", "0001-01-01 00:00:00"},
    {"LastDataSharingBatchIDDownloaded", "0"},
    {"ParentWindowState", "2"},
    {"TitleSectionShowing", "1"},
    {"BeatSectionShowing", "1"},
    {"BlotboxSectionShowing", "0"},
    {"GeneralNotesSectionShowing", "1"},
    {"ParentWindowWidth", "1024"},
    {"ParentWindowHeight", "768"},
    {"LoglineSplitterPercentage", "0.2", true},
    {"GeneralNotesSplitterPercentage", "0.8", true},
    {"BeatsSplitterPercentage", "0.2", true},
    {"BoardSplitterPercentage", "0.8", true},
    {"SectionInFullView", "0"},
    {"GeneralNotesWidth", "1024"},
    {"GeneralNotesHeight", "1024"},
    {"GreenlightPercentageLeft", "0.01", true},
    {"GreenlightPercentageTop", "0.01", true},
    {"DatabaseVersion", "1"},
    {"ZoomPercentage", "1.0", true},
};

inline bool isOwnStoryColumn(const QString &table, const QString &column)
{
    if (table != QLatin1String("tblStory"))
        return false;
    for (const OwnStoryColumn &own : kOwnStoryColumns) {
        if (column == QLatin1String(own.name))
            return true;
    }
    return false;
}

// A scrambler that leaves texts as they are, so that batch texts can be read in a test.
const ServiceScrambler &identity();

// The column number of a column of a project table.
int column(const QString &table, const QString &name);
int tableNumber(const QString &table);

// One change-log row at a fixed time, "2026-03-04 05:06:07".
void logRow(Database &database, const QString &type, const QString &table, const QString &uuid,
            const QString &column = QString(), const QString &deleteGroup = QString());

// The whole text of one scalar query, "" for NULL.
QString scalar(Database &database, const QString &sql);

} // namespace SyncTest
