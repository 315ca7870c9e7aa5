#pragma once

#include "core/TableDescriptor.h"
#include "core/TableInfo.h"

#include <QString>

// The separators and value forms of undo and data-sharing texts.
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
// texts and dates as held.
QString valueText(DataType type, const FieldValue &value);

// Undo texts are internal, so a value that contains a separator sequence
// ("<r|>", "<e|>", "<c|>" or "<v|>") is escaped by doubling the bar of every
// "<X|...|>" run in it (X one of r, e, c, v). Values without such a run are
// written unchanged, so ordinary records keep their exact form.
QString escapeUndoValue(const QString &value);
QString unescapeUndoValue(const QString &value);

// The UTC date of a data-sharing record head, "MM/dd/yyyy".
QString utcDateForSharing();
// The UTC time of a change-log row, "yyyy-MM-dd HH:mm:ss".
QString utcDateTimeForLog();

} // namespace ChangeTexts
