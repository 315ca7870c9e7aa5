/*
 * Converts dates and times between the stored text, the texts that records hold and texts in the
 * current locale. Reading takes one of two ways: parsed() gives local time, while
 * parsedWallClock() keeps the bare digits and serves the two conversions between stored and held
 * text. The functions that move a date by days share dateWithDaysFromDate(), which counts the
 * start as day 1. Text that does not parse comes out as an invalid QDateTime, an empty text or
 * std::nullopt, depending on the function.
 */
#include "DateHelpers.h"

#include "platform/StringTable.h"

#include <QLocale>

namespace DateHelpers {

namespace {

// Stored dates may carry fractional seconds or a zone behind the 19 characters
// of kStoredDateFormat; only those 19 are read.
constexpr qsizetype kStoredDateLength = 19;

// Shared by both parsers, so a held time "14:30:00" is stored as "2000-01-01 14:30:00".
const QDate kTimeOnlyDate(2000, 1, 1);

QString formatted(const QDateTime &date, const QString &format)
{
    if (!date.isValid())
        return QString();
    return QLocale::c().toString(date, format);
}

// Reads text in format with the C locale and the Gregorian calendar, in local
// time. A format with no date fields (a held time) gives a time on 1 January
// 2000, the date a time alone is stored with.
QDateTime parsed(const QString &text, const QString &format)
{
    // The case matters: M is the month and m the minute, so "HH:mm:ss" has no date field.
    const bool hasDate =
        format.contains(u'y') || format.contains(u'M') || format.contains(u'd');
    if (hasDate)
        return QDateTime::fromString(text, format);
    // QDateTime::fromString() would put a time without date fields on 1 January 1900, so the time
    // is read alone and joined to kTimeOnlyDate.
    const QTime time = QTime::fromString(text, format);
    if (!time.isValid())
        return QDateTime();
    return QDateTime(kTimeOnlyDate, time);
}

QDateTime parsedStoredDate(const QString &stored)
{
    return parsed(stored.left(kStoredDateLength), kStoredDateFormat);
}

// Reads text in format as wall-clock digits, with no time zone, so that a time
// that a local clock skips (a daylight-saving gap) still converts. Formats are
// a date, a time, or a date and a time separated by one blank.
QDateTime parsedWallClock(const QString &text, const QString &format)
{
    // Format and text are each cut at their own first blank, so the two parts need not have equal
    // lengths in both.
    const qsizetype formatBlank = format.indexOf(u' ');
    QString datePart = text;
    QString dateFormat = format;
    QString timePart;
    QString timeFormat;
    if (formatBlank >= 0) {
        const qsizetype textBlank = text.indexOf(u' ');
        // A text without its time part is refused, not taken as midnight.
        if (textBlank < 0)
            return QDateTime();
        datePart = text.left(textBlank);
        dateFormat = format.left(formatBlank);
        timePart = text.mid(textBlank + 1);
        timeFormat = format.mid(formatBlank + 1);
    } else if (!(format.contains(u'y') || format.contains(u'M') || format.contains(u'd'))) {
        const QTime time = QTime::fromString(text, format);
        return time.isValid() ? QDateTime(kTimeOnlyDate, time, Qt::UTC) : QDateTime();
    }
    const QDate date = QDate::fromString(datePart, dateFormat);
    // Only a format without a time part gives midnight; a time that is expected but unreadable
    // makes the whole result invalid below.
    const QTime time = timeFormat.isEmpty() ? QTime(0, 0) : QTime::fromString(timePart, timeFormat);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    // UTC has no skipped hours, so every valid date and time is accepted. It is only a carrier for
    // the digits: the result must be written as it is, since a conversion to local time would
    // shift them.
    return QDateTime(date, time, Qt::UTC);
}

bool isEmptyStoredDate(const QString &stored)
{
    return stored.isEmpty() || stored == kEmptyStoredDate;
}

QString localizedShortDate(const QDateTime &date)
{
    if (!date.isValid())
        return QString();
    return QLocale().toString(date.date(), QLocale::ShortFormat);
}

QString localizedWeekdayName(const QDateTime &date)
{
    // dayOfWeek() and dayName() both count from Monday as 1, so no shift is needed here, unlike in
    // weekday(). Callers check the date first.
    return QLocale().dayName(date.date().dayOfWeek(), QLocale::LongFormat);
}

QString weekdayFromTable(const QString &date, const char *const names[7])
{
    // The names must start with Sunday to match weekday(), which gives 1 to 7. Its 0 for an
    // unreadable date has to be caught before the lookup, as it would index names at -1.
    const int day = weekday(dateFromString(date));
    if (day == 0)
        return QString();
    return localizedString(QString::fromLatin1(names[day - 1]));
}

} // namespace

std::optional<QString> dateStringForDisplayWithFormat(const QString &stored,
                                                      const QString &format)
{
    // An empty result means no date, while std::nullopt means an unreadable one, so a caller can
    // tell them apart.
    if (isEmptyStoredDate(stored))
        return QString();
    // With "MM/dd/yyyy", the stored text "2024-05-06 07:08:09.250" is cut to 19 characters and
    // gives "05/06/2024".
    const QDateTime date = parsedWallClock(stored.left(kStoredDateLength), kStoredDateFormat);
    if (!date.isValid())
        return std::nullopt;
    return formatted(date, format);
}

QDateTime dateFromSavedDateString(const QString &stored)
{
    if (isEmptyStoredDate(stored))
        return QDateTime();
    return parsedStoredDate(stored);
}

std::optional<QString> dateStringForSavingFromFormat(const QString &held, const QString &format)
{
    if (held.isEmpty())
        return kEmptyStoredDate;
    // A held date gains midnight on the way: "05/06/2024" is stored as "2024-05-06 00:00:00".
    const QDateTime date = parsedWallClock(held, format);
    if (!date.isValid())
        return std::nullopt;
    return formatted(date, kStoredDateFormat);
}

QString dateStringForTransportingFromDate(const QDateTime &date)
{
    // The moment is converted before it is written, so the day can change: 23:30 UTC on 6 May is 7
    // May where local time is two hours ahead.
    return formatted(date.toLocalTime(), kHeldDateFormat);
}

QString dateTimeStringForTransportingFromDate(const QDateTime &date)
{
    return formatted(date.toLocalTime(), kHeldDateTimeFormat);
}

QString timeStringForTransportingFromDate(const QDateTime &date)
{
    return formatted(date.toLocalTime(), kHeldTimeFormat);
}

QString stringWithUTCDateFromDate(const QDateTime &date)
{
    return formatted(date.toUTC(), kHeldDateFormat);
}

QString stringWithUTCDateTimeFromDate(const QDateTime &date)
{
    // Has the pattern of a stored date but holds UTC digits; dateFromSavedDateString() would read
    // them as local time.
    return formatted(date.toUTC(), kStoredDateFormat);
}

QString stringForTransportingFromUTCDate(const QDateTime &date)
{
    return formatted(date.toUTC(), kHeldDateTimeFormat);
}

std::optional<QString> localizedShortDateTimeStringForDateTime(const QString &dateTime)
{
    if (dateTime.isEmpty())
        return QString();
    const QDateTime date = parsed(dateTime, kHeldDateTimeFormat);
    if (!date.isValid())
        return std::nullopt;
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString localizedShortDateStringForDaysFromADate(qint64 days, const QDateTime &date)
{
    // An invalid date passes through both calls and ends as the empty text.
    return localizedShortDate(dateWithDaysFromDate(days, date));
}

QDateTime dateFromString(const QString &text)
{
    return parsed(text, kHeldDateFormat);
}

QDateTime dateWithDaysFromDate(qint64 days, const QDateTime &date)
{
    if (!date.isValid())
        return QDateTime();
    // Starting from 6 May, days = 3 gives 8 May and days = 0 gives 5 May. For local dates
    // daysToDate() is the inverse and returns the same count.
    return date.addDays(days - 1);
}

std::optional<QString> localizedShortDateStringForDaysFromDate(qint64 days, const QString &date)
{
    if (date.isEmpty())
        return QString();
    const QDateTime start = dateFromString(date);
    if (!start.isValid())
        return std::nullopt;
    return localizedShortDate(dateWithDaysFromDate(days, start));
}

std::optional<QString> localizedDateStringForDaysFromDateUsingFormat(qint64 days,
                                                                     const QString &date,
                                                                     const QString &format)
{
    if (date.isEmpty())
        return QString();
    const QDateTime start = dateFromString(date);
    if (!start.isValid())
        return std::nullopt;
    return QLocale().toString(dateWithDaysFromDate(days, start).date(), format);
}

QString localizedShortDateStringWithWeekdayForDaysFromDate(qint64 days, const QString &date)
{
    // An empty or unreadable text gives an invalid date that stays invalid when moved, so the one
    // check below covers both.
    const QDateTime moved = dateWithDaysFromDate(days, dateFromString(date));
    if (!moved.isValid())
        return QString();
    return localizedWeekdayName(moved) + QStringLiteral(" - ") + localizedShortDate(moved);
}

QString localizedShortDateStringWeekdayForDaysFromDate(qint64 days, const QString &date)
{
    const QDateTime moved = dateWithDaysFromDate(days, dateFromString(date));
    if (!moved.isValid())
        return QString();
    return localizedShortDate(moved) + QStringLiteral(" - ") + localizedWeekdayName(moved);
}

QString localizedShortWeekdayFromDate(const QString &date)
{
    static const char *const names[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return weekdayFromTable(date, names);
}

QString localizedWeekdayFromDate(const QString &date)
{
    static const char *const names[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    return weekdayFromTable(date, names);
}

QString localizedTimeFromDate(const QString &time)
{
    const QTime parsedTime = QTime::fromString(time, kHeldTimeFormat);
    if (!parsedTime.isValid())
        return QString();
    return QLocale().toString(parsedTime, QLocale::ShortFormat);
}

QString compressedTimeFromDate(const QString &time)
{
    const QTime parsedTime = QTime::fromString(time, kHeldTimeFormat);
    if (!parsedTime.isValid())
        return QString();
    // AP in the pattern turns h into the 12-hour clock. Where the afternoon text is "PM",
    // "14:30:00" becomes "2:30PM" and the cut leaves "2:30P".
    QString text = QLocale().toString(parsedTime, QStringLiteral("h:mmAP"));
    text.chop(1);
    return text;
}

std::optional<QString> timeStringForTransportingFromShortTimeStyle(const QString &time)
{
    // The text must match the current locale's short style. Where that style has no seconds, the
    // result ends in ":00".
    const QTime parsedTime = QLocale().toTime(time, QLocale::ShortFormat);
    if (!parsedTime.isValid())
        return std::nullopt;
    return QLocale::c().toString(parsedTime, kHeldTimeFormat);
}

// Turns Qt's numbering into one that starts with Sunday: Sunday is 7 % 7 + 1 = 1, Monday 1 % 7 + 1
// = 2 and Saturday 6 % 7 + 1 = 7. No weekday gives 0, which leaves it free to mark an invalid
// date.
int weekday(const QDateTime &date)
{
    if (!date.isValid())
        return 0;
    // Qt counts Monday 1 to Sunday 7.
    return date.toLocalTime().date().dayOfWeek() % 7 + 1;
}

QDateTime timeFromString(const QString &text)
{
    return parsed(text, kHeldDateTimeFormat);
}

QDateTime dateTimeFromTimeString(const QString &text)
{
    return parsed(text, kHeldTimeFormat);
}

QDateTime dateTimeFromDateWithTimeString(const QDateTime &date, const QString &time)
{
    // Tested before the date, so with an empty time even an invalid date is handed back as it
    // came.
    if (time.isEmpty())
        return date;
    const QTime parsedTime = QTime::fromString(time, QStringLiteral("H:mm"));
    if (!date.isValid() || !parsedTime.isValid())
        return QDateTime();
    // Replaces the old time of day entirely, seconds included: 07:08:09 with "9:05" becomes
    // 09:05:00.
    return QDateTime(date.toLocalTime().date(), parsedTime);
}

qint64 daysToDate(const QDateTime &date, const QDateTime &other)
{
    // Both end days count: the same day gives 1, 6 May to 8 May gives 3, and the day before gives
    // 0.
    return date.toLocalTime().date().daysTo(other.toLocalTime().date()) + 1;
}

QDateTime justDateFromDate(const QDateTime &date)
{
    if (!date.isValid())
        return QDateTime();
    return QDateTime(date.toLocalTime().date(), QTime(0, 0));
}

QDateTime toLocalTime(const QDateTime &date)
{
    if (!date.isValid())
        return QDateTime();
    // Moves the moment itself and keeps the time zone of date, unlike QDateTime::toLocalTime(): at
    // an offset of two hours, 12:00 UTC becomes 14:00, still marked as UTC.
    return date.addSecs(date.toLocalTime().offsetFromUtc());
}

} // namespace DateHelpers
