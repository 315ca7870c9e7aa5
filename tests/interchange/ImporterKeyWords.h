#pragma once

#include "interchange/PDFScriptKeyWords.h"

// The key words the importer tests' scripts use.
inline PDFScriptKeyWords importerKeyWords()
{
    using namespace Qt::StringLiterals;
    PDFScriptKeyWords words;
    words.actHeadings = {u"TEASER"_s, u"ACT ONE"_s, u"ACT TWO"_s};
    words.endLines = {u"END OF ACT"_s};
    words.omits = {u"OMIT"_s};
    words.omitted = u"Omitted"_s;
    words.continued = u"Continued"_s;
    return words;
}
