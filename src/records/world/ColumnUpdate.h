#pragma once

// Setting one column from its text form (updateColumnNumber:withValue:) is one
// template for every record family. The set-up and annotation records define
// it beside theirs; where that header is present this one is only a way to it.
#if __has_include("records/annotations/ColumnUpdate.h")
#include "records/annotations/ColumnUpdate.h"
#else

#include "core/BaseDatabaseObject.h"

#include <QRegularExpression>
#include <QString>

#include <cstdlib>

namespace ColumnUpdateText {

// The leading integer of a text as C's atoll reads it (saturating); 0 for none.
inline qint64 leadingInteger(const QString &text)
{
    return std::strtoll(text.toUtf8().constData(), nullptr, 10);
}

// The leading real number of a text in the C locale; 0 for none.
inline float leadingReal(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toFloat() : 0.0f;
}

} // namespace ColumnUpdateText

// A record base with updateColumnNumber:withValue:, which the undo replay uses
// to set one column from its text form: texts, dates and times as they are,
// integers and reals from the text's leading number. Numbers outside the
// column list are ignored. The setters mark the column dirty; the caller saves.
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

#endif
