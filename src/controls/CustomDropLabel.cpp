/*
 * Turns presses into a delayed single action or an immediate double action, and passes drops of
 * object strings to the delegate. Each press gets its count from m_clicks and then goes to
 * m_sequence, which decides whether to act now or start m_singleClickTimer. The drop receiver
 * looks up the label's delegate on each call, so a changed delegate takes effect at once.
 */
#include "CustomDropLabel.h"

#include "BaseView.h"

#include <QMouseEvent>

namespace {

// Object strings only; plain text, files and images are left out of the drag.
class DropLabelReceiver final : public DropReceiver
{
public:
    explicit DropLabelReceiver(CustomDropLabel *label)
        : m_label(label)
    {
    }
    bool allowsDrop() override
    {
        return m_label->delegate() && m_label->delegate()->customDropLabelShouldAllowDrop(m_label);
    }
    unsigned draggedTypes() override
    {
        const unsigned types =
            m_label->delegate()->customDropLabelWantsToRegisterForDraggedTypes(m_label);
        // Without StringType among the owner's types the result is 0, whatever else it asked for;
        // with it, the owner's other bits stay set beside ObjectStringsOnly.
        return types & DragPayload::StringType ? types | DragPayload::ObjectStringsOnly : 0;
    }
    std::optional<int> objectString(const QString &string, bool entering) override
    {
        if (!m_label->delegate())
            return std::nullopt;
        return m_label->delegate()->customDropLabelRequestsIfDroppedStringIsValid(m_label, string,
                                                                                  entering);
    }
    void dragExited() override
    {
        if (m_label->delegate())
            m_label->delegate()->customDropLabelDraggingExited(m_label);
    }
    void received(const DropDecision::Delivery &item, const QImage &) override
    {
        if (m_label->delegate())
            m_label->delegate()->customDropLabelReceivedDroppedString(m_label, item.value,
                                                                      item.point);
    }

private:
    CustomDropLabel *m_label;
};

} // namespace

// The class declares the receiver before the target, so it exists when its raw pointer is handed
// over.
CustomDropLabel::CustomDropLabel(QWidget *parent)
    : QLabel(parent)
    , m_dropReceiver(std::make_unique<DropLabelReceiver>(this))
    , m_dropTarget(new DropTarget(this, m_dropReceiver.get(), false))
{
    m_singleClickTimer.setSingleShot(true);
    m_singleClickTimer.setInterval(ClickSequence::kSingleClickDelayMs);
    connect(&m_singleClickTimer, &QTimer::timeout, this, &CustomDropLabel::performSingleAction);
}

void CustomDropLabel::setDelegate(CustomDropLabelDelegate *delegate)
{
    m_delegate = delegate;
    registerForDraggedTypes();
}

void CustomDropLabel::attachTrackingArea()
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

void CustomDropLabel::performSingleAction()
{
    m_singleClickTimer.stop();
    // timerFired() comes first so that the sequence hears of the timeout even when no single
    // action is set.
    if (m_sequence.timerFired() && m_singleAction)
        m_singleAction(this);
}

void CustomDropLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    m_mouseDownLocation = mapTo(window(), event->position());
    const int count = m_clicks.press(event->globalPosition().toPoint());
    // The sequence is told which actions are set because m_doubleAction is called below without a
    // check of its own.
    const ClickSequence::Press press =
        m_sequence.press(count, bool(m_singleAction), bool(m_doubleAction));
    if (press.runDoubleAction) {
        // Tagged before the call, so that a shared target can read the tag while it runs.
        BaseView::setViewTag(this, kDoubleClickedTag);
        m_doubleAction(this);
    }
    if (press.startTimer)
        m_singleClickTimer.start();
}

void CustomDropLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends the second press of a double click here instead of to mousePressEvent(), so it is
    // forwarded to be counted.
    mousePressEvent(event);
}

void CustomDropLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void CustomDropLabel::registerForDraggedTypes()
{
    m_dropTarget->registerForDraggedTypes();
}
