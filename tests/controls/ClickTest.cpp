#include "controls/BaseView.h"
#include "controls/ClickCounter.h"
#include "controls/ClickSequence.h"
#include "controls/CustomDropLabel.h"
#include "controls/CustomLabel.h"
#include "controls/CustomTextField.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>

namespace {

// A clock the test moves by hand.
struct FakeClock {
    qint64 now = 1000;
    ClickCounter counter(int intervalMs = 400, int distance = 5)
    {
        return ClickCounter([this] { return now; }, intervalMs, distance);
    }
};

void press(QWidget *widget, QPoint at = {5, 5})
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(at), QPointF(widget->mapToGlobal(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

TEST(ClickCounter, CountsPressesWithinTheIntervalAndDistance)
{
    FakeClock clock;
    ClickCounter counter = clock.counter();
    struct Step {
        qint64 after;
        QPoint at;
        int count;
    };
    const Step steps[] = {
        {0, {10, 10}, 1},
        {200, {12, 11}, 2},     // within 400 ms and 5 points
        {400, {12, 11}, 3},     // the interval counts from the previous press
        {401, {12, 11}, 1},     // too late
        {100, {30, 11}, 1},     // too far
        {100, {30, 11}, 2},
    };
    for (const Step &s : steps) {
        clock.now += s.after;
        EXPECT_EQ(counter.press(s.at), s.count);
    }
    // By default the application's interval applies.
    ClickCounter platform;
    EXPECT_EQ(platform.press({}), 1);
    EXPECT_EQ(platform.press({}), 2);
}

TEST(ClickSequence, SingleWaitsAndDoubleCancels)
{
    ClickSequence sequence;
    // A single click starts the delay; the single action runs when it passes.
    EXPECT_TRUE(sequence.press(1, true, true).startTimer);
    EXPECT_TRUE(sequence.timerFired());

    // A double click inside the delay runs only the double action.
    EXPECT_TRUE(sequence.press(1, true, true).startTimer);
    EXPECT_TRUE(sequence.press(2, true, true).runDoubleAction);
    EXPECT_FALSE(sequence.timerFired());

    // A double click while no single click waits does not swallow the next one.
    EXPECT_TRUE(sequence.press(2, true, true).runDoubleAction);
    EXPECT_TRUE(sequence.press(1, true, true).startTimer);
    EXPECT_TRUE(sequence.timerFired());

    // Without a double action the second click is nothing; a pending timer is
    // not started twice.
    EXPECT_TRUE(sequence.press(1, true, false).startTimer);
    const ClickSequence::Press second = sequence.press(2, true, false);
    EXPECT_FALSE(second.runDoubleAction);
    EXPECT_FALSE(sequence.press(1, true, false).startTimer);
    EXPECT_TRUE(sequence.timerFired());
}

TEST(CustomLabel, RunsSingleAndDoubleActionsOnly)
{
    FakeClock clock;
    CustomLabel label;
    label.resize(50, 20);
    label.setClickCounter(clock.counter());
    int doubles = 0;
    label.setDoubleAction([&doubles] { ++doubles; });
    // No single action: single clicks do nothing, the double still runs; the
    // third click runs nothing.
    press(&label);
    press(&label);
    press(&label);
    EXPECT_EQ(doubles, 1);
}

TEST(CustomDropLabel, SingleActionRunsHalfASecondLaterUnlessDoubleClicked)
{
    FakeClock clock;
    CustomDropLabel label;
    label.resize(50, 20);
    label.setClickCounter(clock.counter());
    QStringList ran;
    label.setSingleAction([&ran](CustomDropLabel *) { ran.append(QStringLiteral("single")); });
    label.setDoubleAction([&ran](CustomDropLabel *sender) {
        ran.append(QStringLiteral("double %1").arg(BaseView::viewTag(sender)));
    });

    press(&label);
    EXPECT_TRUE(ran.isEmpty());
    QEventLoop loop;
    QTimer::singleShot(ClickSequence::kSingleClickDelayMs + 200, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(ran, QStringList{QStringLiteral("single")});

    ran.clear();
    clock.now += 1000;
    press(&label);
    clock.now += 100;
    press(&label);
    EXPECT_EQ(ran, QStringList{QStringLiteral("double 99")});
    label.performSingleAction();        // the delay passes
    EXPECT_EQ(ran, QStringList{QStringLiteral("double 99")});
}

namespace {

struct RecordingFieldOwner : CustomTextFieldDelegate {
    QStringList calls;
    void customTextFieldBecameFirstResponder(CustomTextField *) override
    {
        calls.append(QStringLiteral("became"));
    }
    void userClicked(CustomTextField *field) override
    {
        calls.append(QStringLiteral("clicked %1").arg(field->clickCount()));
    }
};

} // namespace

TEST(CustomTextField, ClicksGoToTheOwner)
{
    FakeClock clock;
    RecordingFieldOwner owner;
    CustomTextField field;
    field.resize(100, 20);
    field.setText(QStringLiteral("Opening image"));
    field.setDelegate(&owner);
    field.setClickCounter(clock.counter());
    press(&field);
    press(&field);
    EXPECT_EQ(owner.calls, (QStringList{QStringLiteral("clicked 1"), QStringLiteral("clicked 2")}));
    EXPECT_FALSE(field.hasFocus());

    owner.calls.clear();
    field.setSelectable(false);
    clock.now += 1000;
    press(&field);
    EXPECT_EQ(owner.calls, (QStringList{QStringLiteral("became"), QStringLiteral("clicked 1")}));
}

TEST(CustomTextField, TabbingInLeavesTheCursorAtTheEnd)
{
    QWidget window;
    auto *first = new QLineEdit(&window);
    auto *field = new CustomTextField(&window);
    field->setText(QStringLiteral("Opening image"));
    window.show();
    first->setFocus();
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    field->selectAll();                 // what the platform does when tabbing in
    QApplication::sendEvent(field, &focusIn);
    EXPECT_FALSE(field->hasSelectedText());
    EXPECT_EQ(field->cursorPosition(), field->text().size());
}
