/*
 * Checks how ScriptParagraphStyles fills its optional style slots and how it finds a slot again
 * from the style at a place in a text. FakeText supplies the text, selection and typing style that
 * the lookup reads. A builder has to run before a slot is dereferenced. Results are compared as
 * pointers, so a match means that very slot and not merely an equal style.
 */
#include "interchange/ParagraphStyles.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Text of known paragraph styles per character, with a selection.
class FakeText : public StyledTextSource
{
public:
    // An empty optional is a character without a paragraph style. The size of this list is the
    // text length, so replacing it also moves the end.
    std::vector<std::optional<ParagraphStyle>> styles;   // one per character
    int paragraphStart = 0;
    int paragraphLength = 0;
    std::optional<ParagraphStyle> typing;

    int textLength() const override { return int(styles.size()); }
    int selectionParagraphStart() const override { return paragraphStart; }
    int selectionParagraphLength() const override { return paragraphLength; }
    std::optional<ParagraphStyle> typingStyle() const override { return typing; }
    // at() throws for an index outside the list, so a lookup that reads at the end fails its test.
    std::optional<ParagraphStyle> styleAt(int index) const override { return styles.at(index); }
};

TEST(ParagraphStyles, LookupAnswersTheFirstSlotOfTheSameGeometry)
{
    ScriptParagraphStyles slots;
    slots.configureParagraphStyles();
    FakeText text;
    text.styles = {*slots.action, *slots.dialogue, ParagraphStyle{}, std::nullopt};
    // Action shares the scene heading's geometry, and scene heading comes first.
    EXPECT_EQ(slots.paragraphStyleInTextViewAtIndex(text, 0), &*slots.sceneHeading);
    EXPECT_EQ(slots.paragraphStyleInTextViewAtIndex(text, 1), &*slots.dialogue);
    EXPECT_EQ(slots.paragraphStyleInTextViewAtIndex(text, 2), nullptr);
    EXPECT_EQ(slots.paragraphStyleInTextViewAtIndex(text, 3), nullptr);

    // The lookup compares with whatever the slots hold now.
    ParagraphStyle screenDialogue = *slots.dialogue;
    // Rebuilding changes the values inside the slots. The copy taken before keeps the screen
    // geometry and now matches nothing.
    slots.configureParagraphStylesForWordExport();
    text.styles = {screenDialogue, *slots.dialogue};
    EXPECT_EQ(slots.paragraphStyleInTextViewAtIndex(text, 0), nullptr);
    EXPECT_EQ(slots.paragraphStyleInTextViewAtIndex(text, 1), &*slots.dialogue);
}

TEST(ParagraphStyles, LookupAtTheEndOfTheText)
{
    ScriptParagraphStyles slots;
    slots.configureParagraphStyles();
    FakeText text;
    text.typing = *slots.character;
    // In an empty text index 0 is already the end, so the typing style decides.
    EXPECT_EQ(slots.paragraphStyleInTextViewAtIndex(text, 0), &*slots.character);

    text.styles = {*slots.transition, *slots.parenthetical};
    text.paragraphStart = 2;          // an empty last line: judged by the character before
    text.paragraphLength = 0;
    EXPECT_EQ(slots.paragraphStyleInTextViewAtIndex(text, 2), &*slots.parenthetical);
    text.paragraphStart = 0;          // otherwise by the start of the selected paragraphs
    text.paragraphLength = 2;
    // Index 2 is the text length, so character 0, the paragraph start, decides and not character
    // 1.
    EXPECT_EQ(slots.paragraphStyleInTextViewAtIndex(text, 2), &*slots.transition);
}

TEST(ParagraphStyles, BuildersFillOnlyTheirOwnSlots)
{
    ScriptParagraphStyles slots;
    slots.configureParagraphStyles2ForWordExport();
    EXPECT_FALSE(slots.sceneHeading || slots.firstAct || slots.endOfAct);
    ASSERT_TRUE(slots.doubleSpaced && slots.chapter);
    EXPECT_EQ(slots.doubleSpaced->tailIndent, 540);

    slots.configureParagraphStylesForWordExport();
    // The value set by the second builder survives a run of the first.
    EXPECT_EQ(slots.doubleSpaced->firstLineHeadIndent, 14.4);   // untouched
    EXPECT_EQ(slots.character->firstLineHeadIndent, 180);
    EXPECT_EQ(slots.endOfAct->lineSpacing, 24);

    slots.configureParagraphStyles();
    EXPECT_EQ(slots.character->tailIndent, -90);
    EXPECT_EQ(slots.otherAct->paragraphSpacingBefore, 24);      // untouched
    slots.configureParagraphStyles2();
    EXPECT_EQ(slots.doubleSpaced->headIndent, 72);
}

TEST(ParagraphStyles, CodesWithoutASlotFollowTheKindOfProject)
{
    ScriptParagraphStyles slots;
    slots.configureParagraphStylesForWordExport();
    // Code 77 gives action for kind 1 and double-spaced for kind 3.
    EXPECT_EQ(slots.styleForCode(77, 1), &*slots.action);
    EXPECT_EQ(slots.styleForCode(100, 1), nullptr);       // double-spaced is not built for a movie
    slots.configureParagraphStyles2ForWordExport();
    EXPECT_EQ(slots.styleForCode(77, 3), &*slots.doubleSpaced);
    EXPECT_EQ(slots.styleForCode(31, 3), &*slots.dialogue);
}

} // namespace
