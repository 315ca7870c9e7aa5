/*
 * Checks how a popup's place is stored as four fractions of the window and turned back into a
 * frame. Stored text goes through parse or fractionsFor to Fractions, and frameFor makes a
 * rectangle from them for a kind, window and zoom; format goes the other way. The last tests cover
 * dragging, resizing and the grip, which work on sizes and points without any stored text.
 */
#include "viewmodels/editors/PopupPlacement.h"

#include <QSizeF>

#include <gtest/gtest.h>

#include <clocale>
#include <optional>

using namespace PopupPlacement;

namespace {

struct ParseCase {
    const char *name;
    const char *text;
    bool valid;
    Fractions expected;
};

const ParseCase kParseCases[] = {
    {"project default", ".1|.1|.4|.4", true, {.1f, .1f, .4f, .4f}},
    {"as written", "0.200000|0.300000|0.250000|0.500000", true, {.2f, .3f, .25f, .5f}},
    {"three parts", ".1|.1|.4", false, {}},
    {"five parts", ".1|.1|.4|.4|.4", false, {}},
    {"empty", "", false, {}},
    {"comma decimals", "0,1|0,1|0,4|0,4", false, {}},
    {"not a number", ".1|x|.4|.4", false, {}},
    {"empty part", ".1||.4|.4", false, {}},
};

TEST(PopupPlacement, ParsesFourNumbersOnly)
{
    for (const ParseCase &c : kParseCases) {
        SCOPED_TRACE(c.name);
        const std::optional<Fractions> parsed = parse(QString::fromLatin1(c.text));
        // This has to be an ASSERT, because the checks below dereference the optional.
        ASSERT_EQ(parsed.has_value(), c.valid);
        if (!c.valid)
            continue;
        EXPECT_FLOAT_EQ(parsed->x, c.expected.x);
        EXPECT_FLOAT_EQ(parsed->y, c.expected.y);
        EXPECT_FLOAT_EQ(parsed->w, c.expected.w);
        EXPECT_FLOAT_EQ(parsed->h, c.expected.h);
    }
}

TEST(PopupPlacement, FormatsInTheCLocaleWhateverTheProcessLocale)
{
    // A comma locale must not reach the stored text.
    const char *before = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the string behind the returned pointer, so the name is
    // copied before the locale changes.
    const std::string saved = before ? before : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const QString text = format({.1f, .2f, .25f, .5f});
    // The locale belongs to the whole process, so it is put back before the checks and later tests
    // do not inherit it.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, QStringLiteral("0.100000|0.200000|0.250000|0.500000"));
    EXPECT_TRUE(parse(text).has_value());
}

TEST(PopupPlacement, MissingRowFallsBackAndDamagedTextTakesTheKindsDefault)
{
    // No stored row and an unreadable one are different cases: for a note, the missing row gives x
    // = .4 and the damaged text .1.
    const Fractions missing = fractionsFor(noteKind(), std::nullopt);
    EXPECT_FLOAT_EQ(missing.x, .4f);
    EXPECT_FLOAT_EQ(missing.w, .4f);
    const Fractions damaged = fractionsFor(noteKind(), QStringLiteral(".3|.3"));
    EXPECT_FLOAT_EQ(damaged.x, .1f);
    EXPECT_FLOAT_EQ(damaged.w, .4f);
    // The default depends on the kind: the same sort of damage gives a chapter a width of .1 where
    // a note gets .4.
    const Fractions chapter = fractionsFor(chapterKind(), QStringLiteral("junk"));
    EXPECT_FLOAT_EQ(chapter.w, .1f);
}

TEST(PopupPlacement, RoundTripAtZoomOneAndAHalf)
{
    const QSizeF window(1000, 800);
    const QRectF shown(150, 80, 300, 240);
    const Fractions stored = fractionsFor(shown, window, 1.5f);
    // The zoom is divided out of the stored size: 300 / 1000 / 1.5 = .2 and 240 / 800 / 1.5 = .2.
    EXPECT_FLOAT_EQ(stored.w, .2f);
    EXPECT_FLOAT_EQ(stored.h, .2f);
    const QRectF reopened = frameFor(noteKind(), *parse(format(stored)), window, 1.5f);
    // The fractions are floats written with six decimals, so the frame is compared with a
    // tolerance.
    EXPECT_NEAR(reopened.width(), 300, 1e-3);
    EXPECT_NEAR(reopened.height(), 240, 1e-3);
    EXPECT_NEAR(reopened.x(), 150, 1e-3);
}

TEST(PopupPlacement, FrameIsKeptInsideASmallerWindow)
{
    struct Case {
        const char *name;
        Fractions fractions;
        QSizeF window;
        float zoom;
        QRectF expected;
    };
    // The size is settled first and the origin then gives way. At x = .9 a width of 400 would end
    // at 1300, so x drops to 600. At zoom 2 a width of .8 asks for 1600, is cut to the window's
    // 1000 and leaves only x = 0.
    const Case cases[] = {
        {"first opening", {.1f, .1f, .4f, .4f}, {1000, 500}, 1, {100, 50, 400, 200}},
        {"pushed back from the right", {.9f, .1f, .4f, .4f}, {1000, 500}, 1, {600, 50, 400, 200}},
        {"zoom larger than the window", {.5f, .5f, .8f, .8f}, {1000, 500}, 2, {0, 0, 1000, 500}},
        {"chapter raised to 284 x 100", {.1f, .1f, .1f, .1f}, {1000, 500}, 1, {100, 50, 284, 100}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The start of the case's name picks the kind, so renaming a case can change the minimum
        // it is tested with.
        const Kind &kind = QByteArray(c.name).startsWith("chapter") ? chapterKind() : noteKind();
        const QRectF frame = frameFor(kind, c.fractions, c.window, c.zoom);
        EXPECT_NEAR(frame.x(), c.expected.x(), 1e-3);
        EXPECT_NEAR(frame.y(), c.expected.y(), 1e-3);
        EXPECT_NEAR(frame.width(), c.expected.width(), 1e-3);
        EXPECT_NEAR(frame.height(), c.expected.height(), 1e-3);
    }
}

TEST(PopupPlacement, MovesPinToTheEdgesAndResizesKeepTheMinimum)
{
    const QSizeF popup(300, 200);
    const QSizeF container(1000, 600);
    EXPECT_EQ(movedOrigin({100, 100}, popup, container, {-500, 30}), QPointF(0, 130));
    // The far limit is container minus popup: 1000 - 300 = 700 and 600 - 200 = 400.
    EXPECT_EQ(movedOrigin({100, 100}, popup, container, {900, 900}), QPointF(700, 400));
    EXPECT_EQ(movedOrigin({100, 100}, popup, container, {20.5, -20}), QPointF(120.5, 80));

    const QSizeF minimum = noteKind().minimum;
    // The drag counts from the first size, and a side that would fall below the minimum keeps its
    // value from the second. The width 300 - 50 = 250 is under 284, so 290 stays; the height 210.7
    // loses its fraction.
    EXPECT_EQ(resizedSize({300, 200}, {290, 199}, {-50, 10.7}, minimum), QSizeF(290, 210));
    EXPECT_EQ(resizedSize({300, 200}, {300, 200}, {-16, -3}, minimum), QSizeF(284, 197));
    // The minimum itself can be reached, as the line above shows, but 283 and 196 are each one
    // point short, so neither side moves.
    EXPECT_EQ(resizedSize({300, 200}, {300, 200}, {-17, -4}, minimum), QSizeF(300, 200));
    EXPECT_EQ(resizedSize({250, 120}, {250, 120}, {-11, -21}, chapterKind().minimum),
              QSizeF(250, 120));
}

TEST(PopupPlacement, GripSquareAtTheLowerRight)
{
    const QSizeF size(300, 200);
    // The square's near edges belong to it: 300 - 18 = 282 and 200 - 18 = 182 are inside, one
    // point less on either axis is not.
    EXPECT_TRUE(inGrip({282, 182}, size, 18));
    EXPECT_FALSE(inGrip({281, 199}, size, 18));
    EXPECT_FALSE(inGrip({299, 181}, size, 18));
    // A label card's grip is 10 points: 9 from the bottom and 11 from the right moves.
    EXPECT_FALSE(inGrip({300 - 11, 200 - 9}, size, 10));
    EXPECT_TRUE(inGrip({300 - 9, 200 - 9}, size, 10));
}

} // namespace
