/*
 * Turns the reader's final code into success or a user message, and lists the script's pages.
 * outcome() tests in order for a failed read, the wrong kind of file and missing pages; the last
 * test relies on pages() returning an empty list when it can't name them.
 */
#include "interchange/ImportReading.h"

#include "interchange/XMLParsedScript.h"

using namespace Qt::StringLiterals;

namespace {
constexpr qint64 kMaximumPages = 10000;
} // namespace

InterchangeResult ImportReading::outcome(const XMLParsedScript &script, qint64 code)
{
    if (code == XMLParsedScript::kParseFailed) {
        // The reader's own message wins; the general one steps in when it left none.
        const QString key = script.failureMessageKey().isEmpty() ? u"UNABLETOREADTHEFILE"_s
                                                                 : script.failureMessageKey();
        return InterchangeResult::failure(key, script.failureDetail());
    }
    if (!script.isFinalDraft() || !script.isScript())
        return InterchangeResult::failure(u"UNABLETOREADTHEFILE"_s, u"not a Final Draft script"_s);
    if (code != XMLParsedScript::kFinished || pages(script).isEmpty())
        return InterchangeResult::failure(u"MUSTHAVEPAGENUMBERS"_s,
                                          u"the script has no locked pages"_s);
    return InterchangeResult::success({});
}

QStringList ImportReading::pages(const XMLParsedScript &script)
{
    QStringList numbers;
    if (script.pageOffsetCount() > 0) {
        for (const XMLScriptPageOffset &page : *script.pageOffsets())
            numbers << page.pageNumber;
        return numbers;
    }
    // Scenes on pages 3, 7 and "12A" give pages 1 to 7, since toLongLong() yields 0 for text that
    // isn't wholly a number.
    qint64 highest = 0;
    for (const ScriptImportScene &scene : script.scenes()) {
        // A scene without a page of its own gets page 0.
        highest = std::max(highest, scene.scriptPageNumber.toLongLong());
    }
    if (highest > kMaximumPages)
        return {};              // more pages than any script has: damage
    for (qint64 page = 1; page <= highest; ++page)
        numbers << QString::number(page);
    return numbers;
}
