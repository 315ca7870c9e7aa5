#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class TableInfo;

// What a copy's change log can hold, table by table, as one table of data: which changes a
// table's rows take from a partner's batch, which columns are set only when a record is made,
// who makes the rows, which columns each copy keeps for itself, and the range of each bounded
// value the windows clamp. The save logs and writes by it, and the apply of partners' batches
// refuses every record outside it, so that a partner's batch can do only what a copy's own log
// could hold. A table without a rule takes nothing from a partner.
namespace SharedChanges {

enum Operation : unsigned {
    Insert = 1u << 0,  // "I"
    Update = 1u << 1,  // "U" (and "B") of a value column
    Delete = 1u << 2,  // "D"
    Restore = 1u << 3, // "R"
    Blob = 1u << 4,    // "U" or "B" of an attachment's bytes (-999, -998)
};
inline constexpr unsigned kEveryRowChange = Insert | Update | Delete | Restore;

// Who makes a table's rows.
enum class Rows {
    AnyWriter,
    // The main story row the file was made with, one per project, beside its member stories:
    // no batch adds a second one or deletes it.
    MainStory,
    // The owner's copy adds and removes them from the service's membership; no copy edits or
    // restores one.
    OwnerMade,
};

// The values a window lets a writer store in a number column, bounds included.
struct Range {
    QString column;
    double least;
    double most;
};

struct TableRule {
    QString table;
    unsigned operations = kEveryRowChange;
    Rows rows = Rows::AnyWriter;
    // Set when the record is made and by no later save, beside the key and the ties to the
    // story and board every table has (StoryUUID, BoardUUID): ties to the record it belongs to,
    // kinds, creation dates and serials.
    QStringList createdOnly;
    // Each copy sets them for itself: never logged, never taken from a batch (an insert gives
    // them this copy's defaults).
    QStringList perCopy;
    std::vector<Range> ranges;
    // Colour texts: empty, or three or four parts "r|g|b|a" each from 0 to 255.
    QStringList colours;
};

const std::vector<TableRule> &rules();
// The table's rule; nullptr for a table that has none.
const TableRule *ruleFor(const QString &table);

// Whether a column is set only when its record is made: the key, StoryUUID and BoardUUID of a
// table whose key they are not, and the rule's own.
bool isSetAtCreation(const TableInfo &table, qint64 number);
// Every column set at creation, in column order.
QStringList columnsSetAtCreation(const TableInfo &table);
bool isPerCopy(const QString &table, const QString &column);
// Why a value text of the column lies outside what a window stores (its range, its colour
// form); empty when it lies inside or the column is unbounded.
QString valueRefusal(const TableInfo &table, qint64 number, const QString &value);

} // namespace SharedChanges
