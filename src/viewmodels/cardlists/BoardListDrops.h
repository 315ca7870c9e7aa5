#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class ProjectSession;
class Story;

// Board cards and sequences dropped from another view into the holding area
// or onto the board list: the look-up the drop rules need and the write of
// the drop. Only our own drags' object strings reach here, and only live
// records are moved.
namespace BoardListDrops {

enum class Target {
    HoldingArea,    // on-board flag 2, undo title "MOVETOBLOTBOX"
    Board,          // on-board flag 1, undo title "ADDBOARDENTITY"
};

// The on-board flag of the live board entity ("BoardEntity") or sequence
// ("BoardSequence") of that key; none for another kind, a key of no live
// record, or a row that cannot be read.
std::optional<int> onBoardFlag(Story &project, const QString &kind, const QString &uuid);

struct Moved {
    QString kind;
    QString uuid;
    bool operator==(const Moved &) const = default;
};

// Moves every board entity and sequence the strings name that is not in the
// target yet; each keeps its board place. One undo step for the whole drop,
// none when nothing moved. The moved objects in drop order, for the caller's
// lists and board views; none when a write failed (then nothing is kept).
std::optional<std::vector<Moved>> insert(ProjectSession &session, const QStringList &strings,
                                         Target target);

} // namespace BoardListDrops
