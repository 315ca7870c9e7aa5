#include "core/SearchCondition.h"
#include "document/search/SearchCriteria.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One criteria: what a search finds in text, and what Replace All makes of it
// with the replacement "X" (it replaces only in texts the search found).
struct CriteriaCase {
    const char *name;
    QString criteria;
    QString text;
    bool found;
    QString replaced;
};

const CriteriaCase kCriteriaCases[] = {
    {"one word in both cases", u"cat"_s, u"Cat and cat"_s, true, u"X and X"_s},
    {"quoted phrase", u"\"red car\""_s, u"a red car, a car"_s, true, u"a X, a car"_s},
    {"quoted phrase apart", u"\"red car\""_s, u"red bike, blue car"_s, false,
     u"red bike, blue car"_s},
    {"blanks: any word", u"red car"_s, u"blue car"_s, true, u"blue X"_s},
    {"blanks: each word", u"red car"_s, u"red car"_s, true, u"X X"_s},
    {"double blank", u"red  car"_s, u"a red car"_s, true, u"a X X"_s},
    {"plus: all parts", u"red+car"_s, u"red bike, blue car"_s, true, u"X bike, blue X"_s},
    {"plus: one part missing", u"red+car"_s, u"red bike"_s, false, u"X bike"_s},
    {"percent is a character", u"100%"_s, u"1000 or 100%"_s, true, u"1000 or X"_s},
    {"percent finds no other text", u"100%"_s, u"1000 cotton"_s, false, u"1000 cotton"_s},
    {"underscore is a character", u"a_b"_s, u"axb a_b"_s, true, u"axb X"_s},
    {"underscore finds no other text", u"a_b"_s, u"axb"_s, false, u"axb"_s},
    {"accented capital", u"É"_s, u"été"_s, true, u"XtX"_s},
    {"accented small", u"é"_s, u"ÉTÉ"_s, true, u"XTX"_s},
    {"sharp s is not SS", u"ß"_s, u"STRASSE"_s, false, u"STRASSE"_s},
    {"SS is not sharp s", u"SS"_s, u"Straße"_s, false, u"Straße"_s},
    {"sharp s itself", u"ß"_s, u"Straße"_s, true, u"StraXe"_s},
};

// What the search condition finds: any term, or all of them for "+".
bool searchFinds(const QString &criteria, const QString &text)
{
    const SearchCondition::Terms split = SearchCondition::criteriaTerms(criteria);
    if (split.terms.isEmpty())
        return false;
    const auto holds = [&text](const QString &term) {
        return SearchCondition::containsIgnoringCase(text, term);
    };
    return split.join == SearchCondition::Terms::Join::All
               ? std::all_of(split.terms.begin(), split.terms.end(), holds)
               : std::any_of(split.terms.begin(), split.terms.end(), holds);
}

} // namespace

TEST(SearchCriteria, WhatIsFoundIsWhatIsReplaced)
{
    for (const CriteriaCase &c : kCriteriaCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(searchFinds(c.criteria, c.text), c.found);
        EXPECT_EQ(SearchCriteria::replacedText(c.text, SearchCriteria::replacementItems(c.criteria),
                                               u"X"_s),
                  c.replaced);
    }
}

TEST(SearchCriteria, ReplacesEachOccurrenceOnceAndNeverSearchesTheInsertion)
{
    // A replacement that holds the item: each occurrence is expanded once.
    EXPECT_EQ(SearchCriteria::replaceIgnoringCase(u"cat Cat"_s, u"cat"_s, u"cats"_s),
              u"cats cats"_s);
    EXPECT_EQ(SearchCriteria::replaceIgnoringCase(u"aaa"_s, u"a"_s, u"aa"_s), u"aaaaaa"_s);
    // Adjacent and overlapping occurrences are taken left to right.
    EXPECT_EQ(SearchCriteria::replaceIgnoringCase(u"aaa"_s, u"aa"_s, u"b"_s), u"ba"_s);
    // An empty item, or one not in the text, leaves it as it is.
    EXPECT_EQ(SearchCriteria::replaceIgnoringCase(u"cat"_s, QString(), u"x"_s), u"cat"_s);
    EXPECT_EQ(SearchCriteria::replaceIgnoringCase(u"cat"_s, u"dog"_s, u"x"_s), u"cat"_s);
    EXPECT_EQ(SearchCriteria::replaceIgnoringCase(QString(), u"dog"_s, u"x"_s), QString());
    // Terms are trimmed as the search trims them; empty ones are no items.
    EXPECT_EQ(SearchCriteria::replacementItems(u" red  car "_s), (QStringList{u"red"_s, u"car"_s}));
    EXPECT_EQ(SearchCriteria::replacementItems(u"\" red car \""_s), (QStringList{u"red car"_s}));
    EXPECT_EQ(SearchCriteria::replacementItems(u"\"\""_s), QStringList{});
}
