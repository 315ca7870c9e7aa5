// A 120-page screenplay PDF with scene numbers, read through the PDF import
// operation beside a bare Poppler pass over the same file (load, then the
// words of every page), in one run.

#include "ScreenplayPdf.h"

#include "interchange/PDFParsedScriptOperation.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <poppler-qt6.h>

using namespace Qt::StringLiterals;

namespace {

// A threshold, not an exact length: the page count is looked at only after a complete scene, so
// the script always ends on a transition and its last page may be partly filled.
constexpr int kPages = 120;

// Scenes of a heading, action, four speeches (one with a parenthetical) and
// a transition, until the script fills kPages pages.
const QString &screenplayFile()
{
    // Declared before path, whose initializer writes into this folder. As a static it keeps the
    // file in place until the process ends normally, when the folder is removed with it.
    static QTemporaryDir dir;
    // The lambda runs once, at the first call, however often the library calls the benchmark
    // functions again to settle on an iteration count. Both of them call this function ahead of
    // their timing loop, so drawing the PDF is in neither figure.
    static const QString path = [] {
        ScreenplayPdf pdf(true, true);
        // There is no loop condition; the page test at the bottom is the way out. Scene 7 gets the
        // number "7" and the heading "INT. HOUSE 7 - NIGHT", so no two headings are alike.
        for (int scene = 1;; ++scene) {
            const QString number = QString::number(scene);
            pdf.heading(number, u"INT. HOUSE %1 - NIGHT"_s.arg(scene));
            pdf.action({u"Rain hammers the windows of the old house."_s,
                        u"A door creaks open somewhere upstairs."_s,
                        u"JOHN stands still and listens."_s});
            pdf.dialogue(u"JOHN"_s, {u"Is anybody there?"_s, u"(whispers)"_s,
                                     u"Hello?"_s});
            pdf.dialogue(u"MARY (O.S.)"_s, {u"Up here. Bring the lamp,"_s,
                                            u"and mind the third step."_s});
            pdf.action({u"He climbs. The third step cracks under him."_s});
            pdf.dialogue(u"JOHN"_s, {u"Which one is the third?"_s});
            pdf.dialogue(u"MARY (O.S.)"_s, {u"That one."_s});
            pdf.action({u"The lamp flickers. Shadows run along the hallway walls."_s,
                        u"Something heavy is dragged across the attic floor."_s});
            pdf.dialogue(u"JOHN"_s, {u"Mary, is that you up there?"_s,
                                     u"Say something."_s});
            pdf.dialogue(u"MARY (O.S.)"_s, {u"(laughing)"_s, u"Who else would it be?"_s});
            pdf.action({u"He reaches the landing. The attic hatch stands open."_s});
            pdf.dialogue(u"JOHN"_s, {u"I am coming up."_s});
            pdf.action({u"Dust drifts down through the lamplight as he climbs."_s,
                        u"At the top, MARY sits among old trunks, a letter in her lap."_s,
                        u"She does not look up."_s});
            pdf.dialogue(u"MARY"_s, {u"It was in the bottom of the blue trunk."_s,
                                     u"Read it."_s});
            pdf.action({u"He takes the letter. The paper is brittle and yellow."_s,
                        u"He unfolds it slowly, as if it might fall apart."_s,
                        u"The handwriting is his own."_s});
            pdf.transition(u"CUT TO:"_s);
            if (pdf.pageCount() >= kPages)
                break;
        }
        const QString file = dir.filePath(u"screenplay.pdf"_s);
        // qFatal ends the process, so no benchmark goes on to time a file that is not there.
        if (!pdf.write(file))
            qFatal("the screenplay PDF could not be written");
        return file;
    }();
    return path;
}

// A delegate with empty progress callbacks: the importer still makes its calls, but no reporting
// work is added to the time. Only the result code is looked at.
class NoReports : public PDFParsedScriptDelegate
{
public:
    void pdfParsedScriptWillParsePageOfPages(PDFParsedScriptOperation &, qint64, qint64) override
    {
    }
    void pdfParsedScriptDidFinishWithResultCode(PDFParsedScriptOperation &, qint64 code) override
    {
        // An import that stops early would look like a fast one, so every code but kFinished ends
        // the whole run. The cast gives the argument the exact type that %lld expects.
        if (code != PDFParsedScriptOperation::kFinished)
            qFatal("the import failed with %lld", static_cast<long long>(code));
    }
    void scriptEEncryptedWillReadFile(PDFParsedScriptOperation &) override {}
    void scriptEEncryptedWillParseScene(PDFParsedScriptOperation &, const QString &) override {}
    void scriptEEncryptedWillParseScriptParagraphs(PDFParsedScriptOperation &) override {}
    void scriptEEncryptedFinished(PDFParsedScriptOperation &) override {}
};

void BM_ImportScreenplayPDF_Importer(benchmark::State &state)
{
    const QString &path = screenplayFile();
    qsizetype scenes = 0;
    for (auto _ : state) {
        // Made before the operation that gets its address, so it is destroyed after it. Both are
        // built anew in each iteration, which puts their construction, the key words and their
        // destruction inside the measured time.
        NoReports reports;
        PDFParsedScriptOperation operation(path, 1, QString(), true, false,
                                           PDFScriptKeyWords::fromStringTable());
        operation.setDelegate(&reports);
        // Called directly, with no thread or queue in between; the results are read as soon as it
        // returns.
        operation.main();
        scenes = operation.results().scenes.size();
        benchmark::DoNotOptimize(scenes);
    }
    // The count of the last iteration, not a sum or a rate. It shows at a glance whether the
    // importer still recognizes the scenes when its time changes.
    state.counters["scenes"] = double(scenes);
}

void BM_ImportScreenplayPDF_PopplerTextList(benchmark::State &state)
{
    const QString &path = screenplayFile();
    qsizetype words = 0;
    int pages = 0;
    for (auto _ : state) {
        // Loaded again in every iteration, because the importer is also given just a path and has
        // to open the file itself.
        const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
        pages = document->numPages();
        // Starts from zero each time, so that the counter holds the words of one pass; without
        // this, three iterations would report three times the words.
        words = 0;
        for (int page = 0; page < pages; ++page)
            words += qsizetype(document->page(page)->textList().size());
        benchmark::DoNotOptimize(words);
    }
    state.counters["pages"] = pages;
    state.counters["words"] = double(words);
}

} // namespace

BENCHMARK(BM_ImportScreenplayPDF_Importer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportScreenplayPDF_PopplerTextList)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Has to come before the application object, whose constructor picks the platform plugin. It
    // replaces a value already set in the environment, so the run needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
