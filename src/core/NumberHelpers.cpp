/*
 * Turns loosely written text into numbers and writes page lengths, running times and money back as
 * text. The two leading-number readers skip blanks, take the longest numeric prefix and ignore
 * what follows it, so they answer 0 instead of failing. The time writers build on one another from
 * whole minutes, and the time reader splits at a colon and hands both halves to the integer
 * reader. The currency functions share one step that strips a text down to what the default locale
 * can parse.
 */
#include "NumberHelpers.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace NumberHelpers {

namespace {

bool isAsciiDigit(QChar c)
{
    // QChar::isDigit() would also accept the digits of other scripts, and the readers below
    // subtract '0' from the code, which holds for these ten characters alone.
    return c >= u'0' && c <= u'9';
}

qsizetype skipBlanks(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    return i;
}

QString formatted(const char *format, qint64 value)
{
    return QString::asprintf(format, static_cast<long long>(value));
}

// A currency text of the locale without its symbol and blanks, the sign made
// explicit: "($1,234.50)" becomes "-1,234.50".
QString currencyDigits(const QString &text, const QLocale &locale)
{
    QString digits = text;
    digits.remove(locale.currencySymbol(QLocale::CurrencySymbol));
    digits.remove(locale.currencySymbol(QLocale::CurrencyIsoCode));
    // Trimming comes before the test for parentheses: a blank left where the symbol stood, as in
    // "$ (5)", would hide them and lose the sign.
    digits = digits.trimmed();
    if (digits.startsWith(u'(') && digits.endsWith(u')'))
        digits = u'-' + digits.mid(1, digits.size() - 2).trimmed();
    return digits;
}

} // namespace

double leadingDoubleValue(QStringView text)
{
    const qsizetype start = skipBlanks(text);
    qsizetype i = start;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < text.size() && isAsciiDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && isAsciiDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // A sign or a point alone is no number, while "-.5" and "5." have a digit and go on. From here
    // on text[start] exists.
    if (digits == 0)
        return 0.0;
    // A short whole number (a colour component, mostly) needs no parse.
    const bool whole = i - start == digits + (text[start] == u'+' || text[start] == u'-');
    // Fifteen digits fit both a qint64 and the 53-bit mantissa of a double, so this path is exact.
    // A following "e" has to take the long way, since "2e3" is 2000 and not 2.
    if (whole && digits <= 15 && (i == text.size() || (text[i] != u'e' && text[i] != u'E'))) {
        qint64 value = 0;
        for (qsizetype k = i - digits; k < i; ++k)
            value = value * 10 + (text[k].unicode() - u'0');
        return text[start] == u'-' ? -double(value) : double(value);
    }
    // An exponent counts only when digits follow it ("1e" is 1).
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        // j runs ahead while i stays put, so for "1e+" the parse below still gets just "1".
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (j < text.size() && isAsciiDigit(text[j])) {
            while (j < text.size() && isAsciiDigit(text[j]))
                ++j;
            i = j;
        }
    }
    bool ok = false;
    const double value = text.sliced(start, i - start).toDouble(&ok);
    if (ok)
        return value;
    // toDouble() refuses out-of-range numbers; a huge prefix reads as infinite.
    return text[start] == u'-' ? -std::numeric_limits<double>::infinity()
                               : std::numeric_limits<double>::infinity();
}

qint32 leadingIntValue(QStringView text)
{
    qsizetype i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // The limit is 2147483648, one more than the largest qint32, because the negative range
    // reaches one further. "-9999999999" stops at the limit and gives -2147483648; without the
    // sign the last line brings it down to 2147483647.
    constexpr qint64 limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    qint64 value = 0;
    for (; i < text.size() && isAsciiDigit(text[i]); ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > limit)
            value = limit;          // saturate; more digits cannot bring it back
    }
    if (negative)
        return static_cast<qint32>(-value);
    return static_cast<qint32>(std::min(value, limit - 1));
}

QString stringWithPages(qint64 eighths)
{
    const qint64 pages = eighths / 8;
    const qint64 remainder = eighths % 8;
    // Below one page there is no whole part to write: 5 gives "5/8", while 12 gives "1 4/8" and 16
    // gives "2 0/8".
    if (eighths >= -7 && eighths <= 7)
        return formatted("%lld/8", remainder);
    return QString::asprintf("%lld %lld/8", static_cast<long long>(pages),
                             static_cast<long long>(remainder));
}

QString stringWithHours(qint64 minutes)
{
    const qint64 hours = minutes / 60;
    if (minutes < 600)
        return formatted("%lld", hours);
    if (minutes < 6000)
        return formatted("%02lld", hours);
    return formatted("%03lld", hours);
}

QString stringWithMinutes(qint64 minutes)
{
    return formatted("%02lld", minutes % 60);
}

QString stringWithHoursMinutes(qint64 minutes)
{
    return stringWithHours(minutes) + u':' + stringWithMinutes(minutes);
}

QString stringWithHoursMinutesSeconds(qint64 seconds)
{
    const qint64 minutes = seconds / 60;
    const QString secondsText = formatted("%02lld", seconds % 60);
    // 3725 seconds are 62 minutes and "05", which gives "1:02:05"; 59 seconds give "00:59".
    if (seconds >= 3600)
        return stringWithHours(minutes) + u':' + stringWithMinutes(minutes) + u':' + secondsText;
    return stringWithMinutes(minutes) + u':' + secondsText;
}

qint64 minutesFromHoursMinutes(const QString &text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return leadingIntValue(text);
    // Splits at the first colon: "1:30" gives 90. An empty half counts as 0, so ":45" gives 45,
    // and in "1:30:15" the second reader stops at the next colon and the seconds are dropped.
    const qint64 hours = leadingIntValue(QStringView(text).first(colon));
    const qint64 minutes = leadingIntValue(QStringView(text).sliced(colon + 1));
    return hours * 60 + minutes;
}

QString currencyString(const QString &text)
{
    const QLocale locale;
    bool ok = false;
    const double value = locale.toDouble(currencyDigits(text, locale), &ok);
    // A text that the locale refuses falls back to its leading number, so "12 approx" is written
    // as 12 in the locale's style and an empty text as zero.
    if (ok)
        return currencyStringFromFloat(static_cast<float>(value));
    return currencyStringFromFloat(static_cast<float>(leadingDoubleValue(text)));
}

QString currencyStringFromFloat(float value)
{
    return QLocale().toCurrencyString(static_cast<double>(value));
}

float floatValueFromCurrencyString(const QString &text)
{
    const QLocale locale;
    bool ok = false;
    const double value = locale.toDouble(currencyDigits(text, locale), &ok);
    return ok ? static_cast<float>(value) : 0.0f;
}

} // namespace NumberHelpers
