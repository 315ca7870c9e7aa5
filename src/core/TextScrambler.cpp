#include "TextScrambler.h"

#include <array>
#include <limits>

namespace TextScrambler {

namespace {

// Each index from 0 to 51 carries a remainder (or, times a weight, a digit).
constexpr char16_t kAlphabet[] = u"7mTc2LaWp0HzeR5kbNs9UdqF3ovAyJ8lOgE1tSnXh4CrBu6MiPDI";
constexpr int kBase = 52;
constexpr int kCodeRange = 65536;

// Quotients 1 to 3, by the parity of the character's place.
constexpr char16_t kQuotientMarkers[2][3] = {{u'G', u'Q', u'x'}, {u'j', u'V', u'K'}};
// Announce a quotient written as three (4 to 999) or four (1000 to 1260) digits.
constexpr char16_t kThreeDigitMarker = u'Z';
constexpr char16_t kFourDigitMarker = u'w';
// Start the two-letter codes of tab, line feed, form feed and carriage return,
// and of every other character below 32.
constexpr char16_t kControlMarker = u'Y';
constexpr char16_t kOtherControlMarker = u'f';

struct ControlCode
{
    char16_t character;
    char16_t even;      // second letter at an even index of the text
    char16_t odd;
};

constexpr ControlCode kControlCodes[] = {
    {u'\t', u'3', u'm'},
    {u'\n', u'r', u'8'},
    {u'\f', u'L', u'd'},
    {u'\r', u'e', u'B'},
};

// Weights of the thousands, hundreds, tens and units digit, by parity; nine times
// each is below 52. The three-digit form uses the last three.
constexpr int kDigitWeights[2][4] = {{3, 5, 2, 4}, {4, 2, 5, 3}};

struct LengthBand
{
    qsizetype maxLength;    // texts up to this many UTF-16 code units
    int offsets[2];         // added at even and odd places
};

constexpr LengthBand kLengthBands[] = {
    {15, {23, 41}},
    {31, {58, 7}},
    {63, {91, 132}},
    {127, {14, 77}},
    {255, {105, 36}},
    {1023, {66, 149}},
    {4095, {129, 18}},
    {std::numeric_limits<qsizetype>::max(), {47, 88}},
};

const LengthBand &bandForLength(qsizetype length)
{
    for (const LengthBand &band : kLengthBands) {
        if (length <= band.maxLength)
            return band;
    }
    return kLengthBands[std::size(kLengthBands) - 1];
}

int alphabetIndex(char16_t code)
{
    static const std::array<signed char, 128> indexes = [] {
        std::array<signed char, 128> table;
        table.fill(-1);
        for (int i = 0; i < kBase; ++i)
            table[kAlphabet[i]] = static_cast<signed char>(i);
        return table;
    }();
    return code < indexes.size() ? indexes[code] : -1;
}

// The quotient (1 to 3) a marker announces at a place of the parity; 0 for any
// other code unit. One look-up per code unit: a text of megabytes is walked twice.
int quotientForMarker(char16_t c, int parity)
{
    static const std::array<std::array<unsigned char, 128>, 2> quotients = [] {
        std::array<std::array<unsigned char, 128>, 2> table{};
        for (int p = 0; p < 2; ++p) {
            for (int q = 0; q < 3; ++q)
                table[p][kQuotientMarkers[p][q]] = static_cast<unsigned char>(q + 1);
        }
        return table;
    }();
    return c < 128 ? quotients[parity][c] : 0;
}

const ControlCode *namedControlCode(char16_t character)
{
    for (const ControlCode &code : kControlCodes) {
        if (code.character == character)
            return &code;
    }
    return nullptr;
}

char16_t controlForSecondLetter(char16_t letter)
{
    for (const ControlCode &code : kControlCodes) {
        if (letter == code.even || letter == code.odd)
            return code.character;
    }
    return 0;
}

void appendDigits(QString &out, int quotient, int digitCount, int parity)
{
    const int *weights = kDigitWeights[parity] + (4 - digitCount);
    int divisor = digitCount == 4 ? 1000 : 100;
    for (int position = 0; position < digitCount; ++position) {
        const int digit = quotient / divisor % 10;
        out.append(QChar(kAlphabet[digit * weights[position]]));
        divisor /= 10;
    }
}

int readDigits(const char16_t *scrambled, qsizetype first, int digitCount, int parity)
{
    const int *weights = kDigitWeights[parity] + (4 - digitCount);
    int quotient = 0;
    for (int position = 0; position < digitCount; ++position) {
        const int index = alphabetIndex(scrambled[first + position]);
        quotient = quotient * 10 + (index < 0 ? 0 : index / weights[position]);
    }
    return quotient;
}

// Walks a scrambled text and answers how many characters it yields. Writes them
// to out, sized to that count beforehand, when out is given. Counting and
// unscrambling share this walk, so that the count that picks the length band
// always matches what is produced.
qsizetype unscramble(const QString &scrambled, const int offsets[2], char16_t *out)
{
    qsizetype yielded = 0;
    qsizetype printable = 0;
    int pending = 0;
    const char16_t *text = reinterpret_cast<const char16_t *>(scrambled.utf16());
    const qsizetype length = scrambled.size();
    const auto yield = [&](char16_t character) {
        if (out)
            out[yielded] = character;
        ++yielded;
    };

    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = text[i];
        const int parity = static_cast<int>(printable % 2);
        if (c == kControlMarker || c == kOtherControlMarker) {
            if (i + 1 >= length)
                break;
            const char16_t second = text[++i];
            if (c == kControlMarker) {
                if (const char16_t character = controlForSecondLetter(second))
                    yield(character);
            } else if (const int index = alphabetIndex(second); index >= 0 && index < 32) {
                yield(static_cast<char16_t>(index));
            }
            continue;
        }
        if (c == kThreeDigitMarker || c == kFourDigitMarker) {
            const int digitCount = c == kThreeDigitMarker ? 3 : 4;
            if (i + digitCount >= length)
                break;
            pending = readDigits(text, i + 1, digitCount, parity);
            i += digitCount;
            continue;
        }
        if (const int quotient = quotientForMarker(c, parity)) {
            pending = quotient;
            continue;
        }
        const int remainder = alphabetIndex(c);
        if (remainder < 0)
            continue;
        const int code = ((pending * kBase + remainder - offsets[parity]) % kCodeRange
                          + kCodeRange) % kCodeRange;
        yield(static_cast<char16_t>(code));
        pending = 0;
        ++printable;
    }
    return yielded;
}

} // namespace

QString stringWithEncryption(const QString &text)
{
    QString out;
    if (text.isEmpty())
        return out;
    const LengthBand &band = bandForLength(text.size());
    out.reserve(text.size() * 2);
    qsizetype printable = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t character = text[i].unicode();
        if (character < 32) {
            if (const ControlCode *code = namedControlCode(character)) {
                out.append(QChar(kControlMarker));
                out.append(QChar(i % 2 == 0 ? code->even : code->odd));
            } else {
                out.append(QChar(kOtherControlMarker));
                out.append(QChar(kAlphabet[character]));
            }
            continue;
        }
        const int parity = static_cast<int>(printable % 2);
        const int shifted = (character + band.offsets[parity]) % kCodeRange;
        const int quotient = shifted / kBase;
        if (quotient >= 1 && quotient <= 3) {
            out.append(QChar(kQuotientMarkers[parity][quotient - 1]));
        } else if (quotient >= 4 && quotient <= 999) {
            out.append(QChar(kThreeDigitMarker));
            appendDigits(out, quotient, 3, parity);
        } else if (quotient >= 1000) {
            out.append(QChar(kFourDigitMarker));
            appendDigits(out, quotient, 4, parity);
        }
        out.append(QChar(kAlphabet[shifted % kBase]));
        ++printable;
    }
    return out;
}

QString stringWithDecryption(const QString &scrambled)
{
    QString out;
    if (scrambled.isEmpty())
        return out;
    constexpr int noOffsets[2] = {0, 0};
    const qsizetype count = unscramble(scrambled, noOffsets, nullptr);
    out.resize(count);
    unscramble(scrambled, bandForLength(count).offsets, reinterpret_cast<char16_t *>(out.data()));
    return out;
}

} // namespace TextScrambler
