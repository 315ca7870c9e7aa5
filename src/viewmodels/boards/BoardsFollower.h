#pragma once

#include "records/board/BoardObjects.h"
#include "session/ComparableFollower.h"

#include <QObject>
#include <QPointF>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class CurrentBoards;
class ProjectSession;
class Story;
struct MatchedChanges;

// What a change of the rows means for the boards a window has loaded, the
// same for an edit, an undo or redo and a partner's batch: the follower reads
// the rows, brings the loaded boards' lists up to date where it can take a
// change in place, and tells the boards section what to show. Following the
// window's own write is idempotent: a row the window shows as it is stored
// already (a card that moved itself, a title the toolbar took) asks for
// nothing. No widgets.
class BoardsFollower final : public QObject, public ComparableFollower
{
public:
    // What the window shows that the rules ask about.
    struct Window {
        std::function<Story *()> project;       // the project; nullptr before one
        std::function<CurrentBoards *()> boards; // the loaded boards; nullptr before a load
        std::function<bool()> storyGroup;       // the boards are a story group's
        // Whether every board title the window shows is the one its row holds.
        std::function<bool()> titlesShown;
    };

    // What the section is to do for a change.
    struct Told {
        enum class Step {
            Nothing,        // the boards show the change, or their cards follow it
            InPlace,        // the loaded boards took it: the canvas adds and removes
            Reload,         // the boards are read again
        };
        Step step = Step::Nothing;
        // New cards, labels and sequences of the current board that the canvas
        // shows, at their stored points (in board points, as a reload places them).
        std::vector<std::pair<BoardObject, QPointF>> placed;
        // The cards, labels and sequences gone: their tables and keys.
        std::vector<std::pair<int, QString>> removed;
    };

    BoardsFollower(ProjectSession &session, Window window, std::function<void(const Told &)> told,
                   QObject *parent);

    // The tables whose rows a loaded board shows or is laid out by. A card's
    // pictures and attachments follow their object's events on the card itself.
    static const std::vector<int> &tables();

    // The rules for one change: what it means for boards, which the follower
    // brings up to date when it takes the change in place.
    static Told follow(const MatchedChanges &changes, Story &project, CurrentBoards &boards,
                       bool storyGroup, const std::function<bool()> &titlesShown);

    // The loaded boards, the one shown, and what each board whose cards were
    // read holds: its cards, sequences and labels, on the board and held.
    QStringList snapshot() const override;
    // What the boards whose cards were read hold, one line each, sorted (in
    // place, a board's objects stand in the order they came).
    static QStringList heldLines(const CurrentBoards &boards);
    // The same boards loaded on session (of the beat sheet shown), the boards
    // whose cards were read here read there too.
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

private:
    Window m_window;
};
