#pragma once

#include <QString>

#include <optional>

// Which of our object strings the board's drop targets take, and with which
// drag operation (0 none, 2 link, 16 move), as plain tables over what the
// caller looked up. Only live records of the right kind are taken: the
// caller answers "no record" for a key that names none.
namespace BoardDropRules {

inline constexpr int kNone = 0;
inline constexpr int kLink = 2;
inline constexpr int kMove = 16;

// The entity type of a story-world object or set-up or pay-off dragged onto
// the board: 1 "Character", 2 "SceneLocation", 3 "Thing", 4 "Relationship",
// 5 "Setup", 6 "Payoff"; none for another kind.
std::optional<int> entityTypeOfKind(const QString &kind);

// The canvas. onBoardFlag: the flag of the live board entity or sequence of
// a "BoardEntity" or "BoardSequence" string, none when no live record has
// that key. live: a live record of a story-world kind has that key. A new
// card for a live object links; a holding-area card or sequence moves;
// everything else, board-label and sequence types included, is refused.
int canvasOperation(const QString &kind, bool live, std::optional<qint64> onBoardFlag);

// A scene card on the canvas. live: the record of that kind exists;
// linked: it is linked to the scene (or its board entity) already. A scene
// location is taken again (it replaces the scene's location).
int sceneCardOperation(const QString &kind, bool live, bool linked);

} // namespace BoardDropRules
