/*
 * Keeps each recorded child's frame as fractions of its view's size and multiplies them by the
 * view's present size to lay the child out again. kindOf sorts the children by class, and the kind
 * decides what is recorded and what a later pass may change. Records are matched to children by
 * objectName at every pass, so a child renamed after the scan is no longer found. Masks must be
 * off while the view changes size, or they and the fractions would both act on the children;
 * zoomView keeps that order.
 */
#include "Resizer.h"

#include "BaseView.h"
#include "CustomImageView.h"
#include "CustomView.h"
#include "FilledLabel.h"
#include "ResizerMaths.h"
#include "ViewWithLineAtBottom.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

enum class Kind {
    ComboBox,
    TextField,
    TextView,       // a text editor: its font and frame scale, it never fits its text
    Button,
    Slider,
    ImageView,
    TableView,
    LineAtBottom,
    Box,
    CustomView,
    Other,
};

// The first match wins, so the order matters. BaseView is tested last, so that a class which also
// matches an earlier test gets the narrower kind.
Kind kindOf(const QWidget *w)
{
    if (qobject_cast<const QComboBox *>(w))
        return Kind::ComboBox;
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QLabel *>(w))
        return Kind::TextField;
    if (qobject_cast<const QAbstractButton *>(w))
        return Kind::Button;
    if (qobject_cast<const QAbstractSlider *>(w))
        return Kind::Slider;
    if (qobject_cast<const CustomImageView *>(w))
        return Kind::ImageView;
    if (qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w))
        return Kind::TextView;
    if (qobject_cast<const QAbstractItemView *>(w))
        return Kind::TableView;
    if (qobject_cast<const ViewWithLineAtBottom *>(w))
        return Kind::LineAtBottom;
    if (qobject_cast<const QGroupBox *>(w))
        return Kind::Box;
    // A composite control of ours (a combo box of fields and buttons) moves
    // and sizes with the view, and lays out its own parts.
    if (qobject_cast<const BaseView *>(w))
        return Kind::CustomView;
    return Kind::Other;
}

bool isRecorded(Kind kind)
{
    return kind != Kind::TableView && kind != Kind::Other;
}

bool hasFont(Kind kind)
{
    // Sliders have their font size recorded too, but the later passes set only their frame.
    return kind == Kind::ComboBox || kind == Kind::TextField || kind == Kind::TextView
           || kind == Kind::Button || kind == Kind::Slider;
}

std::vector<QWidget *> directChildren(QWidget *view)
{
    // children() also holds layouts and other objects that are no widgets. Dialogs parented to the
    // view are left out because their position is on the screen, not in the view.
    std::vector<QWidget *> result;
    for (QObject *object : view->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child && !child->isWindow())
            result.push_back(child);
    }
    return result;
}

// The same face at size; a size that no font can have leaves the font as it is.
void setFontSize(QWidget *w, float size)
{
    // Covers the 0 recorded for kinds without a font, and also fonts set in pixels, whose point
    // size reads -1 and stays negative when scaled.
    if (!(size > 0))
        return;
    // A size of its own, that size already: setting it again changes
    // nothing, yet resolves the font against the parent's.
    if (w->testAttribute(Qt::WA_SetFont) && (w->font().resolveMask() & QFont::SizeResolved)
        && w->font().pointSizeF() == double(size))
        return;
    // Starting from the present font keeps its family, weight and style.
    QFont font = w->font();
    font.setPointSizeF(double(size));
    w->setFont(font);
}

// Fits a text field or combo box to its text on one line.
void sizeToFit(QWidget *w)
{
    if (auto *field = qobject_cast<QLineEdit *>(w)) {
        const QFontMetrics metrics(field->font());
        const QSize hint = field->sizeHint();
        // The size hint of a line edit does not depend on its text, so the width is measured: text
        // 60 wide gives a field of 68. The height comes from the hint, and the top-left corner
        // stays.
        BaseView::setFrame(field, QRectF(BaseView::frame(field).topLeft(),
                                         QSizeF(metrics.horizontalAdvance(field->text()) + 8,
                                                hint.height())));
        return;
    }
    w->adjustSize();
}

} // namespace

Resizer::Resizer(QWidget *view)
    : m_view(view)
{
    // Names, fonts, masks and frames of the children must be final by now; a later change is not
    // noticed until the next scan.
    findAllControlsInViewRecursive(view, false);
}

void Resizer::findAllControlsInViewRecursive(QWidget *view, bool recursive)
{
    // Appending can bring a name in twice. Lookups return the first match, so the earlier record
    // then wins.
    if (!recursive)
        m_ctrlDict.clear();
    const QSizeF viewSize = BaseView::frame(view).size();
    for (QWidget *child : directChildren(view)) {
        const Kind kind = kindOf(child);
        if (!isRecorded(kind))
            continue;
        const float fontSize = hasFont(kind) ? float(child->font().pointSizeF()) : 0.0f;
        // A view without area yields no record for any child.
        if (auto info = ResizerMaths::record(child->objectName(), BaseView::frame(child), viewSize,
                                             fontSize, BaseView::autoresizingMask(child)))
            m_ctrlDict.push_back(*info);
    }
}

// A scan made between this and restoreAutoResizingMasks would record the masks as 0.
void Resizer::removeAutoResizingMasks(QWidget *view)
{
    for (QWidget *child : directChildren(view)) {
        if (kindOf(child) != Kind::LineAtBottom)
            BaseView::setAutoresizingMask(child, 0);
    }
}

void Resizer::restoreAutoResizingMasks(QWidget *view)
{
    for (QWidget *child : directChildren(view)) {
        if (kindOf(child) == Kind::LineAtBottom)
            continue;
        // The recorded mask replaces whatever the child has now, so a mask given after the scan is
        // lost here.
        const ControlInfo *info = controlInfoForName(child->objectName());
        BaseView::setAutoresizingMask(child, info ? unsigned(info->anchorStyles) : 0);
    }
}

void Resizer::setFontSizeForControlsInViewForPercentage(QWidget *view, float percentage)
{
    for (QWidget *child : directChildren(view)) {
        const ControlInfo *info = controlInfoForName(child->objectName());
        if (!info)
            continue;
        const Kind kind = kindOf(child);
        if (kind != Kind::ComboBox && kind != Kind::TextField && kind != Kind::Button)
            continue;
        // Scales from the recorded size, not the present one: 12 points at 1.2 and then at 1.5
        // ends at 18, not 21.6.
        setFontSize(child, ResizerMaths::scaledFontSize(*info, percentage));
        // A button keeps its frame, whatever its new font needs.
        if (kind != Kind::Button)
            sizeToFit(child);
    }
}

void Resizer::resizeAllControlsInViewWidthPercentageChangeHeightPercentageChange(
    QWidget *view, float widthChange, float heightChange)
{
    const QSizeF viewSize = BaseView::frame(view).size();
    // The two factors reach only the fonts; the frames come from the view's actual size. Factors
    // 1.0 and 1.5 give 1.25, so 12 points become 15.
    const float factor = ResizerMaths::fontFactor(widthChange, heightChange);
    for (QWidget *child : directChildren(view)) {
        const ControlInfo *info = controlInfoForName(child->objectName());
        if (!info)
            continue;
        const Kind kind = kindOf(child);
        const QRectF scaled = ResizerMaths::scaledFrame(*info, viewSize);
        switch (kind) {
        case Kind::ComboBox:
        case Kind::TextField:
        case Kind::TextView:
        case Kind::Button:
            // The font is set before the frame, so that the recorded fractions decide the final
            // size.
            setFontSize(child, ResizerMaths::scaledFontSize(*info, factor));
            BaseView::setFrame(child, scaled);
            break;
        case Kind::Slider:
        case Kind::ImageView:
        case Kind::LineAtBottom:
        case Kind::Box:
        case Kind::CustomView:
            BaseView::setFrame(child, scaled);
            break;
        case Kind::TableView:
            BaseView::setFrame(child, QRectF(scaled.x(), scaled.y(), scaled.width(),
                                             BaseView::frame(child).height()));
            break;
        case Kind::Other:
            break;
        }
    }
}

void Resizer::zoomView(QWidget *view, const QSizeF &designedSize, float zoom)
{
    // The top-left corner stays put, so the view grows to the right and downwards.
    const QPointF origin = BaseView::frame(view).topLeft();
    // The masks are still on here, so the children follow them back towards their designed places.
    BaseView::setFrame(view, QRectF(origin, designedSize));
    removeAutoResizingMasks(view);
    // An 800 by 600 view zoomed to 1.5 is 1200 by 900; zoomed to 2.0 next, it is 1600 by 1200.
    BaseView::setFrame(view, QRectF(origin, QSizeF(double(float(designedSize.width()) * zoom),
                                                   double(float(designedSize.height()) * zoom))));
    // Reads the view's size, so it must come after the new frame is set.
    resizeAllControlsInViewWidthPercentageChangeHeightPercentageChange(view, zoom, zoom);
    // Comes last, so that ordinary resizing works by the masks again from the zoomed layout.
    restoreAutoResizingMasks(view);
}

bool Resizer::textFieldIsLabel(const QWidget *field)
{
    if (qobject_cast<const QLineEdit *>(field))
        return false;                   // a line edit can always be selected
    if (auto *label = qobject_cast<const QLabel *>(field)) {
        if (labelDrawsBackground(label))
            return false;
        // A QLabel's default flags contain neither of these two, so a plain label counts.
        const Qt::TextInteractionFlags flags = label->textInteractionFlags();
        return !(flags & Qt::TextSelectableByMouse) && !(flags & Qt::TextEditable);
    }
    // Other classes end here, and so does null, which fails both casts.
    return false;
}

// The pointer leads into m_ctrlDict, so it must not be kept across another scan, which may clear
// or move the records.
const ControlInfo *Resizer::controlInfoForName(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;                 // a control without a name is never found again
    for (const ControlInfo &info : m_ctrlDict) {
        if (info.controlName == name)
            return &info;
    }
    return nullptr;
}

bool Resizer::setOriginalFontSize(const QString &name, float size)
{
    for (ControlInfo &info : m_ctrlDict) {
        if (info.controlName == name) {
            // Only the first match changes, the same record controlInfoForName returns; the new
            // size shows at the next scaling.
            info.originalFontSize = size;
            return true;
        }
    }
    return false;
}

const ControlInfo *Resizer::controlInfoForTag(qint64 tag) const
{
    for (const ControlInfo &info : m_ctrlDict) {
        if (info.viewTag == tag)
            return &info;
    }
    return nullptr;
}
