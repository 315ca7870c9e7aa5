#pragma once

#include <QString>

// The count field of the beat-sheet selector: a beat sheet's page count
// (single stories) or a story group's number of member stories (series and
// novels by chapter). What a typed count means, before anything is written.
namespace BeatSheetCounts {

// The typed text without its "," separators, read as an integer: the leading
// number (after spaces, with an optional sign), 0 without one. Digits past
// the range of the type saturate.
qint64 parse(const QString &text);

enum class Answer {
    Unchanged,      // the stored count: nothing happens
    Apply,          // a page count to set (one undo step)
    OutOfRange,     // a message, the stored count shown again
    Lower,          // fewer member stories: refused with a message
    Confirm,        // more member stories: asked first
};

// A beat sheet's page count: 1 to 2000.
Answer forPageCount(qint64 stored, qint64 typed);
// A story group's member stories: 1 to 30, never fewer.
Answer forStoryCount(qint64 stored, qint64 typed);

// The string-table keys of a project kind's count alerts (file types 2, 3
// and 4); empty keys for any other type.
struct StoryCountKeys {
    QString title;
    QString outOfRange;
    QString lower;
    QString confirmation;
};
StoryCountKeys storyCountKeys(qint64 storyFileType);

// The question before more member stories: "<confirmation> <old> <CHANGETO>
// <new>?", and for a novel by chapter raised to 11 chapters or more the
// "LOTSOFCHAPTERS" paragraph after it.
QString storyCountQuestion(qint64 storyFileType, qint64 stored, qint64 typed);

} // namespace BeatSheetCounts
