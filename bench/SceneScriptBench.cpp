// The full scene view of a scene whose script holds 1,000 paragraphs: made,
// bound and painted, beside a plain QTextEdit filled with the same paragraphs
// and block formats; and one keystroke in the middle of the script through
// the script model, beside the same keystroke in the plain editor. The ratio
// of each pair is the figure to watch.

#include "BoardBenchProject.h"
#include "WidgetBenchMain.h"

#include "core/Story.h"
#include "projectfile/ProjectFile.h"
#include "records/board/BoardEntity.h"
#include "session/ProjectSession.h"
#include "viewmodels/script/ScriptElements.h"
#include "views/fullviews/SceneFullView.h"
#include "views/script/ScriptTextEdit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <sqlite3.h>

#include <memory>

namespace {

// Writes a script of 1,000 paragraphs into a scene card over its own SQLite connection, then times
// opening, painting and typing in it. project() does the writing on its first call and hands out
// the same session afterwards, so a SceneWindow may be made only once that session is known to
// exist. plainEditor() draws on the same kCodes and paragraphText(), which keeps both sides of a
// pair equal in text and formats.
constexpr int kParagraphs = 1000;
// Paragraph i takes kCodes[i % 10] on both sides: paragraph 13 gets index 3, the code 31. The 10
// is written out at each use, so a change of length here must be carried there.
const int kCodes[] = {1, 2, 3, 31, 32, 2, 3, 31, 2, 4};

// The finished text has no single quote and no % marker, so it can stand in an SQL literal and a
// later arg() finds no place to fill inside it.
QString paragraphText(int i)
{
    return QStringLiteral("Paragraph %1 of the scene, with a line of words as a script has.").arg(i);
}

// The project of the board benchmarks, with the script written into the
// first placed card once per run.
struct ScriptProject {
    std::unique_ptr<ProjectFile> file;
    std::unique_ptr<ProjectSession> session;
    QString entity;

    // Both early returns leave session null, which the scene view benchmarks test for.
    ScriptProject()
    {
        entity = BoardBenchProject::key("e0000000", 0);
        file = ProjectFile::open(BoardBenchProject::path());
        if (!file)
            return;
        const auto placed = records<BoardEntity>(file->story()).getForUUID(entity);
        if (!placed)
            return;
        // The version row needs the key of the card itself, while entity, the key of its placing
        // on the board, is what the view is bound to.
        const QString card = placed->entityUUID();
        sqlite3 *db = nullptr;
        sqlite3_open(BoardBenchProject::path().toUtf8().constData(), &db);
        // Emptying both tables first leaves these paragraphs as the only script. BEGIN, with the
        // COMMIT below, puts the 1,000 inserts in one transaction instead of one each.
        QString sql = QStringLiteral(
            "DELETE FROM tblScriptVersionParagraph; DELETE FROM tblScriptVersion;"
            "INSERT INTO tblScriptVersion (ScriptVersionUUID, SceneCardUUID, ActiveFlag, Title,"
            " XMLString, DeletedFlag) VALUES ('bench-version', '%1', 1, 'Initial Version', '', 0);"
            "BEGIN;").arg(card);
        // For i = 13 the row is 'p13', 'bench-version', 31, the text, 14, 0: keys count from 0,
        // the number after the text from 1.
        for (int i = 0; i < kParagraphs; ++i)
            sql += QStringLiteral("INSERT INTO tblScriptVersionParagraph VALUES ('p%1', "
                                  "'bench-version', %2, '%3', %4, 0);")
                       .arg(i).arg(kCodes[i % 10]).arg(paragraphText(i)).arg(i + 1);
        sql += QStringLiteral("COMMIT;");
        sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        // Made last, when the rows are committed and the writing connection is closed.
        session = std::make_unique<ProjectSession>(file->story());
    }
};

ScriptProject &project()
{
    static ScriptProject shared;
    return shared;
}

// A plain editor with the same paragraphs, block formats and runs as the
// script view shows at zoom 1.
std::unique_ptr<QTextEdit> plainEditor()
{
    auto edit = std::make_unique<QTextEdit>();
    edit->setUndoRedoEnabled(false);
    edit->resize(760, 600);
    QTextCursor cursor(edit->document());
    // One edit block around all the inserts lets the document report a single change at the end
    // instead of one per paragraph.
    cursor.beginEditBlock();
    QTextCharFormat run;
    run.setFontFamilies({QStringLiteral("Courier New")});
    run.setFontPointSize(12 * 1.2);
    for (int i = 0; i < kParagraphs; ++i) {
        const QTextBlockFormat block = ScriptTextEdit::blockFormatOf(
            ScriptElements::shownStyleOf(kCodes[i % 10], 1), 1.2);
        // A new document already has one block, so the first paragraph formats that one; inserting
        // here would leave an empty block on top.
        if (i == 0)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block, run);
        cursor.insertText(paragraphText(i), run);
    }
    // The closing empty block brings the count to 1,001, the same kParagraphs + 1 the scene view's
    // model is checked for.
    cursor.insertBlock();
    cursor.endEditBlock();
    return edit;
}

struct SceneWindow {
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    SceneFullView *view = nullptr;

    SceneWindow()
    {
        host->resize(1600, 800);
        view = new SceneFullView(*project().session, project().file->story(), host.get());
        view->view()->resize(host->size());
        view->bind(project().entity);
        host->show();
    }
};

void BM_OpenSceneViewUntilPainted(benchmark::State &state)
{
    if (!project().session) {
        state.SkipWithError("no project");
        return;
    }
    for (auto _ : state) {
        auto window = std::make_unique<SceneWindow>();
        if (window->view->script().model().paragraphCount() != kParagraphs + 1)
            state.SkipWithError("the script was not read");
        window->host->repaint();
        // Taking the window down is kept out of the measured time, here and in the plain
        // counterpart.
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

void BM_PlainTextEditFilledUntilPainted(benchmark::State &state)
{
    for (auto _ : state) {
        std::unique_ptr<QTextEdit> edit = plainEditor();
        edit->show();
        edit->repaint();
        state.PauseTiming();
        edit.reset();
        state.ResumeTiming();
    }
}

void BM_KeystrokeThroughTheModel(benchmark::State &state)
{
    if (!project().session) {
        state.SkipWithError("no project");
        return;
    }
    SceneWindow window;
    ScriptTextEdit *editor = window.view->scriptEditor();
    const int middle = int(window.view->script().model().paragraphStart(kParagraphs / 2)) + 5;
    for (auto _ : state) {
        // The position stays fixed while the window lives on, so each run adds one more letter at
        // the same place in the same paragraph.
        editor->applyChange(middle, 0, QStringLiteral("a"));
        QApplication::processEvents();      // the layout and paint the keystroke asks for
    }
}

void BM_KeystrokeInPlainEditor(benchmark::State &state)
{
    std::unique_ptr<QTextEdit> edit = plainEditor();
    edit->show();
    // Block numbers count from 0, so this is "Paragraph 500", and + 5 puts the letter after
    // "Parag".
    const int middle = edit->document()->findBlockByNumber(kParagraphs / 2).position() + 5;
    for (auto _ : state) {
        QTextCursor cursor(edit->document());
        cursor.setPosition(middle);
        cursor.insertText(QStringLiteral("a"));
        QApplication::processEvents();
    }
}

BENCHMARK(BM_OpenSceneViewUntilPainted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTextEditFilledUntilPainted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeThroughTheModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeInPlainEditor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { project(); });
}
