/*
 * Takes a screenplay from a PDF written to a temporary folder through the PDF operation and the
 * script import, then counts the rows left in the project's database. The operation runs on the
 * test's thread, its results are wrapped as a parsed script, and the import receives them with a
 * target made of the project's story, board, beat sheet and layout.
 */
#include "ImporterKeyWords.h"
#include "ScreenplayPdf.h"
#include "ScriptFixtures.h"
#include "ScriptProject.h"

#include "interchange/FinalDraftImport.h"
#include "interchange/PDFParsedScriptOperation.h"
#include "interchange/XMLParsedScript.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class NoQuestions : public ImportQuestions
{
public:
    // ADD_FAILURE marks the test as failed without leaving it, so an answer still has to be
    // returned.
    bool askYes(const QString &key) override
    {
        ADD_FAILURE() << "asked " << key.toStdString();
        return false;
    }
};

} // namespace

// The results of the PDF importer go through the import into a project as
// those of the Final Draft reader do.
TEST(ImportedScriptProject, APDFScreenplayBecomesSceneCards)
{
    QTemporaryDir dir;
    ScreenplayPdf pdf(true, true);
    pdf.heading(u"1"_s, u"INT. BARN - DAY"_s);
    pdf.dialogue(u"JOHN"_s, {u"Hello there."_s});
    pdf.heading(u"2"_s, u"EXT. FIELD - NIGHT"_s);
    pdf.action({u"Wind."_s});
    const QString path = dir.filePath(u"script.pdf"_s);
    ASSERT_TRUE(pdf.write(path));
    PDFParsedScriptOperation operation(path, 1, {}, true, false, importerKeyWords());
    operation.main();
    // Two headings give two scenes; stopping here keeps a failed reading apart from a failed
    // import.
    ASSERT_EQ(operation.results().scenes.size(), 2);

    ScriptProject project(ScriptFixtures::movie(), false);
    PageColumnLayout layout(project);
    NoQuestions questions;
    FinalDraftImportTarget target{project.story(), project.story(), *project.board,
                                  project.beatSheet.get(), layout};
    ChangeContext none;
    const std::unique_ptr<XMLParsedScript> script =
        XMLParsedScript::withImportResults(operation.results());
    ASSERT_TRUE(FinalDraftImport::finishXMLImport(*script, target, questions, none).ok);

    ProjectFixture &db = project.fixture;
    // The two cards match the two scenes read above; rows flagged as deleted are left out.
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM tblSceneCard WHERE DeletedFlag = 0"_s), 2);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM tblScriptVersionParagraph WHERE "
                       "ParagraphStyle = 31 AND ParagraphText = 'Hello there.'"_s),
              1);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM tblCharacter WHERE CharacterName = 'JOHN'"_s), 1);
}
