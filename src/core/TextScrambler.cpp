#include "TextScrambler.h"

#include <QVarLengthArray>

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

// What an ASCII code unit of a scrambled text is: a letter of the alphabet, a quotient marker
// (at one parity of place), the start of a digit code or of a control code. The sets do not
// overlap; any other unit is skipped.
enum class UnitKind : unsigned char { Skipped, Letter, Quotient, ThreeDigits, FourDigits,
                                      NamedControl, OtherControl };

struct Unit {
    UnitKind kind = UnitKind::Skipped;
    signed char index = -1;          // Letter: its alphabet index
    unsigned char quotient[2] = {};  // Quotient: 1 to 3 at an even and an odd place, else 0
};

// One look-up per code unit: a text of megabytes is walked once.
const std::array<Unit, 128> &units()
{
    static const std::array<Unit, 128> table = [] {
        std::array<Unit, 128> units{};
        for (int i = 0; i < kBase; ++i) {
            units[kAlphabet[i]].kind = UnitKind::Letter;
            units[kAlphabet[i]].index = static_cast<signed char>(i);
        }
        for (int p = 0; p < 2; ++p) {
            for (int q = 0; q < 3; ++q) {
                units[kQuotientMarkers[p][q]].kind = UnitKind::Quotient;
                units[kQuotientMarkers[p][q]].quotient[p] = static_cast<unsigned char>(q + 1);
            }
        }
        units[kThreeDigitMarker].kind = UnitKind::ThreeDigits;
        units[kFourDigitMarker].kind = UnitKind::FourDigits;
        units[kControlMarker].kind = UnitKind::NamedControl;
        units[kOtherControlMarker].kind = UnitKind::OtherControl;
        return units;
    }();
    return table;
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

// The unscrambled text in one walk. The length band that picks the offsets is known only at
// the end, so each character is written without its offset first (a code unit keeps its
// value modulo 65536 either way), and the offsets are taken off the printable characters
// afterwards; control characters carry none.
QString unscramble(const QString &scrambled)
{
    const std::array<Unit, 128> &table = units();
    const char16_t *text = reinterpret_cast<const char16_t *>(scrambled.utf16());
    const qsizetype length = scrambled.size();
    QString result(length, Qt::Uninitialized); // every character takes a code unit at least
    char16_t *out = reinterpret_cast<char16_t *>(result.data());
    qsizetype yielded = 0;
    qsizetype printable = 0;
    QVarLengthArray<qsizetype, 16> controls; // where control characters were yielded
    int pending = 0;

    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = text[i];
        if (c >= table.size())
            continue;
        const Unit &unit = table[c];
        const int parity = static_cast<int>(printable & 1);
        switch (unit.kind) {
        case UnitKind::Letter:
            out[yielded++] = static_cast<char16_t>(pending * kBase + unit.index);
            pending = 0;
            ++printable;
            break;
        case UnitKind::Quotient:
            if (unit.quotient[parity])
                pending = unit.quotient[parity];
            break;
        case UnitKind::ThreeDigits:
        case UnitKind::FourDigits: {
            const int digitCount = unit.kind == UnitKind::ThreeDigits ? 3 : 4;
            if (i + digitCount >= length) {
                i = length;
                break;
            }
            pending = readDigits(text, i + 1, digitCount, parity);
            i += digitCount;
            break;
        }
        case UnitKind::NamedControl:
        case UnitKind::OtherControl: {
            if (i + 1 >= length) {
                i = length;
                break;
            }
            const char16_t second = text[++i];
            char16_t character = 0;
            bool yields = false;
            if (unit.kind == UnitKind::NamedControl) {
                character = controlForSecondLetter(second);
                yields = character != 0;
            } else if (const int index = alphabetIndex(second); index >= 0 && index < 32) {
                character = static_cast<char16_t>(index);
                yields = true;
            }
            if (yields) {
                controls.append(yielded);
                out[yielded++] = character;
            }
            break;
        }
        case UnitKind::Skipped:
            break;
        }
    }
    result.truncate(yielded);
    if (yielded == 0)
        return QString();

    const int *offsets = bandForLength(yielded).offsets;
    qsizetype place = 0; // among the printable characters
    qsizetype next = 0;  // the next control character's index in controls
    for (qsizetype k = 0; k < yielded; ++k) {
        if (next < controls.size() && controls[next] == k) {
            ++next;
            continue;
        }
        out[k] = static_cast<char16_t>(out[k] - offsets[place & 1]);
        ++place;
    }
    return result;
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
    if (scrambled.isEmpty())
        return QString();
    return unscramble(scrambled);
}

} // namespace TextScrambler
