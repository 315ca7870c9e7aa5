/*
 * Collects the rows a change wrote, from undo text or single add calls, and answers lookups on
 * them. A table and key pair has one row, found through an index; later writes of it are folded
 * in, the kind of change by one rule, the columns by a merge that keeps them sorted for the binary
 * search.
 */
#include "RecordChanges.h"

#include "core/ChangeTexts.h"

#include <algorithm>

namespace {

// Column numbers: the key is 0, DeletedFlag 1 in every table.
constexpr int kDeletedFlagNumber = 1;

// Needs into sorted and without duplicates; more may come in any order. {1, 4} with {4, 2} becomes
// {1, 2, 4}.
void mergeColumns(std::vector<int> &into, const std::vector<int> &more)
{
    for (int column : more) {
        const auto at = std::lower_bound(into.begin(), into.end(), column);
        if (at == into.end() || *at != column)
            into.insert(at, column);
    }
}

// An update never hides what came before it: Inserted then Updated stays Inserted, while Updated
// then Deleted becomes Deleted.
RecordChange merged(RecordChange earlier, RecordChange later)
{
    if (later == RecordChange::Updated)
        return earlier;
    // A row inserted by this change is new to every view, even when it was
    // restored after a deletion of the same change.
    if (earlier == RecordChange::Inserted && later == RecordChange::Restored)
        return earlier;
    return later;
}

} // namespace

bool RecordChangeRow::touches(int column) const
{
    return std::binary_search(columns.begin(), columns.end(), column);
}

RecordChanges RecordChanges::fromUndoText(const QString &undoText, Source source)
{
    RecordChanges changes;
    changes.m_source = source;
    // Read in place: only the keys and the deleted flag's value are copied.
    ChangeTexts::forEachUndoRecord(undoText, [&](const ChangeTexts::UndoRecordView &record) {
        const int table = int(record.tableNumber);
        const QString uuid = record.uuid.toString();
        if (record.operation == u'R') {
            changes.add(table, uuid, RecordChange::Deleted);
        } else if (record.operation == u'D') {
            // A row that appears in a replay is told as Restored, from any other source as
            // Inserted.
            changes.add(table, uuid,
                        source == Source::Replay ? RecordChange::Restored : RecordChange::Inserted);
        } else {
            std::vector<int> columns;
            columns.reserve(record.columns.size());
            RecordChange change = RecordChange::Updated;
            // An old flag of 0 gives Deleted, any other old value Restored; without the flag
            // column the row stays Updated.
            for (const ChangeTexts::ColumnView &column : record.columns) {
                columns.push_back(column.number);
                // The undo record holds the flag as it was before the write.
                if (column.number == kDeletedFlagNumber)
                    change = ChangeTexts::unescapeUndoValue(column.value.toString()).trimmed()
                                     == u'0'
                                 ? RecordChange::Deleted
                                 : RecordChange::Restored;
            }
            std::sort(columns.begin(), columns.end());
            changes.add(table, uuid, change, std::move(columns));
        }
    });
    return changes;
}

void RecordChanges::add(int table, const QString &key, RecordChange change, std::vector<int> columns)
{
    const std::pair<int, QString> rowKey(table, key);
    if (const auto at = m_index.constFind(rowKey); at != m_index.constEnd()) {
        RecordChangeRow &row = m_rows[std::size_t(at.value())];
        row.change = merged(row.change, change);
        mergeColumns(row.columns, columns);
        return;
    }
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    // The index holds positions, since m_rows may move its rows as it grows. The size is read
    // before the push, so it is the new row's position.
    m_index.insert(rowKey, qsizetype(m_rows.size()));
    m_rows.push_back({table, key, change, std::move(columns)});
}

bool RecordChanges::touches(int table) const
{
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [table](const RecordChangeRow &row) { return row.table == table; });
}

// The pointer leads into m_rows, so it holds only until the next add of a new row.
const RecordChangeRow *RecordChanges::find(int table, const QString &key) const
{
    const auto at = m_index.constFind(std::pair(table, key));
    return at == m_index.constEnd() ? nullptr : &m_rows[std::size_t(at.value())];
}
