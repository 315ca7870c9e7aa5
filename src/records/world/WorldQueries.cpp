/*
 * Builds and runs the SQL that the story-world records share, with values bound and table and
 * column names written into the text. Searches go from searchKeys through searchRows to
 * RecordQueries::forEachRow, which hands rows to a callback; the other queries collect their
 * answer in a local variable the same way. SavedRecords::reload serves the edits that were rolled
 * back.
 */
#include "WorldQueries.h"

#include "core/SearchCondition.h"
#include "platform/LogSink.h"

namespace WorldQueries {

void SavedRecords::reload(Story &story)
{
    // Must run after the transaction has ended, as the templates in the header do by closing its
    // scope first; before that, the rows would still show the edit.
    for (const std::shared_ptr<BaseDatabaseObject> &record : m_records)
        record->loadForUUID(story, record->uuid());
    m_records.clear();
}

bool isSearchableColumn(const TableInfo &table, const QString &column)
{
    // The type is asked for only once the column is known to exist, so the order of the two tests
    // matters.
    const qint64 number = table.columnNumberForColumnName(column);
    if (number != kNotFoundIndex && table.dataTypeForColumnNumber(number) == DataType::Text)
        return true;
    logLine("Error: %s",
            qPrintable(QStringLiteral("%1 is no text column of %2").arg(column, table.name())));
    return false;
}

bool searchRows(Story &story, QString query, const SqlValues &leading, const QString &criteria,
                const QString &field, const QString &suffix,
                const std::function<void(const Statement &)> &found)
{
    // This call completes query in place, so it has to come before the query runs. The terms it
    // returns are the values for the placeholders it added.
    const std::optional<QStringList> terms =
        SearchCondition::configureSqliteQueryForSearchingWithPrefix(query, criteria, field, false,
                                                                    suffix);
    // Values are bound by position: one leading value and the terms x and y give leading, x, y.
    // The suffix comes after them and gets no value, so it must not hold a placeholder.
    SqlValues values = leading;
    if (terms) {
        for (const QString &term : *terms)
            values.push_back(SearchCondition::valueForTerm(term));
    } else {
        // Without a list of terms, the whole criteria text is bound as one value.
        values.push_back(SearchCondition::valueForTerm(criteria));
    }
    return RecordQueries::forEachRow(story, query, values, found);
}

bool searchKeys(Story &story, QString query, const SqlValues &leading, const QString &criteria,
                const QString &field, const QString &suffix,
                const std::function<void(const QString &)> &found)
{
    return searchRows(story, std::move(query), leading, criteria, field, suffix,
                      [&found](const Statement &row) { found(row.columnText(0)); });
}

std::optional<QString> firstLiveKeyWithTextIgnoringCase(Story &story, const TableInfo &table,
                                                        const QString &column, const QString &text,
                                                        const QString &exceptUUID)
{
    // Compared here rather than by SQLite's UPPER, which folds ASCII letters only.
    std::optional<QString> match;
    const bool read = RecordQueries::forEachRow(
        story,
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE DeletedFlag = 0 AND %1 <> ?")
            .arg(table.keyColumn(), column, table.name()),
        {exceptUUID}, [&](const Statement &row) {
            // Later rows are still visited after a hit; the test on match keeps the first one from
            // being replaced.
            if (!match && QString::compare(row.columnText(1), text, Qt::CaseInsensitive) == 0)
                match = row.columnText(0);
        });
    // A match found before the read failed is dropped, so a key is answered only after a complete
    // read.
    return read ? match : std::nullopt;
}

bool anyLiveRows(Story &story, const TableInfo &table)
{
    qint64 count = 0;
    const bool read = RecordQueries::forEachRow(
        story, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DeletedFlag = 0").arg(table.name()),
        {}, [&count](const Statement &row) { count = row.columnInteger(0); });
    return read && count > 0;
}

qint64 maxLiveSortOrderWhere(Story &story, const TableInfo &table, const QString &column,
                             const QString &value)
{
    // MAX over no rows is NULL, which reads as 0.
    qint64 highest = 0;
    // The result of the read is not passed on: 0 also comes back when it fails before handing out
    // a row.
    RecordQueries::forEachRow(story,
                            QStringLiteral(
                                "SELECT MAX(SortOrder) FROM %1 WHERE %2 = ? AND DeletedFlag = 0")
                                .arg(table.name(), column),
                            {value},
                            [&highest](const Statement &row) { highest = row.columnInteger(0); });
    return highest;
}

} // namespace WorldQueries
