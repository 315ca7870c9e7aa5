#pragma once

#include "core/TableDescriptor.h"
#include "core/TableInfo.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The separators and value forms of undo and data-sharing texts, written and
// read back here alone.
//
// A change record is a list of elements closed by "<r" D ">"; elements are
// separated by "<e" D ">", column elements by "<c" D ">", and a column element
// is its number, "<v" D ">" and the value. Undo texts use the divider code "|".
namespace ChangeTexts {

inline const QString kUndoDivider = QStringLiteral("|");

QString recordEnd(const QString &divider);
QString elementSeparator(const QString &divider);
QString columnSeparator(const QString &divider);
QString valueSeparator(const QString &divider);

// A value in its text form: integers in decimal, reals as "%f" writes them,
// texts and dates as held; binary columns have none (the empty text). Values
// of records and of stored rows (read with TableInfo::readField) alike.
QString valueText(DataType type, const FieldValue &value);

// Undo texts are internal, so a value that contains a separator sequence
// ("<r|>", "<e|>", "<c|>" or "<v|>") is escaped by doubling the bar of every
// "<X|...|>" run in it (X one of r, e, c, v). Values without such a run are
// written unchanged, so ordinary records keep their exact form.
QString escapeUndoValue(const QString &value);
QString unescapeUndoValue(const QString &value);

// Writes one change record: its elements joined by the element separator, then
// optionally a column part (column elements joined by the column separator)
// as its last element, then the record end. Undo records escape their values;
// data-sharing records keep the wire form. Without elements, text() is a bare
// column part, as the data-sharing insert readers answer it. A writer given a
// text appends the record to that text as it goes, with no copy of its own
// (text() is then the whole text), and closes it with finish().
class RecordWriter
{
public:
    RecordWriter(const QString &divider, bool escapeValues);
    RecordWriter(const QString &divider, bool escapeValues, QString &target);
    RecordWriter(const RecordWriter &) = delete;
    RecordWriter &operator=(const RecordWriter &) = delete;

    RecordWriter &element(const QString &text);
    RecordWriter &element(qint64 number);
    RecordWriter &column(int number, const QString &value);

    // The record so far, without its end.
    const QString &text() const { return m_text; }
    // The whole record, closed by the record end.
    QString record() const { return m_text + recordEnd(m_divider); }
    // Closes the record with its end.
    void finish() { m_text += recordEnd(m_divider); }

private:
    QString m_divider;
    QString m_own;
    QString &m_text;
    bool m_escapeValues;
    bool m_hasElement = false;
    bool m_inColumns = false;
};

// Reading texts back, as the undo replay does: the records of a text, each as
// its list of elements (a column part is one element), and the column elements
// of a column part with their values unescaped for undo texts.
struct ColumnValue {
    int number;
    QString value;
};
std::vector<QStringList> readRecords(const QString &text, const QString &divider);
std::vector<ColumnValue> readColumnPart(const QString &part, const QString &divider,
                                        bool escapedValues);

// One record of an undo text as the replay applies it: "U" (put the columns'
// values back), "D" (delete the row again) or "R" (restore it).
struct UndoRecord {
    QChar operation;
    qint64 tableNumber = 0;
    QString uuid;
    std::vector<ColumnValue> columns;       // "U" only, values unescaped
};
// The records of an undo text in text order. Empty records and empty elements
// are dropped before the elements are counted; a record that is not exactly
// "U", table, key, columns or "D"/"R", table, key (an unknown operation, a
// table number that is no number, a record with an element too few or too
// many, an update without a column) is left out with a log line.
std::vector<UndoRecord> readUndoRecords(const QString &text,
                                        const QString &divider = kUndoDivider);

// The same records read in place, for a reader that needs the keys and
// column numbers but not every value: views into text, valid while text is
// and only during the call, the values as they stand in the text (escaped).
struct ColumnView {
    int number;
    QStringView value;
};
struct UndoRecordView {
    QChar operation;
    qint64 tableNumber = 0;
    QStringView uuid;
    std::vector<ColumnView> columns;        // "U" only
};
void forEachUndoRecord(const QString &text,
                       const std::function<void(const UndoRecordView &)> &visit,
                       const QString &divider = kUndoDivider);

// Binary columns never travel as values: their bytes go into a file of their
// own, which an update record names under the column's code, -999 for an
// attachment object and -998 for a thumbnail. 0 for any other data type.
int attachmentFileCode(DataType type);

// The update record that names the file holding a binary column's bytes, in
// the form partners' update files carry it and the change download applies:
// "U", table number, key, the column's code and the file name scrambled once
// more, joined by the element separator; no record end. The caller scrambles
// the record as it does every data-sharing record.
QString attachmentFileRecord(int tableNumber, const QString &key, int code,
                             const QString &fileName, const QString &divider);

// The UTC date of a data-sharing record head, "MM/dd/yyyy".
QString utcDateForSharing();
// The UTC time of a change-log row, "yyyy-MM-dd HH:mm:ss".
QString utcDateTimeForLog();

} // namespace ChangeTexts
