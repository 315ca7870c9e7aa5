#pragma once

#include "undo/UndoViewEffects.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// How the full object view moves between objects: the next and previous
// controls over the slider's order, and the back button over the window's
// visited-object stack.
namespace FullViewNavigation {

// The state of the next and previous controls for the object shown.
struct Steps {
    int shown = -1;             // its place in the slider; -1 when it is not there
    bool previous = true;       // the previous control is enabled
    bool next = true;
    bool operator==(const Steps &) const = default;
};
// The first and the last object disable previous and next (the only one
// both); an object not in the list leaves both enabled. No wrap-around.
Steps stepsFor(const QStringList &slider, const QString &shownUUID);
// The object the control steps to, "" at an end or when the object shown is
// not in the slider.
QString stepped(const QStringList &slider, const QString &shownUUID, bool forward);

// What the back button does with the visited-object stack (oldest first, the
// newest being the object shown): how many entries to pop and the entry to
// show then. Entries whose object is gone are popped too. There is no going
// back while fewer than two entries stand, nor when no older entry's object
// is there: then nothing is popped and there is no target.
struct Back {
    int pops = 0;
    std::optional<VisitedItem> target;
};
Back backStep(const std::vector<VisitedItem> &stack,
              const std::function<bool(const VisitedItem &)> &exists);
// Whether the back button shows: while two entries or more stand and an
// older one names an object that is there.
inline bool canGoBack(const std::vector<VisitedItem> &stack,
                      const std::function<bool(const VisitedItem &)> &exists)
{
    return backStep(stack, exists).target.has_value();
}

} // namespace FullViewNavigation
