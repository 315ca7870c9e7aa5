#pragma once

#include "core/TableDescriptor.h"

#include <QString>

#include <optional>

// Conversion of date columns, by their data type, between the stored form "yyyy-MM-dd HH:mm:ss"
// (local time) and the form records hold: "MM/dd/yyyy" for dates, "HH:mm:ss"
// for times, "MM/dd/yyyy HH:mm:ss" for date-times. The stored empty date
// "0001-01-01 00:00:00" is held as the empty text and back.
namespace DateText {

QString heldFormat(DataType type);
// No value when the stored text is not a date.
std::optional<QString> heldFromStored(DataType type, const QString &stored);
// No value when the held text is not a date in the type's held form.
std::optional<QString> storedFromHeld(DataType type, const QString &held);

} // namespace DateText
