#pragma once

// The row types of the default content of a new master data file, and the one
// insert loop that writes any of them through its master record class.
//
// Every default row carries a fixed UUID that projects, settings and the master
// upgrade name it by; rows are data, never generated. Titles are string-table
// keys, stored as the running language's text at the moment the row is built.

#include "core/ChangeContext.h"
#include "master/MasterData.h"
#include "platform/StringTable.h"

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
