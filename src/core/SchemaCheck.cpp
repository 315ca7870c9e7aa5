/*
 * Compares the tables and columns a file really has with those a table set describes. One query
 * reads the whole schema into a set of names, and each described name is then looked up there.
 * Tables and columns that the set does not describe are ignored.
 */
#include "SchemaCheck.h"

#include "core/Database.h"
#include "core/TableInfo.h"
#include "platform/LogSink.h"

#include <QSet>

namespace SchemaCheck {

bool holdsTables(Database &database, const TableSet &tables, QStringList *missing)
{
    missing->clear();
    Statement columns(database, QStringLiteral("SELECT m.name, p.name FROM sqlite_master m, "
                                               "pragma_table_info(m.name) p WHERE m.type = 'table'"));
    QSet<QString> present;
    while (columns.stepRow()) {
        present.insert(columns.columnText(0));
        // Both spellings go into one set; the bare table name comes again with each column and is
        // kept once.
        present.insert(columns.columnText(0) + QLatin1Char('.') + columns.columnText(1));
    }
    if (columns.stepFailed()) {
        logLine("Error: %s", qPrintable(columns.errorMessage()));
        return false;
    }
    for (qint64 number = 0; number < tables.tableCount(); ++number) {
        const TableInfo &table = *tables.tableForNumber(number);
        if (!present.contains(table.name())) {
            missing->append(table.name());
            // An absent table is named once, not again for each of its columns.
            continue;
        }
        for (const ColumnDescriptor &column : table.descriptor().columns) {
            const QString name = table.name() + QLatin1Char('.') + toQString(column.name);
            if (!present.contains(name))
                missing->append(name);
        }
    }
    if (missing->isEmpty())
        return true;
    logLine("Error: %s", qPrintable(QStringLiteral("%1 lacks %2")
                                        .arg(database.path(), missing->join(QStringLiteral(", ")))));
    return false;
}

} // namespace SchemaCheck
