#pragma once

// The row types of the default content of a new master data file, and the one
// insert loop that writes any of them through its master record class.
//
// Every default row carries a fixed UUID that projects, settings and the master
// upgrade name it by; rows are data, never random. Titles are string-table
// keys, stored as the running language's text at the moment the row is built.

#include "core/ChangeContext.h"
#include "master/MasterData.h"
#include "platform/StringTable.h"

#include <array>
#include <cstddef>
#include <span>

namespace master_defaults {

// A row of a pick list or an annotation type list. A list without entity types
// or sort orders leaves those fields 0; they are written only to the columns the
// list's table has.
struct ListRow {
    int entityType;
    int sortOrder;
    const char *titleKey;
    const char *color; // the row's own fill or indicator colour; nullptr: the list's
    const char *uuid;
};

// A run of list rows of one entity type whose UUIDs differ only in the sort
// order: the rows take sort orders 1, 2, ... in the order of titleKeys, and
// each UUID is uuidPattern with every "####" (one group or two) replaced by
// the sort order in four decimal digits.
struct NumberedRows {
    static constexpr std::size_t kMostRows = 11;
    static constexpr std::size_t kUUIDLength = 36;

    int entityType;
    const char *uuidPattern;
    std::array<const char *, kMostRows> titleKeys; // ends at the first nullptr
};

using UUIDText = std::array<char, NumberedRows::kUUIDLength + 1>;

template <std::size_t RunCount>
constexpr std::size_t numberedRowCount(const NumberedRows (&runs)[RunCount])
{
    std::size_t count = 0;
    for (const NumberedRows &run : runs) {
        for (const char *key : run.titleKeys)
            count += key ? 1 : 0;
    }
    return count;
}

// The UUIDs of the runs' rows, in row order. A pattern that is not a UUID's
// length does not compile.
template <std::size_t RowCount, std::size_t RunCount>
constexpr std::array<UUIDText, RowCount> numberedUUIDs(const NumberedRows (&runs)[RunCount])
{
    std::array<UUIDText, RowCount> uuids{};
    std::size_t row = 0;
    for (const NumberedRows &run : runs) {
        for (std::size_t index = 0; index < run.titleKeys.size() && run.titleKeys[index];
             ++index, ++row) {
            const std::size_t sortOrder = index + 1;
            UUIDText &uuid = uuids[row];
            std::size_t at = 0;
            for (; run.uuidPattern[at]; ++at) {
                if (at >= NumberedRows::kUUIDLength)
                    throw "a UUID pattern is longer than a UUID";
                uuid[at] = run.uuidPattern[at];
                if (run.uuidPattern[at] != '#')
                    continue;
                std::size_t place = 1000;
                for (std::size_t first = at; first > 0 && run.uuidPattern[first - 1] == '#';
                     --first)
                    place /= 10;
                uuid[at] = char('0' + sortOrder / place % 10);
            }
            if (at != NumberedRows::kUUIDLength)
                throw "a UUID pattern is shorter than a UUID";
        }
    }
    return uuids;
}

// The runs as list rows, their UUIDs those of numberedUUIDs(runs).
template <std::size_t RowCount, std::size_t RunCount>
constexpr std::array<ListRow, RowCount>
numberedListRows(const NumberedRows (&runs)[RunCount], const std::array<UUIDText, RowCount> &uuids)
{
    std::array<ListRow, RowCount> rows{};
    std::size_t row = 0;
    for (const NumberedRows &run : runs) {
        for (std::size_t index = 0; index < run.titleKeys.size() && run.titleKeys[index];
             ++index, ++row)
            rows[row] = {run.entityType, int(index + 1), run.titleKeys[index], nullptr,
                         uuids[row].data()};
    }
    return rows;
}

// The rows of the runs, and the texts their UUIDs point at.
template <const auto &Runs>
inline constexpr auto kNumberedUUIDs = numberedUUIDs<numberedRowCount(Runs)>(Runs);
template <const auto &Runs>
inline constexpr auto kNumberedRows = numberedListRows(Runs, kNumberedUUIDs<Runs>);

// A whole list: its rows and the colours of the rows that name none of their own.
struct DefaultList {
    std::span<const ListRow> rows;
    const char *fillColor = nullptr;
    const char *textColor = nullptr;
};

struct ActRow {
    int sortOrder;
    const char *titleKey;
    int lockedFlag;
    const char *uuid;
};

// A beat of a style: its page range on the style's own page scale.
struct SectionRow {
    int sortOrder;
    const char *titleKey;
    int startingPage;
    int endingPage;
    const char *uuid;
};

// Whether a board column opens with the style's section of the same title key.
enum class StartLink { SameKey, Empty };

// A column of a style's board, standing in the act band of actKey.
struct BoardSectionRow {
    int sortOrder;
    const char *titleKey;
    const char *actKey;
    int startingPage;
    int endingPage;
    StartLink startLink;
    const char *uuid;
};

struct StyleRow {
    const char *titleKey;
    int defaultPageCount;
    int lockedFlag;
    const char *uuid;
    std::span<const SectionRow> sections;
    std::span<const BoardSectionRow> boardSections;
};

struct SettingKeyRow {
    const char *key;
    const char *defaultValue;
    const char *uuid;
};

inline QString title(const char *titleKey)
{
    return localizedString(QString::fromLatin1(titleKey));
}

// Inserts one record of class Record per row, its columns set by setColumns(record,
// row), keeping the fixed UUID. Stops at the first failed insert and returns false
// (the record logged why); the caller's transaction then undoes the rows before it.
template <class Record, class Rows, class SetColumns>
bool insertRows(MasterData &masterData, const Rows &rows, SetColumns setColumns)
{
    ChangeContext context = ChangeContext::none();
    for (const auto &row : rows) {
        Record record;
        setColumns(record, row);
        if (!record.insertIntoDatabase(masterData, false, context))
            return false;
    }
    return true;
}

// The columns of a list row, written to those that Record's table has.
template <class Record>
void setListColumns(Record &record, const ListRow &row, const DefaultList &list)
{
    record.setUUID(QString::fromLatin1(row.uuid));
    if constexpr (requires { record.setEntityType(qint64()); })
        record.setEntityType(row.entityType);
    record.setTitle(title(row.titleKey));
    if constexpr (requires { record.setIndicatorColor(QString()); })
        record.setIndicatorColor(QString::fromLatin1(row.color));
    if constexpr (requires { record.setFillColor(QString()); })
        record.setFillColor(QString::fromLatin1(row.color ? row.color : list.fillColor));
    if constexpr (requires { record.setTextColor(QString()); })
        record.setTextColor(QString::fromLatin1(list.textColor));
    if constexpr (requires { record.setSortOrder(qint64()); })
        record.setSortOrder(row.sortOrder);
}

template <class Record>
bool insertList(MasterData &masterData, const DefaultList &list)
{
    return insertRows<Record>(masterData, list.rows, [&list](Record &record, const ListRow &row) {
        setListColumns(record, row, list);
    });
}

} // namespace master_defaults
