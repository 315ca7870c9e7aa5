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
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectFileCreator.h"
#include "records/picklists/CharacterType.h"
#include "records/world/Character.h"
#include "session/ProjectSession.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/cardlists/CardListView.h"
#include "views/cardlists/PlainCardRow.h"

#include "WidgetBenchMain.h"

#include <QApplication>
#include <QDropEvent>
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
    std::unique_ptr<CardListView> view;

    BenchList()
    {
        const QString master = folder.filePath(QStringLiteral("master.qmkma"));
        MasterData::open(master);
        ProjectFileCreator::Request request;
        request.path = folder.filePath(QStringLiteral("bench.qmkiv"));
        request.masterDataPath = master;
        ProjectFileCreator::create(request);
        file = ProjectFile::open(request.path);
        // Both sides of each pair write the same rows; without the disk's
        // syncs the figures are the work of ours.
        file->database().exec(QStringLiteral("PRAGMA synchronous = OFF"));
        Story &story = file->story();
        fill(story);
        session = std::make_unique<ProjectSession>(story);
        model = std::make_unique<CardListModel>(*session, story);
        view = std::make_unique<CardListView>(factory);
        view->setModel(model.get());
        view->resize(320, 900);
        view->show();
    }

    ~BenchList()
    {
        view.reset();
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

void BM_CharactersListShownAndPainted(benchmark::State &state)
{
    BenchList &list = benchList();
    for (auto _ : state) {
        state.PauseTiming();
        list.model->setDisplayType(2);
        state.ResumeTiming();
        list.model->setDisplayType(1);
        const QPixmap painted = list.view->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
    list.model->setDisplayType(DisplayTypes::kCleared);
}
BENCHMARK(BM_CharactersListShownAndPainted)->Unit(benchmark::kMillisecond);

void BM_CharactersRetainedThroughRecordsAlone(benchmark::State &state)
{
    Story &story = benchList().file->story();
    for (auto _ : state) {
        RecordList<CharacterType> types;
        RecordList<Character> characters;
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
    }
}
BENCHMARK(BM_CharactersRetainedThroughRecordsAlone)->Unit(benchmark::kMillisecond);

// Drops the first character below the last row of the list, through the
// view's drop events.
void dropFirstCharacterAtTheEnd(BenchList &list)
{
    QMimeData *mime = list.view->beginRowDrag(1);
    const std::unique_ptr<QMimeData> owned(mime);
    const QPoint end(10, int(list.view->contentHeight()) - list.view->verticalScrollBar()->value() + 5);
    QDropEvent drop(QPointF(end), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.view->viewport(), &drop);
    list.view->endRowDrag();
}

void BM_ReorderDropOfTwoThousand(benchmark::State &state)
{
    BenchList &list = benchList();
    list.model->setDisplayType(1);
    QScrollBar *bar = list.view->verticalScrollBar();
    for (auto _ : state) {
        state.PauseTiming();
        bar->setValue(bar->maximum());
        state.ResumeTiming();
        dropFirstCharacterAtTheEnd(list);
    }
    list.model->setDisplayType(DisplayTypes::kCleared);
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
