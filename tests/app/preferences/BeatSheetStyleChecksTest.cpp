/*
 * Feeds whole beat sheet styles to firstFailure and checks which rule is reported first. Two
 * builders supply a newly added style and a valid one, and a case changes one of them just enough
 * to break a rule or to show that a rule does not apply. The order of the checks is part of what
 * is tested, because several of the changed styles break more than one rule. Page numbers are held
 * as text, so the way text becomes a number is checked too.
 */
#include "app/preferences/BeatSheetStyleChecks.h"

#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <functional>

using namespace BeatSheetStyleChecks;

namespace {

// An act row carries only its flag and title; its page and start beat fields keep their defaults.
BoardRow act(const QString &title)
{
    BoardRow row;
    row.isAct = true;
    row.actTitle = title;
    return row;
}

BoardRow boardBeat(const QString &title, const QString &start, const QString &end,
                   const QString &startBeat)
{
    // The first two values mark the row as no act and leave its act title empty; the rest are the
    // board beat's own fields in declaration order.
    return {false, QString(), title, start, end, startBeat};
}

// A new style as Add makes it: 110 pages, one beat and one board beat on page 1.
Style newStyle()
{
    // The only beat ends on page 1 of 110, so this style fails until the count is changed to 1.
    // Its beat and board beat are untitled, which the checks accept.
    return {QStringLiteral("110"),
            {{QStringLiteral("b1"), QString(), QStringLiteral("1"), QStringLiteral("1")}},
            {act(QStringLiteral("ACT ONE")),
             boardBeat(QString(), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("b1"))}};
}

// Three beats over 30 pages, each starting a board beat, in two acts.
Style validStyle()
{
    // The beats cover pages 1 to 30 without a gap and the board beats use the same pages. On the
    // board, indexes 0 and 3 are the acts and 1, 2 and 4 the board beats; the cases rely on these
    // positions.
    return {QStringLiteral("30"),
            {{QStringLiteral("b1"), QStringLiteral("Opening"), QStringLiteral("1"), QStringLiteral("10")},
             {QStringLiteral("b2"), QStringLiteral("Middle"), QStringLiteral("11"), QStringLiteral("20")},
             {QStringLiteral("b3"), QStringLiteral("End"), QStringLiteral("21"), QStringLiteral("30")}},
            {act(QStringLiteral("ACT ONE")),
             boardBeat(QStringLiteral("Set-up"), QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("b1")),
             boardBeat(QStringLiteral("Turn"), QStringLiteral("11"), QStringLiteral("20"), QStringLiteral("b2")),
             act(QStringLiteral("ACT TWO")),
             boardBeat(QStringLiteral("Climax"), QStringLiteral("21"), QStringLiteral("30"), QStringLiteral("b3"))}};
}

struct CheckCase {
    const char *name;
    // Called when the case runs, so a change made for one case cannot reach another.
    std::function<Style()> style;
    const char *failure;            // "" when the style passes
};

// Some cases settle which rule wins. A page count of "abc" reads as 0, yet the last-page failure
// is reported and not the range one. Erasing board row 2 leaves two board beats for three beats
// and also leaves b2 unlinked, and the smaller count is reported first.
const CheckCase kCases[] = {
    {"a new style unchanged", newStyle, "STYLEMUSTENDONLASTPAGE"},
    {"a new style of one page", [] { Style s = newStyle(); s.pageCount = "1"; return s; }, ""},
    {"a page count that is no number",
     [] { Style s = newStyle(); s.pageCount = "abc"; return s; }, "STYLEMUSTENDONLASTPAGE"},
    {"the valid style", validStyle, ""},
    {"an empty board", [] { Style s = validStyle(); s.board.clear(); return s; }, "STYLEMUSTHAVEANACT"},
    {"a board of one act row",
     [] { Style s = validStyle(); s.board = {act("ACT ONE")}; return s; }, "STYLEBOARDLASTMUSTBEBEAT"},
    {"a board starting with a board beat",
     [] { Style s = validStyle(); std::swap(s.board[0], s.board[1]); return s; },
     "STYLEBOARDMUSTSTARTWITHACT"},
    {"no beats", [] { Style s = validStyle(); s.beats.clear(); return s; }, "STYLENOBEATS"},
    {"a first beat after page 1",
     [] { Style s = validStyle(); s.beats[0].startingPage = "2"; return s; }, "STYLEMUSTSTARTONPAGE1"},
    {"a beat ending before it starts",
     [] { Style s = validStyle(); s.beats[1].endingPage = "5"; return s; },
     "STYLEENDINGPAGELESSTHANSTARTINGPAGE"},
    {"a beat on page 0", [] { Style s = validStyle(); s.beats[1].startingPage = "0"; return s; },
     "STYLEBEATPAGENUMBERSOUTOFRANGE"},
    {"a beat ending on page 0, before the order of its pages is looked at",
     [] { Style s = validStyle(); s.beats[1].endingPage = "0"; return s; },
     "STYLEBEATPAGENUMBERSOUTOFRANGE"},
    {"two beats titled alike, one the last",
     [] { Style s = validStyle(); s.beats[2].title = "Opening"; return s; },
     "STYLEMULTIPLEBEATSWITHSAMETITLE"},
    {"titles differing in case",
     [] { Style s = validStyle(); s.beats[2].title = "OPENING"; return s; }, ""},
    {"a board beat titled like a beat",
     [] { Style s = validStyle(); s.board[1].title = "Opening"; return s; }, ""},
    {"two board beats titled alike across an act",
     [] { Style s = validStyle(); s.board[4].title = "Set-up"; return s; },
     "STYLEMULTIPLEBOARDBEATSWITHSAMETITLE"},
    {"one act twice", [] { Style s = validStyle(); s.board[3].actTitle = "ACT ONE"; return s; },
     "STYLEMULTIPLEBOARDACTSWITHSAMETITLE"},
    {"a first board beat after page 1",
     [] { Style s = validStyle(); s.board[1].startingPage = "3"; return s; },
     "STYLEBOARDMUSTSTARTONPAGE1"},
    {"a last board beat before the last page",
     [] { Style s = validStyle(); s.board[4].endingPage = "29"; return s; },
     "STYLEBOARDMUSTENDONLASTPAGE"},
    {"three beats and two board beats",
     [] { Style s = validStyle(); s.board.erase(s.board.begin() + 2); return s; }, "STYLELESSBOARDBEATS"},
    {"a beat no board beat starts",
     [] { Style s = validStyle(); s.board[2].startBeatUUID = "b1"; return s; },
     "STYLEBEATMUSTHAVEBOARDBEAT"},
    {"a new beat started by a board beat naming no saved beat",
     [] {
         // Clearing both ids is how a beat added but not yet saved looks. The style passes, while
         // in the case before it the saved beat b2 without a board beat fails.
         Style s = validStyle();
         s.beats[2].uuid.clear();
         s.board[4].startBeatUUID.clear();
         return s;
     },
     ""},
};

} // namespace

TEST(BeatSheetStyleChecks, FirstFailureInOrder)
{
    for (const CheckCase &c : kCases) {
        SCOPED_TRACE(c.name);
        const std::optional<Failure> failure = firstFailure(c.style());
        // No failure is turned into an empty string, to match the "" of the passing cases.
        EXPECT_EQ(failure ? failure->messageKey.toStdString() : std::string(), c.failure);
    }
}

TEST(BeatSheetStyleChecks, OutOfRangeNamesThePageCountAndTheRow)
{
    Style style = validStyle();
    style.pageCount = "110";
    // The last beat and last board beat move to page 110 along with the count, so the last-page
    // rules still hold and the range rule is the one reached.
    style.beats[2].endingPage = "110";
    style.board[4].endingPage = "110";
    style.beats[1].startingPage = "5";
    // 200 exceeds the count of 110, while 5 to 200 is in ascending order; only the upper limit is
    // broken.
    style.beats[1].endingPage = "200";
    const std::optional<Failure> failure = firstFailure(style);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->messageKey, QStringLiteral("STYLEBEATPAGENUMBERSOUTOFRANGE"));
    EXPECT_EQ(failure->message,
              localizedString(QStringLiteral("STYLEBEATPAGENUMBERSOUTOFRANGE")) + " 1-110");
    EXPECT_EQ(failure->list, Failure::List::Beats);
    // Rows count from 0, so 1 is the second beat.
    EXPECT_EQ(failure->row, 1);
}

TEST(BeatSheetStyleChecks, PageFieldsReadTheirLeadingNumber)
{
    EXPECT_EQ(integerValue("12"), 12);
    // Leading space is skipped and reading stops at the first character that is no digit; text
    // without a leading number gives 0, as an empty field does.
    EXPECT_EQ(integerValue(" 12abc"), 12);
    EXPECT_EQ(integerValue("abc"), 0);
    EXPECT_EQ(integerValue("-3"), -3);
    EXPECT_EQ(integerValue(""), 0);
}
