/*
 * Builds small screenplay PDFs in a temporary directory, reads them back through
 * PDFParsedScriptOperation and compares the outcome with fixed strings. A read leaves two things
 * to check: the delegate's reports, in the order they came, and the results, which partsOf() and
 * scenesOf() flatten to one string per entry so that a mismatch prints readably. Most tests go
 * through run(), which sets the delegate before calling main(), as reports made earlier would be
 * lost. The last test skips PDF files and hands placed words straight to the step that groups them
 * into lines.
 */
#include "ImporterKeyWords.h"
#include "QtTextPrinting.h"
#include "ScreenplayPdf.h"

#include "interchange/PDFParsedScriptOperation.h"
#include "interchange/PDFScriptDocument.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The reports of one read, in order.
class RecordingDelegate : public PDFParsedScriptDelegate
{
public:
    // Page and finish reports share this one list, so a comparison also checks that the pages come
    // before the finish code and that nothing is reported twice.
    QStringList reports;
    void pdfParsedScriptWillParsePageOfPages(PDFParsedScriptOperation &, qint64 page,
                                             qint64 pages) override
    {
        reports.append(u"page %1/%2"_s.arg(page).arg(pages));
    }
    void pdfParsedScriptDidFinishWithResultCode(PDFParsedScriptOperation &, qint64 code) override
    {
        reports.append(u"finish %1"_s.arg(code));
    }
    // These callbacks leave no entry, so the expected lists hold only page and finish reports.
    void scriptEEncryptedWillReadFile(PDFParsedScriptOperation &) override {}
    void scriptEEncryptedWillParseScene(PDFParsedScriptOperation &, const QString &) override {}
    void scriptEEncryptedWillParseScriptParagraphs(PDFParsedScriptOperation &) override {}
    void scriptEEncryptedFinished(PDFParsedScriptOperation &) override {}
};

// Three pages: two acts, four scenes (the third omitted), action, a cue with
// dialogue and a parenthetical, a dual dialogue, a transition, a continued
// page and a watermark on the first page.
ScreenplayPdf screenplay(bool sceneNumbers)
{
    ScreenplayPdf pdf(sceneNumbers, true);
    pdf.heading(u"1"_s, u"INT. BARN - DAY"_s);
    pdf.action({u"A cow chews."_s, u"It looks up."_s});
    pdf.dialogue(u"JOHN"_s, {u"Hello there."_s, u"(beat)"_s, u"Go on."_s});
    pdf.dual(u"JOHN"_s, {u"I go."_s, u"Now."_s}, u"MARY"_s, {u"Stay."_s});
    // Must come before continuedPage(), since what is added after that call lands on page 2.
    pdf.watermark(u"DRAFT"_s);
    pdf.transition(u"CUT TO:"_s);
    pdf.continuedPage(sceneNumbers ? u"1"_s : QString());
    pdf.action({u"The cow leaves."_s});
    pdf.heading(u"2"_s, u"EXT. FIELD - NIGHT"_s);
    pdf.action({u"Wind."_s});
    // The centered act lines become no script part. With scene numbers, this one puts page 2 into
    // endOfActPages, while ACT TWO below becomes the act of scenes 3 and 4.
    pdf.centered(u"END OF ACT ONE"_s);
    pdf.newPage();
    pdf.centered(u"ACT TWO"_s);
    pdf.heading(u"3"_s, u"OMITTED"_s);
    pdf.heading(u"4"_s, u"INT. HOUSE - NIGHT"_s);
    pdf.action({u"Lights flicker."_s});
    return pdf;
}

// Keeps the delegate together with the operation that reports to it, so a test can look at both
// after the read.
struct Import {
    std::unique_ptr<PDFParsedScriptOperation> operation;
    RecordingDelegate delegate;
};

// Calls main() directly on the test's thread, so the reports and results can be checked as soon as
// this returns.
std::unique_ptr<Import> run(const QString &path, qint64 startingPage, const QString &password,
                            bool sceneNumbers = true, bool pageHeaders = false)
{
    // Lives on the heap because the operation is given the address of the delegate inside it.
    // Returning the unique_ptr moves only the pointer, so that address stays valid.
    auto import = std::make_unique<Import>();
    import->operation = std::make_unique<PDFParsedScriptOperation>(
        path, startingPage, password, sceneNumbers, pageHeaders, importerKeyWords());
    import->operation->setDelegate(&import->delegate);
    import->operation->main();
    return import;
}

// Writes a part as order, page, scene, type, text and character. "7 p2 s1 2:The cow leaves.|" is
// the seventh part of scene 1, on page 2, of type 2 (action), with no character. The order counts
// within a scene and runs on over a page break. Text and character go into one arg() call, which
// replaces both at once, so a percent sign followed by a digit in the script text is not taken for
// a placeholder.
QStringList partsOf(const PDFParsedScript &results)
{
    QStringList texts;
    for (const ScriptImportScriptPart &part : results.scriptParts)
        texts.append(u"%1 p%2 s%3 %4:%5|%6"_s.arg(part.pageOrder)
                         .arg(part.pageNumber)
                         .arg(part.sceneID)
                         .arg(part.partType)
                         .arg(part.scriptText, part.character));
    return texts;
}

// Writes a scene as ID, number, page, act, included flag and slug. "3 #3 p3 ACT TWO in0 [OMITTED]"
// is an omitted scene. An empty act leaves two spaces before "in", which the expected strings must
// keep.
QStringList scenesOf(const PDFParsedScript &results)
{
    QStringList texts;
    for (const ScriptImportScene &scene : results.scenes)
        texts.append(u"%1 #%2 p%3 %4 in%5 [%6]"_s.arg(scene.sceneID)
                         .arg(scene.sceneNumber, scene.scriptPageNumber, scene.act)
                         .arg(scene.includedFlag)
                         .arg(scene.slug));
    return texts;
}

class PDFScriptImport : public ::testing::Test
{
protected:
    // Uses EXPECT_TRUE because the ASSERT macros return without a value and so compile only in
    // void functions. After a failed write the test therefore goes on with the path.
    QString write(const ScreenplayPdf &pdf, const QString &name)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(pdf.write(path));
        return path;
    }
    // GoogleTest makes a new fixture for each test, so tests may reuse a file name without meeting
    // each other's files. The directory is removed with the fixture.
    QTemporaryDir m_dir;
};

} // namespace

// Pins the full result of a read that relies on printed scene numbers. Action lines are joined
// with a space, while a parenthetical gets its own line, indented by four spaces. The two sides of
// a dual dialogue become two parts of type 5, left column first.
TEST_F(PDFScriptImport, ScriptWithSceneNumbers)
{
    const auto import = run(write(screenplay(true), u"numbered.pdf"_s), 1, {});
    const PDFParsedScript &results = import->operation->results();

    EXPECT_EQ(import->delegate.reports,
              QStringList({u"page 1/3"_s, u"page 2/3"_s, u"page 3/3"_s, u"finish 101"_s}));
    EXPECT_EQ(scenesOf(results),
              QStringList({u"1 #1 p1  in1 []"_s, u"2 #2 p2  in1 []"_s,
                           u"3 #3 p3 ACT TWO in0 [OMITTED]"_s, u"4 #4 p3 ACT TWO in1 []"_s}));
    EXPECT_EQ(partsOf(results),
              QStringList({u"1 p1 s1 1:INT. BARN - DAY|"_s,
                           u"2 p1 s1 2:A cow chews. It looks up.|"_s,
                           u"3 p1 s1 3:Hello there.\n    (beat)\nGo on.|JOHN"_s,
                           u"4 p1 s1 5:I go.\nNow.|JOHN"_s, u"5 p1 s1 5:Stay.|MARY"_s,
                           u"6 p1 s1 4:CUT TO:|"_s, u"7 p2 s1 2:The cow leaves.|"_s,
                           u"1 p2 s2 1:EXT. FIELD - NIGHT|"_s, u"2 p2 s2 2:Wind.|"_s,
                           u"1 p3 s3 1:OMITTED|"_s, u"1 p3 s4 1:INT. HOUSE - NIGHT|"_s,
                           u"2 p3 s4 2:Lights flicker.|"_s}));
    // Not the number of pages in the PDF: this document has three, and the read without scene
    // numbers below expects 0.
    EXPECT_EQ(results.pageCount, 2);
    EXPECT_EQ(results.endOfActPages, QStringList({u"2"_s}));
    EXPECT_EQ(results.waterMark, u"DRAFT"_s);
    EXPECT_EQ(import->operation->paperSize(), QSizeF(612, 792));
}

// Reads the same script with no printed numbers and with the page header flag set. Scene IDs still
// run from 1 to 4, but the number after "#" stays empty. The act and the omitted scene are found
// as before.
TEST_F(PDFScriptImport, ScriptWithoutSceneNumbers)
{
    const auto import = run(write(screenplay(false), u"plain.pdf"_s), 1, {}, false, true);
    const PDFParsedScript &results = import->operation->results();

    EXPECT_EQ(scenesOf(results),
              QStringList({u"1 # p1  in1 []"_s, u"2 # p2  in1 []"_s,
                           u"3 # p3 ACT TWO in0 [OMITTED]"_s, u"4 # p3 ACT TWO in1 []"_s}));
    // The right column of a dual dialogue keeps the space it was joined with.
    EXPECT_EQ(partsOf(results),
              QStringList({u"1 p1 s1 1:INT. BARN - DAY|"_s,
                           u"2 p1 s1 2:A cow chews. It looks up.|"_s,
                           u"3 p1 s1 3:Hello there.\n    (beat)\nGo on.|JOHN"_s,
                           u"4 p1 s1 5:I go.\nNow.|JOHN"_s, u"5 p1 s1 5: Stay.|MARY"_s,
                           u"6 p1 s1 4:CUT TO:|"_s, u"7 p2 s1 2:The cow leaves.|"_s,
                           u"1 p2 s2 1:EXT. FIELD - NIGHT|"_s, u"2 p2 s2 2:Wind.|"_s,
                           u"1 p3 s3 1:OMITTED|"_s, u"1 p3 s4 1:INT. HOUSE - NIGHT|"_s,
                           u"2 p3 s4 2:Lights flicker.|"_s}));
    EXPECT_EQ(results.pageCount, 0);
    // The act end on page 2 is not collected in this kind of read, although the scenes after it
    // still get ACT TWO.
    EXPECT_TRUE(results.endOfActPages.isEmpty());
    EXPECT_EQ(results.waterMark, u"DRAFT"_s);
}

TEST_F(PDFScriptImport, EarlierClassification)
{
    const QString path = write(screenplay(true), u"numbered.pdf"_s);
    // Declared before the operation, which is given its address, so that it is destroyed after it.
    RecordingDelegate delegate;
    PDFParsedScriptOperation operation(path, 1, {}, true, false, importerKeyWords());
    operation.setDelegate(&delegate);
    // Called in place of main() to run the earlier rules. Scenes and finish code match those of
    // main(); of the parts, only the third and fourth differ.
    operation.parsePDFFile();
    EXPECT_EQ(delegate.reports.last(), u"finish 101"_s);
    EXPECT_EQ(scenesOf(operation.results()),
              QStringList({u"1 #1 p1  in1 []"_s, u"2 #2 p2  in1 []"_s,
                           u"3 #3 p3 ACT TWO in0 [OMITTED]"_s, u"4 #4 p3 ACT TWO in1 []"_s}));
    // The earlier rules join a dual column's lines as they come, and a line
    // after a parenthetical with a space.
    EXPECT_EQ(partsOf(operation.results()),
              QStringList({u"1 p1 s1 1:INT. BARN - DAY|"_s,
                           u"2 p1 s1 2:A cow chews. It looks up.|"_s,
                           u"3 p1 s1 3:Hello there.\n    (beat)\n Go on.|JOHN"_s,
                           u"4 p1 s1 5:I go.Now.|JOHN"_s, u"5 p1 s1 5:Stay.|MARY"_s,
                           u"6 p1 s1 4:CUT TO:|"_s, u"7 p2 s1 2:The cow leaves.|"_s,
                           u"1 p2 s2 1:EXT. FIELD - NIGHT|"_s, u"2 p2 s2 2:Wind.|"_s,
                           u"1 p3 s3 1:OMITTED|"_s, u"1 p3 s4 1:INT. HOUSE - NIGHT|"_s,
                           u"2 p3 s4 2:Lights flicker.|"_s}));
    EXPECT_EQ(operation.results().endOfActPages, QStringList({u"2"_s}));
}

// A starting page of 0 reads every page, as 1 does, in every classification.
TEST_F(PDFScriptImport, StartingPageZeroReadsAsOne)
{
    for (const bool sceneNumbers : {true, false}) {
        SCOPED_TRACE(sceneNumbers);
        const QString path = write(screenplay(sceneNumbers), u"script.pdf"_s);
        // The read from page 1 serves as the expected value, so this test needs no edit when the
        // sample script changes.
        const auto fromOne = run(path, 1, {}, sceneNumbers);
        const auto fromZero = run(path, 0, {}, sceneNumbers);
        EXPECT_EQ(fromZero->delegate.reports, fromOne->delegate.reports);
        EXPECT_EQ(scenesOf(fromZero->operation->results()),
                  scenesOf(fromOne->operation->results()));
        EXPECT_EQ(partsOf(fromZero->operation->results()),
                  partsOf(fromOne->operation->results()));
        EXPECT_EQ(fromZero->operation->results().pageCount,
                  fromOne->operation->results().pageCount);
    }
}

// Starting at page 4 of three is no error: the pages are still reported and the read finishes with
// 101, but no scene or part is kept.
TEST_F(PDFScriptImport, StartingPageBeyondTheEnd)
{
    const auto import = run(write(screenplay(true), u"numbered.pdf"_s), 4, {});
    EXPECT_EQ(import->delegate.reports,
              QStringList({u"page 1/3"_s, u"page 2/3"_s, u"page 3/3"_s, u"finish 101"_s}));
    EXPECT_TRUE(import->operation->results().scenes.isEmpty());
    EXPECT_TRUE(import->operation->results().scriptParts.isEmpty());
    // The element list is settled all the same: the action seeds become 108 and 540.
    int actions = 0;
    for (const PDFElement &element : import->operation->results().elements) {
        if (element.elementType != 2)
            continue;
        ++actions;
        EXPECT_EQ(element.leftIndent, 108);
        EXPECT_EQ(element.maxRightPosition, 540);
    }
    // Without this count the loop would also pass on a list that holds no action element.
    EXPECT_EQ(actions, 1);
}

// Pins the finish code of each refusal: -10005 for a wrong password, -10003 for a document without
// pages and -10001 for a file that cannot be opened or exceeds a cap. A refused read reports no
// page, so the finish code is the only entry.
TEST_F(PDFScriptImport, PasswordsAndFilesThatAreNoScript)
{
    const QString plain = write(screenplay(true), u"numbered.pdf"_s);
    const QString qpdf = QStandardPaths::findExecutable(u"qpdf"_s);
    // Ends the test here when qpdf is not installed, so the checks further down do not run either.
    ASSERT_FALSE(qpdf.isEmpty()) << "the qpdf program makes the encrypted copy";
    const QString locked = m_dir.filePath(u"locked.pdf"_s);
    // qpdf takes the user password first, then the owner password and the key length, with "--"
    // closing the options. execute() waits for the program and returns a negative value if it
    // cannot start or crashes, so comparing with 0 covers those cases too.
    ASSERT_EQ(QProcess::execute(qpdf, {u"--encrypt"_s, u"secret"_s, u"owner"_s, u"256"_s,
                                       u"--"_s, plain, locked}),
              0);
    EXPECT_EQ(run(locked, 1, u"wrong"_s)->delegate.reports, QStringList({u"finish -10005"_s}));
    const auto unlocked = run(locked, 1, u"secret"_s);
    EXPECT_EQ(unlocked->delegate.reports.last(), u"finish 101"_s);
    EXPECT_EQ(unlocked->operation->results().scenes.size(), 4);
    // A document that the empty password opens is read whatever password is given.
    const QString ownerOnly = m_dir.filePath(u"owner.pdf"_s);
    ASSERT_EQ(QProcess::execute(qpdf, {u"--encrypt"_s, QString(), u"owner"_s, u"256"_s,
                                       u"--"_s, plain, ownerOnly}),
              0);
    EXPECT_EQ(run(ownerOnly, 1, u"wrong"_s)->delegate.reports.last(), u"finish 101"_s);

    const QString empty = m_dir.filePath(u"empty.pdf"_s);
    QFile emptyFile(empty);
    ASSERT_TRUE(emptyFile.open(QIODevice::WriteOnly));
    emptyFile.write("%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                    "2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\n"
                    "trailer << /Root 1 0 R >>\n%%EOF\n");
    // Closing writes out QFile's buffer, so it has to happen before run() opens the same path.
    emptyFile.close();
    EXPECT_EQ(run(empty, 1, {})->delegate.reports, QStringList({u"finish -10003"_s}));

    // Named like a PDF but holding plain text, which shows that the content decides and not the
    // file name.
    const QString text = m_dir.filePath(u"notes.pdf"_s);
    QFile textFile(text);
    ASSERT_TRUE(textFile.open(QIODevice::WriteOnly));
    textFile.write("INT. BARN - DAY\n");
    textFile.close();
    const auto refused = run(text, 1, {});
    EXPECT_EQ(refused->delegate.reports, QStringList({u"finish -10001"_s}));
    EXPECT_FALSE(refused->operation->failureMessage().isEmpty());
    EXPECT_EQ(run(m_dir.filePath(u"missing.pdf"_s), 1, {})->delegate.reports,
              QStringList({u"finish -10001"_s}));

    // A file above the size cap is refused before it is read.
    const QString huge = m_dir.filePath(u"huge.pdf"_s);
    QFile hugeFile(huge);
    ASSERT_TRUE(hugeFile.open(QIODevice::WriteOnly));
    // One byte above the cap is the smallest size that must be refused. Resizing sets the length
    // without the test having to write that much data.
    ASSERT_TRUE(hugeFile.resize(PDFScriptDocument::kMaximumFileSize + 1));
    hugeFile.close();
    const auto tooLarge = run(huge, 1, {});
    EXPECT_EQ(tooLarge->delegate.reports, QStringList({u"finish -10001"_s}));
    // The file holds no PDF data, so -10001 alone would not show which check refused it. The word
    // "bytes" in the message ties the refusal to the size.
    EXPECT_TRUE(tooLarge->operation->failureMessage().contains(u"bytes"_s));

    // So is a document above the page cap, before its first page is read.
    PDFScriptDocument document;
    QString message;
    // Passes a page cap of 2, so the three-page sample is enough to exceed it.
    EXPECT_EQ(document.open(plain, {}, &message, 2), -10001);
    EXPECT_TRUE(message.contains(u"3 pages"_s));
}

// Neither operation may send even a finish code. The path in the first does not exist, which
// without cancel() would end in -10001, so an empty list shows that the cancellation takes effect
// first. Both share one delegate, so a report from either fails the test.
TEST(PDFParsedScriptOperation, CancelledOrWithoutFileReportsNothing)
{
    RecordingDelegate delegate;
    PDFParsedScriptOperation cancelled(u"/nonexistent.pdf"_s, 1, {}, true, false,
                                       importerKeyWords());
    cancelled.setDelegate(&delegate);
    cancelled.cancel();
    cancelled.main();
    PDFParsedScriptOperation noFile(QString(), 1, {}, true, false, importerKeyWords());
    noFile.setDelegate(&delegate);
    noFile.main();
    EXPECT_TRUE(delegate.reports.isEmpty());
}

namespace {

// A word of n characters pitch points apart, from x on the row whose box
// bottom is bottom points from the page's top.
PDFWord word(const QString &text, double x, double bottom, double pitch)
{
    // Coordinates run down from the page's top. "INT." at x 108, bottom 75.6 and pitch 7.2 gets a
    // box from 108 to 136.8 across and from 62 to 75.6 down.
    PDFWord w{text, QRectF(x, bottom - 13.6, pitch * double(text.size()), 13.6), {}};
    // One box per character, side by side, so the boxes match the text index by index. A pitch of
    // 0 gives boxes without width.
    for (qsizetype i = 0; i < text.size(); ++i)
        w.characterBoxes.append(QRectF(x + pitch * double(i), bottom - 13.6, pitch, 13.6));
    return w;
}

// One character of text set at an angle, as the text layout boxes it.
PDFWord angled(const QString &character, double x, double bottom)
{
    // The word's box and its single character's box are the same rectangle.
    const QRectF box(x, bottom - 68, 27.6, 68);
    return {character, box, {box}};
}

} // namespace

// Words on one baseline join into a line when the gap is small. "INT." ends at 136.8 and "BARN"
// starts at 144, so they join with a space, while the 7 ending at 61.2 is too far from 108 and
// stays a line of its own. The angled letters form one skewed line, read from left to right as
// "AFT" and placed where its first letter stands.
TEST(PDFScriptDocumentLines, WordsBecomeLinesOfTheirBaseline)
{
    // Given out of reading order on purpose of the check: the right-hand 7 comes first and BARN
    // precedes INT., yet the lines must come out sorted by x within a row.
    const QList<PDFWord> words = {
        word(u"7"_s, 532.8, 75.6, 7.2), word(u"BARN"_s, 144, 75.6, 7.2),
        word(u"INT."_s, 108, 75.6, 7.2), word(u"7"_s, 54, 75.6, 7.2),
        word(u"small"_s, 108, 99.6, 3.6), word(u"x"_s, 300, 99.6, 0),
        // Text at an angle: one character a word, each a step up and aside.
        angled(u"T"_s, 260, 500), angled(u"F"_s, 232, 523), angled(u"A"_s, 205, 546)};
    QStringList lines;
    // The page height of 792 turns distances from the top into heights from the bottom: 792 - 75.6
    // = 716.4, and 792 - 546 = 246 for the angled line. The fourth value is the scale relative to
    // a pitch of 7.2, so 3.6 gives 0.5.
    for (const PDFImportLine &line : PDFScriptDocument::linesFromWords(words, 792))
        lines.append(u"%1 %2 %3 %4%5"_s.arg(line.text)
                         .arg(line.x)
                         .arg(line.y)
                         .arg(line.lastCMA)
                         .arg(line.skewed ? u" skewed"_s : QString()));
    // A scale of 0 (no pitch) counts as 1.
    EXPECT_EQ(lines, QStringList({u"AFT 205 246 1 skewed"_s, u"7 54 716.4 1"_s,
                                  u"INT. BARN 108 716.4 1"_s, u"7 532.8 716.4 1"_s,
                                  u"small 108 692.4 0.5"_s, u"x 300 692.4 1"_s}));
}
