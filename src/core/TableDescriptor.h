#pragma once

#include <span>
#include <string_view>

// Column data type codes; they travel in change texts and never change.
enum class DataType : int {
    None = 0,               // a number outside a class's column list
    Text = 1,
    Integer = 2,
    Real = 3,
    Date = 4,
    Time = 5,
    DateTime = 6,
    AttachmentObject = 7,
    Thumbnail = 8,
};

enum class ColumnRole {
    Listed,     // numbered, read and written by the record
    Unlisted,   // in the file, but never numbered, read or written by the generic record code
    Appended,   // added to older files by the schema upgrade; numbered like Listed
    Blob,       // a picture outside the column list: never numbered or held, read and
                // written only through the record's blob accessors
};

struct ColumnDescriptor {
    std::string_view name;
    DataType type;
    std::string_view declaration;   // SQL type, constraint and default
    ColumnRole role;
    std::string_view defaultValue;  // value of a new record; empty means 0 or empty text
};

struct IndexDescriptor {
    std::string_view name;
    std::string_view columns;       // comma-separated, as in CREATE INDEX
};

struct TableDescriptor {
    int number;
    std::string_view name;
    std::string_view recordClass;
    std::string_view keyColumn;
    std::span<const ColumnDescriptor> columns;  // in declared order
    std::span<const IndexDescriptor> indices;
};

inline constexpr std::string_view kDeletedFlagColumn = "DeletedFlag";

constexpr bool isNumbered(ColumnRole role)
{
    return role == ColumnRole::Listed || role == ColumnRole::Appended;
}

// The name of one column of one table, generated from the table's description
// (Table is the table's generated column struct, as NoteTypeColumns): a misspelt
// column does not compile, and a column of another table has another type.
template <class Table>
struct ColumnName {
    std::string_view name;
    int number;                 // in the column list; -1 for a column outside it
};

// The column names of record class T's table (T::Col, as NoteType::Col::Title).
template <class T>
using ColumnOf = ColumnName<typename T::Col>;

// The number of a column in its record class's column list: the key is 0,
// DeletedFlag 1, and the other numbered columns follow from 2 in declared
// order. -1 for a column outside the list or a name the table lacks.
constexpr int columnNumberOf(std::span<const ColumnDescriptor> columns, std::string_view name)
{
    int next = 2;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ColumnDescriptor &column = columns[i];
        if (!isNumbered(column.role)) {
            if (column.name == name)
                return -1;
            continue;
        }
        int number;
        if (i == 0)
            number = 0;
        else if (column.name == kDeletedFlagColumn)
            number = 1;
        else
            number = next++;
        if (column.name == name)
            return number;
    }
    return -1;
}

// The length of a table's column list.
constexpr int columnCountOf(std::span<const ColumnDescriptor> columns)
{
    int count = 0;
    for (const ColumnDescriptor &column : columns)
        count += isNumbered(column.role) ? 1 : 0;
    return count;
}
