/*
 * Shows a conflict and its resolution in two text fields that share the popup's height, and saves
 * both together. Unlike a layout that relies on masks alone, layoutControls works out the frames
 * from the present size, once while building and again after each zoom. Done passes both texts to
 * the editing object and finishes only if they were saved, while dismissing leaves the fields
 * unread.
 */
#include "views/editors/EditRelationshipMemberConflictViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/Geometry.h"
#include "controls/ThemeAppliers.h"
#include "platform/StringTable.h"
#include "viewmodels/editors/AnnotationGeometry.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

using namespace Geometry;

namespace {

constexpr QSizeF kDesigned(360, 197);
// At the designed width of 360 the heading spans 76 to 284, between buttons that span 8 to 72 and
// 288 to 352, which leaves 4 free on either side.
const QRectF kHeading(76, 8, 208, 20);
const QPointF kConflictCaption(20, 36);
constexpr qreal kCaptionHeight = 17;
constexpr qreal kButtonHeight = 20;

// Tab moves the focus on instead of entering a tab character, so the user can go from field to
// field by keyboard.
QPlainTextEdit *field(const QString &name, const QString &text, QWidget *parent)
{
    auto *made = new QPlainTextEdit(text, parent);
    made->setObjectName(name);
    made->setTabChangesFocus(true);
    return made;
}

} // namespace

// placementKind is static, so the base can be built before the editing object has been moved into
// its member.
EditRelationshipMemberConflictViewController::EditRelationshipMemberConflictViewController(
    QWidget *parent, std::unique_ptr<ConflictEditing> editing, float zoom)
    : PopupEditorFrame(parent, ConflictEditing::placementKind(), zoom, kDesigned),
      m_editing(std::move(editing))
{
    setObjectName(QStringLiteral("EditRelationshipMemberConflictViewController"));
    QWidget *root = rootView();
    m_lblTitle = addHeading(m_editing->heading(), kHeading, NotSizable);
    m_lblConflict = new QLabel(localizedString(QStringLiteral("CONFLICT")), root);
    m_lblConflict->setObjectName(QStringLiteral("lblConflict"));
    m_lblResolution = new QLabel(localizedString(QStringLiteral("RESOLUTION")), root);
    m_lblResolution->setObjectName(QStringLiteral("lblResolution"));
    m_txtConflict = field(QStringLiteral("txtConflict"), m_editing->conflict(), root);
    m_txtResolution = field(QStringLiteral("txtResolution"), m_editing->resolution(), root);
    setTabOrder(m_txtConflict, m_txtResolution);

    // The fields take the height below the heading, so the buttons flank it.
    addCancelAndDone(QRectF(8, 6, 64, kButtonHeight), MaxXMargin | MinYMargin,
                     QRectF(kDesigned.width() - 72, 6, 64, kButtonHeight),
                     MinXMargin | MinYMargin);

    // Needs the labels, fields and both buttons to exist: the label and field pointers have no
    // initial value in the class, and the buttons' height decides where the first caption goes.
    layoutControls();
    ThemeAppliers::setThemeColorsForCustomView(root, 6);
    recolourFrame(m_lblTitle, m_lblTitle);
    place(m_editing->storedPlacement());
}

EditRelationshipMemberConflictViewController::~EditRelationshipMemberConflictViewController() =
    default;

// Reads the root view's present size and not the designed one, so it can be called again at any
// time. At a width of 360 a heading 208 wide gets its left edge at 76.
void EditRelationshipMemberConflictViewController::layoutControls()
{
    const QSizeF popup = rootView()->size();
    QRectF heading = BaseView::frame(m_lblTitle);
    heading.moveLeft(popup.width() * 0.5 - heading.width() * 0.5);
    BaseView::setFrame(m_lblTitle, heading);
    // The caption stands under the heading and the Cancel and Done buttons
    // beside it, however tall the popup's size has made them.
    qreal barBottom = heading.bottom();
    // Only direct children count, so the two buttons must be placed straight in the root view to
    // be found here.
    for (const QWidget *button : rootView()->findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
        barBottom = std::max(barBottom, BaseView::frame(button).bottom());
    // The designed 36 is the least value. A bar ending at 28 would allow 32, so 36 stays; buttons
    // reaching down to 40 push the caption to 44.
    const QPointF captionAt(kConflictCaption.x(), std::max(kConflictCaption.y(), barBottom + 4));
    const AnnotationGeometry::ConflictEditorFields fields = AnnotationGeometry::conflictEditorFields(
        popup, heading.bottom(), captionAt, kCaptionHeight, kCaptionHeight);
    // The width is taken from the size hint on every call, so it follows the label's current text
    // and font; the height stays fixed.
    const auto caption = [](QLabel *label, const QPointF &at) {
        BaseView::setFrame(label, QRectF(at, QSizeF(label->sizeHint().width(), kCaptionHeight)));
        BaseView::setAutoresizingMask(label, MaxXMargin | MinYMargin);
    };
    caption(m_lblConflict, captionAt);
    caption(m_lblResolution, fields.resolutionCaption);
    BaseView::setFrame(m_txtConflict, fields.conflict);
    BaseView::setFrame(m_txtResolution, fields.resolution);
    BaseView::setAutoresizingMask(m_txtConflict, WidthSizable | HeightSizable | MinYMargin);
    BaseView::setAutoresizingMask(m_txtResolution, WidthSizable | HeightSizable | MaxYMargin);
}

void EditRelationshipMemberConflictViewController::close()
{
    if (isFinished())
        return;
    ConflictEditing::Outcome outcome;
    if (!m_editing->close(m_txtConflict->toPlainText(), m_txtResolution->toPlainText(), outcome))
        return;             // the records logged it; the popup stays with the user's text
    // The place is stored only after a successful save, and before finish, which has to be the
    // last step.
    m_editing->storePlacement(presentFractions());
    finish(outcome.changed, false);
}

// Whatever was typed is dropped. The identifier of a record that the editing object deleted is
// passed on with the dismissal.
void EditRelationshipMemberConflictViewController::escape()
{
    if (isFinished())
        return;
    finishDismissed(m_editing->escape().deletedUUID);
}
