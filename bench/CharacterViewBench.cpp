// The characters window of a project of 1,000 characters in 10 types with
// 20 notes each: stepping to the next character 100 times (binding, the
// fields, the notes tab's list and the slider's selection), beside
// retaining the same 100 characters with their notes through the record
// layer and setting their texts into plain line edits. The ratio of the pair
// and the time of one step are the figures to watch.

#include "app/AppDelegate.h"
#include "core/RecordAccessor.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "platform/UserDefaults.h"
#include "projectfile/ProjectFile.h"
#include "records/annotations/EntityNote.h"
#include "records/world/Character.h"
#include "session/ProjectSession.h"
#include "viewmodels/fullviews/FullViewRecords.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"

#include "BenchHome.h"
#include "WidgetBenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include <array>
#include <memory>

namespace {

constexpr int kCharacters = 1000;
constexpr int kTypes = 10;
constexpr int kNotesEach = 20;
// Must stay below the number of characters, since the step check reads order[kSteps], the entry
// after the first hundred.
constexpr int kSteps = 100;

// A project with the types, the characters and their notes, written in one
// transaction; character i is of type (i - 1) % 10 + 1.
class CharactersProject : public BenchHome
{
public:
    // The base class is constructed first, so the project is there when the rows are written into
    // it.
    CharactersProject() : BenchHome(QStringLiteral("Characters.qmkiv"))
    {
        // Each recursive query counts from 1 to its limit, and the rows are computed from that
        // number. Note 21 belongs to character (21 - 1) / 20 + 1 = 2, by integer division, and has
        // sort order 20 % 20 + 1 = 1. Each arg() fills all places of its marker, and the lone %
        // before a marker stays as SQL's remainder: "% %4" becomes "% 20".
        const QString sql = QStringLiteral(
            "BEGIN;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
            " INSERT INTO tblCharacterType (CharacterTypeUUID, Title, SortOrder, DeletedFlag)"
            " SELECT 'type-' || i, 'TYPE ' || i, 100 + i, 0 FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2)"
            " INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, CharacterNumber,"
            " CharacterTypeUUID, Gender, Age, Description, Wants, Needs, NeedsFixing1,"
            " SortOrder, DeletedFlag)"
            " SELECT 'char-' || i, (SELECT StoryUUID FROM tblStory LIMIT 1), 'CHARACTER ' || i,"
            " 'N' || i, 'type-' || ((i - 1) % %1 + 1), 'F', '30', 'description ' || i,"
            " 'wants ' || i, 'needs ' || i, 'fixing ' || i, i, 0 FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %3)"
            " INSERT INTO tblEntityNote (EntityNoteUUID, EntityType, EntityUUID,"
            " EntityNoteTypeUUID, Note, SortOrder, DeletedFlag)"
            " SELECT 'note-' || i, 1, 'char-' || ((i - 1) / %4 + 1), '', 'note ' || i,"
            " (i - 1) % %4 + 1, 0 FROM n;"
            "COMMIT;")
                                .arg(kTypes)
                                .arg(kCharacters)
                                .arg(kCharacters * kNotesEach)
                                .arg(kNotesEach);
        executeOnProject(sql);
    }
};

// Built on the first call and shared by both benchmarks, so the rows are inserted once in a run.
const CharactersProject &home()
{
    static const CharactersProject shared;
    return shared;
}

// The characters in slider order: by type, then by their own order.
QStringList sliderOrder(Story &project)
{
    // The records are loaded by reload() before their UUIDs are asked for. Both benchmarks take
    // their order from here, so they go through the same characters.
    std::unique_ptr<FullViewRecords> characters =
        recordsOfKind(FullViewKind::Character, project, project);
    characters->reload();
    return characters->siblingUUIDs();
}

// The application with the project's window open.
struct OpenProject : BenchWindow {
    OpenProject() : BenchWindow(home().defaultsPath(), home().dataFolder(), home().project()) {}
};

void BM_StepNextHundredCharacters(benchmark::State &state)
{
    OpenProject open;
    // The document is tested first, as its sections can be asked for only when it exists.
    if (!open.document || !open.document->sections().fullViews) {
        state.SkipWithError("no project window");
        return;
    }
    const QStringList order = sliderOrder(open.document->session()->project());
    FullViewWindows &windows = *open.document->sections().fullViews;
    // value(0) gives an empty string for an empty list, where order[0] would be out of range.
    windows.open(FullViewKind::Character, order.value(0));
    FullViewWindow *window = windows.window(FullViewKind::Character);
    if (!window) {
        state.SkipWithError("no characters window");
        return;
    }
    FullObjectViewController &view = *window->objectView();
    for (auto _ : state) {
        // One measured turn is 100 steps, so the time of one step is a hundredth of the figure:
        // 250 ms would be 2.5 ms a step.
        for (int i = 0; i < kSteps; ++i)
            view.stepNext(true);
        state.PauseTiming();
        // Starting at order[0], 100 steps must end at order[100]. A step that did nothing would
        // otherwise pass as a fast one.
        if (view.shownUUID() != order.value(kSteps))
            state.SkipWithError("did not step");
        // Back to the first character, untimed, so that each turn walks the same hundred.
        view.show(order.value(0));
        state.ResumeTiming();
    }
}

void BM_HundredCharactersIntoLineEditsAlone(benchmark::State &state)
{
    std::unique_ptr<ProjectFile> file = ProjectFile::open(home().project());
    if (!file) {
        state.SkipWithError("not opened");
        return;
    }
    Story &project = file->story();
    const QStringList order = sliderOrder(project);
    // Owns the line edits as their parent, so the raw pointers below need no delete. It is not
    // shown, so the figure holds no painting.
    QWidget host;
    // The count must match the texts array below, because the loop that sets them runs to
    // fields.size().
    std::array<QLineEdit *, 8> fields{};
    for (QLineEdit *&field : fields)
        field = new QLineEdit(&host);
    std::array<QLineEdit *, kNotesEach> notes{};
    for (QLineEdit *&note : notes)
        note = new QLineEdit(&host);
    for (auto _ : state) {
        // Starts at 1, since the view begins on order[0] and its steps show order[1] to
        // order[100].
        for (int i = 1; i <= kSteps; ++i) {
            Retained<Character> character = records<Character>(project).retainForUUID(order[i]);
            RecordList<EntityNote> held;
            if (!character
                || !EntityNote::retainEntityNotesForEntityIntoItems(project, order[i], held))
                state.SkipWithError("not read");
            const QString texts[] = {character->characterName(), character->characterNumber(),
                                     character->gender(),        character->age(),
                                     character->description(),   character->wants(),
                                     character->needs(),         character->needsFixing1()};
            for (std::size_t f = 0; f < fields.size(); ++f)
                fields[f]->setText(texts[f]);
            // Stops at the shorter of the two: notes beyond the 20 edits are left out, and with
            // fewer notes the remaining edits keep their earlier text.
            for (std::size_t n = 0; n < held.size() && n < notes.size(); ++n)
                notes[n]->setText(held[n]->note());
        }
    }
}

} // namespace

// Five repetitions, of which only the aggregates such as mean and median are printed; both
// benchmarks are set alike so that their ratio can be taken.
BENCHMARK(BM_StepNextHundredCharacters)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_HundredCharactersIntoLineEditsAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { home(); });
}
