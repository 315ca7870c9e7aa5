/*
 * Splits an undo text into records and keeps those with exactly three fields and a leading "R",
 * skipping the rest.
 */
#include "AddRecord.h"

QStringList restoredRowsOf(const QString &undoText)
{
    QStringList rows;
    for (const QString &record : undoText.split(QStringLiteral("<r|>"), Qt::SkipEmptyParts)) {
        const QStringList fields = record.split(QStringLiteral("<e|>"));
        if (fields.size() == 3 && fields[0] == QLatin1String("R"))
            rows << fields[1] + u':' + fields[2];
    }
    return rows;
}
