/*
 * Stacks the beat view's frames from the top down, each placed from the bottom edge of the one
 * above, then splits the remaining height into two columns of equal width.
 */
#include "viewmodels/fullviews/BeatFullViewLayout.h"

#include "viewmodels/fullviews/FieldFrames.h"

#include <algorithm>

namespace BeatFullViewLayout {

Frames frames(const Inputs &in)
{
    Frames f;
    const double width = in.view.width();
    const double height = in.view.height();
    f.title = QRectF(0, 0, width, in.titleHeight + 4);
    f.beatLabel = QRectF(18, f.title.bottom() + 8, std::max(0.0, width - 36), in.beatLabel.height());
    f.beat = QRectF(18, f.beatLabel.bottom() + 2, f.beatLabel.width(), 0.14 * height);

    const double top = f.beat.bottom() + 8;
    const double bottom = height - 20;
    // Taking 27 from half the width leaves 18 points at each side and between the columns: at
    // width 1000 they run from 18 to 491 and from 509 to 982.
    const double columnWidth = width * 0.5 - 27;
    const double left = f.beat.left();
    const double right = width * 0.5 + 9;
    f.loglineLabel = QRectF(left, top, columnWidth, in.loglineLabel.height());
    // The reminders start half-way down the column, and the logline above ends 8 points before
    // them.
    f.remindersLabel =
        QRectF(left, top + (bottom - top) / 2, columnWidth, in.remindersLabel.height());
    f.logline = FieldFrames::between(left, f.loglineLabel.bottom() + 2, columnWidth,
                                     f.remindersLabel.top() - 8);
    f.reminders = FieldFrames::between(left, f.remindersLabel.bottom() + 2, columnWidth, bottom);
    f.notesLabel = QRectF(right, top, columnWidth, in.notesLabel.height());
    f.notes = FieldFrames::between(right, f.notesLabel.bottom() + 2, columnWidth, bottom);
    return f;
}

} // namespace BeatFullViewLayout
