/*
 * Answers each drag query by comparing the dragged kind string with fixed names and weighing the
 * match against flags the caller has already looked up. No record is read and no state is kept, so
 * the same arguments give the same operation.
 */
#include "viewmodels/boards/BoardDropRules.h"

#include <array>
#include <utility>

namespace BoardDropRules {

namespace {

constexpr std::array<std::pair<const char *, int>, 6> kEntityKinds{{
    {"Character", 1},
    {"SceneLocation", 2},
    {"Thing", 3},
    {"Relationship", 4},
    {"Setup", 5},
    {"Payoff", 6},
}};

} // namespace

std::optional<int> entityTypeOfKind(const QString &kind)
{
    for (const auto &[name, type] : kEntityKinds) {
        if (kind == QLatin1String(name))
            return type;
    }
    return std::nullopt;
}

int canvasOperation(const QString &kind, bool live, std::optional<qint64> onBoardFlag)
{
    if (entityTypeOfKind(kind))
        return live ? kLink : kNone;
    // An empty flag compares unequal to 2, so a key without a live record is refused here without
    // a test of its own.
    if (kind == QLatin1String("BoardEntity") || kind == QLatin1String("BoardSequence"))
        return onBoardFlag == 2 ? kMove : kNone;
    return kNone;
}

int sceneCardOperation(const QString &kind, bool live, bool linked)
{
    if (!live)
        return kNone;
    if (kind == QLatin1String("SceneLocation"))
        return kMove;
    // "Attachment" is linkable here though kEntityKinds lacks it, so a scene card can take one
    // while the canvas refuses it.
    const bool linkable = kind == QLatin1String("Character") || kind == QLatin1String("Thing")
                          || kind == QLatin1String("Relationship")
                          || kind == QLatin1String("Setup") || kind == QLatin1String("Payoff")
                          || kind == QLatin1String("Attachment");
    return linkable && !linked ? kLink : kNone;
}

} // namespace BoardDropRules
