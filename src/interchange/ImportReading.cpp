#include "interchange/ImportReading.h"

#include "interchange/XMLParsedScript.h"

using namespace Qt::StringLiterals;

namespace {
// More pages than any script has: a scene page beyond it is taken for damage.
constexpr qint64 kMaximumPages = 10000;
} // namespace

InterchangeResult ImportReading::outcome(const XMLParsedScript &script, qint64 code)
{
    if (code == XMLParsedScript::kParseFailed) {
        const QString key = script.failureMessageKey().isEmpty() ? u"UNABLETOREADTHEFILE"_s
                                                                 : script.failureMessageKey();
        return InterchangeResult::failure(key, script.failureDetail());
    }
    if (!script.isFinalDraft() || !script.isScript())
        return InterchangeResult::failure(u"UNABLETOREADTHEFILE"_s, u"not a Final Draft script"_s);
    if (code != XMLParsedScript::kScenesBuilt || pages(script).isEmpty())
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
    qint64 highest = 0;
    for (const ScriptImportScene &scene : script.scenes()) {
        bool ok = false;
        const qint64 page = scene.scriptPageNumber.toLongLong(&ok);
        if (!ok || page < 1)
            return {};          // a scene without its page cannot be placed
        highest = std::max(highest, page);
    }
    if (highest > kMaximumPages)
        return {};
    for (qint64 page = 1; page <= highest; ++page)
        numbers << QString::number(page);
    return numbers;
}
