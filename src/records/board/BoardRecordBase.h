#pragma once

#include "core/ChangeTransaction.h"
#include "core/RecordAccessor.h"
#include "core/RecordQueries.h"
#include "core/Story.h"
#include "records/CopyableRecord.h"

#include <QString>

// The record base of the board tables: the copy of same-named columns and the
// replay of one recorded column value.
template <class RecordBase>
class BoardRecordBase : public CopyableRecord<RecordBase>
{
public:
    // Sets one column from its text form in an undo or redo record, through the
    // comparing setters, so the record becomes dirty only when the value
    // changes. A number outside the column list sets nothing.
    void updateColumnNumber(const QString &columnNumber, const QString &value)
    {
        bool isNumber = false;
        const qint64 number = columnNumber.toLongLong(&isNumber);
        if (!isNumber || number < 0 || number >= this->tableInfo().columnCount())
            return;
        const int column = int(number);
        switch (this->tableInfo().dataTypeForColumnNumber(number)) {
        case DataType::Text:
            this->setTextAt(column, value);
            return;
        case DataType::Integer:
            this->setIntegerAt(column, value.toLongLong());
            return;
        case DataType::Real:
            this->setRealAt(column, value.toFloat());
            return;
        default:
            return;
        }
    }
};

// Runs edit, which writes several rows, inside one ChangeTransaction: true
// only when every step wrote (edit answered true) and the transaction
// committed; otherwise the rows and the context's texts are rolled back.
template <class Edit>
bool runInOneTransaction(Story &story, ChangeContext &context, Edit edit)
{
    if (!story.connection())
        return false;
    ChangeTransaction transaction(*story.connection(), context);
    return transaction.isActive() && edit() && transaction.commit();
}
