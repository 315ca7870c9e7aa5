/*
 * Runs whole projects through the Final Draft, Word and text exports and through the Final Draft
 * import, on real project records. ScriptProject turns an export model into records; exportModel()
 * reads them back, and the writers work from that result alone. Imports go through importInto(),
 * which parses the file, judges the reading and then changes the project, with AlwaysAnswer
 * replying to the questions. Results are checked against golden files, by SQL counts, or by
 * comparing table dumps taken before and after. A dump has to be taken before the step under test,
 * or it proves nothing.
 */
#include "ScriptFixtures.h"
#include "ScriptProject.h"
#include "TableDump.h"

#include "interchange/FinalDraftImport.h"
#include "interchange/FinalDraftWriter.h"
#include "interchange/WordExport.h"
#include "interchange/XMLParsedScript.h"

#include "core/Story.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardSequence.h"
#include "records/board/BoardSequenceBoardSceneCard.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/ScriptVersion.h"
#include "records/scenes/ScriptVersionParagraph.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each parameter supplies both the model that fills the project and the base name of its three
// golden files.
class ProjectInterchange : public testing::TestWithParam<ScriptFixtures::NamedFixture>
{
};

// The project's records give the same files as the hand-made model.
TEST_P(ProjectInterchange, FixtureProjectsExportTheGoldenFiles)
{
    ScriptProject project(GetParam().model());
    const ScriptExportModel model = project.exportModel();
    const QString name = QString::fromLatin1(GetParam().name);
    // As standard strings, so that a failure shows the differing lines.
    EXPECT_EQ(FinalDraftWriter::documentBytes(model).toStdString(),
              ScriptFixtures::golden(name + u".fdx"_s).toStdString());
    // Starts with empty slots and is passed to documentLines() along with the model.
    ScriptParagraphStyles styles;
    EXPECT_EQ(WordExport::wordMLBytes(WordExport::documentLines(model, styles)).toStdString(),
              ScriptFixtures::golden(name + u".doc"_s).toStdString());
    EXPECT_EQ(TextExport::textBytes(model).toStdString(),
              ScriptFixtures::golden(name + u".txt"_s).toStdString());
}

// Gives the same reply to each question and keeps the keys in the order asked, so a test can check
// which question came up as well as what the reply led to.
class AlwaysAnswer : public ImportQuestions
{
public:
    explicit AlwaysAnswer(bool yes) : m_yes(yes) {}
    QStringList asked;
    bool askYes(const QString &key) override
    {
        asked << key;
        return m_yes;
    }

private:
    bool m_yes;
};

// Imports the bytes as a user would, in one call. A file that cannot be read returns its own
// result before the import target is even built, so the project is not touched.
InterchangeResult importInto(ScriptProject &project, const QByteArray &fdx, ImportQuestions &questions,
                             ImportBoardLayout &layout)
{
    XMLParsedScript script(fdx, true);
    // Only the finishing code matters here, so the other two callbacks do nothing. The code stays
    // 0 if the parser never reports an end.
    struct : XMLParsedScriptDelegate {
        qint64 code = 0;
        void scriptIsReadingTheFile(XMLParsedScript &) override {}
        void scriptWillParseScene(XMLParsedScript &, const QString &) override {}
        void scriptDidFinishWithCode(XMLParsedScript &, qint64 c) override { code = c; }
    } delegate;
    // The delegate has to be set before main(), which does the parsing and reports to it.
    script.setDelegate(&delegate);
    script.main();
    const InterchangeResult readable = ImportReading::outcome(script, delegate.code);
    if (!readable.ok)
        return readable;
    // The same story fills the first two fields. The board and beat sheet are the live objects of
    // the project, so tests can look at them after the import.
    FinalDraftImportTarget target{project.story(), project.story(), *project.board,
                                  project.beatSheet.get(), layout};
    ChangeContext none;
    return FinalDraftImport::finishXMLImport(script, target, questions, none);
}

// Export, import into a new project, export again: the same Content.
TEST_P(ProjectInterchange, RoundTripThroughANewProjectKeepsTheContent)
{
    ScriptProject source(GetParam().model());
    const QByteArray first = FinalDraftWriter::documentBytes(source.exportModel());

    ScriptProject target(GetParam().model(), false);
    PageColumnLayout layout(target);
    AlwaysAnswer yes(true);
    const InterchangeResult result = importInto(target, first, yes, layout);
    ASSERT_TRUE(result.ok) << result.messageKey.toStdString() << result.detail.toStdString();
    // A question put by mistake would be answered yes and go unnoticed in the result; the empty
    // list shows that none was put.
    EXPECT_TRUE(yes.asked.isEmpty());       // the export names no story
    const QByteArray second = FinalDraftWriter::documentBytes(target.exportModel());
    // Both files pass through the same filter, so the identities of cards, which differ between
    // the two projects, do not count as a difference.
    EXPECT_EQ(contentWithoutCardIdentities(second).toStdString(),
              contentWithoutCardIdentities(first).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ProjectInterchange,
                         testing::ValuesIn(ScriptFixtures::fixtures(false)),
                         ScriptFixtures::fixtureName);

TEST(ProjectExport, ExportsNeverChangeTheProject)
{
    ScriptExportModel model = ScriptFixtures::movie();
    // The first scene now ends in two empty paragraphs, while the golden file compared at the end
    // belongs to the movie fixture without them.
    model.objects[0].scene.paragraphs.append({ExportParagraph{2, u""_s}, ExportParagraph{2, u""_s}});
    ScriptProject project(model);
    // Taken before exportModel(), so that reading the records is covered as well as writing the
    // three files.
    const QString before = tableDump(project.fixture.path());
    TempFolder folder;
    const ScriptExportModel read = project.exportModel();
    EXPECT_TRUE(WordExport::exportToWordFile(read, folder.path(u"s.doc"_s)).ok);
    EXPECT_TRUE(TextExport::exportToTextFile(read, folder.path(u"s.txt"_s)).ok);
    EXPECT_TRUE(FinalDraftWriter::exportStoryToFinalDraftFile(read, folder.path(u"s.fdx"_s)).ok);
    EXPECT_EQ(dumpDifference(before, tableDump(project.fixture.path())), QString());
    // The trailing empty lines stay in the project and out of the document.
    EXPECT_EQ(fileBytes(folder.path(u"s.doc"_s)), ScriptFixtures::golden(u"movie.doc"_s));
}

// Builds the smallest file that names a story and a board. The strings go in without XML escaping,
// so callers pass content that is already valid XML. An empty board UUID still writes the
// attribute, with nothing in it.
QByteArray storyFile(const QString &storyUUID, const QString &boardUUID, const QByteArray &content)
{
    return "<FinalDraft DocumentType=\"Script\" Version=\"1\"><Content>" + content
           + "</Content><Quillmark4 StoryUUID=\"" + storyUUID.toUtf8() + "\" BoardUUID=\""
           + boardUUID.toUtf8() + "\"/></FinalDraft>";
}

// Gives one heading paragraph with its page. Without an entity the attribute is empty and the
// heading points to no card of the project. Paragraphs added after it in the file belong to its
// scene.
QByteArray headingAt(const QByteArray &heading, int page, const QByteArray &entity = {})
{
    return "<Paragraph Type=\"Scene Heading\"><SceneProperties Page=\"" + QByteArray::number(page)
           + "\"/><Text>" + heading + "</Text><UserParagraphData><Quillmark4 BoardEntityUUID=\""
           + entity + "\"/></UserParagraphData></Paragraph>";
}

// Counts scene cards lying on the board itself. A card with flag 2, as an omitted scene gets, or
// flag 3, as used inside a sequence, is left out, and so are deleted rows.
int onBoardCards(ScriptProject &project)
{
    return project.fixture.count(
        u"SELECT COUNT(*) FROM tblBoardEntity WHERE EntityType = 7 AND OnBoardFlag = 1 AND DeletedFlag = 0"_s);
}

TEST(FinalDraftImport, AnotherStoryAsksFirstAndNoWritesNothing)
{
    ScriptProject project(ScriptFixtures::movie());
    PageColumnLayout layout(project);
    const QByteArray file = storyFile(u"other-story"_s, {}, headingAt("INT. A - DAY", 2));
    const QString before = tableDump(project.fixture.path());

    AlwaysAnswer no(false);
    const InterchangeResult refused = importInto(project, file, no, layout);
    EXPECT_FALSE(refused.ok);
    // A refusal is not ok but has no message key, which sets it apart from a failed import with
    // IMPORTFINALDRAFTFAILED.
    EXPECT_TRUE(refused.messageKey.isEmpty());
    EXPECT_EQ(no.asked, QStringList{u"NOTIMPORTINGTHISSTORYFDX"_s});
    EXPECT_EQ(dumpDifference(before, tableDump(project.fixture.path())), QString());

    // Yes: every card goes to the holding area and the page count follows the
    // file, even downwards.
    AlwaysAnswer yes(true);
    ASSERT_TRUE(importInto(project, file, yes, layout).ok);
    // The movie has four cards on the board; after the import only the file's single scene is left
    // there.
    EXPECT_EQ(onBoardCards(project), 1);
    // The file's only scene is on page 2, so the count drops from 110 to 2.
    EXPECT_EQ(project.fixture.count(u"SELECT PageCount FROM tblBeatSheet"_s), 2);
    EXPECT_EQ(layout.pageCountChanges, 1);
}

TEST(FinalDraftImport, ThisStoryAndBoardRewritesMatchedCards)
{
    ScriptProject project(ScriptFixtures::movie());
    PageColumnLayout layout(project);
    // Both identifiers are the project's own, so no question is due and the headings can be
    // matched to cards by their board entity UUID.
    const QString storyUUID = project.story().storyUUID();
    const QString boardUUID = project.board->boardUUID();
    // The first card gets a shorter script; the fourth is omitted; a new
    // scene lands on page 3 beside the first card.
    const QByteArray file = storyFile(
        storyUUID, boardUUID,
        headingAt("INT. KITCHEN - DAY", 3, "00000000-0000-4000-8000-000000000001")
            + "<Paragraph Type=\"Character\"><Text>o\xE2\x80\x99neil (V.O.)</Text></Paragraph>"
              "<Paragraph Type=\"Parenthetical\"><Text>(quietly)</Text></Paragraph>"
              "<Paragraph Type=\"Dialogue\"><Text>Hello.</Text></Paragraph>"
              "<Paragraph Type=\"Dialogue\"><Text>Bye.</Text></Paragraph>"
              "<Paragraph Type=\"Character\"><Text>O'NEIL (CONT'D)</Text></Paragraph>"
              "<Paragraph Type=\"Dialogue\"><Text>Again.</Text></Paragraph>"
            + headingAt("OMITTED", 7, "00000000-0000-4000-8000-000000000004")
                  .replace("<Text>", "<OmittedScene/><Text>")
            + headingAt("INT./EXT. CAR - NIGHT", 3));
    AlwaysAnswer yes(true);
    ASSERT_TRUE(importInto(project, file, yes, layout).ok);
    EXPECT_TRUE(yes.asked.isEmpty());
    // The highest page in the file is 7 and the layout is told nothing, unlike the import of
    // another story, which may lower the count.
    EXPECT_EQ(layout.pageCountChanges, 0);        // 9 pages never lower 110

    Story &story = project.story();
    auto entity = records<BoardEntity>(story).getForUUID(u"00000000-0000-4000-8000-000000000001"_s);
    // The UUID in the file is that of the board entity. entityUUID() names the scene card it
    // stands for, and versions and cards are looked up by that one.
    auto version = ScriptVersion::getActiveScriptVersionForSceneCardUUID(story, entity->entityUUID());
    ASSERT_TRUE(version);
    RecordList<ScriptVersionParagraph> paragraphs;
    ScriptVersionParagraph::retainScriptVersionParagraphsForScriptVersionUUIDIntoItems(
        story, version->scriptVersionUUID(), paragraphs);
    // Each paragraph becomes "order style text", so one comparison covers the numbering from 1,
    // the style codes and the words. The first cue also shows the clean-up: lower case with a
    // curly apostrophe is stored as O'NEIL, in line with the second cue.
    QStringList written;
    for (const auto &p : paragraphs)
        written << u"%1 %2 %3"_s.arg(p->sortOrder()).arg(p->paragraphStyle()).arg(p->paragraphText());
    // The cues keep their extensions.
    EXPECT_EQ(written, (QStringList{u"1 1 INT. KITCHEN - DAY"_s, u"2 3 O'NEIL (V.O.)"_s,
                                    u"3 32 (quietly)"_s, u"4 31 Hello."_s, u"5 31 Bye."_s,
                                    u"6 3 O'NEIL (CONT'D)"_s, u"7 31 Again."_s}));
    // The paragraph left over by the shorter script stays in the table, marked as deleted.
    EXPECT_EQ(project.fixture.count(u"SELECT COUNT(*) FROM tblScriptVersionParagraph WHERE "
                                    "ScriptVersionUUID = '"_s + version->scriptVersionUUID()
                                    + u"' AND DeletedFlag = 1"_s),
              1);
    auto card = records<SceneCard>(story).getForUUID(entity->entityUUID());
    EXPECT_EQ(card->sceneHeading(), u"INT. KITCHEN - NIGHT"_s);   // the card keeps its heading

    auto omitted = records<BoardEntity>(story).getForUUID(u"00000000-0000-4000-8000-000000000004"_s);
    // The omitted scene keeps its record and only leaves the board, whatever page its heading
    // gives.
    EXPECT_EQ(omitted->onBoardFlag(), 2);

    // The new card of page 3 sits 0.005 right of and below the first card.
    EXPECT_EQ(project.fixture.count(u"SELECT COUNT(*) FROM tblBoardEntity WHERE EntityType = 7 "
                                    "AND PageNumber = 3 AND ABS(PercentageLeft - 0.015) < 0.0001 "
                                    "AND ABS(PercentageTop - 0.105) < 0.0001"_s),
              1);
    // The combined intro and the time of day are both cut from "INT./EXT. CAR - NIGHT".
    EXPECT_EQ(project.fixture.count(u"SELECT COUNT(*) FROM tblSceneLocation WHERE Title = 'CAR'"_s),
              1);
    // Both cues name one character, without the extensions, linked once.
    EXPECT_EQ(project.fixture.count(u"SELECT group_concat(CharacterName) = 'O''NEIL' FROM "
                                    "tblCharacter WHERE CharacterName LIKE 'O''NEIL%'"_s),
              1);
    EXPECT_EQ(project.fixture.count(u"SELECT COUNT(*) FROM tblSceneCardCharacter WHERE "
                                    "SceneCardUUID = '"_s + entity->entityUUID() + u"'"_s),
              1);
}

TEST(FinalDraftImport, ADifferentBoardOfThisStoryAsks)
{
    ScriptProject project(ScriptFixtures::movie());
    PageColumnLayout layout(project);
    AlwaysAnswer no(false);
    // The story matches and only the board differs, which leads to a question of its own.
    const QByteArray file =
        storyFile(project.story().storyUUID(), u"other-board"_s, headingAt("INT. A", 1));
    EXPECT_FALSE(importInto(project, file, no, layout).ok);
    EXPECT_EQ(no.asked, QStringList{u"IMPORTINGDIFFERENTBOARD"_s});
    EXPECT_EQ(onBoardCards(project), 4);
}

// Empty list entries and a cue without a name make no character or location;
// the cue is still written.
TEST(FinalDraftImport, NamelessEntriesMakeNoRecords)
{
    ScriptProject project(ScriptFixtures::movie());
    PageColumnLayout layout(project);
    // Holds a cue and a listed character of one space each and an empty location. NEWCOMER stands
    // beside them to show that the list itself is read.
    const QByteArray file =
        "<FinalDraft DocumentType=\"Script\"><Content>" + headingAt("INT. A", 2)
        + "<Paragraph Type=\"Character\"><Text> </Text></Paragraph>"
          "<Paragraph Type=\"Dialogue\"><Text>Who said that?</Text></Paragraph>"
          "</Content><SmartType><Characters><Character> </Character>"
          "<Character>NEWCOMER</Character></Characters><Locations><Location/></Locations>"
          "</SmartType></FinalDraft>";
    AlwaysAnswer yes(true);
    ASSERT_TRUE(importInto(project, file, yes, layout).ok);
    ProjectFixture &db = project.fixture;
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM tblCharacter WHERE TRIM(CharacterName) = ''"_s), 0);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM tblCharacter WHERE CharacterName = 'NEWCOMER'"_s), 1);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM tblSceneLocation WHERE TRIM(Title) = ''"_s), 0);
    // Finding the speech shows that a blank cue does not stop the paragraphs after it from being
    // stored.
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM tblScriptVersionParagraph WHERE "
                       "ParagraphStyle = 31 AND ParagraphText = 'Who said that?'"_s),
              1);
}

// A heading naming a place the project has, in any letter case, takes that
// location rather than making a second one.
TEST(FinalDraftImport, AHeadingTakesTheLocationOfItsPlaceWhateverTheCase)
{
    ScriptProject project(ScriptFixtures::movie());       // locations KITCHEN and ROAD
    PageColumnLayout layout(project);
    const QByteArray file = "<FinalDraft DocumentType=\"Script\"><Content>"
                            + headingAt("INT. kitchen - DAY", 2) + headingAt("EXT. Road", 2)
                            + "</Content></FinalDraft>";
    AlwaysAnswer yes(true);
    ASSERT_TRUE(importInto(project, file, yes, layout).ok);
    ProjectFixture &db = project.fixture;
    // A comparison that minds the case would add "kitchen" and "Road" and give four.
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM tblSceneLocation WHERE DeletedFlag = 0"_s), 2);
    // The join goes from the new cards to their locations. UPPER is needed on the heading because
    // the file spells the places in mixed case, while the titles must still be the project's own.
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM tblSceneCard c JOIN tblSceneLocation l "
                       "ON l.SceneLocationUUID = c.SceneLocationUUID "
                       "WHERE UPPER(c.SceneHeading) IN ('INT. KITCHEN - DAY', 'EXT. ROAD') "
                       "AND l.Title IN ('KITCHEN', 'ROAD')"_s),
              2);
}

// A failure part way leaves the file as it was.
TEST(FinalDraftImport, AFailedStepRollsEverythingBack)
{
    ScriptProject project(ScriptFixtures::movie());
    PageColumnLayout layout(project);
    // Page 2 differs from the 110 pages of the beat sheet, so the import has to tell the layout,
    // and the answer false makes that step fail.
    layout.pageCountChangedAnswers = false;
    const QString before = tableDump(project.fixture.path());
    const QByteArray file =
        "<FinalDraft DocumentType=\"Script\"><Content>" + headingAt("INT. A", 2)
        + "</Content><SmartType><Characters><Character>NEWCOMER</Character></Characters>"
          "</SmartType></FinalDraft>";
    AlwaysAnswer yes(true);
    const InterchangeResult result = importInto(project, file, yes, layout);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.messageKey, u"IMPORTFINALDRAFTFAILED"_s);
    EXPECT_EQ(dumpDifference(before, tableDump(project.fixture.path())), QString());
    // The dump covers the stored tables; this looks at the live object, which must not keep the 2
    // of the failed import.
    EXPECT_EQ(project.beatSheet->pageCount(), 110);
}

// A script of another length than the beat sheet's 110 pages sets its page
// count, and each new card lands where its page lies on the board laid out
// for that count and at its zoom: the board reads, and so exports, in the
// script's order.
TEST(FinalDraftImport, AScriptOfAnotherLengthKeepsItsOrderOnTheBoard)
{
    constexpr int kScenes = 200;
    // Reduces a model to page and heading in the order of its objects, so comparing two lists
    // checks order and pages together.
    auto scenes = [](const ScriptExportModel &model) {
        std::vector<std::string> read;
        for (const ExportBoardObject &object : model.objects)
            read.push_back(u"page %1 %2"_s.arg(object.pageNumber).arg(object.scene.sceneHeading)
                               .toStdString());
        return read;
    };
    // One script is longer than 110 pages and one shorter; the third repeats the long one at half
    // zoom.
    const struct {
        qint64 pages;
        float zoom;
    } cases[] = {{190, 1.0f}, {60, 1.0f}, {190, 0.5f}};
    for (const auto &[pages, zoom] : cases) {
        SCOPED_TRACE(u"%1 pages at zoom %2"_s.arg(pages).arg(zoom).toStdString());
        ScriptExportModel script;
        for (int s = 0; s < kScenes; ++s) {
            ExportBoardObject object;
            object.entityType = kSceneCardEntityType;
            // Whole-number division spreads the scenes evenly from page 1 to the last. With 190
            // pages scenes 0 and 1 share page 1 and scene 199 gives 37810 / 200 + 1 = 190; with 60
            // pages the first four scenes share page 1.
            object.pageNumber = s * pages / kScenes + 1;          // pages of several scenes too
            object.scene.hasActiveVersion = true;
            // The running number makes each heading unique, so even a swap of two scenes on one
            // page shows.
            object.scene.sceneHeading = u"INT. ROOM %1 - DAY"_s.arg(s + 1);
            object.scene.paragraphs = {{ScriptStyle::kSceneHeading, object.scene.sceneHeading},
                                       {ScriptStyle::kAction, u"The room."_s}};
            script.objects.append(object);
        }
        ScriptProject project(ScriptExportModel{}, false);
        project.giveBeatSheetAStyle();
        // Set before the import, because new cards are placed for the zoom the board has at that
        // time.
        project.board->setZoomPercentage(zoom);
        BeatSheetBoardLayout layout(project);
        AlwaysAnswer yes(true);
        ASSERT_TRUE(importInto(project, FinalDraftWriter::documentBytes(script), yes, layout).ok);
        EXPECT_EQ(project.beatSheet->pageCount(), pages);

        const ScriptExportModel exported = project.exportModel();
        EXPECT_EQ(scenes(exported), scenes(script));
        // The order alone would not reveal a card that belongs to no section, so this is checked
        // for each card.
        for (const ExportBoardObject &object : exported.objects)
            EXPECT_FALSE(object.sectionUUID.isEmpty()) << object.scene.sceneHeading.toStdString();
    }
}

TEST(FinalDraftImport, LocationOfAHeading)
{
    // An intro counts only as a whole: "INT./EXT.GARAGE" loses it even without a space, but
    // "INT/EXTRA ROOM" stays as it is because EXT runs on into a word. The time goes only after "
    // - ", so the heading with a comma and a full stop is kept entire. The words "Scene Heading"
    // alone, once trimmed, name no place.
    const std::pair<const char *, const char *> cases[] = {
        {"INT. KITCHEN - DAY", "KITCHEN"},
        {"EXT. ROAD", "ROAD"},
        {"THE OLD HOUSE, LATER. NIGHT", "THE OLD HOUSE, LATER. NIGHT"},
        // Combined intros, however they are spelt.
        {"INT./EXT. HOUSE", "HOUSE"},
        {"INT./EXT. CAR - NIGHT", "CAR"},
        {"EXT./INT. CAR - NIGHT", "CAR"},
        {"INT/EXT. HOUSE - DAY", "HOUSE"},
        {"INT/EXT HOUSE - DAY", "HOUSE"},
        {"int. / ext. porch", "porch"},
        {"I/E. HOUSE", "HOUSE"},
        {"I./E. HOUSE - DAY", "HOUSE"},
        {"E/I. BARN", "BARN"},
        {"INT./EXT.GARAGE", "GARAGE"},
        {"INT/EXTRA ROOM", "INT/EXTRA ROOM"},
        {"  Scene Heading ", ""},
        {"", ""},
    };
    // The heading is printed on failure, since all rows share this one check.
    for (const auto &[heading, location] : cases)
        EXPECT_EQ(FinalDraftImport::locationOfHeading(QString::fromUtf8(heading)),
                  QString::fromUtf8(location))
            << heading;
}

TEST(FinalDraftImport, CharacterOfACue)
{
    // Bracketed parts are cut from the end, one after another, with or without a space before
    // them. "(OLD)" stays because a word follows it, and a cue that is nothing but brackets is
    // kept whole rather than becoming an empty name.
    const std::pair<const char *, const char *> cases[] = {
        {"EDWARD", "EDWARD"},
        {"EDWARD (CONT'D)", "EDWARD"},
        {"EDWARD (V.O.)", "EDWARD"},
        {"EDWARD (O.S.) (CONT'D) ", "EDWARD"},
        {"EDWARD(O.S.)", "EDWARD"},
        {"MRS. O'NEIL (ON PHONE)", "MRS. O'NEIL"},
        {"THE (OLD) MAN", "THE (OLD) MAN"},
        {"(V.O.)", "(V.O.)"},
    };
    for (const auto &[cue, name] : cases)
        EXPECT_EQ(FinalDraftImport::characterOfCue(QString::fromUtf8(cue)), QString::fromUtf8(name))
            << cue;
}

} // namespace

namespace {

// The text export takes the scenes inside a sequence on the board, in link
// order; the Final Draft export leaves them out.
TEST(ProjectExport, SequenceScenesGoToTheTextExportInLinkOrder)
{
    ScriptProject project(ScriptFixtures::movie());
    Story &story = project.story();
    ChangeContext none;
    auto sequence = std::make_shared<BoardSequence>();
    sequence->setBoardUUID(project.board->boardUUID());
    sequence->setOnBoardFlag(1);
    sequence->setPercentageLeft(0.5f);
    ASSERT_TRUE(sequence->insertIntoDatabase(story, true, none));
    // The fifth card comes before the first, against the order of their UUIDs, so only the link
    // order can give the expected result.
    const QString inSequence[] = {u"00000000-0000-4000-8000-000000000005"_s,
                                  u"00000000-0000-4000-8000-000000000001"_s};
    qint64 sortOrder = 0;
    for (const QString &uuid : inSequence) {
        auto card = records<BoardEntity>(story).getForUUID(uuid);
        // Flag 3 takes the card off the board itself; the link made below is what ties it to the
        // sequence.
        card->setOnBoardFlag(3);
        ASSERT_TRUE(card->save(none));
        auto link = std::make_shared<BoardSequenceBoardSceneCard>();
        link->setBoardSequenceUUID(sequence->boardSequenceUUID());
        link->setSceneCardBoardEntityUUID(uuid);
        // Gives 1 to the fifth card and 2 to the first.
        link->setSortOrder(++sortOrder);
        ASSERT_TRUE(link->insertIntoDatabase(story, true, none));
    }
    const ScriptExportModel model = project.exportModel();
    const QString text = QString::fromUtf8(TextExport::textBytes(model));
    // indexOf() gives -1 for a text that is not there, so a missing HOUSE or KITCHEN scene fails
    // the comparisons below.
    const qsizetype house = text.indexOf(u"INT. HOUSE (not written)"_s);
    const qsizetype kitchen = text.indexOf(u"INT. KITCHEN - NIGHT\n\n"_s);
    EXPECT_GT(house, text.indexOf(u"EXT. ROAD - DAY\n\n"_s));
    EXPECT_GT(kitchen, house);
    EXPECT_FALSE(FinalDraftWriter::documentBytes(model).contains("INT. KITCHEN"));
}

} // namespace
