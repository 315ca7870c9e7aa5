/*
 * Feeds small hand-made Final Draft documents to XMLParsedScript and checks the scenes, script
 * parts and page numbers it finds. para, lockedPages and fdx put the XML together, and ReaderRun
 * parses it, runs the step for numbered scenes and falls back to the step without numbers. Most
 * expectations rest on character positions: a paragraph takes up its text plus one, and a locked
 * page begins at a given position. Parts are compared as short strings that show type, page,
 * scene, text and character in one go.
 */
#include "interchange/XMLParsedScript.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The text goes into the XML as it stands, so a test has to write markup characters in escaped
// form. Without a number the attribute is left out altogether, which is not the same as an empty
// one.
QByteArray para(const QByteArray &type, const QByteArray &text, const QByteArray &number = {})
{
    QByteArray numberAttribute = number.isEmpty() ? QByteArray() : " Number=\"" + number + "\"";
    return "<Paragraph Type=\"" + type + "\"" + numberAttribute + "><Text>" + text
           + "</Text></Paragraph>\n";
}

QByteArray lockedPages(const QList<std::pair<QByteArray, int>> &pages)
{
    QByteArray out = "<LockedPages>";
    for (const auto &[number, position] : pages)
        out += "<LockedPage PageNumber=\"" + number + "\" Position=\"" + QByteArray::number(position)
               + "\"/>";
    return out + "</LockedPages>\n";
}

// The rest goes after the Content element, where the locked pages and element settings belong. The
// version matters to the reader, which counts script notes differently for version 1.
QByteArray fdx(const QByteArray &content, const QByteArray &rest = {},
               const QByteArray &version = "2")
{
    return "<FinalDraft DocumentType=\"Script\" Version=\"" + version + "\"><Content>\n" + content
           + "</Content>" + rest + "</FinalDraft>";
}

// Runs the reader with scene numbers allowed to be missing.
struct ReaderRun {
    XMLParsedScript script;
    qint64 code = 0;
    explicit ReaderRun(const QByteArray &bytes) : script(bytes, true)
    {
        EXPECT_TRUE(script.parse()) << script.failureDetail().toStdString();
        // The second step runs only when the first finds no scene numbers. Other results, such as
        // missing locked pages, stay in code for the test to see.
        code = script.determineScenesAndScriptParts();
        if (code == XMLParsedScript::kNoSceneNumbers)
            code = script.determineScenesAndScriptPartsWithoutSceneNumbers();
    }
    // "type page scene: text [character]" of every part.
    QStringList parts() const
    {
        QStringList out;
        // The line O'NEIL (V.O.) speaks on page 1 of scene 1 reads 3 p1 s1: Hi. [O'NEIL (V.O.)].
        // Text and character are filled in by one call, so a percent sign in the text is not taken
        // for a place marker.
        for (const ScriptImportScriptPart &p : script.scriptParts())
            out << u"%1 p%2 s%3: %4%5"_s.arg(p.partType)
                       .arg(p.pageNumber)
                       .arg(p.sceneID)
                       .arg(p.scriptText,
                            p.character.isEmpty() ? QString() : u" ["_s + p.character + u']');
        return out;
    }
};

// Two action paragraphs of 20 and 30 characters: a page at 21 breaks before
// the second, one at 31 inside it after 10 characters, and the text before
// that break stays on the old page.
TEST(ScriptSceneStep, LockedPagesBreakBeforeAndInsideParagraphs)
{
    const QByteArray first(20, 'a');
    // The first paragraph takes 20 + 1 positions, so this one starts at 21 and a page at 31 falls
    // 10 characters into it, just where b changes to c.
    const QByteArray second = QByteArray(10, 'b') + QByteArray(20, 'c');
    ReaderRun inside(fdx(para("Action", first, "1") + para("Action", second),
                   lockedPages({{"1", 0}, {"2", 31}})));
    EXPECT_EQ(inside.parts(), (QStringList{u"2 p1 s1: "_s + QString(first),
                                           u"2 p1 s1: bbbbbbbbbb"_s,
                                           u"2 p2 s1: "_s + QString(QByteArray(20, 'c'))}));

    ReaderRun atStart(fdx(para("Action", first, "1") + para("Action", second),
                    lockedPages({{"1", 0}, {"2", 21}})));
    // A break exactly at the start of a paragraph moves it whole to the new page and leaves no
    // empty part behind.
    EXPECT_EQ(atStart.code, XMLParsedScript::kFinished);
    EXPECT_EQ(atStart.parts(), (QStringList{u"2 p1 s1: "_s + QString(first),
                                            u"2 p2 s1: "_s + QString(second)}));
}

TEST(ScriptSceneStep, CountsPagesAndPlainNumberedPages)
{
    // A heading of 6 characters takes 7 positions and an action of 10 takes 11, so the paragraphs
    // start at 0, 7, 18 and 25, exactly where the four pages begin.
    ReaderRun run(fdx(para("Scene Heading", "INT. A", "1") + para("Action", "1234567890")
                    + para("Scene Heading", "INT. B", "2") + para("Action", "1234567890"),
                lockedPages({{"1", 0}, {"2", 7}, {"2A", 18}, {"3", 25}})));
    EXPECT_EQ(run.script.pageCount(), 4);
    // Page 2A has a letter and is not counted among the original pages, though it is in the page
    // count and is the page of the second scene.
    EXPECT_EQ(run.script.originalPagesCount(), 3);
    ASSERT_EQ(run.script.scenes().size(), 2);
    EXPECT_EQ(run.script.scenes()[1].scriptPageNumber, u"2A"_s);
}

TEST(ScriptSceneStep, DialogueBlocksSplitAtAPageBreak)
{
    // Positions: heading 0, cue 7, parenthetical 11, the dialogue line 21.
    ReaderRun run(fdx(para("Scene Heading", "INT. A", "1") + para("Character", "ANN")
                    + para("Parenthetical", "(quietly)") + para("Dialogue", "Hello there"),
                lockedPages({{"1", 0}, {"2", 26}})));
    // The page begins 26 - 21 = 5 characters into the dialogue, after Hello. The parenthetical
    // stays with the first half, and both halves carry the character's name.
    EXPECT_EQ(run.parts(), (QStringList{u"1 p1 s1: INT. A"_s,
                                        u"3 p1 s1:     (quietly)\nHello [ANN]"_s,
                                        u"3 p2 s1:  there [ANN]"_s}));
}

TEST(ScriptSceneStep, CuesDualDialogueActsAndPartsBeforeTheFirstScene)
{
    // The cue is given in small letters with a curly apostrophe and is expected in capitals with a
    // straight one. The transition before the first heading is counted to scene 1.
    ReaderRun run(fdx(para("Transition", "FADE IN:") + para("Scene Heading", "INT. A", "1")
                    + para("Character", "o\xE2\x80\x99neil (V.O.)") + para("Dialogue", "Hi.")
                    + "<Paragraph><DualDialogue>"
                    + para("Character", "ann") + para("Dialogue", "A")
                    + para("Character", "bob") + para("Dialogue", "B")
                    + "</DualDialogue></Paragraph>\n"
                    + para("New Act", "act two") + para("End Of Act", "END")
                    + para("END OF ACT", "END") + para("Scene Heading", "OMIT 2", "2"),
                lockedPages({{"1", 0}})));
    EXPECT_EQ(run.parts(), (QStringList{u"4 p1 s1: FADE IN:"_s, u"1 p1 s1: INT. A"_s,
                                        u"3 p1 s1: Hi. [O'NEIL (V.O.)]"_s, u"5 p1 s1: A [ANN]"_s,
                                        u"5 p1 s1: B [BOB]"_s, u"1 p1 s2: OMIT 2"_s}));
    const auto &parts = run.script.scriptParts();
    // The two sides of a dual dialogue are parts of their own and directly follow one another in
    // page order.
    EXPECT_EQ(parts[4].pageOrder, parts[3].pageOrder + 1);
    // Two paragraphs mark the end of an act, their types spelled in different cases, and the list
    // holds page 1 once. Neither of them becomes a script part.
    EXPECT_EQ(run.script.endOfActPages(), QStringList{u"1"_s});
    ASSERT_EQ(run.script.scenes().size(), 2);
    // A new act applies to the scenes after it, so the first scene has none.
    EXPECT_EQ(run.script.scenes()[0].act, u""_s);
    EXPECT_EQ(run.script.scenes()[1].act, u"ACT TWO"_s);
    // A heading that starts with OMIT still makes a scene and a part with its text, but the scene
    // is not included and its slug is replaced.
    EXPECT_EQ(run.script.scenes()[1].includedFlag, 0);
    EXPECT_EQ(run.script.scenes()[1].slug, u"OMITTED"_s);
    EXPECT_EQ(run.script.scenes()[1].sortOrder, 2);
}

TEST(ScriptSceneStep, NumberedActionStartsASceneWithoutHeadingAndNotesFollowTheVersion)
{
    // The paragraph inside the note is no part of the script: its x turns up in none of the parts.
    const QByteArray content = para("Action", "12345", "1") + "<Paragraph Type=\"Action\">"
                               "<ScriptNote><Paragraph><Text>x</Text></Paragraph></ScriptNote>"
                               "<Text>abcdefghij</Text></Paragraph>\n";
    // Note placeholder skipped: "abcdefghij" starts at 6, a page at 8 is inside it.
    ReaderRun later(fdx(content, lockedPages({{"1", 0}, {"2", 8}})));
    // The scene starts because the action has a number, so it has no heading.
    EXPECT_EQ(later.script.scenes()[0].hasHeading, 0);
    EXPECT_EQ(later.parts(), (QStringList{u"2 p1 s1: 12345"_s, u"2 p1 s1: ab"_s,
                                          u"2 p2 s1: cdefghij"_s}));
    // Version 1 counts the placeholder as 2 characters: the page falls before it.
    ReaderRun first(fdx(content, lockedPages({{"1", 0}, {"2", 8}}), "1"));
    // The first paragraph ends before 6, and 6 + 2 for the placeholder is 8, the start of the
    // page, so the text is not split.
    EXPECT_EQ(first.parts().last(), u"2 p2 s1: abcdefghij"_s);
}

TEST(ScriptSceneStep, WithoutSceneNumbersPagesComeFromSceneProperties)
{
    // Neither scene numbers nor locked pages are given here, so the second step does the work and
    // the page comes from the last heading seen.
    ReaderRun run(fdx("<Paragraph Type=\"Scene Heading\"><SceneProperties Page=\"7\"/><Text>int. a</Text>"
                "<UserParagraphData><Quillmark4 BoardEntityUUID=\"e-1\"/></UserParagraphData>"
                "</Paragraph>\n"
                + para("Character", "ANN") + para("Parenthetical", "(up)")
                + para("Dialogue", "Go") + para("Dialogue", "now") + para("General", "  loose ")
                + "<Paragraph Type=\"Scene Heading\"><SceneProperties Page=\"9\"/><Text>B</Text>"
                  "</Paragraph>\n"));
    EXPECT_EQ(run.code, XMLParsedScript::kFinished);
    // The parenthetical and both dialogue lines join into one part with line breaks between them.
    // The heading is put in capitals, while the loose paragraph keeps its spaces.
    EXPECT_EQ(run.parts(), (QStringList{u"1 p7 s1: INT. A"_s, u"3 p7 s1:     (up)\nGo\nnow [ANN]"_s,
                                        u"8 p7 s1:   loose "_s, u"1 p9 s2: B"_s}));
    EXPECT_EQ(run.script.scenes()[0].boardEntityUUID, u"e-1"_s);
    EXPECT_EQ(run.script.scenes()[1].boardEntityUUID, u""_s);
    EXPECT_EQ(run.script.scenes()[1].scriptPageNumber, u"9"_s);
    // The count is that of the locked pages, so the pages 7 and 9 of the scene properties do not
    // add to it.
    EXPECT_EQ(run.script.pageCount(), 0);
}

TEST(ScriptSceneStep, RefusesNumberedScriptWithoutLockedPages)
{
    XMLParsedScript script(fdx(para("Scene Heading", "INT. A", "1")));
    ASSERT_TRUE(script.parse());
    // One scene number is enough to make this a numbered script, so the answer is not
    // kNoSceneNumbers, and no scene is kept.
    EXPECT_EQ(script.determineScenesAndScriptParts(), XMLParsedScript::kNoLockedPages);
    EXPECT_TRUE(script.scenes().isEmpty());
}

TEST(ScriptSceneStep, ElementSettingsBecomeElementKindsInPoints)
{
    ReaderRun run(fdx(para("Scene Heading", "INT. A"),
                "<ElementSettings Type=\"Character\"><ParagraphSpec LeftIndent=\"3.50\" "
                "RightIndent=\"7.25\" SpaceBefore=\"12\"/></ElementSettings>"
                "<ElementSettings Type=\"New Act\"><ParagraphSpec LeftIndent=\"1\"/>"
                "</ElementSettings>"));
    // The settings for New Act give no element, so one is left.
    ASSERT_EQ(run.script.pdfElements().size(), 1);
    const PDFElement &element = run.script.pdfElements()[0];
    EXPECT_EQ(element.elementType, ScriptElementKind::Character);
    // Indents are in inches and become points at 72 to the inch: 3.50 gives 252 and 7.25 gives
    // 522. SpaceBefore is in points already and stays 12.
    EXPECT_FLOAT_EQ(element.leftIndent, 252);
    EXPECT_FLOAT_EQ(element.maxRightPosition, 522);
    EXPECT_EQ(element.spaceBefore, 12);
}

} // namespace

namespace {

// The export marks each scene card's first paragraph: a card whose script
// starts with prose is a scene of its own when read back.
TEST(ScriptSceneStep, WithoutSceneNumbersTheExportsMarkStartsAScene)
{
    // The mark with the UUID opens the scene although the paragraph is an action without a number.
    // The two unmarked actions after it stay in that scene and on its page, 2.
    ReaderRun run(fdx("<Paragraph Type=\"Action\"><Text>Anna walked.</Text>"
                      "<SceneProperties Page=\"2\"/><UserParagraphData>"
                      "<Quillmark4 BoardEntityUUID=\"e-9\"/></UserParagraphData></Paragraph>\n"
                      + para("Action", "More.") + para("Action", "Unmarked.")));
    ASSERT_EQ(run.script.scenes().size(), 1);
    EXPECT_EQ(run.script.scenes()[0].hasHeading, 0);
    EXPECT_EQ(run.script.scenes()[0].boardEntityUUID, u"e-9"_s);
    EXPECT_EQ(run.parts(), (QStringList{u"2 p2 s1: Anna walked."_s, u"2 p2 s1: More."_s,
                                        u"2 p2 s1: Unmarked."_s}));
}

} // namespace
