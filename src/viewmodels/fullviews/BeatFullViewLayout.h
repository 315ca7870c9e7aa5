#pragma once

#include <QRectF>
#include <QSizeF>

// Where the controls of the full beat view go, in points of the view (origin
// top left): the title across the top, the beat's description under it, and
// two columns, the logline over the reminders on the left and the notes on
// the right, ending 20 points above the bottom.
namespace BeatFullViewLayout {

struct Inputs {
    QSizeF view;
    double titleHeight = 0;         // fitted to its text
    QSizeF beatLabel, loglineLabel, remindersLabel, notesLabel;
};

struct Frames {
    QRectF title, beatLabel, beat, loglineLabel, logline, remindersLabel, reminders, notesLabel,
        notes;
};

Frames frames(const Inputs &in);

} // namespace BeatFullViewLayout
