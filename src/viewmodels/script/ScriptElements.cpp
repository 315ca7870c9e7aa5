/*
 * Answers questions about paragraph styles from one constant table, searched by code or by combo
 * index. Both searches go through the same rows, so a code found by its combo index can be looked
 * up again without a null check.
 */
#include "viewmodels/script/ScriptElements.h"

#include <array>

namespace ScriptElements {

namespace {

constexpr std::array<Style, 7> kStyles{{
    {kSceneHeading, "Scene Heading", 0, 108, 108, 576, 12, 0},
    {kAction, "Action", 1, 108, 108, 540, 12, 0},
    {kCharacter, "Character", 2, 252, 252, 522, 12, 0},
    {kDialogue, "Dialogue", 3, 180, 180, 432, 0, 0},
    {kParenthetical, "Parenthetical", 4, 216, 216, 396, 0, 0},
    {kTransition, "Transition", 5, 396, 396, 504, 12, 0},
    {kProse, "", -1, 86.4, 72, 540, 0, 12},
}};

} // namespace

const Style *styleOf(int code)
{
    for (const Style &style : kStyles) {
        if (style.code == code)
            return &style;
    }
    return nullptr;
}

const Style &shownStyleOf(int code, int projectType)
{
    // A known code keeps its own style in every project type; the type matters only for unknown
    // codes.
    if (const Style *own = styleOf(code))
        return *own;
    const bool screen = projectType == 1 || projectType == 2 || projectType == 4;
    return *styleOf(screen ? kAction : kProse);
}

std::optional<int> codeOfComboIndex(int index)
{
    for (const Style &style : kStyles) {
        // The prose row has combo index -1, so without the check for 0 or more an index of -1
        // would yield prose.
        if (style.comboIndex == index && index >= 0)
            return style.code;
    }
    return std::nullopt;
}

const char *comboText(int index)
{
    const std::optional<int> code = codeOfComboIndex(index);
    return code ? styleOf(*code)->comboText : "";
}

} // namespace ScriptElements
