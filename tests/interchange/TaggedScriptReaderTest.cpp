/*
 * Builds tagged script files in memory, runs the reader over them and checks both the results and
 * the delegate's reports. Records are scrambled one by one and wrapped in tags, then read()
 * scrambles the whole text again, so the reader has two layers to undo. The delegate has to be set
 * before main(), because the reports are made while it runs. main() is called directly, and the
 * checks rely on the results being complete when it returns.
 */
#include "QtTextPrinting.h"

#include "interchange/PDFParsedScriptOperation.h"

#include "core/TextScrambler.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Keeps the callbacks in the order they arrive, as short words. "page" and "finish" stand for
// callbacks that the expected lists below leave out, so a tagged read that made either call would
// fail the comparison; "finish" is not the same as "finished".
class ReportingDelegate : public PDFParsedScriptDelegate
{
public:
    QStringList reports;
    void pdfParsedScriptWillParsePageOfPages(PDFParsedScriptOperation &, qint64, qint64) override
    {
        reports.append(u"page"_s);
    }
    void pdfParsedScriptDidFinishWithResultCode(PDFParsedScriptOperation &, qint64) override
    {
        reports.append(u"finish"_s);
    }
    void scriptEEncryptedWillReadFile(PDFParsedScriptOperation &) override
    {
        reports.append(u"read"_s);
    }
    void scriptEEncryptedWillParseScene(PDFParsedScriptOperation &, const QString &number) override
    {
        reports.append(u"scene "_s + number);
    }
    void scriptEEncryptedWillParseScriptParagraphs(PDFParsedScriptOperation &) override
    {
        reports.append(u"paragraphs"_s);
    }
    void scriptEEncryptedFinished(PDFParsedScriptOperation &) override
    {
        reports.append(u"finished"_s);
    }
};

QString section(const QString &tag, const QString &content)
{
    // Both places of %1 are filled in one pass by the two-argument arg(), so a percent sign with a
    // digit inside the content is not replaced in turn.
    return u"<%1>%2</%1>"_s.arg(tag, content);
}

ScriptImportScene scene(qint64 id, const QString &number)
{
    ScriptImportScene scene;
    scene.sceneID = id;
    scene.sceneNumber = number;
    scene.sortOrder = id;
    scene.act = u"ACT ONE"_s;
    scene.scriptPageNumber = u"3"_s;
    scene.includedFlag = 0;
    scene.slug = u"OMITTED"_s;
    scene.hasHeading = 1;
    return scene;
}

// Kept on the heap, since the operation is given the address of the delegate member and moving the
// struct would leave it pointing at the old place.
struct Read {
    std::shared_ptr<PDFParsedScriptOperation> operation;
    ReportingDelegate delegate;
};

std::unique_ptr<Read> read(const QString &outer)
{
    auto result = std::make_unique<Read>();
    result->operation =
        PDFParsedScriptOperation::withScriptEEncryptedFile(TextScrambler::stringWithEncryption(outer));
    result->operation->setDelegate(&result->delegate);
    result->operation->main();
    return result;
}

} // namespace

TEST(TaggedScriptReader, ReadsWhatTheRecordWritersWrite)
{
    ScriptImportScriptPart part;
    part.scriptPartID = 7;
    part.sceneID = 2;
    part.pageNumber = u"3"_s;
    part.pageOrder = 4;
    part.partType = 3;
    part.scriptText = u"Hello.\n    (beat)"_s;
    part.character = u"JOHN"_s;
    part.lines = 2;
    part.dialogueNumber = u"1"_s;
    const PDFElement dialogue{ScriptElementKind::Dialogue, 180, 432, 99};
    const PDFElement heading{ScriptElementKind::SceneHeading, 10, 20, 0};
    const QString outer =
        section(u"WATERMARK"_s, u"DRAFT"_s) + section(u"PAGECOUNT"_s, u"12"_s)
        + section(u"ELEMENTS"_s, dialogue.encryptedPDFElement() + heading.encryptedPDFElement())
        + section(u"SCRIPTIMPORTSCENES"_s, scene(1, u"1"_s).encryptedScriptImportScene()
                                               + scene(2, u"2A"_s).encryptedScriptImportScene())
        + section(u"SCRIPTIMPORTSCRIPTPARTS"_s, part.encryptedScriptImportScriptPart())
        + section(u"ENDOFACTPAGES"_s,
                  section(u"ENDOFACTPAGE"_s, TextScrambler::stringWithEncryption(u"3"_s)));
    const auto tagged = read(outer);
    const PDFParsedScript &results = tagged->operation->results();

    EXPECT_EQ(tagged->delegate.reports, QStringList({u"read"_s, u"scene 1"_s, u"scene 2A"_s,
                                                     u"paragraphs"_s, u"finished"_s}));
    EXPECT_EQ(results.waterMark, u"DRAFT"_s);
    EXPECT_EQ(results.pageCount, 12);
    // The five entries are there even for a file without records, as the last test shows, so the
    // dialogue record fills entry 1 instead of adding one.
    ASSERT_EQ(results.elements.size(), 5);  // no entry added for the heading
    EXPECT_EQ(results.elements[1].leftIndent, 180);
    EXPECT_EQ(results.elements[1].maxRightPosition, 432);
    // The 99 written with the dialogue is not carried over to this field.
    EXPECT_EQ(results.elements[1].spaceBefore, 0);
    ASSERT_EQ(results.scenes.size(), 2);
    const ScriptImportScene &second = results.scenes[1];
    // Writing the scene again compares all the fields the writer puts out in one go; it works
    // because equal records give equal scrambled text.
    EXPECT_EQ(second.encryptedScriptImportScene(),
              scene(2, u"2A"_s).encryptedScriptImportScene());
    ASSERT_EQ(results.scriptParts.size(), 1);
    EXPECT_EQ(results.scriptParts[0].encryptedScriptImportScriptPart(),
              part.encryptedScriptImportScriptPart());
    EXPECT_EQ(results.endOfActPages, QStringList({u"3"_s}));
}

TEST(TaggedScriptReader, LowerCaseTagsAndAWalkThatStopsAtAnEmptyBody)
{
    // Scrambles the body but leaves the record's own tags readable at this level; read() then
    // scrambles them with the rest.
    auto record = [](const QString &body) {
        return u"<scriptimportscene>%1</scriptimportscene>"_s.arg(
            TextScrambler::stringWithEncryption(body));
    };
    // Three scenes come before the record with the empty body, which ends the walk, so the scene
    // with id 9 is not read.
    const QString scenes = record(u"<sceneid>1</sceneid><scenenumber>1</scenenumber>"_s)
                           + record(u"<sceneid>2</sceneid><scenenumber>2</scenenumber>"_s)
                           + record(u"<sceneid>3</sceneid>"_s) + record(QString())
                           + record(u"<sceneid>9</sceneid>"_s);
    // The page count is taken from the number at the start of the text: "4 pages" gives 4.
    const auto tagged = read(u"<pagecount>4 pages</pagecount><scriptimportscenes>"_s + scenes
                             + u"</scriptimportscenes>"_s);
    const PDFParsedScript &results = tagged->operation->results();

    EXPECT_EQ(results.pageCount, 4);
    ASSERT_EQ(results.scenes.size(), 3);
    EXPECT_EQ(results.scenes[1].sceneNumber, u"2"_s);
    EXPECT_EQ(results.scenes[2].sceneNumber, QString());  // a missing field reads as empty
    EXPECT_EQ(results.scenes[2].includedFlag, 0);
    EXPECT_EQ(tagged->delegate.reports.count(u"scene 2"_s), 1);
    // One read, three scenes, paragraphs and finished make six: the scene without a number is
    // reported as well.
    EXPECT_EQ(tagged->delegate.reports.size(), 6);
}

TEST(TaggedScriptReader, TextWithoutRecordsGivesNothingButTheReports)
{
    // read() is bypassed here because it would scramble the text; the reader gets an empty string
    // and one that was never scrambled.
    for (const QString &contents : {QString(), u"not a tagged file at all"_s}) {
        SCOPED_TRACE(contents.toStdString());
        auto tagged = std::make_unique<Read>();
        tagged->operation = PDFParsedScriptOperation::withScriptEEncryptedFile(contents);
        tagged->operation->setDelegate(&tagged->delegate);
        tagged->operation->main();
        const PDFParsedScript &results = tagged->operation->results();
        EXPECT_EQ(tagged->delegate.reports,
                  QStringList({u"read"_s, u"paragraphs"_s, u"finished"_s}));
        EXPECT_TRUE(results.waterMark.isEmpty());
        EXPECT_EQ(results.pageCount, 0);
        EXPECT_TRUE(results.scenes.isEmpty());
        EXPECT_TRUE(results.scriptParts.isEmpty());
        EXPECT_TRUE(results.endOfActPages.isEmpty());
        EXPECT_EQ(results.elements.size(), 5);
    }
}
