/*
 * Sends hand-made Qt mouse and drag events to drop targets and compares what a recording delegate
 * was told with what was expected. The widgets are not shown and no event loop runs: sendEvent
 * returns once the event is handled, so the logs can be read on the next line. A drag begins as an
 * enter event and goes on to a drop only if the widget accepted it. Payloads built by DragPayload
 * are set against plain text with the same kind of wording, which has to be refused. Each delegate
 * is declared before its widget and so outlives it.
 */
#include "controls/CustomDropLabel.h"
#include "controls/CustomView.h"
#include "controls/CustomViewDelegate.h"
#include "controls/DragPayload.h"
#include "controls/DropToolbarItem.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {

// An owner of a custom view that takes board entities and logs what it hears.
struct ViewOwner : CustomViewDelegate {
    // Three states: empty stands for a delegate that gives no answer, which the view has to treat
    // like false.
    std::optional<bool> gate;
    // Calls of every kind share this one list, so a comparison checks their order and also that
    // nothing else, such as "exited", was reported.
    QStringList heard;

    std::optional<bool> acceptsMouseMoveEventsFromCustomView(CustomView *) override
    {
        return gate;
    }
    void mouseDownFrom(QMouseEvent *, CustomView *) override { heard << "down"; }
    void mouseDraggedFrom(QMouseEvent *, CustomView *) override { heard << "dragged"; }
    void mouseUpFrom(QMouseEvent *, CustomView *) override { heard << "up"; }
    void rightMouseDownFrom(QMouseEvent *, CustomView *) override { heard << "right down"; }

    bool customViewShouldAllowDrop(CustomView *) override { return true; }
    std::optional<unsigned> customViewWantsToRegisterForDraggedTypes(CustomView *) override
    {
        // Strings are the one type asked for; foreign plain text is not covered by it.
        return DragPayload::StringType;
    }
    std::optional<int> customViewRequestsIfDroppedStringIsValid(CustomView *, const QString &s,
                                                                bool) override
    {
        // Zero refuses the string and any other value accepts it. The colon belongs to the prefix,
        // so a bare "BoardEntity" gets 0 here.
        return s.startsWith(QLatin1String("BoardEntity:")) ? 16 : 0;
    }
    void customViewReceivedDroppedString(CustomView *, const QString &s, QPointF at) override
    {
        heard << QStringLiteral("%1 at %2,%3").arg(s).arg(at.x()).arg(at.y());
    }
    void customViewDraggingExited(CustomView *) override { heard << "exited"; }
};

// button is the one that caused the event, buttons are those held down once it has happened. A
// release therefore passes LeftButton and then NoButton.
void mouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Drags data over w at point and drops it there; returns whether the drag was
// accepted while it hovered.
bool dragAndDrop(QWidget *w, QMimeData *data, QPoint point)
{
    // No move event follows the enter event, so a target has to decide on entry. The caller keeps
    // ownership of data and may use it for another drag.
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, data,
                          Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    // A refused drag ends without a drop, as it would on a real desktop, so an empty log after
    // false says nothing about how the widget would handle a drop event.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, data,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    // True speaks for the hover alone; whether the drop delivered anything has to be read from the
    // delegate's log.
    return true;
}

} // namespace

TEST(CustomViewEvents, ButtonEventsPassOnlyThroughTheGate)
{
    struct Case {
        const char *name;
        std::optional<bool> gate;
        QStringList heard;
    };
    const Case cases[] = {
        {"not implemented", std::nullopt, {}},
        {"answered no", false, {}},
        {"answered yes", true, {"down", "dragged", "up", "right down"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new owner and view for each case keep one case's calls out of the next one's list.
        ViewOwner owner;
        owner.gate = c.gate;
        CustomView view;
        view.setDelegate(&owner);
        mouse(&view, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        // A move is caused by no button, hence NoButton; the left button still held in buttons is
        // what makes it a drag.
        mouse(&view, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
        mouse(&view, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        mouse(&view, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton);
        EXPECT_EQ(owner.heard, c.heard);
    }
}

TEST(CustomViewEvents, DropsOfOurStringsArriveAtTheDraggedImagesOrigin)
{
    ViewOwner owner;
    CustomView view;
    view.resize(200, 100);
    view.setDelegate(&owner);
    // Nothing but the size and the delegate has been set by now, so no separate call is needed to
    // switch drops on.
    EXPECT_TRUE(view.acceptDrops());

    // The second argument is the pointer's offset within the dragged image. Dropping at (50, 40)
    // with offset (4, 7) puts the image's origin at (50 - 4, 40 - 7) = (46, 33), the point the
    // owner hears.
    std::unique_ptr<QMimeData> ours(
        DragPayload::mimeDataForStrings({QStringLiteral("BoardEntity:42")}, QPoint(4, 7)));
    EXPECT_TRUE(dragAndDrop(&view, ours.get(), QPoint(50, 40)));
    EXPECT_EQ(owner.heard, QStringList{"BoardEntity:42 at 46,33"});

    // The same text from another program is plain text, which this owner does
    // not take.
    owner.heard.clear();
    QMimeData foreign;
    foreign.setText(QStringLiteral("BoardEntity:42"));
    EXPECT_FALSE(dragAndDrop(&view, &foreign, QPoint(50, 40)));
    EXPECT_TRUE(owner.heard.isEmpty());

    // A drag with a string the owner refuses is taken for the strings it accepts.
    std::unique_ptr<QMimeData> mixed(DragPayload::mimeDataForStrings(
        {QStringLiteral("BoardEntity:42"), QStringLiteral("Beat:7"), QStringLiteral("BoardEntity:43")}));
    EXPECT_TRUE(dragAndDrop(&view, mixed.get(), QPoint(50, 40)));
    // One call per accepted string, in payload order, with "Beat:7" left out. No offset was given,
    // so both arrive at the drop point itself.
    EXPECT_EQ(owner.heard, (QStringList{"BoardEntity:42 at 50,40", "BoardEntity:43 at 50,40"}));
}

namespace {

struct LabelOwner : CustomDropLabelDelegate {
    // Kept apart from received to tell a string the label never offered from one that was offered
    // and refused.
    QStringList asked;
    QStringList received;
    bool customDropLabelShouldAllowDrop(CustomDropLabel *) override { return true; }
    unsigned customDropLabelWantsToRegisterForDraggedTypes(CustomDropLabel *) override
    {
        return DragPayload::StringType;
    }
    int customDropLabelRequestsIfDroppedStringIsValid(CustomDropLabel *, const QString &s,
                                                      bool) override
    {
        asked << s;
        // Accepts whatever it is asked about, so a string missing from received was held back by
        // the label and not by this owner.
        return 1;
    }
    void customDropLabelReceivedDroppedString(CustomDropLabel *, const QString &s,
                                              QPointF) override
    {
        received << s;
    }
    void customDropLabelDraggingExited(CustomDropLabel *) override {}
};

struct Trash : DropToolbarItemDelegate {
    QStringList received;
    void dropToolbarItemReceivedDroppedString(DropToolbarItem *, const QString &s) override
    {
        received << s;
    }
};

} // namespace

TEST(CustomDropLabelDrops, LooksAtObjectStringsOnly)
{
    LabelOwner owner;
    CustomDropLabel label;
    label.setDelegate(&owner);
    std::unique_ptr<QMimeData> data(DragPayload::mimeDataForStrings(
        {QStringLiteral("Character:1"), QStringLiteral("a sentence")}));
    EXPECT_TRUE(dragAndDrop(&label, data.get(), QPoint(3, 3)));
    EXPECT_EQ(owner.received, QStringList{QStringLiteral("Character:1")});
    // The sentence is dropped before the owner is consulted, although the owner would have said
    // yes.
    EXPECT_EQ(owner.asked.count(QStringLiteral("a sentence")), 0);
}

TEST(DropToolbarItem, KindsAndRefusals)
{
    struct Case {
        const char *string;
        int operation;
    };
    // The match is on the kind at the start of the string and minds its case: "boardentity:1"
    // gives 0. What follows the kind is not required, as "BoardEntity" without a colon still gives
    // 16.
    const Case cases[] = {
        {"BoardEntity:5f0c", 16}, {"Character:1:3", 16}, {"DeleteSetupEntityOfType:a:b", 16},
        {"Note:1", 2},            {"Attachment:1", 2},   {"Beat:1", 0},
        {"PreferenceItem:4", 0},  {"boardentity:1", 0},  {"BoardEntity", 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.string);
        // Called on the class, so the answer depends on the string alone and not on an item's
        // delegate or its drop setting.
        EXPECT_EQ(DropToolbarItem::validDroppedItem(QString::fromLatin1(c.string)), c.operation);
    }

    Trash trash;
    DropToolbarItem item;
    item.setDelegate(&trash);
    std::unique_ptr<QMimeData> data(
        DragPayload::mimeDataForStrings({QStringLiteral("BoardEntity:5f0c")}));
    EXPECT_FALSE(dragAndDrop(&item, data.get(), QPoint(2, 2)));   // drops not allowed yet
    item.setShouldAllowDrop(true);
    EXPECT_TRUE(dragAndDrop(&item, data.get(), QPoint(2, 2)));
    // Exactly one entry: the same payload, dragged while drops were off, left nothing behind.
    EXPECT_EQ(trash.received, QStringList{QStringLiteral("BoardEntity:5f0c")});

    // Foreign text naming a record never reaches the trash.
    trash.received.clear();
    QMimeData foreign;
    // "Character:" is a kind the item accepts and drops are on by now, so the refusal has to come
    // from how the payload is marked and not from its wording.
    foreign.setText(QStringLiteral("Character:1b4e28ba-2fa1-11d2-883f-0016d3cca427"));
    EXPECT_FALSE(dragAndDrop(&item, &foreign, QPoint(2, 2)));
    EXPECT_TRUE(trash.received.isEmpty());
}
