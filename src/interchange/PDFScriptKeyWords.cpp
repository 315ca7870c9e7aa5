/*
 * Turns fixed lists of string-table keys into the localized texts they stand for and returns them
 * as one value. Each list keeps the order of its keys, so a position means the same key in any
 * language.
 */
#include "interchange/PDFScriptKeyWords.h"

#include "platform/StringTable.h"

using namespace Qt::StringLiterals;

namespace {

// One text is appended per key, even when two keys give equal texts, so result n belongs to key n.
QStringList texts(std::initializer_list<QString> keys)
{
    QStringList result;
    for (const QString &key : keys)
        result.append(localizedString(key));
    return result;
}

} // namespace

PDFScriptKeyWords PDFScriptKeyWords::fromStringTable()
{
    PDFScriptKeyWords words;
    words.actHeadings = texts({u"TEASER"_s, u"TEASERACTONE"_s, u"ACTONE"_s, u"ACTTWO"_s,
                               u"ACTTHREE"_s, u"ACTFOUR"_s, u"ACTFIVE"_s, u"ACTSIX"_s,
                               u"ACTSEVEN"_s, u"ACTEIGHT"_s, u"ACTNINE"_s, u"ACTTEN"_s});
    words.endLines = texts({u"ENDACT"_s, u"ENDOFACT"_s, u"ENDOFEPISODE"_s, u"ENDEPISODE"_s,
                            u"ENDOFTEASER"_s, u"ENDOFSHOW"_s, u"ENDTEASE"_s});
    words.omits = texts({u"OMIT"_s, u"OMIT2"_s, u"OMIT3"_s, u"OMIT4"_s, u"OMIT5"_s, u"OMIT6"_s});
    words.omitted = localizedString(u"OMITTED"_s);
    words.continued = localizedString(u"Continued"_s);
    return words;
}
