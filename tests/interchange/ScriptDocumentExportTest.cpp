/*
 * Checks the Word and plain text exports of a script on models built in memory. The golden cases
 * run both exports over the whole fixture list and compare the bytes with stored files, while the
 * other cases take a fixture, often swap or cut its board objects, and look at the lines or the
 * text that come out. Word output is made in two steps, documentLines and then wordMLBytes, so
 * fonts and spacing can be tested on the lines before there is XML. The last case goes through
 * real files.
 */
#include "ScriptFixtures.h"
#include "TestSupport.h"

#include "interchange/WordExport.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ScriptDocumentGolden : public testing::TestWithParam<ScriptFixtures::NamedFixture>
{
};

// With QM_UPDATE_GOLDEN set, both comparisons write their file and report success, so the checks
// for a byte order mark and for carriage returns are what still tests the text in such a run.
TEST_P(ScriptDocumentGolden, WritesWordMLAndTextByteForByte)
{
    const ScriptExportModel model = GetParam().model();
    const QString name = QString::fromLatin1(GetParam().name);
    ScriptParagraphStyles styles;
    const QByteArray word = WordExport::wordMLBytes(WordExport::documentLines(model, styles));
    EXPECT_TRUE(ScriptFixtures::compareWithGolden(name + u".doc"_s, word)) << word.toStdString();
    const QByteArray text = TextExport::textBytes(model);
    EXPECT_TRUE(ScriptFixtures::compareWithGolden(name + u".txt"_s, text)) << text.toStdString();
    EXPECT_FALSE(text.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(text.contains('\r'));
}

// The fixture name ends the test name and is the stem of the golden files: novel is compared with
// novel.doc and novel.txt.
INSTANTIATE_TEST_SUITE_P(Fixtures, ScriptDocumentGolden,
                         testing::ValuesIn(ScriptFixtures::fixtures(true)),
                         ScriptFixtures::fixtureName);

QStringList textsOf(const QList<StyledLine> &lines)
{
    QStringList texts;
    for (const StyledLine &line : lines)
        texts << line.text;
    return texts;
}

TEST(WordExport, TVEpisodeHasActTitlesActEndsAndTheEpisodeEnd)
{
    ScriptParagraphStyles styles;
    const QList<StyledLine> lines =
        WordExport::documentLines(ScriptFixtures::oneHourEpisode(), styles);
    const QStringList texts = textsOf(lines);
    const qsizetype teaser = texts.indexOf(u"TEASER"_s);
    const qsizetype endOfTeaser = texts.indexOf(u"END OF TEASER"_s);
    const qsizetype actOne = texts.indexOf(u"ACT ONE"_s);
    // indexOf gives -1 for a text that is not there, so this has to stop the test before teaser is
    // used as an index into lines.
    ASSERT_EQ(teaser, 0);
    // At least one line of script lies between the act title and its end line.
    EXPECT_GT(endOfTeaser, teaser + 1);
    EXPECT_EQ(actOne, endOfTeaser + 1);
    EXPECT_EQ(texts.last(), u"END OF EPISODE"_s);
    EXPECT_FALSE(texts.contains(u"END OF ACT ONE"_s));   // the last act has no end line of its own
    EXPECT_EQ(lines[teaser].style->paragraphSpacingBefore, 0);    // first-act style
    EXPECT_EQ(lines[actOne].style->paragraphSpacingBefore, 24);   // other-act style
    EXPECT_EQ(lines[actOne].font, u"Courier New"_s);
}

TEST(WordExport, NovelSectionsAreHeadedInTimesAndTrailingEmptyLinesAreLeftOut)
{
    ScriptParagraphStyles styles;
    const ScriptExportModel model = ScriptFixtures::novel();
    const QList<StyledLine> lines = WordExport::documentLines(model, styles);
    // The first scene ends in two empty paragraphs, which go. The second is a single empty
    // paragraph, which stays as the fourth line. Both lie in one section, so BEGINNING comes once.
    // The third has an empty heading and no version and still gives the SCENE HEADING line.
    EXPECT_EQ(textsOf(lines),
              (QStringList{u"BEGINNING"_s, u"Anna walked down to the harbour."_s,
                           u"The boats were gone."_s, u""_s, u"MIDDLE"_s, u"SCENE HEADING"_s}));
    EXPECT_EQ(lines[0].font, u"Times New Roman"_s);
    EXPECT_EQ(lines[4].font, u"Times New Roman"_s);
    EXPECT_EQ(lines[1].style->firstLineHeadIndent, 14.4);
    // The model, which stands for the project, keeps its paragraphs.
    EXPECT_EQ(model.objects[0].scene.paragraphs.size(), 4);
}

TEST(WordExport, TrimsOnlyScriptsOfTwoOrMoreParagraphs)
{
    using P = ExportParagraph;
    // A lone empty paragraph stays, two empty ones leave nothing, and an empty one between two
    // texts is kept: a, empty, b, empty comes back as three.
    EXPECT_EQ(WordExport::trimmedParagraphs({P{2, u""_s}}).size(), 1);
    EXPECT_TRUE(WordExport::trimmedParagraphs({P{2, u""_s}, P{2, u""_s}}).isEmpty());
    EXPECT_EQ(WordExport::trimmedParagraphs({P{2, u"a"_s}, P{2, u""_s}, P{2, u"b"_s}, P{2, u""_s}})
                  .size(),
              3);
}

TEST(WordExport, DocumentCarriesIndentsInTwipsAndTheFont)
{
    // A twip is a twentieth of a point, so the left indent of 180 becomes 3600 and the spacing of
    // 12 becomes 240. The right indent is what 450 leaves of 540, 90 points or 1800 twips. The sz
    // value counts half points, so 24 is a 12 point font.
    StyledLine line{u"JOHN"_s, ParagraphStyle{180, 180, 450, 12}, u"Courier New"_s};
    const QByteArray bytes = WordExport::wordMLBytes({line});
    QXmlStreamReader xml(bytes);
    QMap<QString, QString> seen;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Keys are element and attribute names without their prefix, such as ind.left; a later
        // element with the same key overwrites the value.
        for (const QXmlStreamAttribute &a : xml.attributes())
            seen[xml.name().toString() + u'.' + a.name().toString()] = a.value().toString();
    }
    // atEnd is also true after a parse error, so the end of the loop alone does not show that the
    // XML is well formed.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(seen[u"ind.left"_s], u"3600"_s);
    EXPECT_EQ(seen[u"ind.right"_s], u"1800"_s);    // 540 - 450 points
    EXPECT_EQ(seen[u"spacing.before"_s], u"240"_s);
    EXPECT_EQ(seen[u"rFonts.ascii"_s], u"Courier New"_s);
    EXPECT_EQ(seen[u"sz.val"_s], u"24"_s);
}

TEST(TextExport, SingleStoryScenesHaveHeadingsAndUnwrittenScenesSaySo)
{
    ScriptExportModel model = ScriptFixtures::movie();
    // Keeps a scene with a script and one without an active version. The heading of the second
    // ends in a space of its own, which is why two spaces stand before the note.
    model.objects = {model.objects[0], model.objects[2]};
    const QString text = QString::fromUtf8(TextExport::textBytes(model));
    EXPECT_TRUE(text.startsWith(u"INT. KITCHEN - NIGHT\n\n      INT. KITCHEN - NIGHT\n"_s)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(u"\nEXT. ROAD - NIGHT  (not written)\n\n"_s)) << text.toStdString();
}

TEST(TextExport, AFirstCardThatIsNoSceneGivesEveryHeadingALeadingEmptyLine)
{
    ScriptExportModel model = ScriptFixtures::movie();
    // The character card adds no text but takes the first place, so the kitchen heading is no
    // longer at the start of the list.
    model.objects = {model.objects[1], model.objects[0]};
    EXPECT_TRUE(TextExport::textBytes(model).startsWith("\nINT. KITCHEN - NIGHT\n\n"));
}

TEST(TextExport, SequencesBringTheirScenesAndOtherFileTypesHaveNoHeadings)
{
    ScriptExportModel model = ScriptFixtures::movie();
    ExportBoardObject sequence;
    sequence.kind = ExportBoardObject::Kind::Sequence;
    // The scenes are copied out before model.objects is replaced. Their order here, road before
    // kitchen, is the order expected in the text.
    sequence.sequenceScenes = {model.objects[3].scene, model.objects[0].scene};
    model.objects = {sequence};
    const QString text = QString::fromUtf8(TextExport::textBytes(model));
    EXPECT_TRUE(text.startsWith(u"EXT. ROAD - DAY\n\n      EXT. ROAD - DAY\n"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"\nINT. KITCHEN - NIGHT\n\n"_s));

    model.storyFileType = 2;
    // The script has a paragraph with the same words, so the search includes the empty line that
    // follows a heading.
    EXPECT_FALSE(TextExport::textBytes(model).contains("INT. KITCHEN - NIGHT\n\n"));
}

TEST(TextExport, ChaptersAreHeadedWhenTheyChange)
{
    ScriptExportModel model = ScriptFixtures::novel();
    model.storyFileType = StoryFileKind::NovelByChapter;
    model.objects[0].chapterTitle = model.objects[1].chapterTitle = u"Chapter One"_s;
    model.objects[2].chapterTitle = u"Chapter Two"_s;
    const QString text = QString::fromUtf8(TextExport::textBytes(model));
    EXPECT_TRUE(text.startsWith(u"Chapter One\n\n      Anna"_s)) << text.toStdString();
    EXPECT_EQ(text.count(u"Chapter One"_s), 1);
    // This scene's heading is empty, so its line holds just the note and the space before it.
    EXPECT_TRUE(text.contains(u"\n\nChapter Two\n\n\n (not written)"_s)) << text.toStdString();
}

TEST(ScriptDocumentExport, ReportFilesThatCannotBeWritten)
{
    TempFolder folder;
    // The parent folders do not exist, so opening the file for writing has to fail.
    const QString path = folder.path(u"no/such/folder/script"_s);
    const InterchangeResult word = WordExport::exportToWordFile(ScriptFixtures::movie(), path);
    EXPECT_FALSE(word.ok);
    EXPECT_EQ(word.messageKey, u"EXPORTTOWORDFAILED"_s);
    const InterchangeResult text = TextExport::exportToTextFile(ScriptFixtures::movie(), path);
    EXPECT_FALSE(text.ok);
    EXPECT_EQ(text.messageKey, u"EXPORTTOTEXTFAILED"_s);

    const QString good = folder.path(u"script.txt"_s);
    EXPECT_TRUE(TextExport::exportToTextFile(ScriptFixtures::movie(), good).ok);
    EXPECT_EQ(fileBytes(good), TextExport::textBytes(ScriptFixtures::movie()));
}

} // namespace
