/*
 * Checks the script as an editor works on it, with no project file behind it: the text is one
 * string, and beside it stands one record per line with an element code and the key of its stored
 * row. Changes enter through applyChange(), which applies the typing rules and answers with the
 * replacements the editor has to make. savePlan() turns the lines into numbered rows and lists the
 * keys to delete, and saved() then gives the model the keys of the new rows.
 */
#include "viewmodels/script/ScriptElements.h"
#include "viewmodels/script/ScriptModel.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ScriptElements;
using Writing = ScriptModel::Writing;

namespace {

constexpr int kEnd = -1;        // the position at the end of the text

// One change as the editor reports it; kEnd stands for the text's length.
struct Change {
    // Counted in the model's text as the changes before this one left it, with a line feed as one
    // character.
    int position;
    int length;
    const char *text;
};

// A script to load, the changes made to it, and the lines and codes it must end with, one code per
// line. Loading adds an empty line at the end, so a case can expect one line more than it stored.
struct TypingCase {
    const char *name;
    Writing writing;
    std::vector<ScriptModel::Stored> stored;
    std::vector<Change> changes;
    QStringList lines;
    std::vector<int> codes;
};

void apply(ScriptModel &model, const Change &change)
{
    // Worked out for each change, since the ones before can leave the text shorter than what was
    // typed, as when a Tab only changes the element.
    const int position = change.position == kEnd ? int(model.text().size()) : change.position;
    model.applyChange(position, change.length, QString::fromUtf8(change.text));
}

// In the mid-line case BOB and its line feed take 0 to 3, so 6 stands right after "hi" and the "("
// takes the rest, " there", to a line of its own. The two cases that replace a selection differ in
// the element they keep: x in place of A, B and C stays a heading like A, while Return in place of
// B and C leaves an empty line with C's character element and adds a dialogue line after it.
const TypingCase kTypingCases[] = {
    {"character, Return: dialogue, Return: action", Writing::Screenplay, {},
     {{0, 0, "\t"}, {kEnd, 0, "b"}, {kEnd, 0, "o"}, {kEnd, 0, "b"}, {kEnd, 0, "\n"},
      {kEnd, 0, "hi"}, {kEnd, 0, "\n"}},
     {"BOB", "hi", ""}, {kCharacter, kDialogue, kAction}},
    {"heading, Return: action", Writing::Screenplay, {},
     {{kEnd, 0, "i"}, {kEnd, 0, "n"}, {kEnd, 0, "t"}, {kEnd, 0, "\r"}},
     {"INT", ""}, {kSceneHeading, kAction}},
    {"a pasted single line is not upper-cased", Writing::Screenplay, {},
     {{0, 0, "int. house"}}, {"int. house"}, {kSceneHeading}},
    {"Tab: action to character to transition, then no further", Writing::Screenplay,
     {{kAction, "Walks.", "a"}},
     {{kEnd, 0, "\t"}, {kEnd, 0, "\t"}, {kEnd, 0, "\t"}},
     {"Walks.", ""}, {kAction, kTransition}},
    {"Tab in a line with text does nothing", Writing::Screenplay, {{kAction, "Walks.", "a"}},
     {{3, 0, "\t"}}, {"Walks.", ""}, {kAction, kAction}},
    {"Tab in an empty line between two lines", Writing::Screenplay,
     {{kAction, "A", "a"}, {kAction, "", "b"}, {kAction, "C", "c"}},
     {{2, 0, "\t"}}, {"A", "", "C", ""}, {kAction, kCharacter, kAction, kAction}},
    {"( at the start of an empty dialogue line", Writing::Screenplay,
     {{kCharacter, "BOB", "a"}}, {{3, 0, "\n"}, {4, 0, "("}, {5, 0, "w"}},
     {"BOB", "(w", ""}, {kCharacter, kParenthetical, kAction}},
    {"( in an empty dialogue line before another line", Writing::Screenplay,
     {{kCharacter, "BOB", "a"}, {kDialogue, "", "b"}, {kAction, "Walks.", "c"}},
     {{4, 0, "("}}, {"BOB", "(", "Walks.", ""},
     {kCharacter, kParenthetical, kAction, kAction}},
    {"Tab before the text's last character is no empty line", Writing::Screenplay,
     {{kAction, "A", "a"}}, {{kEnd, 0, "x"}, {2, 0, "\t"}}, {"A", "x"}, {kAction, kAction}},
    {"( in mid-line of dialogue starts a parenthetical line", Writing::Screenplay,
     {{kCharacter, "BOB", "a"}, {kDialogue, "hi there", "b"}},
     {{6, 0, "("}}, {"BOB", "hi", "( there", ""},
     {kCharacter, kDialogue, kParenthetical, kAction}},
    {"( outside dialogue is a character", Writing::Screenplay, {{kAction, "A", "a"}},
     {{1, 0, "("}}, {"A(", ""}, {kAction, kAction}},
    {"Backspace joins; the previous paragraph keeps its element", Writing::Screenplay,
     {{kSceneHeading, "INT. A", "a"}, {kAction, "Act", "b"}, {kCharacter, "BOB", "c"}},
     {{10, 1, ""}}, {"INT. A", "ActBOB", ""}, {kSceneHeading, kAction, kAction}},
    {"Backspace after an empty paragraph takes the empty one", Writing::Screenplay,
     {{kSceneHeading, "INT", "a"}, {kAction, "", "b"}, {kCharacter, "BOB", "c"}},
     {{4, 1, ""}}, {"INT", "BOB", ""}, {kSceneHeading, kCharacter, kAction}},
    {"three paragraphs replaced by x", Writing::Screenplay,
     {{kSceneHeading, "A", "a"}, {kAction, "B", "b"}, {kCharacter, "C", "c"},
      {kDialogue, "D", "d"}},
     {{0, 5, "x"}}, {"X", "D", ""}, {kSceneHeading, kDialogue, kAction}},
    {"a selection replaced by Return", Writing::Screenplay,
     {{kSceneHeading, "A", "a"}, {kAction, "B", "b"}, {kCharacter, "C", "c"},
      {kDialogue, "D", "d"}},
     {{2, 3, "\n"}}, {"A", "", "", "D", ""},
     {kSceneHeading, kCharacter, kDialogue, kDialogue, kAction}},
    {"Return in a line of an unknown code still makes a record", Writing::Screenplay,
     {{77, "odd", "a"}}, {{3, 0, "\n"}}, {"odd", "", ""}, {77, kAction, kAction}},
    {"foreign text pasted arrives as action before the caret's line", Writing::Screenplay,
     {{kSceneHeading, "INT", "a"}, {kCharacter, "BOB", "b"}},
     {{5, 0, "one\ntwo\n"}}, {"INT", "one", "two", "BOB", ""},
     {kSceneHeading, kAction, kAction, kCharacter, kAction}},
    {"prose: Return, tab and ( are plain typing", Writing::Prose, {},
     {{kEnd, 0, "a"}, {kEnd, 0, "\n"}, {kEnd, 0, "\t("}, {kEnd, 0, "x"}},
     {"a", "\t(x"}, {kProse, kProse}},
    {"prose: a multi-line paste gets a record per line", Writing::Prose, {{kProse, "One", "a"}},
     {{1, 0, "x\ny\nz"}}, {"Ox", "y", "zne", ""}, {kProse, kProse, kProse, kProse}},
    {"prose: a heading record is still upper-cased", Writing::Prose, {{kSceneHeading, "X", "a"}},
     {{1, 0, "y"}}, {"XY", ""}, {kSceneHeading, kProse}},
};

} // namespace

TEST(ScriptModel, TypingRulesKeepOneRecordPerLine)
{
    for (const TypingCase &c : kTypingCases) {
        SCOPED_TRACE(c.name);
        ScriptModel model(c.writing);
        model.load(c.stored);
        for (const Change &change : c.changes)
            apply(model, change);
        EXPECT_EQ(model.text().split(u'\n'), c.lines);
        EXPECT_EQ(model.codes(), c.codes);
        // The empty line after the last line feed has a record too, so an empty text still counts
        // one paragraph.
        EXPECT_EQ(model.paragraphCount(), model.text().count(u'\n') + 1);
    }
}

TEST(ScriptModel, OutcomeListsTheReplacementsToMake)
{
    ScriptModel model(Writing::Screenplay);
    model.load({{kDialogue, "hi there", "a"}});
    // The "(" needs a line feed before it to start its own line, so the edit is two characters
    // long and the caret lands at 2 + 2 = 4, behind the bracket.
    const ScriptModel::Outcome split = model.applyChange(2, 0, QStringLiteral("("));
    ASSERT_EQ(split.edits.size(), 1u);
    EXPECT_EQ(split.edits[0].position, 2);
    EXPECT_EQ(split.edits[0].text, QStringLiteral("\n("));
    EXPECT_EQ(split.caret, 4);
    // The combo follows the line the caret ends in, here the new parenthetical one.
    EXPECT_EQ(split.comboIndex, 4);
    EXPECT_EQ(split.firstParagraph, 0);
    EXPECT_EQ(split.lastParagraph, 1);

    ScriptModel heading(Writing::Screenplay);
    const ScriptModel::Outcome typed = heading.applyChange(0, 0, QStringLiteral("x"));
    ASSERT_EQ(typed.edits.size(), 1u);
    // An empty screenplay starts as a scene heading, so the edit carries the capital and not the
    // letter typed.
    EXPECT_EQ(typed.edits[0].text, QStringLiteral("X"));
    // A dropped tab changes nothing.
    EXPECT_TRUE(heading.applyChange(1, 0, QStringLiteral("\t")).edits.empty());
    EXPECT_EQ(heading.text(), QStringLiteral("X"));
}

TEST(ScriptModel, CopiedParagraphsKeepTheirElements)
{
    ScriptModel model(Writing::Screenplay);
    model.load({{kCharacter, "BOB", "a"}, {kDialogue, "Hi.", "b"}, {kAction, "He goes.", "c"},
                {kSceneHeading, "EXT. B", "d"}});
    const QString copied = QStringLiteral("BOB\nHi.\nHe goes.");
    EXPECT_FALSE(model.rememberCutOrCopy(0, 3));          // no line feed: plain text
    ASSERT_TRUE(model.rememberCutOrCopy(0, int(copied.size())));
    EXPECT_EQ(model.rememberedCodes(), (std::vector<int>{kCharacter, kDialogue, kAction}));

    // This has to come before the change it announces: the remembered elements go to the pasted
    // lines only when the text is the one that was copied.
    model.pasteWillBegin(copied);
    // The copied part takes 0 to 15 and its line feed 16, so 17 is the start of the heading line.
    // The pasted text has no line feed at its end; the model adds one, and EXT. B keeps its own
    // line and element. In prose the last pasted line joins the text after it instead.
    model.applyChange(17, 0, copied);
    EXPECT_EQ(model.text(), QStringLiteral("BOB\nHi.\nHe goes.\nBOB\nHi.\nHe goes.\nEXT. B\n"));
    EXPECT_EQ(model.codes(), (std::vector<int>{kCharacter, kDialogue, kAction, kCharacter,
                                               kDialogue, kAction, kSceneHeading, kAction}));

    // Another program's text forgets the elements.
    model.pasteWillBegin(QStringLiteral("x\ny"));
    model.applyChange(0, 0, QStringLiteral("x\ny"));
    EXPECT_EQ(model.codes()[0], kAction);
    EXPECT_EQ(model.codes()[1], kAction);
    EXPECT_EQ(model.codes()[2], kCharacter);

    ScriptModel prose(Writing::Prose);
    prose.load({{kProse, "a", "a"}, {kProse, "b", "b"}});
    // This range does hold a line feed; it is the prose writing that refuses it.
    EXPECT_FALSE(prose.rememberCutOrCopy(0, 3));
}

TEST(ScriptModel, LoadTrimsTrailingEmptyParagraphsInMemory)
{
    struct LoadCase {
        const char *name;
        std::vector<ScriptModel::Stored> stored;
        QString text;
        std::vector<int> codes;
        QStringList removed;
    };
    // The removed keys run from the last line up, c before b, as the lines are trimmed from the
    // end. A lone empty paragraph keeps its line and element in the text, yet its row is still
    // listed for removal.
    const LoadCase cases[] = {
        {"empty script", {}, "", {kSceneHeading}, {}},
        {"trailing empties", {{kAction, "A", "a"}, {kAction, "", "b"}, {kAction, "", "c"}},
         "A\n", {kAction, kAction}, {"c", "b"}},
        {"all empty", {{kAction, "", "a"}, {kDialogue, "", "b"}}, "", {kSceneHeading}, {"b", "a"}},
        {"one empty paragraph stays", {{kDialogue, "", "a"}}, "\n", {kDialogue, kAction}, {"a"}},
    };
    for (const LoadCase &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptModel model(Writing::Screenplay);
        model.load(c.stored);
        EXPECT_EQ(model.text(), c.text);
        EXPECT_EQ(model.codes(), c.codes);
        // Trimming is not counted as a change, even where the plan already holds rows to remove.
        EXPECT_FALSE(model.isModified());
        // Empty lines at the end are never stored: their rows go at the save.
        EXPECT_EQ(model.savePlan().removed, c.removed);
    }
}

TEST(ScriptModel, SavePlanNumbersTheLinesAndDropsRemovedRows)
{
    ScriptModel model(Writing::Screenplay);
    model.load({{kSceneHeading, "INT", "a"}, {kAction, "gone", "b"}, {kCharacter, "BOB", "c"}});
    model.applyChange(4, 5, QString());                   // "gone\n" leaves
    // The end of the text is the empty line that loading added. It has no stored row, so it comes
    // out in the plan as action without a key.
    model.applyChange(int(model.text().size()), 0, QStringLiteral("Hi."));
    ASSERT_TRUE(model.isModified());
    const ScriptModel::SavePlan plan = model.savePlan();
    ASSERT_EQ(plan.lines.size(), 3u);
    EXPECT_EQ(plan.removed, QStringList{"b"});            // BOB keeps its own record
    const QStringList texts{"INT", "BOB", "Hi."};
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(plan.lines[std::size_t(n)].sortOrder, n + 1);
        EXPECT_EQ(plan.lines[std::size_t(n)].text, texts[n]);
    }
    EXPECT_EQ(plan.lines[0].uuid, QStringLiteral("a"));
    EXPECT_EQ(plan.lines[1].uuid, QStringLiteral("c"));
    EXPECT_EQ(plan.lines[2].uuid, QString());
    EXPECT_EQ(plan.lines[2].code, kAction);

    // The list holds one key for the one line of the plan that had none, and the model puts it in
    // that line's record.
    model.saved(plan, {QStringLiteral("new")});
    EXPECT_FALSE(model.isModified());
    EXPECT_EQ(model.paragraph(2).uuid, QStringLiteral("new"));
    EXPECT_TRUE(model.savePlan().removed.isEmpty());
}

TEST(ScriptModel, ElementComboFollowsTheCaret)
{
    ScriptModel model(Writing::Screenplay);
    model.load({{kCharacter, "BOB", "a"}, {77, "odd", "b"}});
    // BOB takes 0 to 2 and "odd" starts at 4, so the two positions ask about different lines.
    EXPECT_EQ(model.comboIndexAt(1), 2);
    EXPECT_EQ(model.comboIndexAt(5), std::nullopt);       // not a screenplay element
    // With nothing selected, index 5 turns the caret's line into a transition, even though its old
    // code had no place in the combo.
    const ScriptModel::Outcome chosen = model.chooseElement(5, 0, 5);
    EXPECT_EQ(model.codes()[1], kTransition);
    EXPECT_EQ(chosen.firstParagraph, 1);
    // With a selection nothing changes and the combo goes back.
    const ScriptModel::Outcome refused = model.chooseElement(0, 4, 0);
    EXPECT_EQ(model.codes()[0], kCharacter);
    EXPECT_EQ(refused.comboIndex, 2);
}
