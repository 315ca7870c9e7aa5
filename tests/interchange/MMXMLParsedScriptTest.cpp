/*
 * Builds small XML scripts from string helpers, reads them with MMXMLParsedScript and compares the
 * outcome mostly as lists of short strings. Data goes from the file's styles and lists to
 * paragraphs, and from these to scenes and script parts, and the tests look at each of these
 * stages. The delegate records reading, scenes and the final code in the order they come. All
 * tests but one run the reader on their own thread through run(); that one sends it to the import
 * worker.
 */
#include "QtTextPrinting.h"

#include "interchange/MMXMLParsedScript.h"
#include "interchange/PendingOperations.h"
#include "interchange/XMLParsedScript.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CodeDelegate : public MMXMLParsedScriptDelegate
{
public:
    // One list for the three kinds of report, so a test checks their order as well as their
    // content.
    QStringList reports;
    void scriptIsReadingTheFile(MMXMLParsedScript &) override
    {
        reports.append(u"reading"_s);
    }
    void scriptWillParseScene(MMXMLParsedScript &, const QString &number) override
    {
        reports.append(u"scene "_s + number);
    }
    void scriptDidFinishWithCode(MMXMLParsedScript &, qint64 code) override
    {
        reports.append(u"code %1"_s.arg(code));
    }
};

QByteArray script(const QString &body)
{
    return (u"<?xml version=\"1.0\"?>\n<MovieMagicScreenwriter>"_s + body
            + u"</MovieMagicScreenwriter>"_s)
        .toUtf8();
}

QString paragraph(const QString &type, const QString &text, const QString &more = {})
{
    // This form of arg() fills the three places in one pass, so a percent sign and digit inside
    // the text are not taken for a place. The extra XML goes beside ElementText, inside the
    // paragraph.
    return u"<Paragraph><Type>%1</Type><ElementText><Text>%2</Text></ElementText>%3"
           "</Paragraph>"_s.arg(type, text, more);
}

QString numbered(const QString &number, const QString &text)
{
    return paragraph(u"Scene Heading"_s, text, u"<SceneNumber>%1</SceneNumber>"_s.arg(number));
}

QString pageBreak(const QString &page)
{
    return u"<Paragraph><Type>Page Break</Type><PageNumber>%1</PageNumber></Paragraph>"_s.arg(
        page);
}

// Keeps the delegate as long as the reader that points to it. It lives on the heap so that the
// delegate's address, given to setDelegate(), does not change when the result is returned.
struct Read {
    std::unique_ptr<MMXMLParsedScript> script;
    CodeDelegate delegate;
};

// By default a script without scene numbers is refused, which is why the scripts below hold at
// least one number unless the refusal is the point.
std::unique_ptr<Read> run(const QByteArray &data, bool okayWithoutSceneNumbers = false)
{
    auto read = std::make_unique<Read>();
    read->script = std::make_unique<MMXMLParsedScript>(data, okayWithoutSceneNumbers,
                                                       QStringList({u"OMIT"_s}));
    read->script->setDelegate(&read->delegate);
    read->script->main();
    return read;
}

// Writes a part as order, scene, page, type, text and character, for example '4 s1 p12 5:Left
// side.|MARY'. The two texts are filled in last and together, so that nothing in them is read as a
// place.
QStringList partsOf(const MMXMLParsedScript &script)
{
    QStringList texts;
    for (const ScriptImportScriptPart &part : script.results().scriptParts)
        texts.append(u"%1 s%2 p%3 %4:%5|%6"_s.arg(part.pageOrder)
                         .arg(part.sceneID)
                         .arg(part.pageNumber)
                         .arg(part.partType)
                         .arg(part.scriptText, part.character));
    return texts;
}

} // namespace

TEST(MMXMLParsedScript, RefusesWhatIsNoScriptOfTheProgram)
{
    struct Case {
        const char *name;
        QByteArray data;
        qint64 code;
    };
    // Well-formed XML with another root gets -10001; what cannot be parsed, brings a document type
    // or is one byte over the size limit gets -10000. In each case the reading report still comes
    // first.
    const Case cases[] = {
        {"other root", "<?xml version=\"1.0\"?><FinalDraft><Paragraph/></FinalDraft>", -10001},
        {"not well formed", "<MovieMagicScreenwriter><Paragraph>", -10000},
        {"document type", "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"b\">]>"
                          "<MovieMagicScreenwriter/>", -10000},
        {"entity", "<MovieMagicScreenwriter>&big;</MovieMagicScreenwriter>", -10000},
        {"too large", QByteArray(MMXMLParsedScript::kMaximumFileSize + 1, ' '), -10000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = run(c.data);
        EXPECT_EQ(read->delegate.reports,
                  QStringList({u"reading"_s, u"code %1"_s.arg(c.code)}));
    }
}

TEST(MMXMLParsedScript, StylesInTenths)
{
    const auto read = run(script(
        u"<DocumentStyles><ActionStyle><LM>15</LM><RM>10</RM><LB>10</LB></ActionStyle>"
        "<SceneStyle><lm>15</lm><RM>10</RM><LB>15</LB></SceneStyle>"
        "<ActInfoStyle><LM>15</LM><RM>5</RM></ActInfoStyle></DocumentStyles>"
        "<NumOfTimeDashes>3</NumOfTimeDashes>"_s
        + numbered(u"1"_s, u"int. barn"_s)));
    const MMXMLParsedScript &mm = *read->script;

    QStringList styles;
    for (const ScriptImportScriptElement &e : mm.scriptElements())
        styles.append(u"%1 %2 %3 %4 %5"_s.arg(e.elementType(), e.alignment())
                          .arg(e.leftIndent())
                          .arg(e.rightIndent())
                          .arg(e.spaceBefore()));
    // Margins are divided by ten: LM 15 gives 1.5 inches. LB counts tenths of a 12 point line, so
    // 10 gives 12 and 15 gives 18. The scene style's lower-case lm is read like LM. One
    // ActInfoStyle yields three elements, and its margins show up in the first of them, New Act,
    // alone.
    EXPECT_EQ(styles, QStringList({u"Action Left 1.5 1 12"_s, u"Scene Heading Left 1.5 1 18"_s,
                                   u"New Act Center 1.5 0.5 0"_s, u"End of Act Center 1 0 0"_s,
                                   u"Teaser Center 1 0 0"_s}));
    EXPECT_EQ(mm.timesOfDaySeparator(), u"---"_s);
    // Of the five styles two become elements of the results, now in points: 1.5 inches is 108, and
    // 540 is a right margin of 1 inch taken from a page 612 points wide.
    ASSERT_EQ(mm.results().elements.size(), 2);
    EXPECT_EQ(mm.results().elements[0].elementType, ScriptElementKind::Action);
    EXPECT_EQ(mm.results().elements[0].leftIndent, 108);
    EXPECT_EQ(mm.results().elements[0].maxRightPosition, 540);
    EXPECT_EQ(mm.results().elements[1].spaceBefore, 18);
}

TEST(MMXMLParsedScript, ParagraphsAndTheirRuns)
{
    // Extensions are counted from 1 in the list: UserExt2 finds the trimmed O.S., while 0 and 3
    // lie outside the two entries and add nothing.
    const auto read = run(script(
        u"<Extensions><Elem><Text>V.O.</Text></Elem><Elem><Text> O.S. </Text></Elem>"
        "</Extensions>"_s
        + numbered(u"1"_s, u"INT. BARN"_s)
        + paragraph(u"Outline"_s, u"A note"_s)
        + u"<Paragraph><Type>Action</Type><ElementText><Text> Two </Text><Text>runs. </Text>"
          "</ElementText></Paragraph>"_s
        + paragraph(u"Character"_s, u"john"_s, u"<Ext>UserExt2</Ext>"_s)
        + paragraph(u"Character"_s, u"mary"_s, u"<Ext>UserExt0</Ext>"_s)
        + paragraph(u"Character"_s, u"ann"_s, u"<Ext>UserExt3</Ext>"_s)
        + pageBreak(u"2"_s)
        + paragraph(u"Scene Heading"_s, u"OMITTED: scene"_s,
                    u"<SceneNumber>2</SceneNumber>"_s)));
    const QList<XMLScriptParagraph> &paragraphs = read->script->paragraphs();

    QStringList texts;
    for (const XMLScriptParagraph &p : paragraphs)
        texts.append(p.paragraphType + u':' + p.text);
    // The outline note is left out. Runs are joined before the ends are trimmed, so ' Two ' and
    // 'runs. ' keep the space between them.
    EXPECT_EQ(texts, QStringList({u"Scene Heading:INT. BARN"_s, u"Action:Two runs."_s,
                                  u"Character:john (O.S.)"_s, u"Character:mary"_s,
                                  u"Character:ann"_s, u"Page Break:"_s,
                                  u"Scene Heading:OMITTED: scene"_s}));
    EXPECT_TRUE(paragraphs.last().omitted);
    // What follows 'OMITTED:' joins the scene number after a dash, with its leading space: 2 and '
    // scene' give '2- scene'.
    EXPECT_EQ(paragraphs.last().sceneNumber, u"2- scene"_s);
    EXPECT_FALSE(paragraphs[5].omitted);
}

TEST(MMXMLParsedScript, ScenesAndDialogueBlocks)
{
    // Text before the first heading belongs to scene 0. Speech and parenthetical under one cue
    // form a single part, with the parenthetical on its own indented line. Mary's LM of 20 equals
    // the left column's indent, which makes her part type 5 instead of 3. A page break sets the
    // page for the parts after it, so scene 1 runs over pages 1, 12 and 12A. Names come out in
    // capitals, with the curly apostrophe made straight.
    const auto read = run(script(
        u"<DocumentStyles><LeftColCharNameIndents><LeftIndent>20</LeftIndent>"
        "</LeftColCharNameIndents></DocumentStyles>"_s
        + paragraph(u"Dialogue"_s, u"Before any cue."_s)
        + numbered(u"1"_s, u"int. barn"_s)
        + paragraph(u"Character"_s, u"John\u2019s"_s)
        + paragraph(u"Dialogue"_s, u"Hello."_s) + paragraph(u"Parenthetical"_s, u"beat"_s)
        + paragraph(u"Dialogue"_s, u"Go on."_s)
        + pageBreak(u"12"_s)
        + paragraph(u"Character"_s, u"mary"_s, u"<LM>20</LM>"_s)
        + paragraph(u"Dialogue"_s, u"Left side."_s)
        + paragraph(u"End of Act"_s, u"end of act one"_s)
        + paragraph(u"End of Act"_s, u"End again"_s)
        + pageBreak(u"12A"_s)
        + paragraph(u"Transition"_s, u"CUT TO:"_s)));
    const MMXMLParsedScript &mm = *read->script;

    EXPECT_EQ(read->delegate.reports, QStringList({u"reading"_s, u"scene 1"_s, u"code 101"_s}));
    // Dialogue before any cue is kept as action.
    EXPECT_EQ(partsOf(mm), QStringList({u"1 s0 p1 2:Before any cue.|"_s,
                                        u"2 s1 p1 1:INT. BARN|"_s,
                                        u"3 s1 p1 3:Hello.\n    (beat)\nGo on.|JOHN'S"_s,
                                        u"4 s1 p12 5:Left side.|MARY"_s,
                                        u"5 s1 p12A 4:CUT TO:|"_s}));
    EXPECT_EQ(mm.originalPagesCount(), 1);
    // Two end-of-act paragraphs stand on page 12, but the page is listed once, and neither becomes
    // a part.
    EXPECT_EQ(mm.results().endOfActPages, QStringList({u"12"_s}));
    ASSERT_EQ(mm.results().scenes.size(), 1);
    EXPECT_EQ(mm.results().scenes[0].hasHeading, 1);
}

TEST(MMXMLParsedScript, ScriptWithoutSceneNumbers)
{
    const QByteArray data = script(paragraph(u"Scene Heading"_s, u"int. barn"_s)
                                   + paragraph(u"Action"_s, u"A cow."_s)
                                   + paragraph(u"End of Act"_s, u"END OF ACT ONE"_s)
                                   + paragraph(u"Scene Heading"_s, u"ext. field"_s));
    // Refused with -10004 before a scene is reported; the flag passed below lets the same bytes
    // through.
    EXPECT_EQ(run(data)->delegate.reports, QStringList({u"reading"_s, u"code -10004"_s}));

    const auto read = run(data, true);
    EXPECT_EQ(read->delegate.reports.last(), u"code 101"_s);
    EXPECT_EQ(read->script->results().scenes.size(), 2);
    // Read this way, the act's end line makes no part and lists no page.
    EXPECT_TRUE(read->script->results().endOfActPages.isEmpty());
    EXPECT_EQ(partsOf(*read->script),
              QStringList({u"1 s1 p1 1:INT. BARN|"_s, u"2 s1 p1 2:A cow.|"_s,
                           u"3 s2 p1 1:EXT. FIELD|"_s}));
}

TEST(MMXMLParsedScript, RunsOnTheImportWorkerUnderItsKey)
{
    // The worker sets thread, and the test reads it after waitForDone(), so no lock is needed. The
    // call to the base keeps the report.
    struct ThreadDelegate : CodeDelegate {
        QThread *thread = nullptr;
        void scriptDidFinishWithCode(MMXMLParsedScript &mm, qint64 code) override
        {
            thread = QThread::currentThread();
            CodeDelegate::scriptDidFinishWithCode(mm, code);
        }
    } delegate;
    const QString key = u"ParseScreenwriterXML"_s;
    PendingOperations pending;
    auto reader = std::make_shared<MMXMLParsedScript>(script(numbered(u"1"_s, u"INT. A"_s)), false,
                                                      QStringList({u"OMIT"_s}));
    reader->setDelegate(&delegate);
    ASSERT_TRUE(pending.addImporter(key, reader));
    // The key is taken for the other kind of reader too.
    EXPECT_FALSE(pending.addOperation(key, std::make_shared<XMLParsedScript>(QByteArray("<x/>"))));
    pending.operationQueue().waitForDone();
    EXPECT_NE(delegate.thread, QThread::currentThread());
    EXPECT_EQ(delegate.reports.last(), u"code 101"_s);
    pending.finishOperation(key);
    EXPECT_FALSE(pending.contains(key));
}

// A numbered paragraph that is no heading starts a scene without one; an
// omitted scene is read only from a text in capitals; a new act's "END" text
// ends no act.
TEST(MMXMLParsedScript, NumberedScenesOmittedScenesAndNewActs)
{
    // The capitals are judged on the text of the file: 'omitted, they said' stays an included
    // scene although its part is then written as 'OMITTED, THEY SAID'. The new act makes no part;
    // its text goes to the scene that starts next, number 5.
    const auto read = run(script(
        numbered(u"1"_s, u"int. barn"_s)
        + paragraph(u"Action"_s, u"A cow."_s, u"<SceneNumber>2</SceneNumber>"_s)
        + numbered(u"3"_s, u"OMITTED"_s)
        + numbered(u"4"_s, u"omitted, they said"_s)
        + paragraph(u"New Act"_s, u"End game"_s)
        + numbered(u"5"_s, u"ext. field"_s)));
    const PDFParsedScript &results = read->script->results();

    struct Expected {
        const char *number;
        qint64 hasHeading, includedFlag;
        const char *act;
    };
    const Expected expected[] = {
        {"1", 1, 1, ""}, {"2", 0, 1, ""}, {"3", 1, 0, ""}, {"4", 1, 1, ""}, {"5", 1, 1, "END GAME"}};
    // Has to stop on a mismatch, as the loop uses the index of a scene on expected too.
    ASSERT_EQ(results.scenes.size(), std::size(expected));
    for (qsizetype i = 0; i < results.scenes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results.scenes[i].sceneNumber, QString::fromUtf8(expected[i].number));
        EXPECT_EQ(results.scenes[i].hasHeading, expected[i].hasHeading);
        EXPECT_EQ(results.scenes[i].includedFlag, expected[i].includedFlag);
        EXPECT_EQ(results.scenes[i].act, QString::fromUtf8(expected[i].act));
    }
    EXPECT_EQ(partsOf(*read->script),
              QStringList({u"1 s1 p1 1:INT. BARN|"_s, u"2 s2 p1 2:A cow.|"_s,
                           u"3 s3 p1 1:OMITTED|"_s, u"4 s4 p1 1:OMITTED, THEY SAID|"_s,
                           u"5 s5 p1 1:EXT. FIELD|"_s}));
    EXPECT_TRUE(results.endOfActPages.isEmpty());
}

// The lists of scene intros, times of day and extensions keep their entries
// trimmed and leave out empty ones; an act's number joins its text as it stands.
TEST(MMXMLParsedScript, ListsOfTheFileAndActNumbers)
{
    // UserExt1 finds V.O. although it is the second Elem: the number counts the entries kept after
    // the empty one is dropped. 'ACT' and ' TWO' are joined with no space added, so the one in
    // 'ACT TWO' comes from the file.
    const auto read = run(script(
        u"<SceneTexts><Elem><Text> INT. </Text></Elem><Elem><Text> </Text></Elem>"
        "<Elem><Text>EXT.</Text></Elem></SceneTexts>"
        "<TimesOfDay><Elem><Text> NIGHT </Text></Elem></TimesOfDay>"
        "<Extensions><Elem><Text></Text></Elem><Elem><Text>V.O.</Text></Elem></Extensions>"_s
        + numbered(u"1"_s, u"INT. BARN"_s)
        + paragraph(u"New Act"_s, u"ACT"_s, u"<ActInfoNumber> TWO</ActInfoNumber>"_s)
        + paragraph(u"Character"_s, u"john"_s, u"<Ext>UserExt1</Ext>"_s)));
    const MMXMLParsedScript &mm = *read->script;
    EXPECT_EQ(mm.intExts(), QStringList({u"INT."_s, u"EXT."_s}));
    EXPECT_EQ(mm.timesOfDay(), QStringList{u"NIGHT"_s});
    QStringList texts;
    for (const XMLScriptParagraph &p : mm.paragraphs())
        texts.append(p.text);
    EXPECT_EQ(texts, QStringList({u"INT. BARN"_s, u"ACT TWO"_s, u"john (V.O.)"_s}));
}

// Without scene numbers every kind of heading starts a scene of no number,
// shots are action and a prologue's "END" line ends an act; extensions belong
// to character paragraphs only.
TEST(MMXMLParsedScript, HeadingKindsShotsAndPrologues)
{
    const auto read = run(script(
        u"<DocumentStyles><TransitionStyle><LM>60</LM></TransitionStyle>"
        "<RightColCharNameIndents><LeftIndent>45</LeftIndent><RightIndent>10</RightIndent>"
        "</RightColCharNameIndents></DocumentStyles>"
        "<Extensions><Elem><Text>V.O.</Text></Elem></Extensions>"_s
        + paragraph(u"Locked Scene"_s, u"int. barn"_s, u"<SceneNumber>5</SceneNumber>"_s)
        + paragraph(u"Shot"_s, u"Close on the cow."_s)
        + paragraph(u"Prologue"_s, u"End of prologue"_s)
        + paragraph(u"Double Locked Scene"_s, u"ext. field"_s)
        + paragraph(u"Character"_s, u"ann"_s)
        + paragraph(u"Dialogue"_s, u"Hi."_s, u"<Ext>UserExt1</Ext>"_s)));
    MMXMLParsedScript &mm = *read->script;
    QStringList styles;
    for (const ScriptImportScriptElement &e : mm.scriptElements())
        styles.append(u"%1 %2 %3 %4"_s.arg(e.elementType(), e.alignment())
                          .arg(e.leftIndent())
                          .arg(e.rightIndent()));
    EXPECT_EQ(styles, QStringList({u"Transition Right 6 0"_s, u"Dual Dialogue Right Left 4.5 1"_s}));

    // run() has already reported its own pass; clearing the list leaves just the reports of the
    // direct call below.
    read->delegate.reports.clear();
    EXPECT_EQ(mm.determineScenesAndScriptPartsWithoutSceneNumbers(), 101);
    EXPECT_EQ(read->delegate.reports, QStringList({u"scene 5"_s, u"scene "_s}));
    const PDFParsedScript &results = mm.results();
    ASSERT_EQ(results.scenes.size(), 2);
    // The report above carried the file's number 5, but the scene itself stays without one.
    EXPECT_EQ(results.scenes[0].sceneNumber, QString());
    // The prologue's text goes to the next scene as its act, even though the same line also ends
    // an act on page 1.
    EXPECT_EQ(results.scenes[1].act, u"END OF PROLOGUE"_s);
    EXPECT_EQ(results.endOfActPages, QStringList{u"1"_s});
    EXPECT_EQ(partsOf(mm), QStringList({u"1 s1 p1 1:INT. BARN|"_s, u"2 s1 p1 2:Close on the cow.|"_s,
                                        u"3 s2 p1 1:EXT. FIELD|"_s, u"4 s2 p1 3:Hi.|ANN"_s}));
}
