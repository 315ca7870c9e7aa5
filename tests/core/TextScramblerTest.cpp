#include "core/TextScrambler.h"

#include <gtest/gtest.h>

#include <random>

using namespace Qt::StringLiterals;

namespace {

// A text of random UTF-16 code units: a third of them ASCII, some control
// characters, surrogate pairs, lone surrogates and the rest of the code range.
QString randomText(std::mt19937 &random, qsizetype length)
{
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> ascii(32, 126);
    std::uniform_int_distribution<int> control(0, 31);
    std::uniform_int_distribution<int> any(0, 0xFFFF);
    std::uniform_int_distribution<int> high(0xD800, 0xDBFF);
    std::uniform_int_distribution<int> low(0xDC00, 0xDFFF);
    QString text;
    while (text.size() < length) {
        switch (kind(random)) {
        case 0:
        case 1:
        case 2:
            text.append(QChar(ascii(random)));
            break;
        case 3:
            text.append(QChar(control(random)));
            break;
        case 4:
        case 5:
            text.append(QChar(high(random)));
            if (text.size() < length)
                text.append(QChar(low(random)));
            break;
        case 6:
            text.append(QChar(random() % 2 ? high(random) : low(random)));
            break;
        default:
            text.append(QChar(any(random)));
        }
    }
    return text;
}

bool isLetterOrDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

TEST(TextScrambler, EmptyTextStaysEmpty)
{
    EXPECT_EQ(TextScrambler::stringWithEncryption(QString()), QString());
    EXPECT_EQ(TextScrambler::stringWithDecryption(QString()), QString());
}

// The tables are shared with the service peer and with every stored value:
// a change to them must show here.
TEST(TextScrambler, TablesAreFixed)
{
    EXPECT_EQ(TextScrambler::stringWithEncryption(u"A"_s), u"Gt"_s);
    EXPECT_EQ(TextScrambler::stringWithEncryption(u"\t"_s), u"Y3"_s);
    // A control code takes the parity of its index, a character that of the
    // printable characters before it.
    EXPECT_EQ(TextScrambler::stringWithEncryption(u"A\tB"_s), u"GtYmVc"_s);
    EXPECT_EQ(TextScrambler::stringWithEncryption(u"\tA\t"_s), u"Y3GtY3"_s);
    // Both ends of every length band, by the first characters of a text of
    // three-digit quotients at even places.
    const struct {
        qsizetype length;
        QString start;
    } bands[] = {
        {15, u"Z77biVTZ77biVTZ7"_s},   {16, u"Z77UljUZ77UljUZ7"_s},
        {31, u"Z77UljUZ77UljUZ7"_s},   {32, u"Z773eK4Z773eK4Z7"_s},
        {63, u"Z773eK4Z773eK4Z7"_s},   {64, u"Z77bXVnZ77bXVnZ7"_s},
        {127, u"Z77bXVnZ77bXVnZ7"_s},  {128, u"Z773vjPZ773vjPZ7"_s},
        {255, u"Z773vjPZ773vjPZ7"_s},  {256, u"Z77UXZ77eaZ77UXZ"_s},
        {1023, u"Z77UXZ77eaZ77UXZ"_s}, {1024, u"Z773DjlZ773DjlZ7"_s},
        {4095, u"Z773DjlZ773DjlZ7"_s}, {4096, u"Z77UUVPZ77UUVPZ7"_s},
    };
    for (const auto &band : bands) {
        SCOPED_TRACE(band.length);
        const QString text = u"\u00E9A"_s.repeated(band.length).left(band.length);
        EXPECT_EQ(TextScrambler::stringWithEncryption(text).left(16), band.start);
    }
}

TEST(TextScrambler, RandomTextsRoundTripAndWriteOnlyLettersAndDigits)
{
    std::mt19937 random(20160301);
    std::uniform_int_distribution<int> length(1, 300);
    for (int i = 0; i < 500; ++i) {
        const QString text = randomText(random, length(random));
        const QString scrambled = TextScrambler::stringWithEncryption(text);
        for (QChar c : scrambled)
            ASSERT_TRUE(isLetterOrDigit(c)) << "case " << i;
        ASSERT_EQ(TextScrambler::stringWithDecryption(scrambled), text) << "case " << i;
    }
}

TEST(TextScrambler, TextsAtBothEndsOfEveryLengthBandRoundTrip)
{
    std::mt19937 random(42);
    for (qsizetype edge : {15, 31, 63, 127, 255, 1023, 4095}) {
        for (qsizetype length : {edge, edge + 1}) {
            SCOPED_TRACE(length);
            const QString text = randomText(random, length);
            const QString scrambled = TextScrambler::stringWithEncryption(text);
            EXPECT_EQ(TextScrambler::stringWithDecryption(scrambled), text);
        }
    }
}

TEST(TextScrambler, NonBmpAndControlCharactersSurvive)
{
    const QString text = u"Scene \U0001F3AC\u00E9\u4E2D\uFFFF\r\n\t\f\x01\x1B end"_s;
    EXPECT_EQ(TextScrambler::stringWithDecryption(TextScrambler::stringWithEncryption(text)), text);
}

TEST(TextScrambler, ScrambledFormDependsOnTheTextLength)
{
    const QString alone = TextScrambler::stringWithEncryption(u"word"_s);
    const QString inside =
        TextScrambler::stringWithEncryption(u"word and a good many more words behind it"_s);
    EXPECT_FALSE(inside.startsWith(alone));
}

// Replies of a service can hold anything; unscrambling them must not fail.
TEST(TextScrambler, MalformedInputUnscramblesWithoutFault)
{
    for (const QString &text : {u"Z"_s, u"Z7m"_s, u"w7m2"_s, u"Y"_s, u"f"_s, u"YQ"_s,
                                u"GjGj"_s, u"!@# \u00E9"_s + QChar(0xD800), u"f~7"_s}) {
        SCOPED_TRACE(text.toStdString());
        (void)TextScrambler::stringWithDecryption(text);
    }
    std::mt19937 random(7);
    const QString letters =
        u"GQxjVKZwYf7mTc2LaWp0HzeR5kbNs9UdqF3ovAyJ8lOgE1tSnXh4CrBu6MiPDI"_s;
    std::uniform_int_distribution<int> pick(0, letters.size() - 1);
    for (int i = 0; i < 2000; ++i) {
        QString text;
        for (int j = 0; j < i % 17; ++j)
            text.append(letters[pick(random)]);
        (void)TextScrambler::stringWithDecryption(text);
    }
}
