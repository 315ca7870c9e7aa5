/*
 * Runs the ordered checks on a style's row texts and returns the first that fails, or nothing when
 * all pass. firstFailure reads page fields through integerValue, asks the two duplicate finders
 * first, then walks the beats and the board. The order matters: later checks take the first and
 * last element of lists that earlier checks have shown not to be empty. Nothing is kept between
 * calls, so a caller can fix one field and simply ask again.
 */
#include "BeatSheetStyleChecks.h"

#include "platform/StringTable.h"

namespace BeatSheetStyleChecks {

namespace {

// The key is kept beside its localized text, so a caller can tell failures apart whatever the
// language.
Failure failure(const char *key, Failure::List list = Failure::List::Style, int row = -1)
{
    const QString messageKey = QString::fromLatin1(key);
    return {messageKey, localizedString(messageKey), list, row};
}

std::optional<Failure> duplicateBeatTitle(const Style &style)
{
    for (std::size_t i = 0; i < style.beats.size(); ++i) {
        for (std::size_t j = i + 1; j < style.beats.size(); ++j) {
            // The later row of the pair is reported: titles A, B, A give row 2. Two empty titles
            // count as equal too.
            if (style.beats[i].title == style.beats[j].title)
                return failure("STYLEMULTIPLEBEATSWITHSAMETITLE", Failure::List::Beats, int(j));
        }
    }
    return std::nullopt;
}

// Each board row against the rows below it, top to bottom: the first pair of
// board beats with one title or of act rows showing one act.
std::optional<Failure> duplicateBoardRow(const Style &style)
{
    const std::vector<BoardRow> &board = style.board;
    for (std::size_t i = 0; i < board.size(); ++i) {
        for (std::size_t j = i + 1; j < board.size(); ++j) {
            // An act and a board beat may share a title; only rows of one kind are compared.
            if (board[i].isAct != board[j].isAct)
                continue;
            if (!board[i].isAct && board[i].title == board[j].title)
                return failure("STYLEMULTIPLEBOARDBEATSWITHSAMETITLE", Failure::List::Board, int(j));
            if (board[i].isAct && board[i].actTitle == board[j].actTitle)
                return failure("STYLEMULTIPLEBOARDACTSWITHSAMETITLE", Failure::List::Board, int(j));
        }
    }
    return std::nullopt;
}

} // namespace

// Takes an optional sign and the digits right after it: " 12 pp" gives 12, "-3" gives -3, "p. 5"
// gives 0. A number too large for 64 bits also reads as 0, which is what toLongLong returns on
// failure.
qint64 integerValue(const QString &text)
{
    const QString trimmed = text.trimmed();
    int end = 0;
    if (end < trimmed.size() && (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))
        ++end;
    // isDigit accepts digits of other scripts as well; the bound ends the number at the first of
    // them.
    while (end < trimmed.size() && trimmed[end].isDigit() && trimmed[end].unicode() < 128)
        ++end;
    return trimmed.left(end).toLongLong();  // no digits at all read as 0
}

std::optional<Failure> firstFailure(const Style &style)
{
    using List = Failure::List;
    const qint64 pages = integerValue(style.pageCount);
    if (auto found = duplicateBeatTitle(style))
        return found;
    if (auto found = duplicateBoardRow(style))
        return found;
    std::vector<int> boardBeats;
    bool hasAct = false;
    for (std::size_t i = 0; i < style.board.size(); ++i) {
        if (style.board[i].isAct)
            hasAct = true;
        else
            boardBeats.push_back(int(i));
    }
    // Past this check the board has at least one row, which front() and back() below rely on.
    if (!hasAct)
        return failure("STYLEMUSTHAVEANACT", List::Board);
    if (style.beats.empty())
        return failure("STYLENOBEATS", List::Beats);
    if (integerValue(style.beats.front().startingPage) != 1)
        return failure("STYLEMUSTSTARTONPAGE1", List::Beats, 0);
    if (integerValue(style.beats.back().endingPage) != pages)
        return failure("STYLEMUSTENDONLASTPAGE", List::Beats, int(style.beats.size()) - 1);
    for (std::size_t i = 0; i < style.beats.size(); ++i) {
        const qint64 start = integerValue(style.beats[i].startingPage);
        const qint64 end = integerValue(style.beats[i].endingPage);
        // With 110 pages, 0 and 111 both fail. With a page count of 0 no page fits, so no style
        // passes.
        if (start < 1 || start > pages || end < 1 || end > pages) {
            Failure range = failure("STYLEBEATPAGENUMBERSOUTOFRANGE", List::Beats, int(i));
            range.message = QStringLiteral("%1 1-%2").arg(range.message).arg(pages);
            return range;
        }
    }
    for (std::size_t i = 0; i < style.beats.size(); ++i) {
        if (integerValue(style.beats[i].endingPage) < integerValue(style.beats[i].startingPage))
            return failure("STYLEENDINGPAGELESSTHANSTARTINGPAGE", List::Beats, int(i));
    }
    if (!style.board.front().isAct)
        return failure("STYLEBOARDMUSTSTARTWITHACT", List::Board, 0);
    if (style.board.back().isAct)
        return failure("STYLEBOARDLASTMUSTBEBEAT", List::Board, int(style.board.size()) - 1);
    // The last row is known to be a board beat by now, so boardBeats is not empty and front() and
    // back() are valid.
    const BoardRow &first = style.board[std::size_t(boardBeats.front())];
    if (integerValue(first.startingPage) != 1)
        return failure("STYLEBOARDMUSTSTARTONPAGE1", List::Board, boardBeats.front());
    const BoardRow &last = style.board[std::size_t(boardBeats.back())];
    if (integerValue(last.endingPage) != pages)
        return failure("STYLEBOARDMUSTENDONLASTPAGE", List::Board, boardBeats.back());
    for (int row : boardBeats) {
        const BoardRow &beat = style.board[std::size_t(row)];
        if (integerValue(beat.endingPage) < integerValue(beat.startingPage))
            return failure("STYLEENDINGPAGELESSTHANSTARTINGPAGE", List::Board, row);
    }
    if (boardBeats.size() < style.beats.size())
        return failure("STYLELESSBOARDBEATS", List::Board);
    // Several board beats may start the same beat, so enough board beats in number is not proof
    // that each beat is started.
    for (std::size_t i = 0; i < style.beats.size(); ++i) {
        const QString &uuid = style.beats[i].uuid;
        const bool started = std::any_of(boardBeats.begin(), boardBeats.end(), [&](int row) {
            return style.board[std::size_t(row)].startBeatUUID == uuid;
        });
        if (!started)
            return failure("STYLEBEATMUSTHAVEBOARDBEAT", List::Beats, int(i));
    }
    return std::nullopt;
}

} // namespace BeatSheetStyleChecks
