#pragma once

#include "core/BaseDatabaseObject.h"

#include <QString>

// Reads the leading integer of a text as C's atoll does: blanks, an optional
// sign, then digits; 0 when the text does not start with a number.
qint64 leadingInteger(const QString &text);
// The leading real number of a text as C's atof does; 0 when there is none.
float leadingReal(const QString &text);

// A record base with updateColumnNumber:withValue:, which undo replay and the
// application of partners' changes use to set one column from its text form:
// texts as they are, integers and reals from the text's leading number.
// Numbers outside the column list and the BLOB columns are ignored.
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
            this->setIntegerAt(int(number), leadingInteger(value));
            return;
        case DataType::Real:
            this->setRealAt(int(number), leadingReal(value));
            return;
        default:
            return;
        }
    }
};
