/*
 * Checks three steps around a search hit in a field: picking the piece of the criteria to select,
 * finding its range in the field's text, and mapping a field's code to an annotation. Having
 * nothing to select is an ordinary result at each step: an empty string, no range, or None.
 */
#include "viewmodels/common/SearchTextSelection.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

using Range = std::optional<std::pair<qsizetype, qsizetype>>;

TEST(SearchTextSelection, TextToSelectIsTheCriteriasFirstPiece)
{
    // Blanks take precedence over plus signs: "red+door" is cut at the plus, but "red+door old" is
    // cut at the blank and keeps its plus. Empty pieces are passed over, so "+red" gives "red".
    const struct {
        const char *name;
        const char *criteria;
        const char *text;
    } cases[] = {
        {"one word", "door", "door"},
        {"quoted phrase: its first word", "\"red door\"", "red"},
        {"words apart", "red door", "red"},
        {"joined by plus", "red+door", "red"},
        {"blanks before plus", "red+door old", "red+door"},
        {"leading and double blanks", "  red  door", "red"},
        {"leading plus", "+red", "red"},
        {"a stray quote is dropped", "do\"or", "door"},
        {"an unclosed quote stays with its word", "\"red door", "\"red"},
        {"a lone quote", "\"", ""},
        {"quotes round nothing", "\"\"", ""},
        {"empty", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SearchTextSelection::textToSelect(QString::fromUtf8(c.criteria)),
                  QString::fromUtf8(c.text));
    }
}

// The range is found in the text as it stands: an upper-cased copy would
// put "ß" as "SS" and shift every range after it.
TEST(SearchTextSelection, RangeIsFoundInTheOriginalText)
{
    // A range is start and length, counted in QString's UTF-16 units and not in bytes. In "Straße
    // und STRASSE" the ß is one unit, so the match starts at 6 + 1 + 3 + 1 = 11 and is 7 long.
    // Case is ignored, but ß and "ss" stay different.
    const struct {
        const char *name;
        const char *fieldText;
        const char *text;
        Range range;
    } cases[] = {
        {"after a sharp s", "Straße und STRASSE", "strasse", std::pair{qsizetype(11), qsizetype(7)}},
        {"a sharp s is not two s", "FUSS und Fuß", "fuß", std::pair{qsizetype(9), qsizetype(3)}},
        {"accented capitals", "Café ÉTOILE", "étoile", std::pair{qsizetype(5), qsizetype(6)}},
        {"the first of several", "door, DOOR", "DOOR", std::pair{qsizetype(0), qsizetype(4)}},
        {"empty text", "door", "", std::nullopt},
        {"empty field", "", "door", std::nullopt},
        {"absent (edited since)", "A window", "door", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SearchTextSelection::range(QString::fromUtf8(c.fieldText),
                                             QString::fromUtf8(c.text)),
                  c.range);
    }
}

// The set-ups and pay-offs list their codes in another order than the
// story-world objects; the board-card codes are the board's.
TEST(SearchTextSelection, AnnotationOfFieldFollowsTheCodeTable)
{
    using A = SearchTextSelection::Annotation;
    // The annotation cannot be worked out from a code's distance to the start of its group: 16 and
    // 71 are both Fact, but 17 is Tracking where 72 is Note. Codes without an annotation, 0 and 90
    // among them, give None.
    const std::pair<int, A> cases[] = {
        {16, A::Fact},     {17, A::Tracking}, {18, A::None},       {19, A::None},
        {20, A::Note},     {21, A::Attachment}, {62, A::Note},     {66, A::Attachment},
        {71, A::Fact},     {72, A::Note},     {73, A::Tracking},   {74, A::None},
        {81, A::Note},     {82, A::Tracking}, {85, A::Attachment}, {8, A::None},
        {0, A::None},      {90, A::None},
    };
    for (const auto &[code, annotation] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(SearchTextSelection::annotationOfField(code), annotation);
    }
}

} // namespace
