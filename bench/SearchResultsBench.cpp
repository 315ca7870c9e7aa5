// A search results list of 2,000 hits of mixed kinds (things, characters,
// set-ups, pay-offs) shown until painted, beside retaining the hits' records
// alone, in the same run; the ratio of the pair is the figure.

#include "UnsyncedBenchProject.h"
#include "WidgetBenchMain.h"

#include "core/Story.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Thing.h"
#include "session/ProjectSession.h"
#include "views/cardlists/HostedLists.h"
#include "views/cardlists/SearchResultsView.h"

#include <QTemporaryDir>

#include <memory>

namespace {

// Per kind, and there are four kinds: 4 x 500 gives the 2,000 hits.
constexpr int kHitsPerKind = 500;

// The members are destroyed in reverse order: the session goes before the file whose story it was
// built on, and the file before the folder it was opened with.
struct BenchProject {
    QTemporaryDir folder;
    std::unique_ptr<ProjectFile> file;
    std::unique_ptr<ProjectSession> session;

    BenchProject()
    {
        file = openUnsyncedBenchProject(folder);
        Story &story = file->story();
        ChangeContext none;
        for (int i = 0; i < kHitsPerKind; ++i) {
            Thing thing;
            thing.setTitle(QStringLiteral("Thing %1").arg(i));
            thing.insertIntoDatabase(story, true, none);
            Character character;
            character.setCharacterName(QStringLiteral("Character %1").arg(i));
            character.insertIntoDatabase(story, true, none);
            Setup setup;
            setup.setStoryUUID(story.uuid());
            setup.setTitle(QStringLiteral("Setup %1").arg(i));
            setup.insertIntoDatabase(story, true, none);
            Payoff payoff;
            payoff.setStoryUUID(story.uuid());
            payoff.setTitle(QStringLiteral("Payoff %1").arg(i));
            payoff.insertIntoDatabase(story, true, none);
        }
        session = std::make_unique<ProjectSession>(story);
    }
};

BenchProject &benchProject()
{
    // Built at the first call, which main arranges through the callback it hands to
    // runWidgetBenchmarks; both benchmarks then read the same 500 records of each kind.
    static BenchProject project;
    return project;
}

// The hits' records, one retained list per kind.
struct HeldHits {
    RecordList<Thing> things;
    RecordList<Character> characters;
    RecordList<Setup> setups;
    RecordList<Payoff> payoffs;

    explicit HeldHits(Story &story)
    {
        records<Thing>(story).retainAll(things);
        records<Character>(story).retainAll(characters);
        records<Setup>(story).retainAll(setups);
        records<Payoff>(story).retainAll(payoffs);
    }

    // Indexes all four lists by the position in things, so they must be equally long; the
    // fixture's equal counts see to that. The kinds alternate: hits 0 to 3 are a thing, a
    // character, a set-up and a pay-off, and hit 4 is the next thing.
    SearchResults hits(Story &story) const
    {
        SearchResults results;
        for (std::size_t i = 0; i < things.size(); ++i) {
            results.push_back({&story, 33, things[i], nullptr});
            results.push_back({&story, 4, characters[i], nullptr});
            results.push_back({&story, 60, setups[i], nullptr});
            results.push_back({&story, 70, payoffs[i], nullptr});
        }
        return results;
    }
};

void BM_SearchResultsShownAndPainted(benchmark::State &state)
{
    BenchProject &project = benchProject();
    Story &story = project.file->story();
    QWidget host;
    host.resize(360, 800);
    SearchResultsView *view = HostedLists::searchResultsList(*project.session, story, &host);
    view->resize(360, 800);
    host.show();
    for (auto _ : state) {
        // The records go untimed, after the clear lets the hits go, as the
        // floor's do.
        auto held = std::make_unique<HeldHits>(story);
        // Retaining the records and building the hits is timed here as it is in the floor, so what
        // the pair differs by is the list's own work.
        view->model()->addHits(held->hits(story));
        // grab() renders the widget into a pixmap at once, so the painting falls inside the timed
        // part without waiting for a paint event.
        benchmark::DoNotOptimize(view->grab());
        state.PauseTiming();
        // The list must be emptied each time, or the next iteration would add another 2,000 hits
        // to those already there.
        view->model()->clear();
        held.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SearchResultsShownAndPainted)->Unit(benchmark::kMillisecond);

void BM_SearchHitsRetainedAlone(benchmark::State &state)
{
    Story &story = benchProject().file->story();
    for (auto _ : state) {
        // The list lets its hits go in its untimed clear: the records go
        // here untimed too.
        auto held = std::make_unique<HeldHits>(story);
        SearchResults hits = held->hits(story);
        benchmark::DoNotOptimize(hits.size());
        state.PauseTiming();
        // The hits go before the lists they were built from, the same order as the clear and reset
        // above.
        hits = {};
        held.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SearchHitsRetainedAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { benchProject(); });
}
