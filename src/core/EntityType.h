#pragma once

#include <QtGlobal>

// The codes of the kinds of story object, as the files store them in their
// EntityType columns (board cards, notes, attachments, tracking entries and
// the rows that link to an object of any kind).
enum class EntityType : qint64 {
    Character = 1,
    SceneLocation = 2,
    Thing = 3,
    Relationship = 4,
    Setup = 5,
    Payoff = 6,
    SceneCard = 7,
    Beat = 8,
    BoardEntity = 10,       // a board card: the owner of its tracking entries
};

// The stored code of the kind.
constexpr qint64 entityCode(EntityType type)
{
    return qint64(type);
}
