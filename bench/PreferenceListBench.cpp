// A reorder drop in a project pick list of 500 note types, through the list
// view's drag events, beside the same renumbering through the record API, in
// the same run; the ratio of the pair is the figure.

#include "UnsyncedBenchProject.h"
#include "WidgetBenchMain.h"

#include "core/ChangeTransaction.h"
#include "core/Story.h"
#include "master/MasterData.h"
#include "master/MasterOrdering.h"
#include "records/picklists/NoteType.h"
#include "session/ProjectSession.h"
#include "views/cardlists/HostedLists.h"
#include "views/cardlists/PreferenceItemRow.h"
#include "views/cardlists/PreferenceListView.h"

#include <QDropEvent>
#include <QLayout>
#include <QMimeData>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kNoteTypes = 500;

// The members are declared in the order they depend on each other, so they are destroyed in
// reverse and the folder goes last, after the files in it are closed. view is a plain pointer to
// the list made for host, and must not be used once host is reset.
struct BenchList {
    QTemporaryDir folder;
    std::unique_ptr<ProjectFile> file;
    std::unique_ptr<MasterData> master;
    std::unique_ptr<ProjectSession> session;
    std::unique_ptr<QWidget> host;
    PreferenceListView *view = nullptr;

    BenchList()
    {
        file = openUnsyncedBenchProject(folder);
        master = MasterData::open(folder.filePath(QStringLiteral("master.qmkma")));
        Story &story = file->story();
        ChangeContext none;
        for (int i = 0; i < kNoteTypes; ++i) {
            NoteType type;
            type.setStoryUUID(story.uuid());
            type.setTitle(QStringLiteral("Type %1").arg(i));
            // Gives 100 to 599 in the order of creation, so the types start with distinct sort
            // orders.
            type.setSortOrder(100 + i);
            type.insertIntoDatabase(story, true, none);
        }
        session = std::make_unique<ProjectSession>(story);
        host = std::make_unique<QWidget>();
        view = HostedLists::preferenceList(
            36, PreferenceListScope::ofProject(*session, *master), host.get());
        host->resize(400, 800);
        view->resize(400, 800);
        host->show();
        // Lays out the rows now instead of when a posted layout request is handled; the drop point
        // is computed from the last row's geometry.
        view->rowsWidget()->layout()->activate();
    }

    ~BenchList()
    {
        // The widgets go first, as the list was made from the session. When main's second lambda
        // has already reset host, this call does nothing.
        host.reset();
        session.reset();
    }
};

BenchList &benchList()
{
    static BenchList list;
    return list;
}

void dropFirstRowAtTheEnd(PreferenceListView &view)
{
    // The mime data stays owned here, and both events only point to it, so it has to live until
    // the drop has been handled.
    const std::unique_ptr<QMimeData> mime(view.beginRowDrag(0));
    QWidget *rows = view.rowsWidget();
    // bottom() is the last pixel line inside the row, not the one below it: a row at y 760 with a
    // height of 40 gives 799. The list must hold at least one row.
    const QPoint end(10, view.rowWidget(view.rowCount() - 1)->geometry().bottom());
    QDragEnterEvent enter(end, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    // sendEvent() runs the handler before it returns, so the work done directly in the drop
    // handler falls within the measured time, while work it queues does not.
    QApplication::sendEvent(rows, &enter);
    QDropEvent drop(QPointF(end), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(rows, &drop);
    view.endRowDrag();
}

void BM_PickListReorderDrop(benchmark::State &state)
{
    BenchList &list = benchList();
    for (auto _ : state) {
        state.PauseTiming();
        // Each run measures one drop, not a stack that grows a step a run.
        list.session->undoStack().stack().clear();
        // Brings the row geometry up to date before the next drop reads it, with the clock
        // stopped.
        list.view->rowsWidget()->layout()->activate();
        state.ResumeTiming();
        dropFirstRowAtTheEnd(*list.view);
    }
}
BENCHMARK(BM_PickListReorderDrop)->Unit(benchmark::kMillisecond);

void BM_PickListRenumberingThroughRecordsAlone(benchmark::State &state)
{
    Story &story = benchList().file->story();
    RecordList<NoteType> types;
    // Loading and sorting happen once, ahead of the loop; only the renumbering is timed.
    records<NoteType>(story).retainAll(types);
    MasterOrdering::sortBySortOrder(types);
    for (auto _ : state) {
        // Turns the list by one place: A, B, C becomes B, C, A and then C, A, B. From the second
        // run on, every record thus gets a number other than its last one, and no save finds its
        // value unchanged.
        types.move(0, types.size() - 1);
        // A fresh text in each run, so the undo data does not pile up. The context keeps its
        // address, so it is declared first.
        QString undoText;
        ChangeContext context = ChangeContext::undoOnly(&undoText);
        // Opened before the first save, so that all 500 updates are committed together.
        ChangeTransaction transaction(*story.database(), context);
        qint64 sortOrder = 0;
        for (const auto &type : types) {
            type->setSortOrder(++sortOrder);
            type->save(context);
        }
        transaction.commit();
        benchmark::DoNotOptimize(undoText.size());
    }
}
BENCHMARK(BM_PickListRenumberingThroughRecordsAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The shared list is a static, destroyed only after main returns, but widgets have to go while
    // the application object still exists; the second lambda is there to drop them early.
    return runWidgetBenchmarks(argc, argv, [] { benchList(); }, [] { benchList().host.reset(); });
}
