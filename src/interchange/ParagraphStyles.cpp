/*
 * Fills paragraph-style slots with fixed geometries and finds a slot again, either from a style
 * code or by comparing a text paragraph's geometry with the slots. The screen and the word-export
 * builders write the same screenplay slots, so the last builder called decides what both lookups
 * see.
 */
#include "interchange/ParagraphStyles.h"

#include "interchange/ScriptExportModel.h"

namespace {

ParagraphStyle style(double firstLine, double head, double tail, double before,
                     double lineSpacing = 0,
                     ParagraphStyle::Alignment alignment = ParagraphStyle::Alignment::Natural)
{
    return ParagraphStyle{firstLine, head, tail, before, lineSpacing, alignment};
}

// The pointer leads into the slot itself, so it is valid only while the owning object lives and
// the slot stays filled.
const ParagraphStyle *filled(const std::optional<ParagraphStyle> &slot)
{
    return slot ? &*slot : nullptr;
}

} // namespace

void ScriptParagraphStyles::configureParagraphStyles()
{
    // Negative tails count from the trailing margin, so the lines widen with the text area.
    sceneHeading = style(108, 108, -72, 12);
    action = style(108, 108, -72, 12);
    character = style(252, 252, -90, 12);
    parenthetical = style(216, 216, -144, 0);
    dialogue = style(180, 180, -180, 0);
    transition = style(396, 396, -72, 12);
}

void ScriptParagraphStyles::configureParagraphStyles2()
{
    // The first line starts 86.4 - 72 = 14.4 points past the others, the same step as in the word
    // export.
    doubleSpaced = style(86.4, 72, 540, 0, 12);
}

void ScriptParagraphStyles::configureParagraphStylesForWordExport()
{
    using A = ParagraphStyle::Alignment;
    // Positive tails count from the leading margin, so line widths are fixed: an action line runs
    // from 36 to 468, which is 432 points.
    sceneHeading = style(36, 36, 468, 12);
    action = style(36, 36, 468, 12);
    character = style(180, 180, 450, 12);
    parenthetical = style(144, 144, 396, 0);
    dialogue = style(108, 108, 360, 0);
    transition = style(324, 324, 432, 12);
    firstAct = style(0, 0, 0, 0, 12, A::Center);
    otherAct = style(0, 0, 0, 24, 12, A::Center);
    endOfAct = style(0, 0, 0, 24, 24, A::Center);
}

void ScriptParagraphStyles::configureParagraphStyles2ForWordExport()
{
    doubleSpaced = style(14.4, 0, 540, 0, 12);
    chapter = style(0, 0, 0, 24, 12, ParagraphStyle::Alignment::Center);
}

const ParagraphStyle *ScriptParagraphStyles::styleForCode(int styleCode, int projectType) const
{
    switch (styleCode) {
    case ScriptStyle::kSceneHeading: return filled(sceneHeading);
    case ScriptStyle::kAction: return filled(action);
    case ScriptStyle::kCharacter: return filled(character);
    case ScriptStyle::kTransition: return filled(transition);
    case ScriptStyle::kDialogue: return filled(dialogue);
    case ScriptStyle::kParenthetical: return filled(parenthetical);
    case ScriptStyle::kProse: return filled(doubleSpaced);
    default: break;
    }
    // Codes without a case above go by project type: Novel takes the double-spaced slot, any other
    // value the action slot.
    if (projectType == ProjectTypeCode::Novel)
        return filled(doubleSpaced);
    return filled(action);
}

const ParagraphStyle *
ScriptParagraphStyles::paragraphStyleInTextViewAtIndex(const StyledTextSource &text,
                                                       int index) const
{
    // An index at or past the end has no character of its own. With no selected paragraph length
    // there, the last character's style counts, otherwise the style at the start of the selected
    // paragraph.
    std::optional<ParagraphStyle> found;
    const int length = text.textLength();
    if (length == 0)
        found = text.typingStyle();
    else if (index >= length && text.selectionParagraphLength() == 0)
        found = text.styleAt(length - 1);
    else if (index >= length)
        found = text.styleAt(text.selectionParagraphStart());
    else
        found = text.styleAt(index);
    const ParagraphStyle paragraph = found.value_or(ParagraphStyle{});

    // The order decides ties: scene heading and action are both built as 108, 108, -72, 12, so an
    // action paragraph returns the scene heading slot.
    for (const std::optional<ParagraphStyle> *slot :
         {&sceneHeading, &action, &character, &parenthetical, &dialogue, &transition}) {
        if (*slot && (*slot)->sameGeometry(paragraph))
            return &**slot;
    }
    return nullptr;
}
