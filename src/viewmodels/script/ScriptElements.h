#pragma once

#include "core/ScriptStyle.h"

#include <optional>

// What each paragraph style code of a script (ScriptStyle) shows: the elements
// of the screenplay style (scene heading, action, character, dialogue,
// parenthetical, transition) and the manuscript paragraph of the prose style.
// Lengths are points from the left edge of the text, at zoom 1.
namespace ScriptElements {

// The codes by their names here too, for the editor's code.

using ScriptStyle::kAction;
using ScriptStyle::kCharacter;
using ScriptStyle::kDialogue;
using ScriptStyle::kParenthetical;
using ScriptStyle::kProse;
using ScriptStyle::kSceneHeading;
using ScriptStyle::kTransition;

struct Style {
    int code;
    const char *comboText;          // the element combo's item; "" for prose
    int comboIndex;                 // -1 for prose
    double firstLineIndent;
    double headIndent;
    double tailIndent;
    double spacingBefore;
    double lineSpacing;             // 0: single spacing
};

// The style of a code; nullptr for a code outside the table.
const Style *styleOf(int code);
// The style a paragraph is shown with: its own, or for a code outside the
// table Action in movie and television projects (types 1, 2 and 4) and the
// prose paragraph otherwise.
const Style &shownStyleOf(int code, int projectType);
// The code of the element combo's item index 0 to 5; nullopt for another index.
std::optional<int> codeOfComboIndex(int index);
// The six combo texts in index order.
constexpr int kComboCount = 6;
const char *comboText(int index);

} // namespace ScriptElements
