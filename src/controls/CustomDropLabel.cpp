#include "CustomDropLabel.h"

#include "BaseView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>

CustomDropLabel::CustomDropLabel(QWidget *parent)
    : QLabel(parent)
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
    if (m_sequence.timerFired() && m_singleAction)
        m_singleAction(this);
}

void CustomDropLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    m_mouseDownLocation = mapTo(window(), event->position());
    const int count = m_clicks.press(event->globalPosition().toPoint());
    const ClickSequence::Press press =
        m_sequence.press(count, bool(m_singleAction), bool(m_doubleAction));
    if (press.runDoubleAction) {
        BaseView::setViewTag(this, kDoubleClickedTag);
        m_doubleAction(this);
    }
    if (press.startTimer)
        m_singleClickTimer.start();
}

void CustomDropLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

void CustomDropLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

namespace {

// Only object strings are looked at; everything else is left out of the drag.
class DropLabelValidator final : public DropDecision::Validator
{
public:
    DropLabelValidator(CustomDropLabelDelegate *delegate, CustomDropLabel *label)
        : m_delegate(delegate)
        , m_label(label)
    {
    }
    std::optional<int> objectString(const QString &string, bool entering) override
    {
        return m_delegate->customDropLabelRequestsIfDroppedStringIsValid(m_label, string,
                                                                         entering);
    }

private:
    CustomDropLabelDelegate *m_delegate;
    CustomDropLabel *m_label;
};

} // namespace

void CustomDropLabel::registerForDraggedTypes()
{
    m_draggedTypes = 0;
    if (m_delegate && m_delegate->customDropLabelShouldAllowDrop(this))
        m_draggedTypes = m_delegate->customDropLabelWantsToRegisterForDraggedTypes(this)
                         & DragPayload::StringType;
    setAcceptDrops(m_draggedTypes != 0);
}

void CustomDropLabel::dragEnterEvent(QDragEnterEvent *event)
{
    if (!m_delegate || !m_delegate->customDropLabelShouldAllowDrop(this)) {
        event->ignore();
        return;
    }
    DropLabelValidator validator(m_delegate, this);
    m_dropTarget.enter(event, m_draggedTypes | DragPayload::ObjectStringsOnly, validator,
                       nullptr);
}

void CustomDropLabel::dragMoveEvent(QDragMoveEvent *event)
{
    m_dropTarget.move(event);
}

void CustomDropLabel::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_dropTarget.leave();
    if (m_delegate)
        m_delegate->customDropLabelDraggingExited(this);
    QLabel::dragLeaveEvent(event);
}

void CustomDropLabel::dropEvent(QDropEvent *event)
{
    if (!m_delegate)
        return;
    DropLabelValidator validator(m_delegate, this);
    for (const DropDecision::Delivery &item :
         m_dropTarget.drop(event, m_draggedTypes | DragPayload::ObjectStringsOnly, validator))
        m_delegate->customDropLabelReceivedDroppedString(this, item.value, item.point);
}

bool CustomDropLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        registerForDraggedTypes();
    return QLabel::event(event);
}
