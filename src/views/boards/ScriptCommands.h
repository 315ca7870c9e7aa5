#pragma once

#include "interchange/InterchangeResult.h"
#include "interchange/XMLParsedScript.h"
#include "platform/MenuAnswers.h"
#include "platform/DeleteLater.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

class BoardsSection;
class PendingOperations;
class ProgressViewController;
class ProgressWindowController;
class SectionHost;

// The script commands of a project window: the exports of the board on show
// to Final Draft, Word and text files, and the import of a Final Draft file
// into it. Each command asks for its file with the window's panels; the import
// reads the file on the window's background queue behind a progress window
// and writes it into the project on the main thread. The Story menu's import
// and export items are answered here, for the host's window.
class ScriptCommands final : public QObject, public XMLParsedScriptDelegate
{
    Q_OBJECT

public:
    // Registers the menu answers with the host; the boards are the section's.
    ScriptCommands(SectionHost &host, const BoardsSection &section);
    // Waits for a reader that is running and closes the progress window.
    ~ScriptCommands() override;

    // The menu commands: each shows its panel, then runs on the chosen file.
    void exportToFinalDraft();
    void exportToWord();
    void exportToText();
    void importFromFinalDraft();

    // The commands on a chosen file. The exports report the outcome to the
    // user and, when the file was written, open it with the application the
    // desktop gives it. Nothing of the project is changed.
    InterchangeResult exportStoryBoardToFinalDraftFile(const QString &path);
    InterchangeResult exportToWordFile(const QString &path);
    InterchangeResult exportToTextFile(const QString &path);
    // Starts the import of the file: nothing when an import of this window is
    // being read already.
    void importFile(const QString &path);

    // Whether an import of this window is being read.
    bool isReading() const;
    ProgressWindowController *progressWindow() const { return m_progressWindow.get(); }

    // XMLParsedScriptDelegate: arrives on the reader's thread. The final code
    // is kept for the main thread, which reads it once the reader has run.
    void scriptIsReadingTheFile(XMLParsedScript &) override {}
    void scriptWillParseScene(XMLParsedScript &, const QString &) override {}
    void scriptDidFinishWithCode(XMLParsedScript &script, qint64 code) override;

private:
    // Shows the save panel for a file of the extension, then runs the export on it.
    void chooseExportFile(const QString &titleKey, const QString &folder, const QString &extension,
                          InterchangeResult (ScriptCommands::*run)(const QString &));
    PendingOperations &pendingOperations();
    void readerFinished(qint64 code);
    // Writes the read script into the project; answer is the user's answer
    // to the import's question, once asked.
    void finishXMLImport(std::shared_ptr<XMLParsedScript> script, std::optional<bool> answer);
    void importEnded(const InterchangeResult &result);
    void showProgressWindow();
    void closeProgressWindow();
    void showAlert(const QString &titleKey, const QString &messageKey);
    void showResult(const QString &titleKey, const InterchangeResult &result, const QString &path);

    SectionHost &m_host;
    const BoardsSection &m_section;
    MenuAnswers m_menuAnswers;
    std::unique_ptr<PendingOperations> m_pendingOperations;
    std::atomic<qint64> m_readerCode = XMLParsedScript::kParseFailed;
    std::unique_ptr<ProgressWindowController, DeleteLater> m_progressWindow;
    QPointer<ProgressViewController> m_progressView;
};
