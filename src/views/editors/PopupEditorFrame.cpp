/*
 * Gives popup editors their common body: a rounded root view that holds the controls, the mouse
 * handling that moves and resizes the popup, its zoom, its alerts and the way it ends. A subclass
 * builds its controls in the designed size's points and then calls place(), which finds the frame,
 * makes the Resizer and zooms the controls for the first time. Mouse events on the background come
 * back through the root view's delegate calls, from press to drag to release. Cancel, Done and the
 * Escape key lead to the subclass's escape() or close(), and those end in finish(), after which
 * the popup may no longer exist.
 */
#include "views/editors/PopupEditorFrame.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/Geometry.h"
#include "controls/Resizer.h"
#include "controls/ThemeAppliers.h"
#include "controls/ZYLComboBox.h"
#include "platform/StringTable.h"
#include "viewmodels/notes/TermRange.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

// Handed to the grip test as it is, without the zoom, so the corner that resizes stays the same
// size on a zoomed popup.
constexpr qreal kGrip = 18;
constexpr qreal kCornerRadius = 10;

} // namespace

// The kind is kept as a reference, so the object passed in must live at least as long as the
// popup.
PopupEditorFrame::PopupEditorFrame(QWidget *parent, const PopupPlacement::Kind &kind, float zoom,
                                   const QSizeF &designed)
    : PopoverEditor(parent), m_kind(kind), m_designed(designed), m_root(new CustomView(this))
{
    // Lets the popup itself take the focus by a click or Tab, so that Escape reaches
    // keyPressEvent() when no control has the focus.
    setFocusPolicy(Qt::StrongFocus);
    m_zoom = zoom > 0 ? zoom : 1;
    resize(designedSize().toSize());
    BaseView::setFrame(m_root, QRectF(QPointF(0, 0), designedSize()));
    m_root->setDelegate(this);
    m_root->setFlipView(true);
    m_root->setLayerCornerRadius(kCornerRadius);
    m_root->setCornerRadius(kCornerRadius);
    m_root->attachTrackingArea();
    if (ThemeAppliers::showToolTips())
        m_root->setToolTip(localizedString(QStringLiteral("TTADDINGEDITINGPOPUP")));
}

// Defined here and not in the header because destroying the unique_ptr to Resizer needs the
// complete class, which the header only declares.
PopupEditorFrame::~PopupEditorFrame()
{
    dismissAlert();
}

void PopupEditorFrame::place(const std::optional<QString> &stored)
{
    // Run this from the subclass's constructor, after its controls exist. The Resizer made below
    // takes the controls found in the root view, and the zoomed() call at the end would reach the
    // empty base version if it came from this class's own constructor.
    QWidget *container = parentWidget();
    const QSizeF room = container ? QSizeF(container->size()) : designedSize();
    const PopupPlacement::Fractions fractions = PopupPlacement::fractionsFor(m_kind, stored);
    // Besides returning the frame, this call fills m_originalSize, the size at 100 % on which the
    // steps below and each later zoom depend.
    const QRectF frame = PopupPlacement::frameFor(m_kind, fractions, room, m_zoom, &m_originalSize);
    // The controls are laid out for the size at 100 %, recorded, then zoomed once.
    BaseView::setFrame(this, QRectF(QPointF(0, 0), m_originalSize));
    m_resizer = std::make_unique<Resizer>(m_root);
    m_resizer->zoomView(m_root, m_originalSize, m_zoom);
    BaseView::setFrame(this, frame);
    zoomed();
}

void PopupEditorFrame::zoomPercentageChanged(float zoom)
{
    // Before place() there is no Resizer and no recorded size to zoom from.
    if (!m_resizer)
        return;
    m_zoom = zoom > 0 ? zoom : 1;
    const QPointF origin = pos();
    m_resizer->zoomView(m_root, m_originalSize, m_zoom);
    // The size is worked out from the one at 100 %, not from the present one, so repeated zooms do
    // not build on each other: 284 x 197 at 1.5 gives 426 x 295.5, and going back to 1 gives 284 x
    // 197 again. The upper left corner stays where it was.
    BaseView::setFrame(this, QRectF(origin, m_originalSize * m_zoom));
    zoomed();
    update();
}

QLabel *PopupEditorFrame::addLabel(const QString &name, const QString &text, const QRectF &frame,
                                   unsigned mask)
{
    // The parent is the root view and not the popup, because the Resizer works on the root view's
    // contents.
    auto *made = new QLabel(text, m_root);
    made->setObjectName(name);
    BaseView::setFrame(made, frame);
    BaseView::setAutoresizingMask(made, mask);
    return made;
}

QLabel *PopupEditorFrame::addHeading(const QString &text, const QRectF &frame, unsigned mask)
{
    QLabel *heading = addLabel(QStringLiteral("lblTitle"), text, frame, mask);
    heading->setAlignment(Qt::AlignCenter);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    return heading;
}

ZYLComboBox *PopupEditorFrame::addCombo(const QString &name, int tag, const QRectF &frame,
                                        bool canAdd, ZYLComboBoxDelegate *delegate)
{
    auto *box = new ZYLComboBox(m_root);
    box->setObjectName(name);
    box->setDelegate(delegate);
    box->tag = tag;
    box->numberOfItemsToShow = 10;
    box->timerSeconds = 5.0;
    box->setCanAddNewItems(canAdd);
    BaseView::setFrame(box, frame);
    BaseView::setAutoresizingMask(box, Geometry::WidthSizable | Geometry::MinYMargin);
    // Comes last, once the settings and the frame it works with are in place.
    box->configure();
    return box;
}

QRectF PopupEditorFrame::comboFrameBeside(const QRectF &caption) const
{
    // A caption at (12, 40), 80 wide, ends at 92, so the box starts at 96 and is 284 - 96 - 12 =
    // 176 wide. It ends at 272, 12 from the right edge, and its top is at 38.
    const qreal left = caption.right() + 4;
    return QRectF(left, caption.y() - 2, m_designed.width() - left - caption.x(), 20);
}

QPlainTextEdit *PopupEditorFrame::addTextArea(const QString &name, const QString &text,
                                              const QRectF &frame, unsigned mask)
{
    auto *area = new QPlainTextEdit(text, m_root);
    area->setObjectName(name);
    area->setTabChangesFocus(true);
    BaseView::setFrame(area, frame);
    BaseView::setAutoresizingMask(area, mask);
    return area;
}

void PopupEditorFrame::addCancelAndDoneAtBottom(const QRectF &cancel, const QRectF &done)
{
    // The masks differ in the margin that takes up the growth in width: the one right of Cancel
    // and the one left of Done, which holds each button to its own side.
    addCancelAndDone(cancel, Geometry::MaxXMargin | Geometry::MaxYMargin, done,
                     Geometry::MinXMargin | Geometry::MaxYMargin);
}

void PopupEditorFrame::addCancelAndDone(const QRectF &cancel, unsigned cancelMask,
                                        const QRectF &done, unsigned doneMask)
{
    auto *escapeButton = new QPushButton(localizedString(QStringLiteral("CANCEL")), m_root);
    escapeButton->setObjectName(QStringLiteral("cmdEscape"));
    BaseView::setFrame(escapeButton, cancel);
    BaseView::setAutoresizingMask(escapeButton, cancelMask);
    connect(escapeButton, &QPushButton::clicked, this, [this] { escape(); });
    auto *doneButton = new QPushButton(localizedString(QStringLiteral("DONE")), m_root);
    doneButton->setObjectName(QStringLiteral("cmdDone"));
    BaseView::setFrame(doneButton, done);
    BaseView::setAutoresizingMask(doneButton, doneMask);
    connect(doneButton, &QPushButton::clicked, this, [this] { close(); });
}

PopupPlacement::Fractions PopupEditorFrame::presentFractions() const
{
    // Without a parent the popup's own size stands in for the room.
    const QSizeF room = parentWidget() ? QSizeF(parentWidget()->size()) : QSizeF(size());
    return PopupPlacement::fractionsFor(QRectF(pos(), QSizeF(size())), room, m_zoom);
}

void PopupEditorFrame::recolourFrame(QLabel *heading, QLabel *caption)
{
    // The colours are read from the labels' palettes, so the labels must have theirs before this
    // is called.
    m_root->addResizingWithColor(heading->palette().color(QPalette::WindowText));
    m_root->setBorderWidth(1);
    m_root->setBorderColor(caption->palette().color(QPalette::WindowText));
    m_root->update();
}

void PopupEditorFrame::showMessage(QWidget *anchor, const QString &titleKey,
                                   const QString &messageKey)
{
    m_alert.show(anchor, new AlertViewController(QStringLiteral("messageOnly"),
                                                 localizedString(titleKey),
                                                 messageKey.isEmpty() ? QString()
                                                                      : localizedString(messageKey),
                                                 localizedString(QStringLiteral("OK")), QString(),
                                                 QString(), 1, 0, this));
}

void PopupEditorFrame::showAlert(QWidget *anchor, AlertViewController *alert,
                                 std::function<void(int)> answered)
{
    m_alert.show(anchor, alert, this, std::move(answered));
}

void PopupEditorFrame::dismissAlert()
{
    m_alert.dismiss();
}

void PopupEditorFrame::finish(bool changed, bool typeChanged)
{
    // Set before the alert goes and the owner is told, so that an escape() arriving during either
    // finds the popup finished and returns.
    m_finished = true;
    dismissAlert();
    // The owner may let the editor go in this call: nothing follows it.
    emit doneEditing(changed, typeChanged);
}

void PopupEditorFrame::finishDismissed(const QString &deletedUUID)
{
    // The deletion has to be told first, since the popup may be gone once finish() returns. An
    // empty uuid means that no record was deleted.
    if (!deletedUUID.isEmpty())
        emit recordDeleted(deletedUUID);
    finish(false, false);
}

void PopupEditorFrame::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // The popup may be gone after this call, so the handler returns without touching it or
        // passing the key on.
        escape();
        return;
    }
    PopoverEditor::keyPressEvent(event);
}

void PopupEditorFrame::resizeEvent(QResizeEvent *event)
{
    PopoverEditor::resizeEvent(event);
    BaseView::setFrame(m_root, QRectF(QPointF(0, 0), QSizeF(size())));
}

void PopupEditorFrame::mouseDownFrom(QMouseEvent *event, CustomView *)
{
    // Global positions are kept because the popup moves under the mouse: a position relative to it
    // would shift with each step of the drag.
    m_pressPoint = event->globalPosition();
    m_originAtPress = pos();
    m_sizeAtPress = size();
    m_resizing = PopupPlacement::inGrip(event->position(), size(), kGrip);
    m_moving = !m_resizing;
    raise();
}

void PopupEditorFrame::mouseDraggedFrom(QMouseEvent *event, CustomView *)
{
    // The distance is measured from the press, not from the last event, and applied to the origin
    // or size recorded then. A popup pressed at x 100 and dragged by 5 and then 8 in all goes to
    // 108, not 113, as long as no limit stops it.
    const QPointF delta = event->globalPosition() - m_pressPoint;
    if (m_resizing) {
        const QSizeF next =
            PopupPlacement::resizedSize(m_sizeAtPress, size(), delta,
                                        PopupPlacement::resizeMinimum(m_kind, m_zoom));
        // Resizing keeps the upper left corner, and unlike moving it needs no parent.
        BaseView::setFrame(this, QRectF(pos(), next));
        return;
    }
    if (!m_moving || !parentWidget())
        return;
    const QPointF origin =
        PopupPlacement::movedOrigin(m_originAtPress, size(), parentWidget()->size(), delta);
    BaseView::setFrame(this, QRectF(origin, QSizeF(size())));
}

void PopupEditorFrame::mouseUpFrom(QMouseEvent *, CustomView *)
{
    m_resizing = false;
    m_moving = false;
}

bool PopupEditorFrame::selectTerm(std::initializer_list<QWidget *> fields, const QString &term)
{
    for (QWidget *field : fields) {
        // isHidden() is true for a field hidden on purpose, not for one whose window is yet to be
        // shown, so a term can be selected before the popup appears.
        if (!field || field->isHidden())
            continue;
        if (auto *note = qobject_cast<QPlainTextEdit *>(field)) {
            const auto range = termRange(note->toPlainText(), term);
            if (!range)
                continue;
            // A text cursor selects from its anchor to its position, so the end is start plus
            // length: a term at 4 with length 3 runs from 4 to 7. The line edit below takes the
            // start and the length themselves.
            QTextCursor cursor(note->document());
            cursor.setPosition(int(range->first));
            cursor.setPosition(int(range->first + range->second), QTextCursor::KeepAnchor);
            note->setTextCursor(cursor);
            note->setFocus();
            return true;
        }
        auto *line = qobject_cast<QLineEdit *>(field);
        // A widget that is neither kind of field gives no range and is passed over.
        const auto range = line ? termRange(line->text(), term) : std::nullopt;
        if (!range)
            continue;
        line->setSelection(int(range->first), int(range->second));
        line->setFocus();
        return true;
    }
    return false;
}
