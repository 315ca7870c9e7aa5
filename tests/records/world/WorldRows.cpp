/*
 * Turns undo texts into row changes on a story's tables and reports rows as "table:key" strings.
 * deletedRows reads its set from the database, while restoredRowsOf parses its set from the text
 * alone and changes nothing, so the two can be compared directly. applyUndoText goes through the
 * same records but writes them back, newest first, and hands "U" records to applyUpdate.
 */
#include "WorldRows.h"

#include "core/BaseDatabaseObject.h"
#include "core/ChangeTexts.h"
#include "core/Database.h"
#include "RecordChecks.h"

#include <QStringList>

QSet<QString> deletedRows(Story &story)
{
    QSet<QString> rows;
    for (const QString &name : story.tables().tablesList()) {
        const TableInfo *table = story.tables().tableForName(name);
        // Tables without a DeletedFlag column would make the SELECT below invalid, and a listed
        // table may not exist in this file.
        if (!table || !table->hasDeletedFlag() || !story.connection()->tableExists(name))
            continue;
        Statement select(*story.connection(),
                         QStringLiteral("SELECT %1 FROM %2 WHERE DeletedFlag = 1")
                             .arg(table->keyColumn(), name));
        while (select.stepRow())
            rows.insert(name + u':' + select.columnText(0));
    }
    return rows;
}

namespace {

// Writes one row's columns from text such as "3<v|>Amy<c|>5<v|>12": column number, then value.
// Each column gets its own UPDATE, so columns before a failing one stay written.
bool applyUpdate(Story &story, const TableInfo &table, const QString &key, const QString &columns)
{
    const QStringList parts = columns.split(QStringLiteral("<c|>"));
    for (const QString &part : parts) {
        const QStringList pair = part.split(QStringLiteral("<v|>"));
        // An empty value still splits into two parts and is accepted; an empty columns text gives
        // one part and fails.
        if (pair.size() != 2)
            return false;
        const qint64 number = pair[0].toLongLong();
        SqlValue value = pair[1];
        // Values arrive as text and are converted to the column's type, so "12" is bound as a
        // number in an Integer column.
        if (table.dataTypeForColumnNumber(number) == DataType::Integer)
            value = pair[1].toLongLong();
        else if (table.dataTypeForColumnNumber(number) == DataType::Real)
            value = pair[1].toDouble();
        if (!story.connection()->run(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                         .arg(table.name(), table.columnNameForColumnNumber(number),
                                              table.keyColumn()),
                                     {value, key}))
            return false;
    }
    return true;
}

} // namespace

int applyUndoText(Story &story, const QString &undoText)
{
    // "A<r|>B<r|>" becomes B, A. Skipping empty parts drops the piece after the last divider,
    // which would otherwise count as malformed.
    QStringList undoRecords = undoText.split(QStringLiteral("<r|>"), Qt::SkipEmptyParts);
    std::reverse(undoRecords.begin(), undoRecords.end());
    int applied = 0;
    for (const QString &undoRecord : undoRecords) {
        const QStringList fields = undoRecord.split(QStringLiteral("<e|>"));
        // The size check guards fields[1]; a short record and an unknown table number both end in
        // -1.
        const TableInfo *table =
            fields.size() >= 3 ? story.tables().tableForNumber(fields[1].toLongLong()) : nullptr;
        if (!table)
            return -1;
        if (fields[0] == QLatin1String("R") && fields.size() == 3) {
            // The split removed the record's end, so it is put back for the parser, and exactly
            // one row must come back.
            if (restoreRowsOfUndoText(story, undoRecord
                                                     + ChangeTexts::recordEnd(
                                                         ChangeTexts::kUndoDivider))
                != 1)
                return -1;
        } else if (fields[0] == QLatin1String("U") && fields.size() == 4) {
            if (!applyUpdate(story, *table, fields[2], fields[3]))
                return -1;
        } else {
            return -1;
        }
        ++applied;
    }
    return applied;
}

QSet<QString> restoredRowsOf(Story &story, const QString &undoText)
{
    QSet<QString> rows;
    for (const QString &undoRecord : undoText.split(QStringLiteral("<r|>"), Qt::SkipEmptyParts)) {
        const QStringList fields = undoRecord.split(QStringLiteral("<e|>"));
        // Other records are passed over here, not reported as errors.
        if (fields.size() == 3 && fields[0] == QLatin1String("R")) {
            if (const TableInfo *table = story.tables().tableForNumber(fields[1].toLongLong()))
                rows.insert(table->name() + u':' + fields[2]);
        }
    }
    return rows;
}
