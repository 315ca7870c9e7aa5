#pragma once

#include <optional>

// The paragraph style codes of a script and what each shows: the elements of
// the screenplay style (scene heading, action, character, dialogue,
// parenthetical, transition) and the manuscript paragraph of the prose style.
// Lengths are points from the left edge of the text, at zoom 1.
namespace ScriptElements {

constexpr int kSceneHeading = 1;
constexpr int kAction = 2;
constexpr int kCharacter = 3;
constexpr int kTransition = 4;
constexpr int kDialogue = 31;
constexpr int kParenthetical = 32;
constexpr int kProse = 100;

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
