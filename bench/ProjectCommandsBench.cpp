// Project commands on the feature-sized project open in its window, with its
// board shown and the characters' full-view window open:
//
// - deleting a character that has 40 facts, 40 notes, 40 scene links and a
//   card on each of the three boards through the trash's confirmed answer,
//   until the views are told, beside the character's record cascade alone on
//   the same file (goal: within 2 times);
// - one configuration pass of the menus beside a bare loop that sets
//   the states a pass leaves (enabled, shown, checked, title) on every shared
//   action and the enabled state of every toolbar item (goal: within 3 times,
//   the pass under 1 ms).
//
// The ratio of each pair, from one run, is the figure to watch.

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "core/ChangeTransaction.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/menus/DocumentMenus.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "master/MasterData.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "projectfile/ProjectFile.h"
#include "records/world/Character.h"
#include "views/fullviews/FullViewWindows.h"

#include "BenchHome.h"
#include "FeatureProject.h"
#include "WidgetBenchMain.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QToolBar>
#include <QUuid>

#include <sqlite3.h>

#include <memory>

namespace {

constexpr int kEach = 40;
const QString kVictim = QStringLiteral("bench-victim");

// The feature-sized project with the character to delete and what hangs on it.
class CommandsHome
{
public:
    CommandsHome()
    {
        m_master = project.besideIt(QStringLiteral("master.qmkma"));
        MasterData::open(m_master);
        UserDefaults defaults(defaultsPath());
        defaults.setObject(m_master, UserDefaults::QMK4MasterFilePath);
        defaults.synchronize();
        sqlite3 *db = nullptr;
        sqlite3_open(project.path().toUtf8().constData(), &db);
        const QString sql = QStringLiteral(
            "INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, SortOrder,"
            " CharacterTypeUUID, DeletedFlag) SELECT '%1', StoryUUID, 'VICTIM', 999,"
            " COALESCE((SELECT CharacterTypeUUID FROM tblCharacter WHERE DeletedFlag = 0 LIMIT 1),"
            " ''), 0"
            " FROM tblStory WHERE StoryGroupUUID = '' OR StoryGroupUUID IS NULL LIMIT 1;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2)"
            " INSERT INTO tblEntityFact (EntityFactUUID, EntityType, EntityUUID,"
            " StoryGroupStoryUUID, EntityFactTopicUUID, Fact, SortOrder, DeletedFlag)"
            " SELECT 'fact-' || i, 1, '%1', '', '', 'fact ' || i, i, 0 FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2)"
            " INSERT INTO tblEntityNote (EntityNoteUUID, EntityType, EntityUUID,"
            " EntityNoteTypeUUID, Note, SortOrder, DeletedFlag)"
            " SELECT 'note-' || i, 1, '%1', '', 'note ' || i, i, 0 FROM n;"
            "INSERT INTO tblSceneCardCharacter (SceneCardCharacterUUID, SceneCardUUID,"
            " CharacterUUID, Description, DeletedFlag) SELECT 'link-' || rowid, SceneCardUUID, '%1',"
            " '', 0 FROM tblSceneCard WHERE DeletedFlag = 0 LIMIT %2;"
            "INSERT INTO tblBoardEntity (BoardEntityUUID, BoardUUID, EntityType, EntityUUID,"
            " PercentageLeft, PercentageTop, Width, Height, Description, BeatBoardSectionUUID,"
            " PageNumber, OnBoardFlag, SceneCardBoardEntityUUID, TrackingVisibleFlag, DeletedFlag)"
            " SELECT 'card-' || BoardUUID, BoardUUID, 1, '%1', 10, 10, 120, 80, '', '', 0, 1, '',"
            " 0, 0 FROM tblBoard WHERE DeletedFlag = 0;")
                                .arg(kVictim)
                                .arg(kEach);
        char *error = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
            fprintf(stderr, "the bench rows were not written: %s\n", error);
        sqlite3_free(error);
        sqlite3_close(db);
    }
    QString defaultsPath() const { return project.besideIt(QStringLiteral("Quillmark.ini")); }
    QString dataFolder() const { return project.besideIt(QStringLiteral("data")); }

    FeatureProject::TemporaryFile project;

private:
    QString m_master;
};

CommandsHome &home()
{
    static CommandsHome shared;
    return shared;
}

struct OpenProject : BenchWindow {
    OpenProject()
        : BenchWindow(home().defaultsPath(), home().dataFolder(), home().project.path(), true)
    {
        if (!document || !document->storyWorld())
            return;
        document->windowBecameKey();
        // A detail window beside the list and the board.
        if (FullViewWindows *views = document->sections().fullViews)
            views->open(FullViewKind::Character, kVictim);
        QApplication::processEvents();
    }
};

void BM_TrashAnswerDeletesACharacterWithTheViewsTold(benchmark::State &state)
{
    OpenProject open;
    if (!open.document || !open.document->storyWorld()) {
        state.SkipWithError("no project window");
        return;
    }
    MenuRegistry &menus = open.app->menus();
    // Runs a step's queued work until it is done. processEvents() alone leaves
    // the widgets the views let go with deleteLater, which the application's
    // event loop would delete: each step deletes its own, so that the canvas
    // does not gather hidden cards. The events a pass posts (the repaints of
    // widgets a queued call or a layout changed) wait for the next pass, so a
    // second one runs them: else the undo's repaints would be timed with the
    // delete, and the delete's own left to the undo.
    const auto settle = [] {
        for (int pass = 0; pass < 2; ++pass) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    for (auto _ : state) {
        open.document->questions().answered(QuestionId::deleteCharacter, 1, kVictim);
        settle();                           // the views' queued work too
        state.PauseTiming();
        if (!menus.validateItem(MenuItem::mnuEUndo)) {
            state.SkipWithError("nothing deleted");
            break;
        }
        menus.perform(MenuItem::mnuEUndo);
        settle();
        state.ResumeTiming();
    }
}

void BM_CharacterCascadeAlone(benchmark::State &state)
{
    const QString copy = home().project.besideIt(QStringLiteral("cascade.qmkiv"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(copy);
        QFile::copy(home().project.path(), copy);
        std::unique_ptr<ProjectFile> file = ProjectFile::open(copy);
        if (!file) {
            state.SkipWithError("not opened");
            break;
        }
        state.ResumeTiming();
        QString undo;
        QString sharing;
        ChangeContext context;
        context.undoingRedoing = true;
        context.undoingRedoingData = &undo;
        context.collaboratingData = &sharing;
        ChangeTransaction transaction(file->database(), context);
        if (!Character::deleteCharacter(file->story(), kVictim,
                                        QUuid::createUuid().toString(QUuid::WithoutBraces), context)
            || !transaction.commit()) {
            state.SkipWithError("not deleted");
            break;
        }
        state.PauseTiming();
        file.reset();
        state.ResumeTiming();
    }
    QFile::remove(copy);
}

void BM_ConfigureMenusAndToolbars(benchmark::State &state)
{
    OpenProject open;
    if (!open.document) {
        state.SkipWithError("no project window");
        return;
    }
    for (auto _ : state)
        open.document->menus().configure(true);
}

// The states one pass leaves on an action: every one the pass may set.
struct ActionState {
    QAction *action;
    bool enabled;
    bool visible;
    bool checked;
    QString text;
};

void BM_BareLoopSettingTheSameActionStates(benchmark::State &state)
{
    OpenProject open;
    if (!open.document || !open.document->mainWindowController()) {
        state.SkipWithError("no project window");
        return;
    }
    // What one pass leaves on every shared action (enabled, shown, checked and
    // titled) and on every toolbar item (enabled), set again on each.
    open.document->menus().configure(true);
    MenuRegistry &menus = open.app->menus();
    std::vector<ActionState> actions;
    for (int i = 0; i < MenuItems::kCount; ++i) {
        if (QAction *action = menus.action(MenuItem(i)))
            actions.push_back({action, action->isEnabled(), action->isVisible(),
                               action->isChecked(), action->text()});
    }
    std::vector<std::pair<QAction *, bool>> toolbar;
    for (QAction *action : open.document->mainWindowController()->tbMainToolbar()->actions())
        toolbar.emplace_back(action, action->isEnabled());
    for (auto _ : state) {
        for (const ActionState &item : actions) {
            item.action->setVisible(item.visible);
            item.action->setChecked(item.checked);
            item.action->setText(item.text);
            item.action->setEnabled(item.enabled);
        }
        for (const auto &[action, enabled] : toolbar)
            action->setEnabled(enabled);
    }
    state.counters["actions"] = double(actions.size() + toolbar.size());
}

} // namespace

BENCHMARK(BM_TrashAnswerDeletesACharacterWithTheViewsTold)
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_CharacterCascadeAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_ConfigureMenusAndToolbars)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_BareLoopSettingTheSameActionStates)
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { home(); });
}
