#pragma once

#include "core/BaseDatabaseObject.h"

#include <QString>

namespace ColumnUpdateText {

// The leading integer of a text as C's atoll reads it: blanks, an optional
// sign, then digits (saturating); 0 when the text does not start with one.
qint64 leadingInteger(const QString &text);
// The leading real number of a text in the C locale, as atof reads it; 0 for none.
float leadingReal(const QString &text);

} // namespace ColumnUpdateText

// A record base with updateColumnNumber:withValue:, which undo replay and the
// application of partners' changes use to set one column from its text form:
// texts, dates and times as they are stored, integers and reals from the
// text's leading number. Numbers outside the column list and BLOB columns are
// ignored. The setters mark the column dirty; the caller saves.
template <class RecordBase>
class ColumnUpdatable : public RecordBase
{
public:
    void updateColumnNumberWithValue(qint64 number, const QString &value)
    {
        switch (this->tableInfo().dataTypeForColumnNumber(number)) {
        case DataType::Text:
        case DataType::Date:
        case DataType::Time:
        case DataType::DateTime:
            this->setTextAt(int(number), value);
            return;
        case DataType::Integer:
            this->setIntegerAt(int(number), ColumnUpdateText::leadingInteger(value));
            return;
        case DataType::Real:
            this->setRealAt(int(number), ColumnUpdateText::leadingReal(value));
            return;
        default:
            return;
        }
    }
};
