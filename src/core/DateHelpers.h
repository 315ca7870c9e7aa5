#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The date texts of the system. Fixed patterns are written and read with the C
// locale and the Gregorian calendar, so that files never depend on the user's
// locale; only the functions named "localized" use the current locale.
//
// Results: a text operation answers std::nullopt where its input does not parse;
// a date operation answers an invalid QDateTime for "no date".
namespace DateHelpers {

// Stored in every date, time and date-time column, local time.
inline const QString kStoredDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// A date column with no date; held in a record as the empty text.
inline const QString kEmptyStoredDate = QStringLiteral("0001-01-01 00:00:00");
// Held in record properties by column data type: date (4), time (5), date-time (6).
inline const QString kHeldDateFormat = QStringLiteral("MM/dd/yyyy");
inline const QString kHeldTimeFormat = QStringLiteral("HH:mm:ss");
inline const QString kHeldDateTimeFormat = QStringLiteral("MM/dd/yyyy HH:mm:ss");

// A stored date (of which only the first 19 characters are read) in format, local
// time. The empty text for an empty text or kEmptyStoredDate.
std::optional<QString> dateStringForDisplayWithFormat(const QString &stored,
                                                      const QString &format);

// A stored date as a date; invalid for an empty text, kEmptyStoredDate or a text
// that does not parse.
QDateTime dateFromSavedDateString(const QString &stored);

// A held text in format as a stored date; kEmptyStoredDate for the empty text.
std::optional<QString> dateStringForSavingFromFormat(const QString &held, const QString &format);

// "MM/dd/yyyy", "MM/dd/yyyy HH:mm:ss" and "HH:mm:ss" of a date in local time.
QString dateStringForTransportingFromDate(const QDateTime &date);
QString dateTimeStringForTransportingFromDate(const QDateTime &date);
QString timeStringForTransportingFromDate(const QDateTime &date);

// In UTC: "MM/dd/yyyy" (data-sharing records), "yyyy-MM-dd HH:mm:ss" (change-log
// rows) and "MM/dd/yyyy HH:mm:ss" (file, recent-file and publishing dates).
QString stringWithUTCDateFromDate(const QDateTime &date);
QString stringWithUTCDateTimeFromDate(const QDateTime &date);
QString stringForTransportingFromUTCDate(const QDateTime &date);

// The current locale's short date and time of a "MM/dd/yyyy HH:mm:ss" text; the
// empty text for the empty text.
std::optional<QString> localizedShortDateTimeStringForDateTime(const QString &dateTime);

// The current locale's short date of date moved by dateWithDaysFromDate().
QString localizedShortDateStringForDaysFromADate(qint64 days, const QDateTime &date);

// A "MM/dd/yyyy" text at local midnight.
QDateTime dateFromString(const QString &text);

// date plus days - 1 calendar days: day 1 is the date itself, day 0 the day before.
QDateTime dateWithDaysFromDate(qint64 days, const QDateTime &date);

// As localizedShortDateStringForDaysFromADate(), for a "MM/dd/yyyy" text; the
// empty text for the empty text.
std::optional<QString> localizedShortDateStringForDaysFromDate(qint64 days, const QString &date);

// The moved date written with format, a Qt date pattern whose names come from
// the current locale; the empty text for the empty text.
std::optional<QString> localizedDateStringForDaysFromDateUsingFormat(qint64 days,
                                                                     const QString &date,
                                                                     const QString &format);

// "weekday - short date" and "short date - weekday" of the moved date, weekday
// names of the current locale; the empty text when date does not parse.
QString localizedShortDateStringWithWeekdayForDaysFromDate(qint64 days, const QString &date);
QString localizedShortDateStringWeekdayForDaysFromDate(qint64 days, const QString &date);

// The weekday of a "MM/dd/yyyy" text from the string table by the key "Sun" to
// "Sat" (short) or "Sunday" to "Saturday"; the empty text when it does not parse.
QString localizedShortWeekdayFromDate(const QString &date);
QString localizedWeekdayFromDate(const QString &date);

// The current locale's short time of a "HH:mm:ss" text; empty when it does not parse.
QString localizedTimeFromDate(const QString &time);

// A "HH:mm:ss" text as "h:mm" followed by the locale's AM or PM text less its last
// character ("2:30P"); empty when it does not parse.
QString compressedTimeFromDate(const QString &time);

// A locale short-style time text as "HH:mm:ss".
std::optional<QString> timeStringForTransportingFromShortTimeStyle(const QString &time);

// 1 (Sunday) to 7 (Saturday) in the Gregorian calendar, local time; 0 for no date.
int weekday(const QDateTime &date);

// A "MM/dd/yyyy HH:mm:ss" text as a local date.
QDateTime timeFromString(const QString &text);

// A "HH:mm:ss" text as a local time on 1 January 2000.
QDateTime dateTimeFromTimeString(const QString &text);

// date's local year, month and day with the hour and minute of a "H:mm" text;
// date unchanged for the empty text, invalid when the text does not parse.
QDateTime dateTimeFromDateWithTimeString(const QDateTime &date, const QString &time);

// Calendar days from the start of date's local day to the start of other's, plus one.
qint64 daysToDate(const QDateTime &date, const QDateTime &other);

// Local midnight of date's local day.
QDateTime justDateFromDate(const QDateTime &date);

// date moved by the local time zone's offset from UTC at that date.
QDateTime toLocalTime(const QDateTime &date);

} // namespace DateHelpers
