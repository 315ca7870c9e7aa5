#pragma once

#include <QString>

#include <optional>
#include <vector>

// The checks a beat-sheet style passes before the style editor saves it, over
// the values its rows show, without widgets. Page fields are read as their
// leading integer (text that does not begin with a number reads as 0); titles
// are compared as exact texts.
namespace BeatSheetStyleChecks {

struct BeatRow {
    QString uuid;                   // empty for a beat not saved yet
    QString title;
    QString startingPage;
    QString endingPage;
};

// A row of the board list: an act row (its selector's text) or a board beat
// with the beat its start-beat selector names now.
struct BoardRow {
    bool isAct = false;
    QString actTitle;
    QString title;
    QString startingPage;
    QString endingPage;
    QString startBeatUUID;          // empty: no beat chosen, or one not saved yet
};

struct Style {
    QString pageCount;
    std::vector<BeatRow> beats;
    std::vector<BoardRow> board;
};

// The first failed check: its message key, the message to show and the row
// it concerns (in the beat list or the board list; -1 for the style's own
// fields or the list as a whole).
struct Failure {
    enum class List { Style, Beats, Board };
    QString messageKey;
    QString message;
    List list = List::Style;
    int row = -1;
};

// The fifteen checks in order; none when the style may be saved. A board
// beat starts a beat when its start-beat selector names it now, so a style
// saved once can be saved again after its links change; a beat not saved yet
// is started by a board beat that names no saved beat.
std::optional<Failure> firstFailure(const Style &style);

// The leading integer of a field's text, as the checks and the save read it.
qint64 integerValue(const QString &text);

} // namespace BeatSheetStyleChecks
