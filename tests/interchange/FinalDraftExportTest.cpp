/*
 * Checks the Final Draft export in two ways: fixture models are compared byte for byte with golden
 * files, and smaller changes to the movie fixture are written to bytes and read back through
 * XMLParsedScript, so a test states only the paragraphs it expects. The last two tests go through
 * the disk and check the returned result as well.
 */
#include "ScriptFixtures.h"
#include "TestSupport.h"

#include "interchange/FinalDraftWriter.h"
#include "interchange/XMLParsedScript.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class FinalDraftGolden : public testing::TestWithParam<ScriptFixtures::NamedFixture>
{
};

// Element and attribute order, fixed values, act markers, scene properties,
// smart-type lists and escaping, byte for byte.
TEST_P(FinalDraftGolden, WritesTheFileByteForByte)
{
    const QByteArray bytes = FinalDraftWriter::documentBytes(GetParam().model());
    EXPECT_TRUE(ScriptFixtures::compareWithGolden(QString::fromLatin1(GetParam().name) + u".fdx"_s,
                                                  bytes))
        << bytes.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FinalDraftGolden,
                         testing::ValuesIn(ScriptFixtures::fixtures(true)),
                         ScriptFixtures::fixtureName);

// Type and text of every Content paragraph, read back.
QStringList contentOf(const QByteArray &bytes)
{
    XMLParsedScript script(bytes);
    // ASSERT macros cannot be used in a function that returns a value, so a failed parse is
    // recorded here and the test goes on; value_or turns missing paragraphs into an empty list.
    EXPECT_TRUE(script.parse());
    QStringList lines;
    for (const XMLScriptParagraph &p : script.paragraphs().value_or(QList<XMLScriptParagraph>()))
        lines << p.paragraphType + u": "_s + p.text;
    return lines;
}

TEST(FinalDraftExport, EmptyBoardGivesOneEndOfActOnlyInTV)
{
    ScriptExportModel model = ScriptFixtures::movie();
    model.objects.clear();
    EXPECT_TRUE(contentOf(FinalDraftWriter::documentBytes(model)).isEmpty());
    model.projectType = ProjectTypeCode::OneHourTV;
    // contentOf puts a colon between type and text, so this is the type "End Of Act" with the text
    // "END ", trailing space included.
    EXPECT_EQ(contentOf(FinalDraftWriter::documentBytes(model)), QStringList{u"End Of Act: END "_s});
}

// In the story-group layout no card has an act: an empty act equals an empty
// act, so no marker pairs with empty titles appear between the scenes.
TEST(FinalDraftExport, CardsWithoutActWriteNoActMarkersBetweenThem)
{
    ScriptExportModel model = ScriptFixtures::movie();
    model.projectType = ProjectTypeCode::HalfHourTV;
    const QStringList content = contentOf(FinalDraftWriter::documentBytes(model));
    // The anchor and the colon tie the match to the paragraph type, so an action that merely
    // mentions a teaser is not counted.
    const QRegularExpression marker(u"^(End Of Act|New Act|Cold Opening|Teaser):"_s);
    EXPECT_EQ(content.filter(marker), QStringList{u"End Of Act: END "_s});
    EXPECT_EQ(content.last(), u"End Of Act: END "_s);
}

TEST(FinalDraftExport, LeavesOutCharactersThatXMLCannotCarry)
{
    ScriptExportModel model = ScriptFixtures::movie();
    // U+0007 is not a legal XML 1.0 character, so writing it through would make the read-back
    // parse fail.
    model.objects[0].scene.paragraphs[1].text = u"Bell\x07 rings"_s;
    EXPECT_TRUE(contentOf(FinalDraftWriter::documentBytes(model)).contains(u"Action: Bell rings"_s));
}

TEST(FinalDraftExport, ReportsAFileThatCannotBeWritten)
{
    TempFolder folder;
    const QString path = folder.path(u"missing/folder/script.fdx"_s);
    const InterchangeResult result =
        FinalDraftWriter::exportStoryToFinalDraftFile(ScriptFixtures::movie(), path);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.messageKey, u"EXPORTFINALDRAFTFAILED"_s);
    EXPECT_FALSE(result.detail.isEmpty());
}

TEST(FinalDraftExport, ReplacesAnExistingFileWhole)
{
    TempFolder folder;
    const QString path = folder.path(u"script.fdx"_s);
    // If the export overwrote only the start of a longer file, some of these x bytes would remain
    // after the script.
    writeFile(path, QByteArray(100000, 'x'));
    const InterchangeResult result =
        FinalDraftWriter::exportStoryToFinalDraftFile(ScriptFixtures::movie(), path);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.messageKey, u"EXPORTFINALDRAFTSUCCESSFUL"_s);
    EXPECT_EQ(fileBytes(path), FinalDraftWriter::documentBytes(ScriptFixtures::movie()));
}

} // namespace
