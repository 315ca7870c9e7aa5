/*
 * Checks the conversions between three forms of a date: the stored text (yyyy-MM-dd HH:mm:ss), the
 * held or transported text (MM/dd/yyyy and its variants) and localized text for display. Tables
 * cover single conversions, and further tests cover round trips, time zones, day counting and
 * locales. The process-wide time zone and default locale are changed through scoped objects, so
 * that one test does not alter the results of the next.
 */
#include "core/DateHelpers.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cstdlib>
#include <ctime>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Sets the process's time zone (a POSIX TZ text) while it lives.
class ScopedTimeZone
{
public:
    // qgetenv() returns an empty value both for an unset TZ and for an empty one, so a separate
    // flag records which it was. Both are read before TZ is overwritten, and tzset() makes the C
    // library take up the change.
    explicit ScopedTimeZone(const char *zone)
        : m_previous(qgetenv("TZ")), m_hadPrevious(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        // An unset TZ is removed again instead of being set to an empty text, which the C library
        // would read as UTC.
        if (m_hadPrevious)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_previous;
    bool m_hadPrevious;
};

// Sets the default locale while it lives.
class ScopedLocale
{
public:
    // m_previous is default-constructed before this body runs, and a default-constructed QLocale
    // is the current default, so it holds the locale to restore.
    explicit ScopedLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~ScopedLocale() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

// An absent held value means the stored text was refused, while an empty one means a valid "no
// date". The two must not be mixed up.
struct DisplayCase {
    const char *name;
    const char *stored;
    const char *format;
    std::optional<QString> held;
};

const DisplayCase kDisplayCases[] = {
    {"date-time", "2016-03-01 14:05:09", "MM/dd/yyyy HH:mm:ss", u"03/01/2016 14:05:09"_s},
    {"fraction behind 19 characters", "2016-03-01 14:05:09.250", "MM/dd/yyyy HH:mm:ss",
     u"03/01/2016 14:05:09"_s},
    {"date", "2016-03-01 14:05:09", "MM/dd/yyyy", u"03/01/2016"_s},
    {"time", "2016-03-01 14:05:09", "HH:mm:ss", u"14:05:09"_s},
    {"empty", "", "MM/dd/yyyy", u""_s},
    {"empty stored date", "0001-01-01 00:00:00", "MM/dd/yyyy HH:mm:ss", u""_s},
    {"not a date", "yesterday", "MM/dd/yyyy", std::nullopt},
    {"month 13", "2016-13-01 00:00:00", "MM/dd/yyyy", std::nullopt},
};

struct SavingCase {
    const char *name;
    const char *held;
    const char *format;
    std::optional<QString> stored;
};

// A lone time is stored with the day 2000-01-01, and an empty text as 0001-01-01 00:00:00, which
// the display direction turns back into an empty text. A text in another form gives no value at
// all.
const SavingCase kSavingCases[] = {
    {"empty", "", "MM/dd/yyyy", u"0001-01-01 00:00:00"_s},
    {"date", "03/01/2016", "MM/dd/yyyy", u"2016-03-01 00:00:00"_s},
    {"date-time", "03/01/2016 14:05:09", "MM/dd/yyyy HH:mm:ss", u"2016-03-01 14:05:09"_s},
    {"time", "14:05:09", "HH:mm:ss", u"2000-01-01 14:05:09"_s},
    {"wrong form", "2016-03-01", "MM/dd/yyyy", std::nullopt},
};

} // namespace

TEST(DateHelpers, StoredDatesReadInTheirHeldForm)
{
    for (const DisplayCase &c : kDisplayCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DateHelpers::dateStringForDisplayWithFormat(QString::fromLatin1(c.stored),
                                                              QString::fromLatin1(c.format)),
                  c.held);
    }
}

TEST(DateHelpers, ClockTimesInADaylightSavingGapConvert)
{
    // 02:30 on 8 March 2026 does not exist on New York clocks; a stored time is
    // only digits, so it must still convert both ways.
    ScopedTimeZone newYork("America/New_York");
    EXPECT_EQ(DateHelpers::dateStringForDisplayWithFormat(u"2026-03-08 02:30:00"_s,
                                                          DateHelpers::kHeldDateTimeFormat),
              u"03/08/2026 02:30:00"_s);
    // Clocks there jump from 02:00 to 03:00 that night, so a conversion through local time would
    // give an invalid time or a shifted hour.
    EXPECT_EQ(DateHelpers::dateStringForSavingFromFormat(u"03/08/2026 02:30:00"_s,
                                                         DateHelpers::kHeldDateTimeFormat),
              u"2026-03-08 02:30:00"_s);
}

TEST(DateHelpers, HeldTextsWriteTheirStoredForm)
{
    for (const SavingCase &c : kSavingCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DateHelpers::dateStringForSavingFromFormat(QString::fromLatin1(c.held),
                                                             QString::fromLatin1(c.format)),
                  c.stored);
    }
}

TEST(DateHelpers, HeldValuesSurviveTheRoundTripThroughTheFile)
{
    const QString formats[] = {DateHelpers::kHeldDateFormat, DateHelpers::kHeldTimeFormat,
                               DateHelpers::kHeldDateTimeFormat};
    // The date lacks a clock time and the time lacks a day, so storing fills in what is missing
    // and display has to drop it again. The third value adds a leap day.
    const QString held[] = {u"12/31/1999"_s, u"23:59:58"_s, u"02/29/2016 00:00:01"_s};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(formats[i].toStdString());
        const auto stored = DateHelpers::dateStringForSavingFromFormat(held[i], formats[i]);
        ASSERT_TRUE(stored);
        EXPECT_EQ(DateHelpers::dateStringForDisplayWithFormat(*stored, formats[i]), held[i]);
    }
    EXPECT_EQ(DateHelpers::dateStringForDisplayWithFormat(
                  *DateHelpers::dateStringForSavingFromFormat(QString(), u"MM/dd/yyyy"_s),
                  u"MM/dd/yyyy"_s),
              QString());
}

TEST(DateHelpers, SavedDateStringGivesNoDateForEmptyOrUnparseable)
{
    // The half second is dropped, not rounded up.
    EXPECT_EQ(DateHelpers::dateFromSavedDateString(u"2016-03-01 14:05:09.5"_s),
              QDateTime(QDate(2016, 3, 1), QTime(14, 5, 9)));
    EXPECT_FALSE(DateHelpers::dateFromSavedDateString(QString()).isValid());
    EXPECT_FALSE(DateHelpers::dateFromSavedDateString(DateHelpers::kEmptyStoredDate).isValid());
    EXPECT_FALSE(DateHelpers::dateFromSavedDateString(u"03/01/2016"_s).isValid());
}

// Half past midnight in Tokyo is still the previous day in UTC.
TEST(DateHelpers, UtcFormsUseUtcAndTransportFormsLocalTime)
{
    // POSIX zone texts count the hours to add to reach UTC, so JST-9 lies nine hours ahead of it.
    // 00:30:15 on 1 March minus nine hours is 15:30:15 on 29 February, as 2016 is a leap year.
    ScopedTimeZone tokyo("JST-9");
    const QDateTime local(QDate(2016, 3, 1), QTime(0, 30, 15));

    EXPECT_EQ(DateHelpers::dateStringForTransportingFromDate(local), u"03/01/2016"_s);
    EXPECT_EQ(DateHelpers::dateTimeStringForTransportingFromDate(local), u"03/01/2016 00:30:15"_s);
    EXPECT_EQ(DateHelpers::timeStringForTransportingFromDate(local), u"00:30:15"_s);
    EXPECT_EQ(DateHelpers::stringWithUTCDateFromDate(local), u"02/29/2016"_s);
    EXPECT_EQ(DateHelpers::stringWithUTCDateTimeFromDate(local), u"2016-02-29 15:30:15"_s);
    EXPECT_EQ(DateHelpers::stringForTransportingFromUTCDate(local), u"02/29/2016 15:30:15"_s);
    // The clock digits are taken as UTC here and nine hours are added: 00:30:15 becomes 09:30:15.
    EXPECT_EQ(DateHelpers::toLocalTime(local), local.addSecs(9 * 3600));
}

TEST(DateHelpers, DayNumbersCountFromOne)
{
    const QDateTime start(QDate(2016, 3, 1), QTime(18, 0));
    // Day 1 is the start itself, so day n lies n - 1 days later: day 0 is 29 February, and the
    // clock time of 18:00 is kept.
    EXPECT_EQ(DateHelpers::dateWithDaysFromDate(1, start), start);
    EXPECT_EQ(DateHelpers::dateWithDaysFromDate(0, start),
              QDateTime(QDate(2016, 2, 29), QTime(18, 0)));
    EXPECT_EQ(DateHelpers::daysToDate(start, start), 1);
    // Calendar days count, not spans of 24 hours: 18:00 to midnight is six hours, yet the result
    // is 2.
    EXPECT_EQ(DateHelpers::daysToDate(start, QDateTime(QDate(2016, 3, 2), QTime(0, 0))), 2);
    EXPECT_EQ(DateHelpers::justDateFromDate(start), QDateTime(QDate(2016, 3, 1), QTime(0, 0)));
    EXPECT_EQ(DateHelpers::dateFromString(u"03/01/2016"_s),
              QDateTime(QDate(2016, 3, 1), QTime(0, 0)));
}

TEST(DateHelpers, WeekdaysRunFromSundayOne)
{
    // QDate numbers Monday 1 and Sunday 7, so its value cannot be passed on unchanged. An invalid
    // date gives 0, which is no weekday.
    EXPECT_EQ(DateHelpers::weekday(QDateTime(QDate(2016, 2, 28), QTime(12, 0))), 1);  // Sunday
    EXPECT_EQ(DateHelpers::weekday(QDateTime(QDate(2016, 3, 5), QTime(12, 0))), 7);   // Saturday
    EXPECT_EQ(DateHelpers::weekday(QDateTime()), 0);
    // The string table has no entries for these keys, so the keys come back.
    EXPECT_EQ(DateHelpers::localizedShortWeekdayFromDate(u"03/01/2016"_s), u"Tue"_s);
    EXPECT_EQ(DateHelpers::localizedWeekdayFromDate(u"02/28/2016"_s), u"Sunday"_s);
    EXPECT_EQ(DateHelpers::localizedWeekdayFromDate(u"someday"_s), QString());
}

TEST(DateHelpers, TimesCombineWithDates)
{
    const QDateTime date(QDate(2016, 3, 1), QTime(18, 45, 30));
    // The time text replaces the whole clock time, seconds included: 18:45:30 becomes 09:05:00. An
    // empty text leaves the date as it was, and an unreadable one gives an invalid result.
    EXPECT_EQ(DateHelpers::dateTimeFromDateWithTimeString(date, u"9:05"_s),
              QDateTime(QDate(2016, 3, 1), QTime(9, 5)));
    EXPECT_EQ(DateHelpers::dateTimeFromDateWithTimeString(date, QString()), date);
    EXPECT_FALSE(DateHelpers::dateTimeFromDateWithTimeString(date, u"noon"_s).isValid());
    EXPECT_EQ(DateHelpers::timeFromString(u"03/01/2016 14:05:09"_s),
              QDateTime(QDate(2016, 3, 1), QTime(14, 5, 9)));
    EXPECT_EQ(DateHelpers::dateTimeFromTimeString(u"14:05:09"_s).time(), QTime(14, 5, 9));
}

TEST(DateHelpers, LocalizedFormsFollowTheCurrentLocale)
{
    ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(DateHelpers::compressedTimeFromDate(u"14:30:00"_s), u"2:30P"_s);
    EXPECT_EQ(DateHelpers::compressedTimeFromDate(u"09:05:00"_s), u"9:05A"_s);
    EXPECT_EQ(DateHelpers::compressedTimeFromDate(u"later"_s), QString());
    // The same count from one applies: day 3 from 1 March is 3 March.
    EXPECT_EQ(DateHelpers::localizedShortDateStringForDaysFromDate(3, u"03/01/2016"_s),
              u"3/3/16"_s);
    EXPECT_EQ(DateHelpers::localizedShortDateStringForDaysFromDate(3, QString()), QString());
    EXPECT_EQ(DateHelpers::localizedShortDateStringWithWeekdayForDaysFromDate(1, u"03/01/2016"_s),
              u"Tuesday - 3/1/16"_s);
    // Differs from the call before it only in order: the date comes first, then the weekday.
    EXPECT_EQ(DateHelpers::localizedShortDateStringWeekdayForDaysFromDate(1, u"03/01/2016"_s),
              u"3/1/16 - Tuesday"_s);
    EXPECT_EQ(DateHelpers::localizedShortDateTimeStringForDateTime(QString()), QString());
    // An unreadable text gives no value, unlike the empty text, which stays empty.
    EXPECT_EQ(DateHelpers::localizedShortDateTimeStringForDateTime(u"soon"_s), std::nullopt);
    EXPECT_EQ(DateHelpers::timeStringForTransportingFromShortTimeStyle(u"2:30 PM"_s),
              u"14:30:00"_s);
}
