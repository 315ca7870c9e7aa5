/*
 * Checks the full views' pure calculations without a project or a database: where slider cards,
 * the selection line and the view's frame go, how a window frame is written as text and read back,
 * how it is fitted to a screen, and where next, previous and back lead. The functions take plain
 * values and return plain values, so each case stands alone. The exception is the locale test,
 * which changes settings of the whole process and must put them back.
 */
#include "viewmodels/fullviews/FullViewNavigation.h"
#include "viewmodels/fullviews/SliderLayout.h"
#include "viewmodels/fullviews/WindowFrameText.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>

// Four cards in a width of 1000 get 250 each, and a height of 80 in a view 700 high puts their top
// at 620.
TEST(SliderLayout, CardsShareTheWidthAlongTheBottom)
{
    const std::vector<QRectF> four =
        SliderLayout::itemFrames(FullViewKind::Thing, 1000, 700, 4, 1.0);
    ASSERT_EQ(four.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(four[std::size_t(i)].x(), 250.0 * i);
        EXPECT_DOUBLE_EQ(four[std::size_t(i)].width(), 250.0);
        EXPECT_DOUBLE_EQ(four[std::size_t(i)].y(), 620.0);
        EXPECT_DOUBLE_EQ(four[std::size_t(i)].height(), 80.0);
    }
    // Scenes step in single precision; the last card ends at the right edge.
    const std::vector<QRectF> scenes =
        SliderLayout::itemFrames(FullViewKind::SceneCard, 1000, 700, 3, 1.0);
    ASSERT_EQ(scenes.size(), 3u);
    // A third of 1000 is not exact, so the widths are compared with a tolerance while the right
    // edge must be exactly 1000.
    EXPECT_NEAR(scenes[0].width(), 333.33, 0.01);
    EXPECT_NEAR(scenes[1].width(), 333.33, 0.01);
    EXPECT_DOUBLE_EQ(scenes[2].x() + scenes[2].width(), 1000.0);
    // No cards give an empty result, not a division by zero.
    EXPECT_TRUE(SliderLayout::itemFrames(FullViewKind::Thing, 1000, 700, 0, 1.0).empty());
}

TEST(SliderLayout, SelectionLineAndFullViewFrame)
{
    // The line starts 4 to the right of the card and 8 above it, is 7 narrower and 3 high.
    EXPECT_EQ(SliderLayout::selectionLine(QRectF(250, 600, 250, 80)), QRectF(254, 592, 243, 3));
    const std::vector<QRectF> cards =
        SliderLayout::itemFrames(FullViewKind::Thing, 1000, 700, 2, 1.0);
    // The sides lose 40 each, leaving 920. The frame runs from 50 to 590, which is 30 above the
    // cards' top at 620.
    EXPECT_EQ(SliderLayout::fullViewFrame(1000, 700, 40, 40, cards, 1.0),
              QRectF(40, 50, 920, 540));
    // No cards: the slider's place stands in; a view too small gets no height.
    EXPECT_EQ(SliderLayout::fullViewFrame(1000, 700, 40, 48, {}, 1.0), QRectF(48, 50, 904, 540));
    // By the same sums a height of 100 would leave 100 - 80 - 30 - 50 = -60; the result is held at
    // 0.
    EXPECT_EQ(SliderLayout::fullViewFrame(1000, 100, 40, 40, {}, 1.0).height(), 0.0);
}

// The text must have decimal points even where the user's locale writes commas, or it could not be
// read under another locale.
TEST(WindowFrameText, WrittenAndReadInTheCLocale)
{
    const char *saved = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string the pointer refers
    // to.
    const std::string previous = saved ? saved : "C";
    const QLocale defaultLocale;
    for (const char *locale : {"C", "de_DE.UTF-8"}) {
        SCOPED_TRACE(locale);
        // If the German locale is not installed, setlocale changes nothing and the pass still
        // tests the Qt default locale set below.
        std::setlocale(LC_NUMERIC, locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(locale).left(5)));
        const QString text = WindowFrameText::format(QRectF(100, 200, 1000, 700));
        EXPECT_EQ(text, QStringLiteral("0|100.000000|200.000000|1000.000000|700.000000"));
        const std::optional<WindowFrameText> read = WindowFrameText::parse(text);
        ASSERT_TRUE(read);
        EXPECT_FALSE(read->zoomed);
        EXPECT_EQ(read->frame, QRectF(100, 200, 1000, 700));
        // The text reads, so its own frame is kept and only the leading 0 becomes 1; the rectangle
        // passed in is not used.
        EXPECT_EQ(WindowFrameText::zoomedText(text, QRectF(0, 0, 5, 5)),
                  QStringLiteral("1|100.000000|200.000000|1000.000000|700.000000"));
    }
    // Both settings hold for the whole process and would otherwise leak into later tests.
    std::setlocale(LC_NUMERIC, previous.c_str());
    QLocale::setDefault(defaultLocale);
}

TEST(WindowFrameText, TextsThatDoNotRead)
{
    const std::optional<WindowFrameText> seeded = WindowFrameText::parse("0|0|0|1200|800");
    ASSERT_TRUE(seeded);
    EXPECT_EQ(seeded->frame, QRectF(0, 0, 1200, 800));
    EXPECT_TRUE(WindowFrameText::parse("1|0|0|1200|800")->zoomed);
    // In turn: nothing, a part too few, a letter in a coordinate, a letter as the flag, no width,
    // a height that is not a number, and a decimal comma.
    for (const char *text : {"", "0|0|0|1200", "0|a|0|1200|800", "x|0|0|1200|800",
                             "0|0|0|0|800", "0|0|0|nan|800", "0|100,5|0|1200|800"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(WindowFrameText::parse(QString::fromLatin1(text)));
    }
    // Nothing can be kept from a text that does not read, so the rectangle passed in is written
    // instead.
    EXPECT_EQ(WindowFrameText::zoomedText("junk", QRectF(1, 2, 3, 4)),
              QStringLiteral("1|1.000000|2.000000|3.000000|4.000000"));
}

TEST(WindowFrameText, FramesAreKeptInsideTheScreen)
{
    const QRect screen(0, 0, 800, 600);
    EXPECT_EQ(frameInside(QRect(10, 20, 300, 200), screen), QRect(10, 20, 300, 200));
    // The size is kept and the position moved: x becomes 800 - 300 = 500 and y rises from -300 to
    // 0.
    EXPECT_EQ(frameInside(QRect(5000, -300, 300, 200), screen), QRect(500, 0, 300, 200));
    // Larger than the screen both ways, so the size is cut to the screen's and the corner goes to
    // its origin.
    EXPECT_EQ(frameInside(QRect(100, 100, 1200, 800), screen), QRect(0, 0, 800, 600));
}

TEST(FullViewNavigation, NextAndPreviousStopAtTheEnds)
{
    const QStringList slider{"a", "b", "c"};
    using Steps = FullViewNavigation::Steps;
    // The values are the index, whether there is a previous object and whether there is a next
    // one.
    EXPECT_EQ(FullViewNavigation::stepsFor(slider, "a"), (Steps{0, false, true}));
    EXPECT_EQ(FullViewNavigation::stepsFor(slider, "b"), (Steps{1, true, true}));
    EXPECT_EQ(FullViewNavigation::stepsFor(slider, "c"), (Steps{2, true, false}));
    EXPECT_EQ(FullViewNavigation::stepsFor({"a"}, "a"), (Steps{0, false, false}));
    // An object not in the slider has index -1 and both directions on, yet stepping on from it
    // gives an empty string, as at the end.
    EXPECT_EQ(FullViewNavigation::stepsFor(slider, "zz"), (Steps{-1, true, true}));
    EXPECT_EQ(FullViewNavigation::stepped(slider, "b", true), "c");
    EXPECT_EQ(FullViewNavigation::stepped(slider, "b", false), "a");
    EXPECT_EQ(FullViewNavigation::stepped(slider, "c", true), "");
    EXPECT_EQ(FullViewNavigation::stepped(slider, "zz", true), "");
}

// The top of the stack is the object on show; back looks below it for the nearest one that still
// exists.
TEST(FullViewNavigation, BackSkipsObjectsThatAreGone)
{
    const VisitedItem charA{2, "A"}, thingB{4, "B"}, thingC{4, "C"}, goneD{4, "D"};
    const auto exists = [](const VisitedItem &item) { return item.objectUUID != "D"; };
    struct Case {
        const char *name;
        std::vector<VisitedItem> stack;
        int pops;
        std::optional<QString> target;
    };
    // With C, D, B and D gone, B and D are popped and C is the target. With only D below B there
    // is no target, and nothing is popped.
    const Case cases[] = {
        {"empty", {}, 0, std::nullopt},
        {"one entry", {thingB}, 0, std::nullopt},
        {"two entries", {charA, thingB}, 1, QStringLiteral("A")},
        {"a gone entry between", {thingC, goneD, thingB}, 2, QStringLiteral("C")},
        {"only gone entries below", {goneD, thingB}, 0, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FullViewNavigation::Back back = FullViewNavigation::backStep(c.stack, exists);
        EXPECT_EQ(back.pops, c.pops);
        // Must be an ASSERT: the target is dereferenced below, so a mismatch has to end the test
        // here.
        ASSERT_EQ(back.target.has_value(), c.target.has_value());
        if (c.target) {
            EXPECT_EQ(back.target->objectUUID, *c.target);
        }
        // Whether back is possible must agree with whether a step back finds a target.
        EXPECT_EQ(FullViewNavigation::canGoBack(c.stack, exists), c.target.has_value());
    }
}
