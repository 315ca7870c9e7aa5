#pragma once

#include "DocumentFixture.h"
#include "TableDump.h"

#include <QStringList>

// The project file without the view settings that windows write as they are
// used (frames, tabs, full-view stacks), for comparing the records an edit and
// its undo leave.
inline QString windowDump(const QString &path)
{
    QStringList lines = tableDump(path).split(QLatin1Char('\n'));
    lines.removeIf([](const QString &line) {
        return line.contains("QMKLastFullViewSelected") || line.contains("QMKDetailView")
               || line.contains("QMKFullObjectViewStack") || line.contains("QMKLastBeatSectionSelected")
               || line.contains("TabSectionSelected");
    });
    return lines.join(QLatin1Char('\n'));
}

// The live rows of the tables an add writes, "table count" each: an undone add
// leaves them as they were (its rows stay in the file, marked deleted).
inline QString liveCounts(const QString &path)
{
    QStringList counts;
    for (const char *table : {"tblBeatSheet", "tblBeat", "tblBoard", "tblBoardEntity",
                              "tblSceneCard", "tblStory", "tblStoryGroup", "tblLogline",
                              "tblSetting"}) {
        counts << QStringLiteral("%1 %2").arg(QLatin1String(table),
                                             fileValue(path, QStringLiteral("SELECT COUNT(*) FROM"
                                                                            " %1 WHERE DeletedFlag = 0")
                                                                 .arg(QLatin1String(table))));
    }
    return counts.join(QLatin1Char('\n'));
}
