// The character biographies of a feature-sized project (see FeatureProject.h)
// laid out and written to a PDF file, beside a bare QPdfWriter run that draws
// the same strings at positions computed beforehand, without measuring, in
// the same run; and the layout alone.

#include "FeatureProject.h"

#include "core/Story.h"
#include "projectfile/ProjectFile.h"
#include "reports/ReportDocument.h"
#include "reports/ReportRun.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Three benchmarks share one project file, built on first use and kept until exit, and differ in
// how much of the report's work they time. The first lays the report out and writes the PDF, the
// second stops after the layout, and the third takes the positions from a layout made before
// timing and does nothing but draw. Each opens the project outside its loop, so loading is never
// counted.
FeatureProject::TemporaryFile &benchFile()
{
    static FeatureProject::TemporaryFile file;
    return file;
}

// All three use this one layout with zero margins, so that their page breaks and page counts can
// be compared.
QPageLayout letter()
{
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
}

void BM_CharacterBiographies_Pdf(benchmark::State &state)
{
    std::unique_ptr<ProjectFile> file = ProjectFile::open(benchFile().path());
    if (!file) {
        state.SkipWithError("open failed");
        return;
    }
    qint64 pages = 0;
    for (auto _ : state) {
        // A new run per iteration makes build do the whole layout again.
        ReportRun run(file->story(), file->story(), ReportKind::CharacterBiographies, letter());
        if (!run.build() || !run.writePdf(benchFile().besideIt(QStringLiteral("report.pdf")))) {
            state.SkipWithError("report failed");
            return;
        }
        // Copied out because the run is destroyed at the end of the iteration, while the counter
        // is set after the loop.
        pages = run.document().pageCount();
    }
    state.counters["pages"] = double(pages);
}

void BM_CharacterBiographies_LayoutOnly(benchmark::State &state)
{
    std::unique_ptr<ProjectFile> file = ProjectFile::open(benchFile().path());
    if (!file) {
        state.SkipWithError("open failed");
        return;
    }
    for (auto _ : state) {
        ReportRun run(file->story(), file->story(), ReportKind::CharacterBiographies, letter());
        if (!run.build()) {
            state.SkipWithError("report failed");
            return;
        }
        benchmark::DoNotOptimize(run.document().items().size());
    }
}

// The floor: the report's strings drawn with QPainter::drawText at the tops
// the layout gave them, page by page, with no measuring and no records.
void BM_CharacterBiographies_BarePdfWriter(benchmark::State &state)
{
    std::unique_ptr<ProjectFile> file = ProjectFile::open(benchFile().path());
    if (!file) {
        state.SkipWithError("open failed");
        return;
    }
    ReportRun run(file->story(), file->story(), ReportKind::CharacterBiographies, letter());
    if (!run.build()) {
        state.SkipWithError("report failed");
        return;
    }
    // Holds copies of the strings and fonts, so the timed loop never touches the report's items.
    struct Placed {
        qint64 page;
        QPointF at;
        QString text;
        QFont font;
    };
    std::vector<Placed> placed;
    const ReportDocument &document = run.document();
    const double H = document.pageHeight();
    for (const ReportItem &item : document.items()) {
        if (item.kind != ReportItem::Kind::Text || item.text.isEmpty())
            continue;
        const qint64 page = document.pageIndexOf(float(item.rect.top()));
        // The item's top counts from the start of the document, so the heights of the earlier
        // pages are taken off. With a page height of 792, a top of 1600 on page index 2 becomes
        // 16. The added 10 is there because drawText places the baseline, not the top, at the
        // given point.
        placed.push_back({page, QPointF(item.rect.left(), item.rect.top() - double(page) * H + 10),
                          item.text, item.font});
    }
    // The drawing loop can only move forward through the pages, so items must come in page order.
    // A stable sort keeps the report's order within a page.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed &a, const Placed &b) { return a.page < b.page; });
    const qint64 pageCount = document.pageCount();
    for (auto _ : state) {
        QPdfWriter writer(benchFile().besideIt(QStringLiteral("report.pdf")));
        // At 72 dots per inch one unit is one point.
        writer.setResolution(72);
        writer.setPageLayout(letter());
        QPainter painter(&writer);
        qint64 page = 0;
        for (const Placed &p : placed) {
            // The writer starts with its first page open, so an item on page index 2 needs two
            // calls of newPage. The second condition stops at the last page.
            while (page < p.page && page + 1 < pageCount) {
                writer.newPage();
                ++page;
            }
            painter.setFont(p.font);
            painter.drawText(p.at, p.text);
        }
        // Adds the pages after the last text, so the file has as many pages as the report.
        while (page + 1 < pageCount) {
            writer.newPage();
            ++page;
        }
        // Ending the painter completes the PDF, which keeps that work inside the measured time.
        painter.end();
    }
    state.counters["pages"] = double(pageCount);
}

} // namespace

BENCHMARK(BM_CharacterBiographies_Pdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CharacterBiographies_BarePdfWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CharacterBiographies_LayoutOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Must be set before the application object is created, because the platform is chosen there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // This first call writes the project file, ahead of all timing.
    if (!benchFile().written())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
