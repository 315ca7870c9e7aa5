// The characters list of a project with 2,000 characters in 12 types, each
// figure beside its floor in the same run:
// - switching the list to the characters until it is painted (an offscreen
//   grab of the view), beside retaining the same types and characters
//   through the record layer alone and sorting them;
// - one reorder drop in that list (the first character dropped below the
//   last, so all 2,000 take new sort orders in one undo step), beside the
//   same renumbering saved through the record API with its undo text in one
//   transaction.

#include "master/MasterData.h"
#include "master/MasterOrdering.h"
#include "core/ChangeTransaction.h"
#include "core/Story.h"
#include "controls/DragPayload.h"
#include "platform/LogSink.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectFileCreator.h"
#include "records/picklists/CharacterType.h"
#include "records/world/Character.h"
#include "session/ProjectSession.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/cardlists/CardListView.h"
#include "views/cardlists/PlainCardRow.h"

#include "UnsyncedBenchProject.h"
#include "WidgetBenchMain.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kTypes = 12;
constexpr int kCharacters = 2000;

struct BenchList {
    QTemporaryDir folder;
    std::unique_ptr<ProjectFile> file;
    std::unique_ptr<ProjectSession> session;
    PlainCardFactory factory;
    std::unique_ptr<CardListModel> model;
    // Made by each benchmark that shows the list and gone at its end, so
    // that no widget outlives the application.
    std::unique_ptr<CardListView> view;

    BenchList()
    {
        file = openUnsyncedBenchProject(folder);
        Story &story = file->story();
        fill(story);
        session = std::make_unique<ProjectSession>(story);
        model = std::make_unique<CardListModel>(*session, story);
    }

    ~BenchList()
    {
        model.reset();
        session.reset();
    }

    static void fill(Story &story)
    {
        ChangeContext none;
        ChangeTransaction transaction(*story.database(), none);
        RecordList<CharacterType> seeded;
        records<CharacterType>(story).retainAll(seeded);
        for (const auto &type : seeded.records()) {
            type->setDeletedFlag(1);
            type->save(none);
        }
        QStringList types;
        for (int t = 0; t < kTypes; ++t) {
            CharacterType type;
            type.setTitle(QStringLiteral("Type %1").arg(t + 1));
            type.setSortOrder(t + 1);
            type.insertIntoDatabase(story, true, none);
            types << type.uuid();
        }
        for (int i = 0; i < kCharacters; ++i) {
            Character character;
            character.setCharacterName(QStringLiteral("Character %1").arg(i + 1));
            character.setCharacterTypeUUID(types[i % kTypes]);
            character.setSortOrder(i + 1);
            character.insertIntoDatabase(story, true, none);
        }
        transaction.commit();
    }
};

BenchList &benchList()
{
    static BenchList list;
    return list;
}

// The list's view, shown, for one benchmark.
struct ShownView {
    BenchList &list;
    explicit ShownView(BenchList &list) : list(list)
    {
        list.view = std::make_unique<CardListView>(list.factory);
        list.view->setModel(list.model.get());
        list.view->resize(320, 900);
        list.view->show();
    }
    ~ShownView()
    {
        list.model->setDisplayType(DisplayTypes::kCleared);
        list.view.reset();
    }
};

void BM_CharactersListShownAndPainted(benchmark::State &state)
{
    BenchList &list = benchList();
    const ShownView shown(list);
    for (auto _ : state) {
        state.PauseTiming();
        list.model->setDisplayType(2);
        state.ResumeTiming();
        list.model->setDisplayType(1);
        const QPixmap painted = list.view->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
}
BENCHMARK(BM_CharactersListShownAndPainted)->Unit(benchmark::kMillisecond);

void BM_CharactersRetainedThroughRecordsAlone(benchmark::State &state)
{
    Story &story = benchList().file->story();
    RecordList<CharacterType> types;
    RecordList<Character> characters;
    for (auto _ : state) {
        records<CharacterType>(story).retainAll(types);
        std::vector<std::shared_ptr<CharacterType>> sortedTypes = types.records();
        MasterOrdering::sortBySortOrder(sortedTypes);
        for (const auto &type : sortedTypes) {
            const std::size_t first = characters.size();
            Character::retainCharactersOfTypeIntoItems(story, type->uuid(), characters);
            std::vector<std::shared_ptr<Character>> ofType(
                characters.records().begin() + qsizetype(first), characters.records().end());
            MasterOrdering::sortBySortOrder(ofType);
            benchmark::DoNotOptimize(ofType.data());
        }
        // Given back outside the measured time, as the list's old rows are.
        state.PauseTiming();
        types.release();
        characters.release();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CharactersRetainedThroughRecordsAlone)->Unit(benchmark::kMillisecond);

// Drops the first character below the last row of the list, through the
// view's drag events: entering, moving and the drop (the drop goes to the
// target that entering found).
void dropFirstCharacterAtTheEnd(BenchList &list)
{
    // Characters move into the last type as the runs go on: the first
    // character's row is the first row that is no divider.
    int first = 0;
    while (list.model->row(first).isDivider())
        ++first;
    QMimeData *mime = list.view->beginRowDrag(first);
    const std::unique_ptr<QMimeData> owned(mime);
    // The lower half of the last row, in view: the drop lands below it.
    const QRect last = list.view->rowRect(list.model->rowCount() - 1);
    const QPoint end(last.center().x(), last.bottom() - 2);
    QWidget *target = list.view->viewport();
    QDragEnterEvent enter(end, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(end, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(end), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    if (!drop.isAccepted())
        logLine("the reorder drop was refused");
    list.view->endRowDrag();
}

void BM_ReorderDropOfTwoThousand(benchmark::State &state)
{
    BenchList &list = benchList();
    const ShownView shown(list);
    list.model->setDisplayType(1);
    QScrollBar *bar = list.view->verticalScrollBar();
    for (auto _ : state) {
        state.PauseTiming();
        bar->setValue(bar->maximum());
        // The steps of earlier runs go: each run measures one drop, not a
        // stack that grows by one text of 2,000 records a run.
        list.session->undoStack().stack().clear();
        state.ResumeTiming();
        dropFirstCharacterAtTheEnd(list);
    }
}
BENCHMARK(BM_ReorderDropOfTwoThousand)->Unit(benchmark::kMillisecond);

void BM_RenumberingThroughRecordsAlone(benchmark::State &state)
{
    Story &story = benchList().file->story();
    RecordList<Character> characters;
    records<Character>(story).retainAll(characters);
    MasterOrdering::sortBySortOrder(characters);
    for (auto _ : state) {
        characters.move(0, characters.size() - 1);
        QString undoText;
        ChangeContext context = ChangeContext::undoOnly(&undoText);
        ChangeTransaction transaction(*story.database(), context);
        qint64 sortOrder = 0;
        for (const auto &character : characters) {
            character->setSortOrder(++sortOrder);
            character->save(context);
        }
        transaction.commit();
        benchmark::DoNotOptimize(undoText.size());
    }
}
BENCHMARK(BM_RenumberingThroughRecordsAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { benchList(); });
}
