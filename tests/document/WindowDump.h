#pragma once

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
               || line.contains("QMKFullObjectViewStack") || line.contains("QMKLastBeatSectionSelected");
    });
    return lines.join(QLatin1Char('\n'));
}
