#pragma once

// The paragraph style codes of a script (the ParagraphStyle of its paragraph
// rows): the elements of the screenplay style and the manuscript paragraph of
// the prose style. The editor, the imports and the exports read them alike.
namespace ScriptStyle {

inline constexpr int kSceneHeading = 1;
inline constexpr int kAction = 2;
inline constexpr int kCharacter = 3;
inline constexpr int kTransition = 4;
inline constexpr int kDialogue = 31;
inline constexpr int kParenthetical = 32;
inline constexpr int kProse = 100;

} // namespace ScriptStyle
