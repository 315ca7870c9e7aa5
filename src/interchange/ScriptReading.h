#pragma once

#include <QString>
#include <QtGlobal>

// Receives the reports of one read of a script file by a reader of class
// Script, on the thread the read runs on (the import worker's).
template <class Script>
class ScriptReadDelegate
{
public:
    virtual ~ScriptReadDelegate() = default;
    virtual void scriptIsReadingTheFile(Script &script) = 0;
    virtual void scriptWillParseScene(Script &script, const QString &sceneNumber) = 0;
    virtual void scriptDidFinishWithCode(Script &script, qint64 code) = 0;
};

// The codes the XML script readers (Final Draft's, the other program's) end
// with, and the largest file they read.
struct XMLScriptReadCodes {
    static constexpr qint64 kFinished = 101;
    static constexpr qint64 kParseFailed = -10000;
    // The file is XML of another program.
    static constexpr qint64 kNotThisProgram = -10001;
    static constexpr qint64 kNoSceneNumbers = -10004;
    static constexpr qint64 kMaximumFileSize = 32 * 1024 * 1024;
};
