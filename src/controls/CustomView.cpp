/*
 * Collects the look settings in one paint state, m_state, and turns it, together with the current
 * child widgets, into a draw plan at each repaint. The setters store a value and call update();
 * paintEvent then fills in default colours, takes a snapshot through drawState and paints the
 * planned steps. Button events pass a gate that the delegate controls, with m_pressedButton
 * linking a press to its moves and release. Drops go through the receiver, which looks up the
 * view's delegate, so setDelegate registers again whenever the owner changes.
 */
#include "CustomView.h"

#include "DynamicProperty.h"
#include "FilledLabel.h"
#include "ViewWithLineAtBottom.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>

#include <algorithm>
#include <memory>

namespace {

// Filled by position, so the order must follow the fields of Operations. The string, text string
// and file validators share one signature, as do their three receivers: two swapped entries would
// still compile and send drops to the wrong operation.
const DelegateDropReceiver<CustomView, CustomViewDelegate>::Operations kDropOperations{
    &CustomViewDelegate::customViewShouldAllowDrop,
    &CustomViewDelegate::customViewWantsToRegisterForDraggedTypes,
    &CustomViewDelegate::customViewRequestsIfDroppedStringIsValid,
    &CustomViewDelegate::customViewRequestsIfDroppedTextStringIsValid,
    &CustomViewDelegate::customViewRequestsIfDroppedFileIsValid,
    &CustomViewDelegate::customViewRequestsIfTIFFIsValidWithDraggingEntered,
    &CustomViewDelegate::customViewReceivedDroppedString,
    &CustomViewDelegate::customViewReceivedDroppedTextString,
    &CustomViewDelegate::customViewReceivedDroppedFile,
    &CustomViewDelegate::customViewReceivedDroppedTIFF,
    &CustomViewDelegate::customViewDraggingExited,
};

} // namespace

// The receiver only stores the view pointer and a copy of the table, so it can be built while the
// view is still under construction. It is declared before m_dropTarget, which is given its address
// and so gets a finished object.
CustomView::CustomView(QWidget *parent)
    : BaseView(parent)
    , m_dropReceiver(this, kDropOperations)
    , m_dropTarget(new DropTarget(this, &m_dropReceiver, true))
{
}

// The view does not own the delegate. An owner that goes away before the view must set null here
// first, since events are sent through this plain pointer.
void CustomView::setDelegate(CustomViewDelegate *delegate)
{
    m_delegate = delegate;
    // Must come after the assignment: the receiver reads the delegate back from the view, so the
    // other order would consult the previous owner.
    registerForDraggedTypes();
}

void CustomView::setBackgroundColor(const QColor &color)
{
    m_state.backgroundColor = color;
    update();
}

void CustomView::setBorderWidth(int width)
{
    m_state.borderWidth = width;
    update();
}

void CustomView::setCornerRadius(qreal radius)
{
    m_state.cornerRadius = radius;
    update();
}

void CustomView::setBorderColor(const QColor &color)
{
    m_state.borderColor = color;
    update();
}

void CustomView::setUnderlineColor(const QColor &color)
{
    m_state.underlineColor = color;
    update();
}

void CustomView::setCheckMarkColor(const QColor &color)
{
    m_state.checkMarkColor = color;
    update();
}

void CustomView::setUsesCheckMark(bool uses)
{
    m_state.usesCheckMark = uses;
    update();
}

void CustomView::setShowCheckMark(bool show)
{
    m_state.showCheckMark = show;
    update();
}

void CustomView::setLayerCornerRadius(qreal radius)
{
    // Unlike the other settings this one is not part of m_state, so the draw plan does not see it;
    // paintEvent applies it as a clip.
    m_layerCornerRadius = radius;
    update();
}

void CustomView::setFlipView(bool flipped)
{
    m_state.flipped = flipped;
    update();
}

void CustomView::setHeight(int height)
{
    // The frame is rebuilt from the current geometry with one value replaced: a view at (10, 20)
    // sized 300 by 40 passes (10, 20, 300, 60) for setHeight(60).
    setFrame(this, QRectF(x(), y(), QWidget::width(), height));
}

void CustomView::setWidth(int width)
{
    setFrame(this, QRectF(x(), y(), width, QWidget::height()));
}

void CustomView::setTop(int top)
{
    move(x(), top);
}

void CustomView::setLeft(int left)
{
    move(left, y());
}

void CustomView::addIndicatorWithDiameterLeftPositionTopPositionColor(int diameter,
                                                                      int leftPosition,
                                                                      int topPosition,
                                                                      const QColor &color)
{
    m_state.drawsIndicator = true;
    m_state.indicatorDiameter = diameter;
    m_state.indicatorLeft = leftPosition;
    // Shared with the indicator line. After a dot at top 10 in red, adding a line at top 20 in
    // blue moves the dot to 20 and turns it blue too.
    m_state.indicatorTop = topPosition;
    m_state.indicatorColor = color;
    update();
}

void CustomView::addHorizontalIndicatorLineAtWidthColor(int topPosition, int width,
                                                        const QColor &color)
{
    m_state.drawsIndicatorLine = true;
    m_state.indicatorTop = topPosition;
    m_state.indicatorLineWidth = width;
    m_state.indicatorColor = color;
    update();
}

void CustomView::addLeftEdgeVerticalLineWithWidthColor(int width, const QColor &color)
{
    m_state.drawsLeftEdge = true;
    m_state.leftEdgeWidth = width;
    m_state.leftEdgeColor = color;
    update();
}

void CustomView::addRightEdgeVerticalLineWithWidthColor(int width, const QColor &color)
{
    m_state.drawsRightEdge = true;
    m_state.rightEdgeWidth = width;
    m_state.rightEdgeColor = color;
    update();
}

void CustomView::addBottomHorizontalLineWithWidthColor(int width, const QColor &color)
{
    m_state.drawsBottomLine = true;
    m_state.bottomLineWidth = width;
    m_state.bottomLineColor = color;
    update();
}

void CustomView::addFancyBorderWithColor(const QColor &color)
{
    m_state.fancyBorderColor = color;
    update();
}

void CustomView::addResizingWithColor(const QColor &color)
{
    m_state.resizingColor = color;
    update();
}

void CustomView::attachTrackingArea()
{
    // Tracking makes Qt send moves with no button down, which mouseMoveEvent ignores; WA_Hover
    // makes Qt repaint the view when the mouse enters or leaves.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

void CustomView::beginLiveResize()
{
    if (m_delegate)
        m_delegate->customViewDidBeginLiveResize(this);
}

void CustomView::endLiveResize()
{
    if (m_delegate)
        m_delegate->customViewDidEndLiveResize(this);
}

// The first matching test decides, so the order matters. Each early return leaves the fields it
// did not reach at their defaults; the tag, for one, is read only for children that are neither
// hidden, line containers, combo boxes nor scroll areas.
DrawPlan::Subview CustomView::describeSubview(const QWidget *child)
{
    using Kind = DrawPlan::Subview::Kind;
    DrawPlan::Subview s;
    s.frame = QRectF(child->geometry());
    // isHidden() is true only for a child that is itself hidden, not for one whose parent has yet
    // to be shown, so the description is also right before the window appears.
    if (child->isHidden()) {
        s.kind = Kind::HiddenControl;
        return s;
    }
    if (auto *container = qobject_cast<const ViewWithLineAtBottom *>(child)) {
        s.kind = Kind::LineAtBottom;
        // Looks at direct children only and collects their widths in child order, hidden fields
        // included.
        for (QObject *object : container->children()) {
            auto *field = qobject_cast<QWidget *>(object);
            if (field && (qobject_cast<QLineEdit *>(field) || qobject_cast<QLabel *>(field)))
                s.fieldWidths.append(field->width());
        }
        return s;
    }
    // The property lets a widget of another class count as a combo box. Testing it before the
    // scroll area means a scroll area that carries it is described as a combo box.
    if (qobject_cast<const QComboBox *>(child) || dynamicProperty(child, "qmComboBox").toBool()) {
        s.kind = Kind::ComboBox;
        return s;
    }
    if (auto *scroll = qobject_cast<const QAbstractScrollArea *>(child)) {
        s.kind = Kind::ScrollView;
        s.drawsScrollBackground = scroll->viewport()->autoFillBackground();
        return s;
    }
    s.tag = viewTag(child);
    if (auto *field = qobject_cast<const QLineEdit *>(child)) {
        s.kind = Kind::TextField;
        s.drawsBackground = field->hasFrame();
        s.selectable = true;
        s.editable = !field->isReadOnly();
        s.singleLine = true;
        return s;
    }
    if (auto *label = qobject_cast<const QLabel *>(child)) {
        s.kind = Kind::TextField;
        // Labels share the TextField kind with line edits, but their traits come from the
        // interaction flags. A label with default flags is neither selectable nor editable, and it
        // counts as a single line until word wrap is on.
        s.drawsBackground = labelDrawsBackground(label);
        s.selectable = label->textInteractionFlags() & Qt::TextSelectableByMouse;
        s.editable = label->textInteractionFlags() & Qt::TextEditable;
        s.singleLine = !label->wordWrap();
        return s;
    }
    // Any other widget keeps the default kind, with its frame and tag filled in.
    return s;
}

DrawPlan::State CustomView::drawState(const QRectF &dirty) const
{
    // Works on a copy, so the bounds, repaint rectangle and child list of one repaint do not leak
    // into m_state.
    DrawPlan::State state = m_state;
    state.bounds = QRectF(rect());
    state.dirty = dirty;
    state.subviews.clear();
    for (QObject *object : children()) {
        auto *child = qobject_cast<QWidget *>(object);
        // children() also holds layouts and other plain objects, which the cast drops. Dialogs and
        // popups parented to the view are windows of their own and are not decorated.
        if (child && !child->isWindow())
            state.subviews.push_back(describeSubview(child));
    }
    return state;
}

void CustomView::paintEvent(QPaintEvent *event)
{
    // Writes to m_state itself and must precede drawState, which copies it. From the first paint
    // on, the colour getters therefore report the stored defaults instead of invalid colours.
    DrawPlan::storeDefaults(m_state);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_layerCornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_layerCornerRadius, m_layerCornerRadius);
        painter.setClipPath(clip);
    }
    const std::vector<DrawPlan::Step> steps = DrawPlan::plan(drawState(QRectF(event->rect())));
    // The number of leading steps already on screen, which are skipped below: if the picture
    // covered 2 of 5 steps, only the last 3 are painted here. With a layer radius the picture is
    // not used, the count is 0 and every step is painted through the clip.
    const size_t painted =
        m_layerCornerRadius > 0 ? 0 : paintFramePicture(painter, steps, size());
    paintDrawPlan(painter, std::span(steps).subspan(painted));
}

// The delegate is asked at each event, not once per press, so its answer may change during a drag.
// No answer counts as no.
void CustomView::forwardButtonEvent(QMouseEvent *event)
{
    // A view whose owner takes no mouse events leaves them to its parent, as
    // a plain widget does: a card inside a row lets the row drag and open it.
    if (!m_delegate || !m_delegate->acceptsMouseMoveEventsFromCustomView(this).value_or(false)) {
        event->ignore();
        return;
    }
    event->accept();
    // A move event reports no button of its own, so the side comes from the remembered press; a
    // press or release names its button directly.
    const bool right = (event->type() == QEvent::MouseMove ? m_pressedButton : event->button())
                       == Qt::RightButton;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt's default double-click handler calls mousePressEvent, so the second press of a double
    // click arrives with this type and is handed on as an ordinary press.
    case QEvent::MouseButtonDblClick:
        right ? m_delegate->rightMouseDownFrom(event, this) : m_delegate->mouseDownFrom(event, this);
        return;
    case QEvent::MouseMove:
        right ? m_delegate->rightMouseDraggedFrom(event, this)
              : m_delegate->mouseDraggedFrom(event, this);
        return;
    case QEvent::MouseButtonRelease:
        right ? m_delegate->rightMouseUpFrom(event, this) : m_delegate->mouseUpFrom(event, this);
        return;
    default:
        return;
    }
}

void CustomView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        event->ignore();
        return;
    }
    // Set before forwarding, so that moves arriving while the delegate is still handling the press
    // already find their button.
    m_pressedButton = event->button();
    forwardButtonEvent(event);
    if (!event->isAccepted())
        m_pressedButton = Qt::NoButton;     // the parent has the press
}

void CustomView::mouseMoveEvent(QMouseEvent *event)
{
    // The second test drops moves whose remembered button is no longer down, for example when its
    // release went elsewhere.
    if (m_pressedButton == Qt::NoButton || !(event->buttons() & m_pressedButton)) {
        event->ignore();                // hovering: no button event
        return;
    }
    forwardButtonEvent(event);
}

void CustomView::mouseReleaseEvent(QMouseEvent *event)
{
    // Only the release of the remembered button is forwarded. After a press that was left to the
    // parent the field is NoButton, which no release matches.
    if (event->button() != m_pressedButton) {
        event->ignore();
        return;
    }
    forwardButtonEvent(event);
    m_pressedButton = Qt::NoButton;
}

void CustomView::enterEvent(QEnterEvent *event)
{
    // Enter and leave reports do not pass the button gate, so an owner that declines button events
    // still receives them.
    if (m_delegate)
        m_delegate->mouseEnteredSender(event, this);
    BaseView::enterEvent(event);
}

void CustomView::leaveEvent(QEvent *event)
{
    if (m_delegate)
        m_delegate->mouseExitedSender(event, this);
    BaseView::leaveEvent(event);
}

void CustomView::registerForDraggedTypes()
{
    m_dropTarget->registerForDraggedTypes();
}
