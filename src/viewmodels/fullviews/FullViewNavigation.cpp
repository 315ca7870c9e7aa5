/*
 * Works out slider steps and back steps as pure functions: they return what to show or pop, and
 * the caller changes the stack. stepped() relies on stepsFor() for its bounds, so an index it uses
 * is always inside the list.
 */
#include "viewmodels/fullviews/FullViewNavigation.h"

namespace FullViewNavigation {

Steps stepsFor(const QStringList &slider, const QString &shownUUID)
{
    Steps steps;
    steps.shown = shownUUID.isEmpty() ? -1 : int(slider.indexOf(shownUUID));
    if (steps.shown < 0)
        return steps;
    steps.previous = steps.shown > 0;
    steps.next = steps.shown < slider.size() - 1;
    return steps;
}

QString stepped(const QStringList &slider, const QString &shownUUID, bool forward)
{
    const Steps steps = stepsFor(slider, shownUUID);
    if (steps.shown < 0 || !(forward ? steps.next : steps.previous))
        return QString();
    return slider[steps.shown + (forward ? 1 : -1)];
}

Back backStep(const std::vector<VisitedItem> &stack,
              const std::function<bool(const VisitedItem &)> &exists)
{
    Back back;
    if (stack.size() < 2)
        return back;
    // The newest entry is the object shown: it goes first.
    int index = int(stack.size()) - 2;
    back.pops = 1;
    // With A, B, C on the stack and B gone, pops goes from 1 to 2 and A becomes the target; A
    // itself stays on the stack.
    for (; index >= 0; --index) {
        if (exists(stack[std::size_t(index)])) {
            back.target = stack[std::size_t(index)];
            return back;
        }
        ++back.pops;
    }
    // A fresh Back drops the pops counted on the way down.
    return Back{};
}

} // namespace FullViewNavigation
