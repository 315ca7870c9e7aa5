#pragma once

#include "core/BaseDatabaseObject.h"

#include <vector>

// One column a copy carries: its number in the source's column list, its number
// in the copy's, and the data type both share.
struct CopiedColumn {
    int source;
    int target;
    DataType type;
};

// The value columns of source that have a namesake of the same data type in
// target, DeletedFlag aside. A master key or reference column is the project
// column without the word "Master": MasterNoteTypeUUID is NoteTypeUUID,
// StartOfMasterBeatSheetSectionUUID is StartOfBeatSheetSectionUUID.
std::vector<CopiedColumn> sameNamedColumns(const TableInfo &source, const TableInfo &target);

// A record base with the copy that the master-list copies and the record-to-record
// copies share: every same-named column is set through the comparing setters,
// so only the columns whose value changes become dirty. DeletedFlag is never
// copied, and columns that the source lacks (StoryUUID for the master lists)
// keep their values.
template <class RecordBase>
class CopyableRecord : public RecordBase
{
protected:
    template <class Source>
    void copySameNamedColumns(const Source &source)
    {
        static const std::vector<CopiedColumn> columns =
            sameNamedColumns(Source::staticTableInfo(), RecordBase::staticTableInfo());
        for (const CopiedColumn &column : columns)
            copyColumn(column, source.value(column.source));
    }

private:
    void copyColumn(const CopiedColumn &column, const FieldValue &value)
    {
        switch (column.type) {
        case DataType::Integer:
            this->setIntegerAt(column.target, value.integer);
            return;
        case DataType::Real:
            this->setRealAt(column.target, value.real);
            return;
        default:
            this->setTextAt(column.target, value.text);
            return;
        }
    }
};
