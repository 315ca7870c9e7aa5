#pragma once

#include <QtGlobal>

// The code an XML script reader's operation reports: its parse failure, or the
// scene step's code with scene numbers, the step run again without them when
// the file has none and the caller allows it.
template <class Script>
qint64 sceneStepCode(Script &script, bool parsed, bool okayWithoutSceneNumbers)
{
    if (!parsed)
        return Script::kParseFailed;
    const qint64 code = script.determineScenesAndScriptParts();
    if (code == Script::kNoSceneNumbers && okayWithoutSceneNumbers)
        return script.determineScenesAndScriptPartsWithoutSceneNumbers();
    return code;
}
