/*
 * Runs the popup that edits an attachment and, in entity mode, also its link to one object. The
 * controls are built and filled from the AttachmentEditing object, which holds the choices and
 * does the storing. Choosing or adding a type goes to it at once through the combo box callbacks,
 * while the title and descriptions are read from their fields only in close(). Project mode has no
 * link combo box, so that pointer stays null and is tested wherever both boxes are handled.
 */
#include "views/editors/EditAttachmentViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/Geometry.h"
#include "controls/ThemeAppliers.h"
#include "platform/StringTable.h"
#include "viewmodels/editors/AttachmentFiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Geometry;
using List = AttachmentEditing::List;
using ThemeAppliers::setColorsForCustomView;

namespace {

// The designed popup, at its smallest size (354 x 318); the placement sizes it.
constexpr qreal kComboHeight = 20;
// Shared by the link's description and, in project mode, by the attachment's, so that both end at
// the same distance from the bottom edge.
constexpr qreal kBottomMargin = 14;
const QSizeF kDesigned(354, 318);

const QRectF kCancelButton(12, 8, 64, 22);
const QRectF kDoneButton(278, 8, 64, 22);
const QRectF kHeading(80, 10, 194, 20);
const QRectF kEntityTitle(12, 34, 330, 18);
const QRectF kTitleCaption(12, 60, 84, 18);
const QRectF kTitleField(100, 58, 242, 22);
const QRectF kTypeCaption(12, 88, 84, 18);
const QRectF kPicture(12, 114, 84, 84);
const QRectF kDescription(100, 114, 242, 84);
const QRectF kLinkTypeCaption(12, 208, 84, 18);
const QRectF kLinkDescriptionCaption(12, 234, 84, 18);
// The height is what remains below the top edge: 318 - 234 - 14 = 70 points.
const QRectF kLinkDescription(100, 234, 242, 318 - 234 - kBottomMargin);

} // namespace

// The base class is initialised before the members, so placementKind() is still read from the
// editing object before it is moved into m_editing.
EditAttachmentViewController::EditAttachmentViewController(
    QWidget *parent, std::unique_ptr<AttachmentEditing> editing, float zoom)
    : PopupEditorFrame(parent, editing->placementKind(), zoom, kDesigned),
      m_editing(std::move(editing))
{
    setObjectName(QStringLiteral("EditAttachmentViewController"));
    buildControls();
    fill(List::Attachment);
    if (m_editing->isEntityMode())
        fill(List::Link);
    else
        arrangeProjectMode();
    // The link's type colours the popup, else the attachment's; a record
    // whose types are both gone shows white with black text.
    colour(m_editing->fill(), m_editing->textColour(), true);
    // Placing comes after the layout, since arrangeProjectMode() reckons with frames and a height
    // at the designed size.
    place(m_editing->storedPlacement());
    configureKeyViewLoop();
    m_skipIt = false;
}

// The link's combo box is null in project mode.
EditAttachmentViewController::~EditAttachmentViewController()
{
    for (ZYLComboBox *box : {m_cmbAttachmentType, m_cmbEntityAttachmentType}) {
        if (box)
            box->cleanHouse();
    }
}

void EditAttachmentViewController::buildControls()
{
    QWidget *root = rootView();
    addCancelAndDone(kCancelButton, MaxXMargin | MinYMargin, kDoneButton, MinXMargin | MinYMargin);

    m_lblTitle = addHeading(localizedString(m_editing->headingKey()), kHeading,
                            WidthSizable | MinYMargin);

    m_lblEntityTitle = new QLabel(m_editing->entityCaption(), root);
    m_lblEntityTitle->setObjectName(QStringLiteral("lblEntityTitle"));
    m_lblEntityTitle->setAlignment(Qt::AlignCenter);
    BaseView::setFrame(m_lblEntityTitle, kEntityTitle);
    BaseView::setAutoresizingMask(m_lblEntityTitle, WidthSizable | MinYMargin);

    m_lblTitleCaption = addLabel(QStringLiteral("lblAttachmentTitle"),
                                 localizedString(QStringLiteral("TITLE")), kTitleCaption,
                                 MaxXMargin | MinYMargin);
    m_txtTitle = new QLineEdit(m_editing->title(), root);
    m_txtTitle->setObjectName(QStringLiteral("txtTitle"));
    BaseView::setFrame(m_txtTitle, kTitleField);
    BaseView::setAutoresizingMask(m_txtTitle, WidthSizable | MinYMargin);

    m_lblAttachmentType = addLabel(QStringLiteral("lblAttachmentType"),
                                   localizedString(QStringLiteral("TYPE")), kTypeCaption,
                                   MaxXMargin | MinYMargin);
    // The box starts two points above its caption, at y 86, and takes its left edge and width from
    // the title field.
    m_cmbAttachmentType = addCombo(
        QStringLiteral("cmbAttachmentType"), 9,
        QRectF(kTitleField.x(), kTypeCaption.y() - 2, kTitleField.width(), kComboHeight), true,
        this);

    m_picImage = new QLabel(root);
    m_picImage->setObjectName(QStringLiteral("picImage"));
    m_picImage->setAlignment(Qt::AlignCenter);
    // A thumbnail that gives no picture leaves the label empty. Otherwise it is fitted into 84 x
    // 84 with its proportions kept: 168 x 84 becomes 84 x 42.
    const QImage picture = AttachmentFiles::decodedPicture(m_editing->thumbnail());
    if (!picture.isNull())
        m_picImage->setPixmap(QPixmap::fromImage(picture).scaled(
            kPicture.size().toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    BaseView::setFrame(m_picImage, kPicture);
    BaseView::setAutoresizingMask(m_picImage, MaxXMargin | MinYMargin);

    m_txtAttachmentDescription =
        addTextArea(QStringLiteral("txtAttachmentDescription"), m_editing->description(),
                    kDescription, WidthSizable | MinYMargin);

    m_lblEntityAttachmentType =
        addLabel(QStringLiteral("lblEntityAttachmentType"),
                 localizedString(QStringLiteral("LINKTYPE")), kLinkTypeCaption,
                 MaxXMargin | MinYMargin);
    m_lblEntityDescription =
        addLabel(QStringLiteral("lblEntityDescription"),
                 localizedString(QStringLiteral("LINKDESCRIPTION")), kLinkDescriptionCaption,
                 MaxXMargin | MinYMargin);
    // This text area is made in both modes and only hidden in project mode, so close() and
    // selectText() can use it without a null test.
    m_txtEntityAttachmentDescription =
        addTextArea(QStringLiteral("txtEntityAttachmentDescription"), m_editing->linkDescription(),
                    kLinkDescription, WidthSizable | HeightSizable);
    // The link's combo box is made in entity mode alone; a null pointer therefore means project
    // mode to the methods below.
    if (m_editing->isEntityMode()) {
        m_cmbEntityAttachmentType = addCombo(QStringLiteral("cmbEntityAttachmentType"), 7,
                                             comboFrameBeside(kLinkTypeCaption), true, this);
        // Two lists of types: the attachment's own, which places it on the
        // general notes board wherever it is attached, and the link's, which
        // groups it among this object's attachments. The captions say which.
        m_lblAttachmentType->setText(localizedString(QStringLiteral("BOARDTYPE")));
        const QString own = localizedString(QStringLiteral("TTBOARDTYPE"));
        const QString link = localizedString(QStringLiteral("TTLINKTYPE"));
        for (QWidget *told : std::initializer_list<QWidget *>{m_lblAttachmentType,
                                                              m_cmbAttachmentType->textField()})
            told->setToolTip(own);
        for (QWidget *told : std::initializer_list<QWidget *>{
                 m_lblEntityAttachmentType, m_cmbEntityAttachmentType->textField()})
            told->setToolTip(link);
    }
}

// Project mode shows the attachment alone: its description reaches down to
// 14 points above the popup's bottom edge.
void EditAttachmentViewController::arrangeProjectMode()
{
    for (QWidget *hidden : std::initializer_list<QWidget *>{
             m_lblEntityTitle, m_lblEntityAttachmentType, m_lblEntityDescription,
             m_txtEntityAttachmentDescription})
        hidden->hide();
    QRectF description = BaseView::frame(m_txtAttachmentDescription);
    // With the designed height of 318 and the top at 114, the description grows from 84 to 318 -
    // 114 - 14 = 190 points.
    description.setHeight(designedSize().height() - description.y() - kBottomMargin);
    BaseView::setFrame(m_txtAttachmentDescription, description);
    // In entity mode the link's description takes up the extra height of a larger popup; with that
    // hidden, this field has to do it.
    BaseView::setAutoresizingMask(m_txtAttachmentDescription, WidthSizable | HeightSizable);
}

// Gives null for the link's list in project mode, so callers that may ask for it test the result.
ZYLComboBox *EditAttachmentViewController::combo(List list) const
{
    return list == List::Attachment ? m_cmbAttachmentType : m_cmbEntityAttachmentType;
}

// In project mode the link pointer is null and no real box equals it, so the answer is the
// attachment's list.
List EditAttachmentViewController::listOf(const ZYLComboBox *box) const
{
    return box == m_cmbEntityAttachmentType ? List::Link : List::Attachment;
}

// The items go in before the index, which refers to them. Setting the index can reach the
// selection callback, so later callers raise m_skipIt around this.
void EditAttachmentViewController::fill(List list)
{
    ZYLComboBox *box = combo(list);
    if (!box)
        return;
    box->clearItems();
    box->setItems(m_editing->titles(list));
    box->setSelectedIndex(m_editing->selected(list));
}

// The popup's view and the combo boxes that follow the colours: in entity
// mode both combo boxes follow the link's type; an attachment type chosen
// there colours nothing.
void EditAttachmentViewController::colour(const QString &fill, const QString &text,
                                          bool linkCombo)
{
    setColorsForCustomView(rootView(), fill, text);
    setColorsForCustomView(m_cmbAttachmentType, fill, text);
    if (linkCombo && m_cmbEntityAttachmentType)
        setColorsForCustomView(m_cmbEntityAttachmentType, fill, text);
    recolourFrame(m_lblTitle, m_lblAttachmentType);
}

void EditAttachmentViewController::configureKeyViewLoop()
{
    // The order follows the popup from top to bottom: three fields in project mode, five in entity
    // mode. Qt builds a chain from pairs given in sequence, so five fields need four calls, each
    // starting where the last one ended.
    std::vector<QWidget *> loop{m_txtTitle, m_cmbAttachmentType->textField(),
                                m_txtAttachmentDescription};
    if (m_cmbEntityAttachmentType) {
        loop.push_back(m_cmbEntityAttachmentType->textField());
        loop.push_back(m_txtEntityAttachmentDescription);
    }
    for (size_t i = 0; i + 1 < loop.size(); ++i)
        QWidget::setTabOrder(loop[i], loop[i + 1]);
    // Typing starts in the description rather than in the title, which comes first in the tab
    // order; in entity mode it is the link's description.
    QWidget *first = m_cmbEntityAttachmentType ? static_cast<QWidget *>(
                                                     m_txtEntityAttachmentDescription)
                                               : m_txtAttachmentDescription;
    first->setFocus();
}

bool EditAttachmentViewController::selectText(const QString &term)
{
    return selectTerm({m_txtTitle, m_txtAttachmentDescription, m_txtEntityAttachmentDescription},
                      term);
}

// Stores the edits and finishes the popup, or leaves it open with its text when a type is blank or
// storing fails. A second call after finishing does nothing.
void EditAttachmentViewController::close()
{
    if (isFinished())
        return;
    // A combo box that still has the focus is told that editing ended before its index is read, so
    // that text typed there is dealt with first.
    for (ZYLComboBox *box : {m_cmbAttachmentType, m_cmbEntityAttachmentType}) {
        if (box && box->textField()->hasFocus())
            box->controlTextDidEndEditing();
    }
    // The choices are read from the combo boxes as they stand.
    m_editing->setSelected(List::Attachment, m_cmbAttachmentType->selectedIndex());
    if (m_cmbEntityAttachmentType)
        m_editing->setSelected(List::Link, m_cmbEntityAttachmentType->selectedIndex());
    AttachmentEditing::Outcome outcome;
    const AttachmentEditing::CloseAnswer answer = m_editing->close(
        m_txtTitle->text(), m_txtAttachmentDescription->toPlainText(),
        m_txtEntityAttachmentDescription->toPlainText(), outcome);
    using Answer = AttachmentEditing::CloseAnswer;
    // The message is anchored at the box whose type is blank, and the popup stays open so that the
    // user can choose one.
    if (answer == Answer::BlankAttachmentType || answer == Answer::BlankLinkType) {
        showMessage(answer == Answer::BlankAttachmentType ? m_cmbAttachmentType
                                                          : m_cmbEntityAttachmentType,
                    QStringLiteral("BLANKTYPETITLE"), QStringLiteral("BLANKTYPE"));
        return;
    }
    if (answer == Answer::Failed)
        return;             // the records logged it; the popup stays with the user's text
    // The placement is stored only once the edits were accepted, and before finish() ends the
    // popup.
    m_editing->storePlacement(presentFractions());
    finish(outcome.changed, outcome.typeChanged);
}

// Leaves without reading the fields or storing the placement. The UUID of a record that the
// editing object deleted on the way out is passed on with the dismissal.
void EditAttachmentViewController::escape()
{
    if (isFinished())
        return;
    finishDismissed(m_editing->escape().deletedUUID);
}

void EditAttachmentViewController::zylComboBoxSelectedItemAtIndex(ZYLComboBox *box, int index)
{
    // Selections set by code while a list is being refilled or put back are not the user's choice
    // and must not reach the editing object.
    if (m_skipIt)
        return;
    const List list = listOf(box);
    // The choice is recorded even where it changes no colours, as with the attachment's type in
    // entity mode.
    m_editing->setSelected(list, index);
    if (list == List::Link)
        colour(m_editing->typeFill(list, index), m_editing->typeTextColour(list, index), true);
    else if (!m_editing->isEntityMode())
        colour(m_editing->typeFill(list, index), m_editing->typeTextColour(list, index), false);
}

void EditAttachmentViewController::zylComboBoxNewItemEntered(ZYLComboBox *box,
                                                             const QString &text)
{
    const List list = listOf(box);
    const std::optional<NewTypeQuestion> question = m_editing->newTypeQuestion(list);
    // Nothing is asked for a list that has no question, for text of spaces only, or for a name
    // already listed.
    if (!question || text.trimmed().isEmpty() || m_editing->typeExists(list, text))
        return;
    // The field stays disabled until newTypeAnswered() enables it again, so no other name can be
    // typed there while the question is open.
    box->textField()->setEnabled(false);
    // The list and the text are captured by value, since this call has returned its arguments by
    // the time a later answer arrives.
    showAlert(box, newTypeAlert(*question, this),
              [this, list, text](int button) { newTypeAnswered(list, text, button); });
}

void EditAttachmentViewController::newTypeAnswered(List list, const QString &typed, int button)
{
    ZYLComboBox *box = combo(list);
    if (!box)
        return;
    // Yes is button 1 in this alert; any other answer counts as No.
    if (button == 1) {
        // The list is filled again whether or not the type was added, but the colours change only
        // when there is an index for the new type. The link's type colours both boxes; the
        // attachment's does so for its own box in project mode alone.
        const std::optional<int> added = m_editing->addType(list, typed);
        m_skipIt = true;
        fill(list);
        m_skipIt = false;
        if (added && (list == List::Link || !m_editing->isEntityMode()))
            colour(m_editing->typeFill(list, *added), m_editing->typeTextColour(list, *added),
                   list == List::Link);
    } else {
        // After a No, the editing object and the box both go back to the stored type, so that
        // close() does not read an index left over from the typed name.
        const int stored = m_editing->storedIndex(list);
        m_editing->setSelected(list, stored);
        m_skipIt = true;
        box->setSelectedIndex(stored);
        m_skipIt = false;
    }
    box->textField()->setEnabled(true);
}

// The combo boxes are told of a new zoom one by one, as they adjust themselves to it.
void EditAttachmentViewController::zoomed()
{
    for (ZYLComboBox *box : {m_cmbAttachmentType, m_cmbEntityAttachmentType}) {
        if (box)
            box->zoomPercentageChanged();
    }
}
