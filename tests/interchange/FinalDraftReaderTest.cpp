/*
 * Feeds small Final Draft documents, built in memory, to XMLParsedScript and checks what it
 * collects. Tests of the content call parse() directly and then read the paragraphs, identifiers,
 * page offsets and lists from the script object. Tests of the outcome attach a RecordingDelegate
 * and call main(), because the finishing code reaches the caller through that delegate. A delegate
 * has to be set before main() runs, and its records are read as soon as main() returns.
 */
#include "interchange/XMLParsedScript.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Wraps content in a minimal script document. The rest argument lands after the closing Content
// tag but still inside FinalDraft, which is where the tests put title pages, locked pages,
// smart-type lists and document-level identifiers.
QByteArray fdx(const QByteArray &content, const QByteArray &version = "1",
               const QByteArray &rest = {})
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<FinalDraft DocumentType=\"Script\" Version=\"" + version + "\">\n"
           "  <Content>\n" + content + "  </Content>\n" + rest + "</FinalDraft>\n";
}

QList<XMLScriptParagraph> paragraphsOf(const QByteArray &bytes)
{
    XMLParsedScript script(bytes);
    // The expectation does not end the test, so callers assert the paragraph count before they
    // index into the list.
    EXPECT_TRUE(script.parse()) << script.failureDetail().toStdString();
    return script.paragraphs().value_or(QList<XMLScriptParagraph>());
}

TEST(FinalDraftReader, ParagraphTextIsEveryTextRunWithItsWhitespace)
{
    // The first paragraph joins three runs: "He runs", a single space that is a run of its own,
    // and "and\nfalls & <rises>." with its entities decoded. The indentation between the Text
    // elements must not get in. The line feed inside the third run is what sets
    // includesParagraphBreak.
    const auto paragraphs = paragraphsOf(fdx(
        "    <Paragraph Type=\"Action\">\n"
        "      <Text>He runs</Text>\n"
        "      <Text Style=\"Bold\"> </Text>\n"
        "      <Text>and\nfalls &amp; &lt;rises&gt;.</Text>\n"
        "    </Paragraph>\n"
        "    <Paragraph Type=\"Scene Heading\" Number=\"12 CONT'D\">\n"
        "      <Text>int. hall - day</Text>\n"
        "    </Paragraph>\n"));
    ASSERT_EQ(paragraphs.size(), 2);
    EXPECT_EQ(paragraphs[0].text, u"He runs and\nfalls & <rises>."_s);
    EXPECT_TRUE(paragraphs[0].includesParagraphBreak);
    EXPECT_EQ(paragraphs[1].text, u"INT. HALL - DAY"_s);       // headings read in capitals
    EXPECT_EQ(paragraphs[1].sceneNumber, u""_s);               // a continued number is no number
}

TEST(FinalDraftReader, ReadsByteOrderMarkCRLFAndEveryVersion)
{
    for (const QByteArray version : {"1", "2", "3", "4", "5", "6"}) {
        QByteArray bytes = "\xEF\xBB\xBF"
                           + fdx("<Paragraph Type=\"Action\"><Text>One\ntwo</Text></Paragraph>\n",
                                 version);
        // XML parsers turn CRLF into a single line feed, so the text is still expected as
        // "One\ntwo". The replacement runs after the byte order mark is added, and the mark
        // contains no line feed, so it stays intact.
        bytes.replace("\n", "\r\n");     // the text's own line end too
        XMLParsedScript script(bytes);
        ASSERT_TRUE(script.parse()) << version.toStdString();
        EXPECT_EQ(script.finalDraftVersion(), version.toLongLong());
        ASSERT_EQ(script.paragraphs()->size(), 1);
        EXPECT_EQ(script.paragraphs()->at(0).text, u"One\ntwo"_s);
    }
}

TEST(FinalDraftReader, AllCapsStyleAppliesToTheParagraphText)
{
    // The style sits on the paragraph and not on a run, so both runs are capitalised, although an
    // Action is otherwise left as written.
    const auto paragraphs = paragraphsOf(
        fdx("<Paragraph Type=\"Action\" Style=\"AllCaps\">\n  <Text>loud</Text><Text> noise</Text>\n"
            "</Paragraph>\n"));
    ASSERT_EQ(paragraphs.size(), 1);
    EXPECT_EQ(paragraphs[0].text, u"LOUD NOISE"_s);
}

TEST(FinalDraftReader, DualDialogueFoldsParentheticalsIntoEachSpeaker)
{
    // A side starts at each Character paragraph. Its parenthetical and dialogue are joined by a
    // blank line, so "(softly)" and "Go." become "(softly)\n\nGo.", and the names are read in
    // capitals. Entries appear in the order in which their elements end, which puts the
    // DualDialogue entry before the untyped paragraph around it.
    const auto paragraphs = paragraphsOf(fdx(
        "<Paragraph>\n <DualDialogue>\n"
        "  <Paragraph Type=\"Character\"><Text>ann</Text></Paragraph>\n"
        "  <Paragraph Type=\"Parenthetical\"><Text>(softly)</Text></Paragraph>\n"
        "  <Paragraph Type=\"Dialogue\"><Text>Go.</Text></Paragraph>\n"
        "  <Paragraph Type=\"Character\"><Text>bob</Text></Paragraph>\n"
        "  <Paragraph Type=\"Parenthetical\"><Text>(loud)</Text></Paragraph>\n"
        "  <Paragraph Type=\"Dialogue\"><Text>No.</Text></Paragraph>\n"
        " </DualDialogue>\n</Paragraph>\n"));
    ASSERT_EQ(paragraphs.size(), 2);
    const XMLScriptParagraph &dual = paragraphs[0];
    EXPECT_EQ(dual.paragraphType, u"DualDialogue"_s);
    EXPECT_TRUE(dual.isDualDialog);
    EXPECT_EQ(dual.leftCharacter, u"ANN"_s);
    EXPECT_EQ(dual.leftDialogue, u"(softly)\n\nGo."_s);
    EXPECT_EQ(dual.rightCharacter, u"BOB"_s);
    EXPECT_EQ(dual.rightDialogue, u"(loud)\n\nNo."_s);
    EXPECT_EQ(paragraphs[1].paragraphType, u""_s);      // the enclosing paragraph
    EXPECT_EQ(paragraphs[1].text, u""_s);
}

TEST(FinalDraftReader, SkipsTitlePageNotesAndOmittedScenesAndUnknownElements)
{
    // The note closes before the action that holds it, so its empty entry comes first, and "note
    // text" must appear neither there nor in "Before". Both forms of OmittedScene count, the one
    // with content and the self-closing one, which gives 2, while the paragraph inside the first
    // adds no entry. The title page has a Content element of its own whose paragraphs must stay
    // out of the list, hence three entries in total.
    const auto paragraphs = paragraphsOf(fdx(
        "<Paragraph Type=\"Action\"><Text>Before</Text>\n"
        "  <ScriptNote><Paragraph Type=\"Action\"><Text>note text</Text></Paragraph></ScriptNote>\n"
        "  <Unknown Kind=\"x\"><Deeper>ignored</Deeper></Unknown>\n"
        "</Paragraph>\n"
        "<Paragraph Type=\"Scene Heading\" Number=\"3\"><Text>Omit</Text>\n"
        "  <OmittedScene><Paragraph Type=\"Action\"><Text>gone</Text></Paragraph></OmittedScene>\n"
        "  <OmittedScene/>\n"
        "</Paragraph>\n",
        "1",
        "  <TitlePage><Content><Paragraph Type=\"General\"><Text>By me</Text></Paragraph>"
        "</Content></TitlePage>\n"));
    ASSERT_EQ(paragraphs.size(), 3);
    EXPECT_EQ(paragraphs[0].paragraphType, u"ScriptNote"_s);    // where the note ends
    EXPECT_EQ(paragraphs[0].text, u""_s);
    EXPECT_EQ(paragraphs[1].text, u"Before"_s);
    EXPECT_TRUE(paragraphs[2].omitted);
    EXPECT_EQ(paragraphs[2].numberOfOmittedScenes, 2);
    EXPECT_EQ(paragraphs[2].text, u"OMIT"_s);
}

TEST(FinalDraftReader, SceneCardIdentityAndDocumentLevelUUIDs)
{
    // The title attribute and the summary text are joined by a line feed to form the slug. The
    // summary's own Paragraph ends before the heading does, so if it were listed as script content
    // it would take index 0 and the checks on the heading would fail.
    XMLParsedScript script(fdx(
        "<Paragraph Type=\"Scene Heading\">\n"
        "  <SceneProperties Page=\"4\" Title=\"The title\">\n"
        "    <SummaryText><Paragraph><Text>A summary</Text></Paragraph></SummaryText>\n"
        "  </SceneProperties>\n  <Text>INT. A</Text>\n"
        "  <UserParagraphData><Quillmark4 BoardEntityUUID=\"entity-1\"/></UserParagraphData>\n"
        "</Paragraph>\n",
        "1", "<Quillmark4 StoryUUID=\"story-1\" BoardUUID=\"board-1\"/>\n"));
    ASSERT_TRUE(script.parse());
    // The document-level element comes last: the scene's element before it
    // carries no story, and the document's is not wiped by it either way.
    EXPECT_EQ(script.storyUUID(), u"story-1"_s);
    EXPECT_EQ(script.boardUUID(), u"board-1"_s);
    const XMLScriptParagraph &heading = script.paragraphs()->at(0);
    EXPECT_EQ(heading.slug, u"The title\nA summary"_s);
    EXPECT_EQ(heading.sceneStartingPageNumber, u"4"_s);
    EXPECT_EQ(heading.text, u"INT. A"_s);

    // The opposite order: replace() puts the document-level element in front of Content, so the
    // story identifier is read first. The scene's element of the same name follows without a
    // StoryUUID and must not clear it.
    XMLParsedScript later(fdx(
        "<Paragraph Type=\"Scene Heading\"><Text>INT. A</Text>\n"
        "  <UserParagraphData><Quillmark4 BoardEntityUUID=\"entity-1\"/></UserParagraphData>\n"
        "</Paragraph>\n",
        "1", {}).replace("<Content>", "<Quillmark4 StoryUUID=\"story-1\"/><Content>"));
    ASSERT_TRUE(later.parse());
    EXPECT_EQ(later.storyUUID(), u"story-1"_s);
    EXPECT_EQ(later.paragraphs()->at(0).boardEntityUUID, u"entity-1"_s);
}

TEST(FinalDraftReader, ReadsLockedPagesElementSettingsAndSmartTypeLists)
{
    // Page numbers are kept as text because "2A" is not a number, while Position is read as the
    // integer 40. List entries are trimmed, so " ANN \n" becomes "ANN", but separators keep their
    // spaces, as in ". ". The character list has to hold ANN once and neither BOB nor EXTRA.
    XMLParsedScript script(fdx(
        "", "1",
        "<ElementSettings Type=\"Dialogue\"><ParagraphSpec LeftIndent=\"2.50\" RightIndent=\"6.00\""
        " Alignment=\"Left\" SpaceBefore=\"0\"/></ElementSettings>\n"
        "<LockedPages><LockedPage PageNumber=\"1\" Position=\"0\"/>"
        "<LockedPage PageNumber=\"2A\" Position=\"40\"/></LockedPages>\n"
        "<SmartType><Characters><Character> ANN \n</Character></Characters>"
        "<SceneIntros Separator=\". \"><SceneIntro>INT</SceneIntro></SceneIntros>"
        "<Locations><Location>HALL</Location></Locations>"
        "<TimesOfDay Separator=\" - \"><TimeOfDay>DAY</TimeOfDay></TimesOfDay></SmartType>\n"
        // Characters outside the smart-type lists are settings, not names.
        "<CharacterHighlighting><Character Name=\"ANN\" Highlighted=\"Yes\"/>"
        "<Character Name=\"BOB\"/></CharacterHighlighting>\n"
        "<Cast><Character>EXTRA</Character></Cast>\n"));
    ASSERT_TRUE(script.parse());
    ASSERT_EQ(script.pageOffsetCount(), 2);
    EXPECT_EQ(script.pageOffsets()->at(1).pageNumber, u"2A"_s);
    EXPECT_EQ(script.pageOffsets()->at(1).offset, 40);
    ASSERT_EQ(script.scriptElements()->size(), 1);
    EXPECT_EQ(script.scriptElements()->at(0).elementType(), u"Dialogue"_s);
    EXPECT_FLOAT_EQ(script.scriptElements()->at(0).rightIndent(), 6.0f);
    EXPECT_EQ(*script.characters(), QStringList{u"ANN"_s});
    EXPECT_EQ(*script.locations(), QStringList{u"HALL"_s});
    EXPECT_EQ(*script.intExts(), QStringList{u"INT"_s});
    EXPECT_EQ(*script.timesOfDay(), QStringList{u"DAY"_s});
    EXPECT_EQ(*script.sceneIntroSeparator(), u". "_s);
}

struct Refusal {
    // Becomes part of the test name, so it must be unique and use only characters GoogleTest
    // accepts there, which excludes spaces and hyphens.
    const char *name;
    QByteArray bytes;
    qint64 code;
    // Compared only when code is kParseFailed; the kNotThisProgram rows do not use it.
    const char *key;
};

// Keeps whole lists of codes and scene numbers instead of the last value, so that a second report
// would show up in a comparison.
class RecordingDelegate : public XMLParsedScriptDelegate
{
public:
    int reading = 0;
    QStringList scenes;
    QList<qint64> codes;
    void scriptIsReadingTheFile(XMLParsedScript &) override { ++reading; }
    void scriptWillParseScene(XMLParsedScript &, const QString &number) override
    {
        scenes << number;
    }
    void scriptDidFinishWithCode(XMLParsedScript &, qint64 code) override
    {
        codes << code;
    }
};

class FinalDraftRefusal : public testing::TestWithParam<Refusal>
{
};

// Every failure is reported once, with a code and the message the user sees.
TEST_P(FinalDraftRefusal, ReportsOnceWithItsMessage)
{
    // The second argument accepts scripts without scene numbers or locked pages. Without it a row
    // could end with kNoSceneNumbers instead of the refusal it is meant to show.
    XMLParsedScript script(GetParam().bytes, true);
    RecordingDelegate delegate;
    script.setDelegate(&delegate);
    script.main();
    EXPECT_EQ(delegate.reading, 1);
    // The braces build a list holding this one code, so the comparison checks the value and also
    // that it was reported exactly once.
    EXPECT_EQ(delegate.codes, QList<qint64>{GetParam().code});
    if (GetParam().code == XMLParsedScript::kParseFailed) {
        EXPECT_EQ(script.failureMessageKey(), QString::fromLatin1(GetParam().key));
    }
    EXPECT_TRUE(script.scenes().isEmpty());
}

// Each level repeats the one below ten times, so &lol3; would expand to 1000 copies of "lol", or
// 3000 characters. The expected message is the one about the document type, so the refusal is tied
// to the declaration and not to the size of the expansion.
const QByteArray kBillionLaughs =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
    " <!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
    " <!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">\n"
    " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n]>\n"
    "<FinalDraft DocumentType=\"Script\" Version=\"1\"><Content><Paragraph Type=\"Action\">"
    "<Text>&lol3;</Text></Paragraph></Content></FinalDraft>\n";
// The entity names a file outside the document. This row expects the same document type message,
// not a result that depends on whether that file can be read.
const QByteArray kExternalEntity =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n"
    "<FinalDraft DocumentType=\"Script\"><Content><Paragraph Type=\"Action\"><Text>&secret;</Text>"
    "</Paragraph></Content></FinalDraft>\n";

// The truncated row keeps 120 bytes: the XML declaration, root tag and Content tag take 115, so
// the cut falls inside the Paragraph tag, after "<Para". The undeclared &nbsp; is not one of XML's
// five predefined entities and there is no document type, so the general message applies. The
// tooLarge row is well-formed and exceeds the limit by the 66 bytes of its tags, which leaves size
// as the only ground for refusal. The last two rows are well-formed too, but have the wrong root
// element or the wrong DocumentType.
INSTANTIATE_TEST_SUITE_P(
    Files, FinalDraftRefusal,
    testing::Values(
        Refusal{"truncated",
                fdx("<Paragraph Type=\"Action\"><Text>cut</Text></Paragraph>\n").left(120),
                XMLParsedScript::kParseFailed, "UNABLETOREADTHEFILE"},
        Refusal{"empty", QByteArray(), XMLParsedScript::kParseFailed, "UNABLETOREADTHEFILE"},
        Refusal{"notXML", "Just some words.\n", XMLParsedScript::kParseFailed,
                "UNABLETOREADTHEFILE"},
        Refusal{"undeclaredEntity",
                fdx("<Paragraph Type=\"Action\"><Text>&nbsp;</Text></Paragraph>\n"),
                XMLParsedScript::kParseFailed, "UNABLETOREADTHEFILE"},
        Refusal{"billionLaughs", kBillionLaughs, XMLParsedScript::kParseFailed,
                "FINALDRAFTFILEHASDOCUMENTTYPE"},
        Refusal{"externalEntity", kExternalEntity, XMLParsedScript::kParseFailed,
                "FINALDRAFTFILEHASDOCUMENTTYPE"},
        Refusal{"tooLarge",
                QByteArray("<FinalDraft DocumentType=\"Script\"><Content>")
                    + QByteArray(XMLParsedScript::kMaximumFileSize, ' ')
                    + "</Content></FinalDraft>",
                XMLParsedScript::kParseFailed, "FINALDRAFTFILETOOLARGE"},
        Refusal{"notFinalDraft", "<?xml version=\"1.0\"?><html><body><p>Hi</p></body></html>",
                XMLParsedScript::kNotThisProgram, ""},
        Refusal{"notAScript",
                "<FinalDraft DocumentType=\"Template\"><Content><Paragraph Type=\"Scene Heading\">"
                "<Text>INT. A</Text></Paragraph></Content></FinalDraft>",
                XMLParsedScript::kNotThisProgram, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FinalDraftReader, ScriptWithoutNumbersOrLockedPagesFallsBackWhenAllowed)
{
    const QByteArray bytes =
        fdx("<Paragraph Type=\"Scene Heading\"><Text>INT. A</Text></Paragraph>\n");
    // Leaving out the second argument selects the strict mode, in which a heading without a
    // number, in a file without locked pages, ends in kNoSceneNumbers.
    XMLParsedScript strict(bytes);
    RecordingDelegate strictDelegate;
    strict.setDelegate(&strictDelegate);
    strict.main();
    EXPECT_EQ(strictDelegate.codes, QList<qint64>{XMLParsedScript::kNoSceneNumbers});

    // The same bytes finish normally here. The scene is still announced to the delegate, with an
    // empty number, and is kept in scenes().
    XMLParsedScript lenient(bytes, true);
    RecordingDelegate delegate;
    lenient.setDelegate(&delegate);
    lenient.main();
    EXPECT_EQ(delegate.codes, QList<qint64>{XMLParsedScript::kFinished});
    EXPECT_EQ(delegate.scenes, QStringList{u""_s});
    EXPECT_EQ(lenient.scenes().size(), 1);
}

} // namespace
