/*
 * Drives alerts through their push buttons and the Return key and checks who gets the answer: a
 * delegate, the callback given to showModalAlert, or the callback kept by ShownAlert. Each test
 * builds its alert with question(). An alert that is not shown is owned by a unique_ptr; one that
 * is shown is watched through a QPointer, since it is deleted after its dismissal or answer, and
 * the test spins the event loop until that pointer is null.
 */
#include "AppFixture.h"

#include "controls/AlertViewController.h"
#include "app/AppDelegate.h"
#include "controls/ShownAlert.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Keeps name and button of a click at the same index of two lists, so a test sees how often it was
// called as well as with what; empty lists mean the delegate was not asked.
struct RecordingDelegate : AlertViewControllerDelegate {
    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override
    {
        names << alert->alertName();
        buttons << button;
    }
    QStringList names;
    QList<int> buttons;
};

// An empty caption stands for a button that is not shown. The caller gets a bare pointer and must
// either own it or present the alert and let its dismissal delete it.
AlertViewController *question(const QString &b1, const QString &b2, const QString &b3,
                              int defaultButton)
{
    return new AlertViewController(QStringLiteral("beforeOrAfterScene"), QStringLiteral("Title"),
                                   QStringLiteral("Message"), b1, b2, b3, defaultButton, 1);
}

// sendEvent delivers before it returns, so the result can be checked on the next line, and it
// leaves the event with the caller, which is why the event may live on the stack. No focus or
// visible window is needed.
void pressReturn(QWidget *widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(widget, &press);
}

} // namespace

TEST(AlertViewController, ButtonsAnswerByTheirPlace)
{
    struct Case {
        const char *name;
        QString captions[3];
        // Indexed from 0 while buttons count from 1: button 3 of "two captions" is shown[2], false
        // because its caption is empty.
        bool shown[3];
        int clicked;
    };
    const Case cases[] = {
        {"two captions", {"No", "Yes", ""}, {true, true, false}, 2},
        {"three captions", {"Cancel", "Before", "After"}, {true, true, true}, 3},
        {"one caption", {"Ok", "", ""}, {true, false, false}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the alert so that it is destroyed after it; the alert holds a plain
        // pointer to it.
        RecordingDelegate delegate;
        std::unique_ptr<AlertViewController> alert(question(c.captions[0], c.captions[1], c.captions[2], 1));
        alert->setDelegate(&delegate);
        for (int button = 1; button <= 3; ++button)
            EXPECT_EQ(alert->buttonIsShown(button), c.shown[button - 1]) << button;
        // Buttons are found by object name, "cmdButton2" for the first case. click() runs the
        // whole answer before it returns, even though the alert is not on screen.
        alert->findChild<QPushButton *>(QStringLiteral("cmdButton%1").arg(c.clicked))->click();
        EXPECT_EQ(delegate.buttons, QList<int>({c.clicked}));
        EXPECT_EQ(delegate.names, QStringList({"beforeOrAfterScene"}));
        EXPECT_EQ(alert->noButtonClickedAction(), 0);
    }
}

TEST(AlertViewController, ReturnClicksTheDefaultButton)
{
    // 0 and 7 lie outside the places 1 to 3: defaultButton() then reads 0, no button is marked as
    // default and Return answers nothing.
    for (int defaultButton : {1, 2, 3, 0, 7}) {
        SCOPED_TRACE(defaultButton);
        RecordingDelegate delegate;
        std::unique_ptr<AlertViewController> alert(question("A", "B", "C", defaultButton));
        alert->setDelegate(&delegate);
        const bool hasDefault = defaultButton >= 1 && defaultButton <= 3;
        EXPECT_EQ(alert->defaultButton(), hasDefault ? defaultButton : 0);
        for (int button = 1; button <= 3; ++button) {
            auto *push = alert->findChild<QPushButton *>(QStringLiteral("cmdButton%1").arg(button));
            EXPECT_EQ(push->isDefault(), button == defaultButton);
        }
        // Return goes to the alert itself rather than to a button, so the default has to be found
        // from there.
        pressReturn(alert.get());
        EXPECT_EQ(delegate.buttons, hasDefault ? QList<int>({defaultButton}) : QList<int>());
    }
}

TEST(AlertViewController, AModalAlertAnswersItsCallbackOnly)
{
    RecordingDelegate delegate;
    QPointer<AlertViewController> alert = question("No", "Yes", "", 2);
    alert->setDelegate(&delegate);
    // 0 is no button's number, so a callback that did not run shows up as a wrong answer.
    int answer = 0;
    // Returns while the question is still open, so the checks below run with the alert on screen.
    // The callback writes to a local, which must outlive the answer.
    AppDelegate::showModalAlert(alert, [&answer](int button) { answer = button; });
    EXPECT_TRUE(alert->isModal());
    QWidget *window = alert->window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    window->close();                    // the close button does not end a question
    EXPECT_TRUE(window->isVisible());
    alert->findChild<QPushButton *>(QStringLiteral("cmdButton2"))->click();
    EXPECT_EQ(answer, 2);
    // A delegate is set, yet the callback takes its place: the answer must not arrive twice.
    EXPECT_TRUE(delegate.buttons.isEmpty());
    EXPECT_TRUE(spinUntil([&alert] { return alert.isNull(); }));
}

TEST(AlertViewController, APopoverStaysOpenUntilItsDelegateClosesIt)
{
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    RecordingDelegate delegate;
    QPointer<AlertViewController> alert = question("Ok", "", "", 1);
    alert->setDelegate(&delegate);
    // The anchor is in screen coordinates, hence mapToGlobal for the point (10, 10) of the owner.
    alert->presentAsPopover(&owner, QRect(owner.mapToGlobal(QPoint(10, 10)), QSize(40, 20)));
    QPointer<QWidget> popover = alert->parentPopover();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->isVisible());
    EXPECT_TRUE(popover->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(popover->windowType(), Qt::Tool);     // not a popup, which closes on a click outside

    QWidget other;
    other.show();
    other.activateWindow();
    // Lets the change of active window take effect first; a popover that closes on losing it would
    // be gone by the next check.
    QApplication::processEvents();
    EXPECT_TRUE(popover->isVisible());

    alert->findChild<QPushButton *>(QStringLiteral("cmdButton1"))->click();
    EXPECT_EQ(delegate.buttons, QList<int>({1}));
    EXPECT_TRUE(popover->isVisible());  // closing is the delegate's
    alert->dismiss();
    // dismiss() may return before the widgets are deleted, so both pointers are awaited; the
    // popover must go along with its alert.
    EXPECT_TRUE(spinUntil([&] { return popover.isNull() && alert.isNull(); }));
}

TEST(AlertViewController, ASheetIsWindowModalOnItsWindow)
{
    QWidget owner;
    owner.show();
    QPointer<AlertViewController> alert = question("Ok", "", "", 1);
    alert->presentAsSheet(&owner);
    QWidget *sheet = alert->window();
    // Window modal blocks the owner's window and leaves others usable, unlike the
    // application-modal alert above.
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->parentWidget(), &owner);
    alert->updateMessage(QStringLiteral("Later"));
    EXPECT_EQ(alert->message(), QStringLiteral("Later"));
    alert->dismiss();
    EXPECT_TRUE(spinUntil([&alert] { return alert.isNull(); }));
}

// Without a delegate a click closes the popover, then the answer given with the
// alert runs: the one held, never one replaced, nor one whose receiver is gone.
TEST(AlertViewController, EachAnswerReachesOnlyTheCodeThatRaisedItsAlert)
{
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    const QRect anchor(owner.mapToGlobal(QPoint(10, 10)), QSize(40, 20));
    QStringList answers;
    // On the heap so that the last part of the test can destroy it while it still holds an open
    // alert.
    auto shown = std::make_unique<ShownAlert>();
    // Raises an alert whose answer is recorded as tag and button, such as "held2", so the list
    // tells which callback ran. Holding a new alert dismisses the one held before.
    auto raise = [&](QObject *receiver, const QString &tag) {
        QPointer<AlertViewController> alert = shown->hold(
            question("No", "Yes", "", 2), receiver, [&answers, &shown, tag](int button) {
                // Forgotten before the answer, so that it may raise the next one.
                EXPECT_EQ(shown->current(), nullptr);
                answers << tag + QString::number(button);
            });
        alert->presentAsPopover(&owner, anchor);
        return alert;
    };

    QObject receiver;
    QPointer<AlertViewController> replaced = raise(&receiver, QStringLiteral("replaced"));
    QPointer<AlertViewController> held = raise(&receiver, QStringLiteral("held"));
    EXPECT_EQ(shown->current(), held.data());
    // The replaced alert is dismissed but not yet deleted, as no events have run since; the late
    // click below needs it alive.
    ASSERT_TRUE(replaced);
    replaced->alertPanelButtonClicked(2);   // a click arriving after it was dismissed
    // Taken before the click, after which the alert may no longer lead to its popover.
    QPointer<QWidget> popover = held->parentPopover();
    held->findChild<QPushButton *>(QStringLiteral("cmdButton2"))->click();
    EXPECT_EQ(answers, QStringList({"held2"}));
    EXPECT_TRUE(spinUntil([&] { return popover.isNull() && held.isNull() && replaced.isNull(); }));

    // A receiver of its own, destroyed while its alert is open: the click must still close the
    // popover but leave the answers as they were.
    auto gone = std::make_unique<QObject>();
    QPointer<AlertViewController> orphan = raise(gone.get(), QStringLiteral("gone"));
    gone.reset();
    orphan->findChild<QPushButton *>(QStringLiteral("cmdButton1"))->click();
    EXPECT_EQ(answers, QStringList({"held2"}));
    EXPECT_TRUE(spinUntil([&orphan] { return orphan.isNull(); }));

    // The view that answers goes, and its question with it.
    QPointer<AlertViewController> left = raise(&receiver, QStringLiteral("left"));
    // Destroying the holder dismisses the open alert without running its answer, so "left" does
    // not appear in the list.
    shown.reset();
    EXPECT_TRUE(spinUntil([&left] { return left.isNull(); }));
    EXPECT_EQ(answers, QStringList({"held2"}));
}
