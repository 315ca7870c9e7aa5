#include "views/boards/ScriptCommands.h"

#include "controls/ProgressViewController.h"
#include "core/Story.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "views/boards/BoardsSection.h"
#include "views/common/ProjectDialogs.h"
#include "views/common/ProjectPaths.h"
#include "views/common/SectionHost.h"
#include "interchange/FinalDraftImport.h"
#include "interchange/FinalDraftWriter.h"
#include "interchange/ImportReading.h"
#include "interchange/PendingOperations.h"
#include "interchange/ProjectScriptSource.h"
#include "interchange/WordExport.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardSequence.h"
#include "session/ProjectSession.h"
#include "viewmodels/boards/BoardCommands.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QString kFinalDraftExtension = u"fdx"_s;
const QString kWordExtension = u"doc"_s;
const QString kTextExtension = u"txt"_s;

// Answers the import's question from the user's answer, once there is one;
// until then every question answers No, so nothing is written, and the
// question is kept to be asked.
class AnswerOnce final : public ImportQuestions
{
public:
    explicit AnswerOnce(std::optional<bool> answer) : m_answer(answer) {}
    bool askYes(const QString &messageKey) override
    {
        m_asked = messageKey;
        return m_answer.value_or(false);
    }
    // The question still to be asked, or "".
    QString pending() const { return m_answer ? QString() : m_asked; }

private:
    std::optional<bool> m_answer;
    QString m_asked;
};

} // namespace

ScriptCommands::ScriptCommands(SectionHost &host, const BoardsSection &section)
    : m_host(host), m_section(section)
{
    const MenuAnswers::Validate withProject = [this] { return m_host.hasProject(); };
    m_menuAnswers.add(MenuItem::mnuSImportFinalDraft, withProject,
                      [this](QAction *) { importFromFinalDraft(); });
    m_menuAnswers.add(MenuItem::mnuSEFinalDraft, withProject,
                      [this](QAction *) { exportToFinalDraft(); });
    m_menuAnswers.add(MenuItem::mnuSEWord, withProject, [this](QAction *) { exportToWord(); });
    m_menuAnswers.add(MenuItem::mnuSEText, withProject, [this](QAction *) { exportToText(); });
    m_host.addMenuSection(nullptr, &m_menuAnswers);
}

ScriptCommands::~ScriptCommands()
{
    m_host.removeMenuSection(&m_menuAnswers);
    // The reader may be calling back into this object: it finishes first.
    m_pendingOperations.reset();
    closeProgressWindow();
}

PendingOperations &ScriptCommands::pendingOperations()
{
    if (!m_pendingOperations)
        m_pendingOperations = std::make_unique<PendingOperations>();
    return *m_pendingOperations;
}

bool ScriptCommands::isReading() const
{
    return m_pendingOperations && m_pendingOperations->contains(PendingOperations::kParseFinalDraftXML);
}

// ---------------------------------------------------------------------------
// Exports

namespace {

// The script of the board on show (an empty one when no board is shown), or
// nothing when its rows could not be read: a script with holes is not written.
std::optional<ScriptExportModel> boardScript(const SectionHost &host, const BoardsSection &section)
{
    Board *board = section.boards() ? section.boards()->currentBoard() : nullptr;
    const RecordList<BoardEntity> noEntities;
    const RecordList<BoardSequence> noSequences;
    bool complete = true;
    ScriptExportModel model = ProjectScriptSource::modelForBoard(
        *host.currentStory(), *host.thisStory(), board ? board->boardEntities : noEntities,
        board ? board->boardSequences : noSequences, &complete);
    if (!complete)
        return std::nullopt;
    return model;
}

// Writes the board's script with the writer, or fails with the key.
template<class Writer>
InterchangeResult writeBoardScript(const SectionHost &host, const BoardsSection &section,
                                   const QString &path,
                                   const QString &failureKey, Writer write)
{
    if (!host.thisStory())
        return InterchangeResult::failure(failureKey, u"no project"_s);
    const std::optional<ScriptExportModel> model = boardScript(host, section);
    if (!model)
        return InterchangeResult::failure(failureKey, u"the board's script could not be read"_s);
    return write(*model, path);
}

} // namespace

void ScriptCommands::chooseExportFile(const QString &titleKey, const QString &folder,
                                      const QString &extension,
                                      InterchangeResult (ScriptCommands::*run)(const QString &))
{
    if (!m_host.thisStory())
        return;
    const QPointer<ScriptCommands> guard(this);
    m_host.dialogs().chooseSavePath(
        m_host.windowWidget(), localizedString(titleKey), folder,
        m_host.thisStory()->title() + u'.' + extension, extension,
        [guard, extension, run](const QString &path) {
            if (guard && !path.isEmpty())
                (guard.data()->*run)(ProjectPaths::withExtension(path, extension));
        });
}

void ScriptCommands::exportToFinalDraft()
{
    chooseExportFile(u"EXPORTTOFINALDRAFTTITLE"_s, m_host.panelFolder(), kFinalDraftExtension,
                     &ScriptCommands::exportStoryBoardToFinalDraftFile);
}

void ScriptCommands::exportToWord()
{
    chooseExportFile(u"EXPORTTOWORD"_s, m_host.panelFolder(), kWordExtension,
                     &ScriptCommands::exportToWordFile);
}

void ScriptCommands::exportToText()
{
    chooseExportFile(u"EXPORTTOTEXT"_s, m_host.panelFolder(), kTextExtension,
                     &ScriptCommands::exportToTextFile);
}

InterchangeResult ScriptCommands::exportStoryBoardToFinalDraftFile(const QString &path)
{
    const InterchangeResult result = writeBoardScript(
        m_host, m_section, path, u"EXPORTFINALDRAFTFAILED"_s, FinalDraftWriter::exportStoryToFinalDraftFile);
    showResult(u"EXPORTTOFINALDRAFTTITLE"_s, result, path);
    return result;
}

InterchangeResult ScriptCommands::exportToWordFile(const QString &path)
{
    InterchangeResult result =
        writeBoardScript(m_host, m_section, path, u"EXPORTTOWORDFAILED"_s, WordExport::exportToWordFile);
    // A written Word document speaks for itself: only a failure is reported.
    if (result.ok)
        result.messageKey.clear();
    showResult(u"EXPORTTOWORD"_s, result, path);
    return result;
}

InterchangeResult ScriptCommands::exportToTextFile(const QString &path)
{
    const InterchangeResult result =
        writeBoardScript(m_host, m_section, path, u"EXPORTTOTEXTFAILED"_s, TextExport::exportToTextFile);
    showResult(u"EXPORTTOTEXT"_s, result, path);
    return result;
}

// The outcome's message, when it has one, in an alert over the window (a
// popover beside the content would stand at the screen's edge, unframed); a
// written file is then opened.
void ScriptCommands::showResult(const QString &titleKey, const InterchangeResult &result,
                                const QString &path)
{
    if (!result.ok)
        logLine("Error: %s", qUtf8Printable(u"%1: %2"_s.arg(path, result.detail)));
    if (!result.messageKey.isEmpty())
        m_host.showMessage(localizedString(titleKey), localizedString(result.messageKey));
    if (result.ok && !m_host.openWithDefaultApplication(path))
        logLine("Open FD Error: %s", qUtf8Printable(u"no application opened %1"_s.arg(path)));
}

void ScriptCommands::showAlert(const QString &titleKey, const QString &messageKey)
{
    m_host.showMessage(localizedString(titleKey), localizedString(messageKey));
}

// ---------------------------------------------------------------------------
// Import

void ScriptCommands::importFromFinalDraft()
{
    if (!m_host.thisStory())
        return;
    const QPointer<ScriptCommands> guard(this);
    m_host.dialogs().chooseOpenPath(
        m_host.windowWidget(), u"Select the Final Draft File to Import"_s,
        m_host.panelFolder(), kFinalDraftExtension, [guard](const QString &path) {
            if (guard && !path.isEmpty())
                guard->importFile(path);
        });
}

void ScriptCommands::importFile(const QString &path)
{
    if (isReading())
        return;
    const QString title = u"IMPORTFINALDRAFT"_s;
    if (!m_section.boards() || !m_section.boards()->currentBoard()) {
        logLine("Error: %s", "no board is shown to import the script into");
        showAlert(title, u"IMPORTFINALDRAFTFAILED"_s);
        return;
    }
    // A file too large to be a script is not read into memory at all.
    if (QFileInfo(path).size() > XMLParsedScript::kMaximumFileSize) {
        showAlert(title, u"FINALDRAFTFILETOOLARGE"_s);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logLine("Error: %s", qUtf8Printable(u"%1: %2"_s.arg(path, file.errorString())));
        showAlert(title, u"UNABLETOREADTHEFILE"_s);
        return;
    }
    auto script = std::make_shared<XMLParsedScript>(file.readAll(), true);
    script->setDelegate(this);
    showProgressWindow();
    // Everything after the read happens on the main thread; the report of a
    // window that has gone is dropped with it.
    pendingOperations().addOperation(PendingOperations::kParseFinalDraftXML, script, this,
                                     [this] { readerFinished(m_readerCode); });
}

void ScriptCommands::scriptDidFinishWithCode(XMLParsedScript &, qint64 code)
{
    m_readerCode = code;
}

void ScriptCommands::readerFinished(qint64 code)
{
    PendingOperations &pending = pendingOperations();
    const QString key = PendingOperations::kParseFinalDraftXML;
    std::shared_ptr<XMLParsedScript> script = pending.operation(key);
    if (!script)
        return;
    pending.finishOperation(key);
    const InterchangeResult readable = ImportReading::outcome(*script, code);
    if (!readable.ok) {
        if (!script->failureDetail().isEmpty())
            logLine("Error: %s", qUtf8Printable(script->failureDetail()));
        importEnded(readable);
        return;
    }
    // Written on a later pass, after the reader's report has been handled.
    QTimer::singleShot(0, this, [this, script] { finishXMLImport(script, std::nullopt); });
}

void ScriptCommands::finishXMLImport(std::shared_ptr<XMLParsedScript> script,
                                     std::optional<bool> answer)
{
    CurrentBoards *boards = m_section.boards();
    Story *project = m_host.currentStory();
    ProjectSession *session = m_host.session();
    if (!project || !session || !boards || !boards->currentBoard()) {
        importEnded(InterchangeResult::failure(u"IMPORTFINALDRAFTFAILED"_s));
        return;
    }
    BeatSheet *beatSheet = boards->currentBeatSheet();
    AnswerOnce questions(answer);
    InterchangeResult result;
    // The import's records are not undone; its page-count change is one
    // step. The step ends here, before a question is asked: its answer may
    // run the import again at once.
    // New cards go where the window shows them, clear of its titles.
    ShownBoardLayout layout(*boards, m_section.visibleCanvasRect(), m_section.frameTitles());
    BoardCommands::importScript(*session, [&](ChangeContext &pageCount, ChangeContext &records) {
        FinalDraftImportTarget target{*project, *m_host.thisStory(), *boards->currentBoard(),
                                      beatSheet, layout, &pageCount};
        result = FinalDraftImport::finishXMLImport(*script, target, questions, records);
        return result.ok;
    });

    const QString question = questions.pending();
    if (!question.isEmpty()) {
        // Nothing was written: the question is asked, and a Yes writes.
        const QPointer<ScriptCommands> guard(this);
        m_host.askNoOrYes(
            localizedString(u"IMPORTFINALDRAFT"_s), localizedString(question),
            [guard, script](int button) {
                if (!guard)
                    return;
                if (ImportQuestions::isYesButton(button))
                    guard->finishXMLImport(script, true);
                else
                    guard->importEnded(InterchangeResult::failure({}));
            });
        return;
    }
    importEnded(result);
}

void ScriptCommands::importEnded(const InterchangeResult &result)
{
    closeProgressWindow();
    if (!result.ok && !result.messageKey.isEmpty())
        showAlert(u"IMPORTFINALDRAFT"_s, result.messageKey);
}

void ScriptCommands::showProgressWindow()
{
    closeProgressWindow();
    m_progressWindow.reset(new ProgressWindowController);
    m_progressView = new ProgressViewController(
        u"messageOnly"_s, localizedString(u"Importing Script"_s),
        localizedString(u"IMPORTINGSCRIPTSCENES"_s),
        m_progressWindow->messageView());
    m_progressWindow->showProgressView(m_progressView);
    m_progressView->startProgress();
}

void ScriptCommands::closeProgressWindow()
{
    if (m_progressView)
        m_progressView->stopProgress();
    if (m_progressWindow) {
        m_progressWindow->close();
        m_progressWindow.reset();           // with the view in it
    }
}
