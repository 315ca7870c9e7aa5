#pragma once

#include <QString>
#include <QStringView>

// Number texts: page lengths in eighths, running times, currency, and the
// lenient number readers that colour texts, version texts and time texts use.
namespace NumberHelpers {

// The leading number of text as a double: blanks, an optional sign, digits with
// an optional fraction and exponent. 0 when text does not start with a number.
double leadingDoubleValue(QStringView text);

// The leading integer of text (blanks, optional sign, digits), saturated to the
// 32-bit range. 0 when text does not start with a number.
qint32 leadingIntValue(QStringView text);

// A length in eighths of a page: "5/8" between -7 and 7, else "1 4/8".
QString stringWithPages(qint64 eighths);

// Whole hours of minutes: "%ld" below 600 minutes, "%02ld" below 6000, else "%03ld".
QString stringWithHours(qint64 minutes);

// The minutes within the hour as "%02ld".
QString stringWithMinutes(qint64 minutes);

// "h:mm" of minutes, hours as stringWithHours() writes them.
QString stringWithHoursMinutes(qint64 minutes);

// "h:mm:ss" of seconds from one hour on, "mm:ss" below.
QString stringWithHoursMinutesSeconds(qint64 seconds);

// "h:mm" text to minutes; a text without ":" is read as a number of minutes.
qint64 minutesFromHoursMinutes(const QString &text);

// Currency texts in the current locale's currency style. currencyString() reads
// text as a currency text, else as a plain number, and writes it back as one.
QString currencyString(const QString &text);
QString currencyStringFromFloat(float value);
// The value of a currency text; 0 when it does not parse.
float floatValueFromCurrencyString(const QString &text);

} // namespace NumberHelpers
