/*
 * Picks the held pattern for a column's data type and leaves the conversion to and from stored
 * text to DateHelpers.
 */
#include "DateText.h"

#include "core/DateHelpers.h"

namespace DateText {

QString heldFormat(DataType type)
{
    switch (type) {
    case DataType::Date:
        return DateHelpers::kHeldDateFormat;
    case DataType::Time:
        return DateHelpers::kHeldTimeFormat;
    // Every type other than Date and Time gets the date-time pattern, so no type is refused here.
    default:
        return DateHelpers::kHeldDateTimeFormat;
    }
}

std::optional<QString> heldFromStored(DataType type, const QString &stored)
{
    return DateHelpers::dateStringForDisplayWithFormat(stored, heldFormat(type));
}

std::optional<QString> storedFromHeld(DataType type, const QString &held)
{
    return DateHelpers::dateStringForSavingFromFormat(held, heldFormat(type));
}

} // namespace DateText
